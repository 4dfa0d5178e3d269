// SPDX-License-Identifier: MIT
#pragma once

// A class's names and record files as the program writes them, for the results window's
// benchmarks.
#include <array>
#include <cstdint>
#include <string>

#include "platform/cp932.h"
#include "results/record_format.h"
#include "results/usage_log.h"

namespace bench {

// A class as a teacher types it into the names list: family and given name, some with a space.
constexpr std::array<const char*, 40> kNames = {
    "さとう はると",   "すずき ゆい",     "たかはし そうた", "たなか めい",     "いとう ゆうと",
    "わたなべ りこ",   "やまもと はるき", "なかむら あおい", "こばやし れん",   "かとう ひなた",
    "よしだ みお",     "やまだ たいが",   "ささき ゆな",     "やまぐち こはる", "まつもと りく",
    "いのうえ さくら", "きむら ゆうま",   "はやし えま",     "しみず かいと",   "やまざき ののか",
    "森 陽菜",         "池田 蓮",         "橋本 結衣",       "阿部 大翔",       "石川 凛",
    "山下 湊",         "中島 美桜",       "石井 悠真",       "小川 心春",       "前田 陽翔",
    "岡田 杏",         "長谷川 朝陽",     "藤田 紬",         "後藤 蒼",         "近藤 澪",
    "村上 樹",         "遠藤 芽依",       "青木 律",         "坂本 詩",         "斉藤 碧"};

inline uint32_t NextRandom(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

inline std::string TwoDigits(uint32_t n) {
  return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

// A day's record file as the program writes it: three drills, each with its wrong answers, the
// second redone in a まちがいなおし, and with nigate a にがて session of problems of the day
// before.
inline std::string RecordFileBytes(const std::string& name, const std::string& date,
                                   uint32_t& state, bool nigate = false) {
  std::string slashed = date;
  for (char& c : slashed)
    if (c == '-') c = '/';
  std::string text = name + "," + date + "\r\n";
  for (int drill = 0; drill < 3; ++drill) {
    if (drill > 0) text += "=============================\r\n";
    const int kind = static_cast<int>(NextRandom(state) % kKindCount);
    const uint32_t wrong = NextRandom(state) % 5;
    text += "開始 " + slashed + " " + std::to_string(9 + drill) + ":00:00\r\n";
    for (uint32_t i = 0; i < wrong; ++i) {
      const uint32_t a = NextRandom(state) % 10, b = NextRandom(state) % 10;
      text +=
          std::to_string(a) + "+" + std::to_string(b) + "=" + std::to_string(a + b + 1) + "\r\n";
    }
    text += "使用時間 0:01:00\r\n";
    text += results::KindLabel(kind) + " : 全10問中 " + std::to_string(10 - wrong) + "問正解\r\n";
    if (drill == 1 && wrong > 0) {
      text += "なおし 開始 " + slashed + " " + std::to_string(9 + drill) + ":03:00\r\n";
      text += "1+1=3\r\n";
      text += "なおし 使用時間 0:00:20\r\n";
      text += results::KindLabel(kind) + " : なおし " + std::to_string(wrong) + "問中 " +
              std::to_string(wrong - 1) + "問正解\r\n";
    }
  }
  if (nigate) {
    text += std::string(results::kRecordSeparator) + "\r\n";
    text += results::NigateStartLine(slashed, "15:00:00") + "\r\n";
    int right = 0;
    for (int i = 0; i < 10; ++i) {
      const uint32_t a = NextRandom(state) % 10, b = NextRandom(state) % 10;
      const bool isRight = NextRandom(state) % 4 != 0;
      right += isRight ? 1 : 0;
      text += results::NigateAnswerLine(isRight, 10, std::to_string(a) + "×" + std::to_string(b),
                                        std::to_string(a * b + (isRight ? 0 : 1))) +
              "\r\n";
    }
    text += results::NigateTimeLine("0:01:10") + "\r\n";
    text += results::NigateSummaryLine(10, right) + "\r\n";
  }
  return EncodeCp932(text);
}

}  // namespace bench
