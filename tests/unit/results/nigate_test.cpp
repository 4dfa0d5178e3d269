// SPDX-License-Identifier: MIT
// The にがて schedule replayed from record files: misses put a problem in box 0, right answers
// of a にがて session move it up to learned, wrong ones back to box 0, and what is due on a day
// comes in the order it is asked.
#include "results/nigate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp932.h"
#include "problems/problem.h"
#include "results/record_format.h"
#include "tests/support/temp_folder.h"

namespace {

using results::DayNumber;
using results::NigateState;
using results::RecordFiles;
using Lines = std::vector<std::string>;

// "2026/12/01" as the record files write the date, and its day number.
int64_t Day(int month, int day, int year = 2026) {
  return DayNumber({year, month, day});
}

std::string DateText(int month, int day, int year = 2026) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d", year, month, day);
  return text;
}

// A drill of the kind on the day, missing the questions.
Lines Drill(int month, int day, const char* time, int kind, const Lines& missed) {
  Lines lines{results::DrillStartLine(DateText(month, day), time)};
  for (const std::string& question : missed)
    lines.push_back(results::WrongAnswerLine(question, "1"));
  lines.push_back(results::DrillTimeLine("0:01:00"));
  lines.push_back(
      results::DrillSummaryLine(kKindLabels[kind], 10 - static_cast<int>(missed.size())));
  return lines;
}

struct Asked {
  bool right;
  int kind;
  std::string question;
};

// A drill with its まちがいなおし right after it, missing the questions again.
Lines Redone(Lines drill, int month, int day, const char* time, int kind, const Lines& missed) {
  drill.push_back(results::ReviewStartLine(DateText(month, day), time));
  for (const std::string& question : missed)
    drill.push_back(results::WrongAnswerLine(question, "8"));
  drill.push_back(results::ReviewTimeLine("0:00:10"));
  drill.push_back(results::ReviewSummaryLine(kKindLabels[kind], 1, 0));
  return drill;
}

// A にがて session on the day.
Lines Nigate(int month, int day, const char* time, const std::vector<Asked>& asked) {
  Lines lines{results::NigateStartLine(DateText(month, day), time)};
  int right = 0;
  for (const Asked& a : asked) {
    lines.push_back(results::NigateAnswerLine(a.right, a.kind, a.question, a.right ? "56" : "1"));
    right += a.right ? 1 : 0;
  }
  lines.push_back(results::NigateTimeLine("0:00:40"));
  lines.push_back(results::NigateSummaryLine(static_cast<int>(asked.size()), right));
  return lines;
}

// A record file of the blocks, with its head line and the separators between the blocks.
std::string File(const std::vector<Lines>& blocks) {
  std::string text = "A,2026-12-01\r\n";
  for (size_t b = 0; b < blocks.size(); ++b) {
    if (b > 0) text += std::string(results::kRecordSeparator) + "\r\n";
    for (const std::string& line : blocks[b])
      text += line + "\r\n";
  }
  return EncodeCp932(text);
}

RecordFiles OneFile(const std::vector<Lines>& blocks) {
  return {{{"A,2026-12-01.txt", File(blocks)}}, 0};
}

// Each problem as "kind question box-text misses last-miss", the box as the results window
// shows it.
std::vector<std::string> Describe(const std::vector<results::NigateProblem>& problems) {
  std::vector<std::string> out;
  for (const auto& p : problems) {
    const results::Date last = results::DateOfDay(p.lastMissDay);
    out.push_back(std::to_string(p.kind) + " " + p.question + " " + results::NigateStateText(p) +
                  " ×" + std::to_string(p.misses) + " " + std::to_string(last.month) + "/" +
                  std::to_string(last.day));
  }
  return out;
}

std::vector<std::string> DueOn(const NigateState& state, int64_t today) {
  std::vector<std::string> out;
  for (const auto& p : results::DueNigate(state, today))
    out.push_back(std::to_string(p.kind) + " " + p.question);
  return out;
}

