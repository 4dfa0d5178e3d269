// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// The record file's one home: the lines a child's record file is made of. The drill, its
// まちがいなおし and a にがて session write with these, and the teacher's results window and the
// にがて schedule read with them (results/missed_problems.h, results/nigate.h). The texts are
// UTF-8; the file layer turns them into code page 932.
//
// A file holds its head line, then blocks divided by the separator:
//   a drill:          start, one line per wrong answer, time used, summary
//   a まちがいなおし: (a target line,) start, one line per answer still wrong, time used, summary
//   a にがて session: start, one line per problem asked, time used, summary
namespace results {

// Between two blocks: 29 signs "=".
inline constexpr std::string_view kRecordSeparator = "=============================";

// The first line of a file: the name and the FileDate of the first drill written to it.
std::string RecordHeadLine(std::string_view name, std::string_view fileDate);

// The starts of the lines of a drill, a まちがいなおし and a にがて session, as read back.
inline constexpr std::string_view kDrillStartHead = "開始 ";
inline constexpr std::string_view kDrillTimeHead = "使用時間 ";
inline constexpr std::string_view kReviewStartHead = "なおし 開始 ";
inline constexpr std::string_view kReviewTargetHead = "なおし 対象 ";
inline constexpr std::string_view kReviewTimeHead = "なおし 使用時間 ";
inline constexpr std::string_view kNigateStartHead = "にがて 開始 ";
inline constexpr std::string_view kNigateTimeHead = "にがて 使用時間 ";
inline constexpr std::string_view kNigateSummaryHead = "にがて : ";
inline constexpr std::string_view kRightMark = "○ ";
inline constexpr std::string_view kWrongMark = "× ";
// A drill's and a まちがいなおし's summary: the kind's label, this, then the head of its count.
inline constexpr std::string_view kSummaryColon = " : ";
inline constexpr std::string_view kDrillSummaryHead = "全";
inline constexpr std::string_view kReviewSummaryHead = "なおし ";
// How every summary line ends.
inline constexpr std::string_view kSummaryTail = "問正解";

// A drill: "開始 " + date text + " " + time text.
std::string DrillStartLine(std::string_view dateText, std::string_view timeText);
// A wrong answer of a drill or a まちがいなおし: the question as shown ("7×8="), then the answer
// as typed.
std::string WrongAnswerLine(std::string_view question, std::string_view typed);
// "使用時間 " + the time used as a time text.
std::string DrillTimeLine(std::string_view spanText);
// The kind's label + " : 全10問中 " + the right answers + "問正解".
std::string DrillSummaryLine(std::string_view kindLabel, int right);

// A まちがいなおし that does not follow its drill directly names it by the drill's start line.
std::string ReviewTargetLine(std::string_view drillStartLine);
// "なおし 開始 " + date text + " " + time text.
std::string ReviewStartLine(std::string_view dateText, std::string_view timeText);
// "なおし 使用時間 " + the time used.
std::string ReviewTimeLine(std::string_view spanText);
// The drill's kind label + " : なおし " + asked + "問中 " + right + "問正解".
std::string ReviewSummaryLine(std::string_view kindLabel, int asked, int right);

// "にがて 開始 " + date text + " " + time text.
std::string NigateStartLine(std::string_view dateText, std::string_view timeText);
// "○ " or "× " + the kind's number + " " + the question + "=" + the answer as typed.
std::string NigateAnswerLine(bool right, int kind, std::string_view question,
                             std::string_view typed);
// "にがて 使用時間 " + the time used.
std::string NigateTimeLine(std::string_view spanText);
// "にがて : " + asked + "問中 " + right + "問正解".
std::string NigateSummaryLine(int asked, int right);

// One answer line of a にがて session read back; nothing when the line is of another form.
struct NigateAnswer {
  bool right = false;
  int kind = 0;
  std::string_view question;
  std::string_view typed;
};
bool ReadNigateAnswerLine(std::string_view line, NigateAnswer& answer);

// Whether a line is a separator: ten or more signs "=" and nothing else, so that a separator an
// editor shortened still divides the blocks.
bool IsRecordSeparator(std::string_view line);

}  // namespace results
