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