TEST(NigateSchedule, MovesProblemsBetweenTheBoxesDayByDay) {
  const struct {
    const char* what;
    std::vector<Lines> blocks;
    std::vector<std::string> problems;  // after all the blocks
    // Days and what is due on each.
    std::vector<std::pair<int64_t, std::vector<std::string>>> due;
  } cases[] = {
      {"a miss in a drill is due that day and for 30 days",
       {Drill(12, 1, "9:00:00", 10, {"7×8"})},
       {"10 7×8 れんしゅう中 ×1 12/1"},
       {{Day(12, 1), {"10 7×8"}}, {Day(12, 31), {"10 7×8"}}, {Day(1, 1, 2027), {}}}},
      {"a miss redone wrongly in its まちがいなおし counts twice",
       {Redone(Drill(12, 1, "23:58:00", 5, {"18-9"}), 12, 2, "0:01:00", 5, {"18-9"})},
       {"5 18-9 れんしゅう中 ×2 12/2"},
       {{Day(1, 1, 2027), {"5 18-9"}}, {Day(1, 2, 2027), {}}}},
      {"a right answer: box 1, due a day later",
       {Drill(12, 1, "9:00:00", 10, {"7×8"}), Nigate(12, 2, "8:00:00", {{true, 10, "7×8"}})},
       {"10 7×8 つぎ 12/3 ×1 12/1"},
       {{Day(12, 2), {}}, {Day(12, 3), {"10 7×8"}}, {Day(3, 1, 2027), {"10 7×8"}}}},
      {"right four times over 1, 3 and 7 days: learned",
       {Drill(12, 1, "9:00:00", 10, {"7×8"}), Nigate(12, 1, "9:30:00", {{true, 10, "7×8"}}),
        Nigate(12, 2, "9:00:00", {{true, 10, "7×8"}}),
        Nigate(12, 5, "9:00:00", {{true, 10, "7×8"}}),
        Nigate(12, 12, "9:00:00", {{true, 10, "7×8"}})},
       {"10 7×8 おぼえた ×1 12/1"},
       {{Day(12, 12), {}}, {Day(12, 31), {}}}},
      {"box 3 is due seven days after its right answer",
       {Drill(12, 1, "9:00:00", 10, {"7×8"}), Nigate(12, 1, "9:30:00", {{true, 10, "7×8"}}),
        Nigate(12, 2, "9:00:00", {{true, 10, "7×8"}}),
        Nigate(12, 5, "9:00:00", {{true, 10, "7×8"}})},
       {"10 7×8 つぎ 12/12 ×1 12/1"},
       {{Day(12, 11), {}}, {Day(12, 12), {"10 7×8"}}}},
      {"a wrong にがて answer in box 2 goes back to box 0",
       {Drill(12, 1, "9:00:00", 10, {"7×8"}), Nigate(12, 1, "9:30:00", {{true, 10, "7×8"}}),
        Nigate(12, 2, "9:00:00", {{true, 10, "7×8"}}),
        Nigate(12, 5, "9:00:00", {{false, 10, "7×8"}})},
       {"10 7×8 れんしゅう中 ×2 12/5"},
       {{Day(12, 5), {"10 7×8"}}, {Day(1, 4, 2027), {"10 7×8"}}, {Day(1, 5, 2027), {}}}},
      {"a learned problem missed again starts over",
       {Drill(12, 1, "9:00:00", 10, {"7×8"}), Nigate(12, 1, "9:30:00", {{true, 10, "7×8"}}),
        Nigate(12, 2, "9:00:00", {{true, 10, "7×8"}}),
        Nigate(12, 5, "9:00:00", {{true, 10, "7×8"}}),
        Nigate(12, 12, "9:00:00", {{true, 10, "7×8"}}), Drill(12, 20, "9:00:00", 10, {"7×8"})},
       {"10 7×8 れんしゅう中 ×2 12/20"},
       {{Day(12, 20), {"10 7×8"}}}},
      {"the same text in two kinds is two problems",
       {Drill(12, 1, "9:00:00", 10, {"7×8"}), Drill(12, 1, "9:10:00", 12, {"7×8"}),
        Nigate(12, 1, "9:30:00", {{true, 12, "7×8"}, {false, 10, "7×8"}})},
       {"10 7×8 れんしゅう中 ×2 12/1", "12 7×8 つぎ 12/2 ×1 12/1"},
       {{Day(12, 1), {"10 7×8"}}, {Day(12, 2), {"10 7×8", "12 7×8"}}}},
      {"the order: box 0, the longest overdue, the most misses, the latest miss",
       {Drill(11, 20, "9:00:00", 10, {"8×9", "4×6", "3×7", "2×9"}),
        Drill(11, 21, "9:00:00", 10, {"8×9", "2×9", "6×7"}),
        Nigate(11, 22, "9:00:00",
               {{true, 10, "6×7"}, {true, 10, "8×9"}, {true, 10, "4×6"}, {true, 10, "2×9"}}),
        Nigate(11, 23, "9:00:00", {{true, 10, "2×9"}}), Drill(11, 24, "9:00:00", 10, {"5×5"}),
        Drill(11, 25, "9:00:00", 10, {"9×9"})},
       {"10 2×9 つぎ 11/26 ×2 11/21", "10 3×7 れんしゅう中 ×1 11/20", "10 4×6 つぎ 11/23 ×1 11/20",
        "10 5×5 れんしゅう中 ×1 11/24", "10 6×7 つぎ 11/23 ×1 11/21", "10 8×9 つぎ 11/23 ×2 11/21",
        "10 9×9 れんしゅう中 ×1 11/25"},
       {{Day(11, 30), {"10 3×7", "10 5×5", "10 9×9", "10 8×9", "10 6×7", "10 4×6", "10 2×9"}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const NigateState state = results::ReadNigateState(OneFile(c.blocks));
    EXPECT_EQ(Describe(state.problems), c.problems);
    EXPECT_EQ(state.unreadable, 0);
    for (const auto& [today, due] : c.due) {
      const results::Date date = results::DateOfDay(today);
      SCOPED_TRACE(std::to_string(date.month) + "/" + std::to_string(date.day));
      EXPECT_EQ(DueOn(state, today), due);
    }
  }
}

// A daily and a monthly file: their answers replay in the order given, not in the files' order.
TEST(NigateSchedule, ReplaysDailyAndMonthlyFilesInTheOrderOfTheAnswers) {
  // The daily file of 30 November comes before the monthly file of November by name.
  const RecordFiles files{
      {{"A,2026-11-30.txt", File({Nigate(11, 30, "9:00:00", {{true, 10, "7×8"}}),
                                  Drill(11, 30, "9:30:00", 10, {"4×6"})})},
       {"A,2026-11.txt", File({Drill(11, 10, "9:00:00", 10, {"7×8", "4×6"}),
                               Nigate(11, 12, "9:00:00", {{true, 10, "4×6"}}),
                               Drill(11, 30, "9:10:00", 11, {"56÷8"})})},
       {"A,2026-12.txt", File({Nigate(12, 1, "9:00:00", {{true, 10, "7×8"}, {true, 11, "56÷8"}}),
                               Drill(12, 1, "9:05:00", 10, {"6×6"})})}},
      0};
  const NigateState state = results::ReadNigateState(files);
  EXPECT_EQ(Describe(state.problems),
            (std::vector<std::string>{"10 4×6 れんしゅう中 ×2 11/30", "10 6×6 れんしゅう中 ×1 12/1",
                                      "10 7×8 つぎ 12/4 ×1 11/10", "11 56÷8 つぎ 12/2 ×1 11/30"}));
}

// Lines that do not read, and questions that do not, are left out and counted.
TEST(NigateSchedule, LeavesOutAndCountsWhatDoesNotRead) {
  const RecordFiles files = OneFile({
      Drill(12, 1, "9:00:00", 10, {"7×8", "7×x", "7÷0"}),
      Lines{"にがて 開始 2026/12/02", "○ 10 7×8=56", "にがて 使用時間 0:00:10",
            "にがて : 1問中 1問正解"},
      Lines{"にがて 開始 2026/12/03 9:00:00", "○ 40 7×8=56", "× 10 7×8", "○ 10 7×x=56", "？",
            "にがて 使用時間 0:00:10", "にがて : 4問中 2問正解"},
  });
  const NigateState state = results::ReadNigateState(files);
  EXPECT_EQ(Describe(state.problems), (std::vector<std::string>{"10 7×8 れんしゅう中 ×1 12/1"}));
  // The drill's two questions that do not read; the start line without a time and the three
  // lines after it; in the last session the kind past 28, the answer without "=", the question
  // that does not read and the stray line.
  EXPECT_EQ(state.unreadable, 2 + 4 + 4);
}

// Only the child's own files: the names of other children, longer or shorter, and other files.
TEST(NigateSchedule, CountsTheDueProblemsOfTheNamedChildOnly) {
  TempFolder folder;
  const std::string drill = File({Drill(12, 1, "9:00:00", 10, {"7×8", "6×7"})});
  folder.Write("あい,2026-12-01.txt", drill);
  folder.Write("あい,2026-11.txt", File({Drill(11, 20, "9:00:00", 2, {"9+9"})}));
  folder.Write("あいこ,2026-12-01.txt", File({Drill(12, 1, "9:00:00", 10, {"9×9"})}));
  folder.Write("あ,2026-12-01.txt", File({Drill(12, 1, "9:00:00", 10, {"8×9"})}));
  folder.Write("あい,2026-12-02.txt.bak", File({Drill(12, 2, "9:00:00", 10, {"8×8"})}));
  folder.Write("あい,x,2026-12-02.txt", File({Drill(12, 2, "9:00:00", 10, {"7×7"})}));
  EXPECT_EQ(results::DueCount(folder.Path(), "あい", Day(12, 1)), 3);
  EXPECT_EQ(results::DueCount(folder.Path(), "あい", Day(12, 21)), 2);
  EXPECT_EQ(results::DueCount(folder.Path(), "あいこ", Day(12, 1)), 1);
  EXPECT_EQ(results::DueCount(folder.Path(), "う", Day(12, 1)), 0);
}

}  // namespace
