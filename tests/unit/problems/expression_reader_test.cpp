// SPDX-License-Identifier: MIT
// The reader is the independent judge of every generated text, so it must read right and,
// above all, refuse what a question never holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expression_reader.h"

namespace {

struct ReadableText {
  std::string text;
  int64_t value;
  std::string operators;
  std::string signs;
};

TEST(ExpressionReader, ReadsWithPrecedenceFromLeftToRight) {
  const std::vector<ReadableText> rows = {
      {"7+5", 12, "+", ""},          {"2+3×4", 14, "+*", ""},
      {"20-9-7", 4, "--", ""},       {"135÷5÷9", 3, "//", ""},
      {"12÷4×9", 27, "/*", ""},      {"45-5×8", 5, "-*", ""},
      {"-5×(-3)", 15, "*", "--"},    {"4－(-7)", 11, "M", "-"},
      {"(+4)－(+7)", -3, "M", "++"}, {"+6×(-3)", -18, "*", "+-"},
      {"-5＋3", -2, "P", "-"},       {"-8÷2-7", -11, "/-", "-"},
      {"-12÷(2+1)", -4, "/+", "-"},  {"(-3)-(-8)÷(-2)", -7, "-/", "---"},
      {"0-(4×3)", -12, "-*", ""},
  };
  for (const ReadableText& row : rows) {
    const Reading reading = ReadExpression(row.text);
    EXPECT_EQ(reading.error, "") << row.text;
    EXPECT_EQ(reading.value, row.value) << row.text;
    EXPECT_EQ(reading.operators, row.operators) << row.text;
    EXPECT_EQ(reading.signs, row.signs) << row.text;
  }
}

TEST(ExpressionReader, RefusesWhatNoQuestionHolds) {
  const std::vector<std::string> rows = {
      "7÷2",     // not exact
      "5÷0",     // no divisor is 0
      "3+-4",    // two signs meet
      "3×-4",    // a negative after an operator goes in brackets
      "-(3+4)",  // no sign before a bracket
      "07+1",    // leading zero
      "-0+1",    // signed zero
      "(+0)×2",  // signed zero in a bracket
      "1 + 2",   // a space
      "1+2=",    // the drill adds "=" itself
      "(1+2",    // unclosed
      "1+2)",    // closes nothing
      "1+",      // a term missing
      "",        // nothing at all
      "1＋＋2",  // two operators
      "3x4",     // a letter for ×
      "＋3",     // a full-width sign is an operator, never a sign
  };
  for (const std::string& text : rows) {
    EXPECT_NE(ReadExpression(text).error, "") << text;
  }
}

}  // namespace
