// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What a question text says when read as a child reads it: left to right, brackets first,
// × and ÷ before + and -.
struct Reading {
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

// Reads a question text strictly. It refuses anything a question never holds: a character
// other than digits, + - ＋ － × ÷ ( ), a leading zero, a signed zero, a sign anywhere but at
// the start of the text or of a bracket, a sign before a bracket, and a division that is not
// exact.
Reading ReadExpression(std::string_view text);
