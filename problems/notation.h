// SPDX-License-Identifier: MIT
#pragma once

// How question texts are written, shared by the generators and by nothing else.

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "problems/problem.h"

inline constexpr std::string_view kPlus = "+";
inline constexpr std::string_view kMinus = "-";
inline constexpr std::string_view kTimes = "×";
inline constexpr std::string_view kDivide = "÷";
// Kinds 23 and 24 write their one operator in full width, which sets it apart from the ASCII
// signs of the numbers on either side of it, as in (+4)－(-7).
inline constexpr std::string_view kWidePlus = "＋";
inline constexpr std::string_view kWideMinus = "－";

// Decimal, with a leading "-" for a negative number.
inline void AppendNumber(std::string& text, int32_t n) {
  char digits[12];
  const auto written = std::to_chars(digits, digits + sizeof digits, n);
  text.append(digits, written.ptr);
}

// A number standing after an operator: a negative one is bracketed so that no two signs meet.
inline void AppendSigned(std::string& text, int32_t n) {
  if (n < 0) text += '(';
  AppendNumber(text, n);
  if (n < 0) text += ')';
}

// Writes the problem "left op right".
inline void WriteTwo(Problem& problem, int32_t left, std::string_view op, int32_t right,
                     int32_t answer) {
  problem.QuestionText.clear();
  AppendNumber(problem.QuestionText, left);
  problem.QuestionText += op;
  AppendNumber(problem.QuestionText, right);
  problem.Answer = answer;
}

// Extends the problem's text with "op number" after it; the caller sets the answer.
inline void AppendTerm(Problem& problem, std::string_view op, int32_t number) {
  problem.QuestionText += op;
  AppendNumber(problem.QuestionText, number);
}

// Puts "number op" in front of the problem's text; the caller sets the answer.
inline void PrependTerm(Problem& problem, int32_t number, std::string_view op) {
  std::string front;
  AppendNumber(front, number);
  front += op;
  problem.QuestionText.insert(0, front);
}
