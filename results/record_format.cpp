// SPDX-License-Identifier: MIT
#include "results/record_format.h"

#include <initializer_list>

namespace results {
namespace {

// Reserving the summed size first builds each line with a single allocation, whatever the number
// of parts.
std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  size_t size = 0;
  for (std::string_view part : parts)
    size += part.size();
  text.reserve(size);
  for (std::string_view part : parts)
    text.append(part);
  return text;
}

}  // namespace

std::string RecordHeadLine(std::string_view name, std::string_view fileDate) {
  return Joined({name, ",", fileDate});
}

std::string DrillStartLine(std::string_view dateText, std::string_view timeText) {
  return Joined({kDrillStartHead, dateText, " ", timeText});
}

std::string WrongAnswerLine(std::string_view question, std::string_view typed) {
  return Joined({question, "=", typed});
}

std::string DrillTimeLine(std::string_view spanText) {
  return Joined({kDrillTimeHead, spanText});
}

std::string DrillSummaryLine(std::string_view kindLabel, int right) {
  // A drill always asks ten problems, so its count is written as the fixed "10"; a right count of
  // 7 gives the label, " : 全10問中 7問正解".
  return Joined({kindLabel, kSummaryColon, kDrillSummaryHead, "10", "問中 ", std::to_string(right),
                 kSummaryTail});
}

std::string ReviewTargetLine(std::string_view drillStartLine) {
  return Joined({kReviewTargetHead, drillStartLine});
}

std::string ReviewStartLine(std::string_view dateText, std::string_view timeText) {
  return Joined({kReviewStartHead, dateText, " ", timeText});
}

std::string ReviewTimeLine(std::string_view spanText) {
  return Joined({kReviewTimeHead, spanText});
}

std::string ReviewSummaryLine(std::string_view kindLabel, int asked, int right) {
  return Joined({kindLabel, kSummaryColon, kReviewSummaryHead, std::to_string(asked), "問中 ",
                 std::to_string(right), kSummaryTail});
}

std::string NigateStartLine(std::string_view dateText, std::string_view timeText) {
  return Joined({kNigateStartHead, dateText, " ", timeText});
}

std::string NigateAnswerLine(bool right, int kind, std::string_view question,
                             std::string_view typed) {
  return Joined({right ? kRightMark : kWrongMark, std::to_string(kind), " ", question, "=", typed});
}

std::string NigateTimeLine(std::string_view spanText) {
  return Joined({kNigateTimeHead, spanText});
}

std::string NigateSummaryLine(int asked, int right) {
  return Joined(
      {kNigateSummaryHead, std::to_string(asked), "問中 ", std::to_string(right), kSummaryTail});
}

// The views in answer point into line, so they are valid only while the line's text lives;
// answer's fields are set only when the line is accepted, except right, which is set as soon as a
// mark matches.
bool ReadNigateAnswerLine(std::string_view line, NigateAnswer& answer) {
  if (line.starts_with(kRightMark)) {
    answer.right = true;
    line.remove_prefix(kRightMark.size());
  } else if (line.starts_with(kWrongMark)) {
    answer.right = false;
    line.remove_prefix(kWrongMark.size());
  } else {
    return false;
  }
  // The kind: one or two digits, no leading zero, then a space.
  size_t digits = 0;
  int kind = 0;
  // Reading stops after three digits so that a number of any length is still seen to be too long:
  // "123 " gives three digits and is refused.
  while (digits < line.size() && digits < 3 && line[digits] >= '0' && line[digits] <= '9')
    kind = kind * 10 + (line[digits++] - '0');
  // "○ 12 7×8=56" is accepted with kind 12, question "7×8" and typed "56"; "07", no digit at all,
  // or a kind not followed by a space is refused.
  if (digits == 0 || digits > 2 || (digits == 2 && line[0] == '0')) return false;
  if (digits >= line.size() || line[digits] != ' ') return false;
  line.remove_prefix(digits + 1);
  // Questions hold no "=": the first one ends the question.
  const size_t equals = line.find('=');
  // An empty question is refused, while an empty typed answer after the "=" is accepted.
  if (equals == std::string_view::npos || equals == 0) return false;
  answer.kind = kind;
  answer.question = line.substr(0, equals);
  answer.typed = line.substr(equals + 1);
  return true;
}

bool IsRecordSeparator(std::string_view line) {
  // "==========" of ten signs is a separator and nine signs are not; an empty line fails the size
  // check before the search.
  return line.size() >= 10 && line.find_first_not_of('=') == std::string_view::npos;
}

}  // namespace results
