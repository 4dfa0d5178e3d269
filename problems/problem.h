// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

// The problem on show: its text without "=" and its value. Every generator overwrites both.
struct Problem {
  std::string QuestionText;
  int32_t Answer = 0;
};

// Number of problem kinds: 0 to 13 two-term, 14 to 20 three-term, 21 to 28 middle-school.
inline constexpr int kKindCount = 29;

// The three groups of kinds, each a radio group of consecutive kinds on the start page under its
// caption: the kinds first to end - 1.
struct KindGroup {
  const char* caption;
  int first, end;
};
inline constexpr KindGroup kTwoTermKinds{"算数(2項)", 0, 14};
inline constexpr KindGroup kThreeTermKinds{"3項", 14, 21};
inline constexpr KindGroup kMiddleSchoolKinds{"中学の数学", 21, kKindCount};

// The label of each kind, as the start page's items name it and the records write it:
// "0 たし算(1桁)" to "28 25～27混合".
inline constexpr const char* kKindLabels[kKindCount] = {
    "0 たし算(1桁)", "1 繰り上がり", "2 たし算",       "3 繰り上がり(大)",
    "4 ひき算(1桁)", "5 繰り下がり", "6 ひき算",       "7 繰り下がり(大)",
    "8 ＋－",        "9 ＋－(大)",   "10 かけ算",      "11 わり算",
    "12 ×÷",         "13 ＋－×÷",    "14 Wたし算",     "15 Wひき算",
    "16 ＋－混合",   "17 Wかけ算",   "18 Wわり算",     "19 ×÷混合",
    "20 四則混合",   "21 -あり減算", "22 -あり加減算", "23 加減乗除１",
    "24 加減乗除２", "25 四則混合",  "26 四則混合(1)", "27 四則混合(2)",
    "28 25～27混合"};
