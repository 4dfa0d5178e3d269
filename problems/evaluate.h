// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Question texts read back, as a child reads them: left to right, brackets first, × and ÷
// before + and -. The reading is strict: it takes exactly the forms the generators write, so
// that a text it reads has one value and a text it refuses is never guessed at.
struct QuestionReading {
  int64_t value = 0;
  // The operators between terms in reading order, one letter each: + - * / for the ASCII
  // plus and minus, × and ÷, and P M for the full-width plus and minus.
  std::string operators;
  // The signs written on numbers, "+" or "-", in reading order.
  std::string signs;
  bool brackets = false;
  // Why the text does not read, or empty when it does.
  std::string error;
};

// Reads a question text (UTF-8). It refuses anything a question never holds: a character other
// than digits, + - ＋ － × ÷ ( ), a leading zero, a signed zero, a sign anywhere but at the start
// of the text or of a bracket, a sign before a bracket, a number of more than nine digits, a
// division that is not exact and a value that overflows.
QuestionReading ReadQuestion(std::string_view questionUtf8);

// The answer of a question text, or nothing when the text does not read or its value is no
// 32-bit integer.
std::optional<int32_t> EvaluateQuestion(std::string_view questionUtf8);
