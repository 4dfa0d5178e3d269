// SPDX-License-Identifier: MIT
// The record file's lines as the drill, its まちがいなおし and a にがて session write them, and a
// にがて answer line read back.
#include "results/record_format.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each builder's output is compared with the exact text byte for byte, so any change to a space, a
// colon or a label fails here. The drill summary is passed only the right count (9) and writes the
// total of 全10問 itself.
TEST(RecordFormat, BuildsEveryLineToTheByte) {
  const struct {
    std::string line, expected;
  } cases[] = {
      {results::RecordHeadLine("Aさん", "2012-04-09"), "Aさん,2012-04-09"},
      {std::string(results::kRecordSeparator), "============================="},
      {results::DrillStartLine("2012/04/09", "9:05:07"), "開始 2012/04/09 9:05:07"},
      {results::WrongAnswerLine("3+4", "8"), "3+4=8"},
      {results::DrillTimeLine("0:01:23"), "使用時間 0:01:23"},
      {results::DrillSummaryLine("0 たし算(1桁)", 9), "0 たし算(1桁) : 全10問中 9問正解"},
      {results::ReviewTargetLine("開始 2012/04/09 9:05:07"), "なおし 対象 開始 2012/04/09 9:05:07"},
      {results::ReviewStartLine("2012/04/09", "9:07:00"), "なおし 開始 2012/04/09 9:07:00"},
      {results::ReviewTimeLine("0:00:20"), "なおし 使用時間 0:00:20"},
      {results::ReviewSummaryLine("0 たし算(1桁)", 2, 1), "0 たし算(1桁) : なおし 2問中 1問正解"},
      {results::NigateStartLine("2026/12/18", "9:00:05"), "にがて 開始 2026/12/18 9:00:05"},
      {results::NigateAnswerLine(true, 10, "7×8", "56"), "○ 10 7×8=56"},
      {results::NigateAnswerLine(false, 24, "(-3)－(+4)", "-1"), "× 24 (-3)－(+4)=-1"},
      {results::NigateTimeLine("0:01:02"), "にがて 使用時間 0:01:02"},
      {results::NigateSummaryLine(10, 7), "にがて : 10問中 7問正解"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.line, c.expected);
}

// The cases set the rules for a にがて answer line. It is a mark, one space, a kind without a leading
// zero (010 and 100 are refused), one space, a non-empty question, then "=" and a typed answer
// that may be empty. A line missing the "=", the kind, either space or the mark is refused.
TEST(RecordFormat, ReadsANigateAnswerLineBackOrRefusesIt) {
  const struct {
    const char* line;
    bool reads;
    bool right;
    int kind;
    const char* question;
    const char* typed;
  } cases[] = {
      {"○ 10 7×8=56", true, true, 10, "7×8", "56"},  {"× 0 3+4=8", true, false, 0, "3+4", "8"},
      {"× 21 3-9=-6", true, false, 21, "3-9", "-6"}, {"× 5 18-9=", true, false, 5, "18-9", ""},
      {"○ 10 7×8", false, false, 0, "", ""},         {"○ 10 =56", false, false, 0, "", ""},
      {"○ 107×8=56", false, false, 0, "", ""},       {"○ 010 7×8=56", false, false, 0, "", ""},
      {"○ 100 7×8=56", false, false, 0, "", ""},     {"○  7×8=56", false, false, 0, "", ""},
      {"○10 7×8=56", false, false, 0, "", ""},       {"7×8=56", false, false, 0, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    results::NigateAnswer answer;
    // ASSERT ends the case on a wrong verdict before the fields are compared. For a refused line
    // the expected fields in the table are never compared.
    ASSERT_EQ(results::ReadNigateAnswerLine(c.line, answer), c.reads);
    if (!c.reads) continue;
    EXPECT_EQ(answer.right, c.right);
    EXPECT_EQ(answer.kind, c.kind);
    EXPECT_EQ(answer.question, c.question);
    EXPECT_EQ(answer.typed, c.typed);
  }
}

}  // namespace
