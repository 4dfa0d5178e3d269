// SPDX-License-Identifier: MIT
// The problems a child got wrong, read back from the record files as the drills and the
// まちがいなおし wrote them, and as a hand or another program may have left them.
#include "results/missed_problems.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/cp932.h"
#include "tests/support/temp_folder.h"

namespace {

using results::FindMissedProblems;
using results::Period;
using results::RecordFiles;

std::string File(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + "\r\n";
  return EncodeCp932(text);
}

// Each problem as "kind problem ×times last-answer date follow-up".
std::vector<std::string> Describe(const results::MissedProblems& missed) {
  std::vector<std::string> out;
  for (const auto& m : missed.problems) {
    char date[32];
    std::snprintf(date, sizeof date, "%04d/%02d/%02d", m.lastDate.year, m.lastDate.month,
                  m.lastDate.day);
    out.push_back(std::to_string(m.kind) + " " + m.problem + " ×" + std::to_string(m.timesWrong) +
                  " " + m.lastAnswer + " " + date + " " +
                  std::string(results::ReviewText(m.review)));
  }
  return out;
}

const std::string kSep = "=============================";

// A daily file: a drill of kind 0 with two wrong answers, its まちがいなおし right after it
// (3+4 right now, 5+6 wrong again), then a drill of kind 3 with none.
const std::vector<std::string> kDaily = {
    "Aさん,2012-04-09",
    "開始 2012/04/09 9:05:07",
    "3+4=8",
    "5+6=10",
    "使用時間 0:01:23",
    "0 たし算(1桁) : 全10問中 8問正解",
    "なおし 開始 2012/04/09 9:07:00",
    "5+6=12",
    "なおし 使用時間 0:00:20",
    "0 たし算(1桁) : なおし 2問中 1問正解",
    kSep,
    "開始 2012/04/09 9:20:31",
    "使用時間 0:01:05",
    "3 繰り上がり(大) : 全10問中 10問正解",
};

// A monthly file: two drills of kind 0; another copy's block came between the first and its
// まちがいなおし, which names its drill; the second drill was never redone.
const std::vector<std::string> kMonthly = {
    "Aさん,2012-05-01",
    "開始 2012/05/01 10:00:00",
    "3+4=6",
    "使用時間 0:01:00",
    "0 たし算(1桁) : 全10問中 9問正解",
    kSep,
    "開始 2012/05/01 10:00:30",
    "9+9=17",
    "使用時間 0:01:00",
    "0 たし算(1桁) : 全10問中 9問正解",
    kSep,
    "なおし 対象 開始 2012/05/01 10:00:00",
    "なおし 開始 2012/05/01 10:02:00",
    "なおし 使用時間 0:00:10",
    "0 たし算(1桁) : なおし 1問中 1問正解",
    kSep,
    "開始 2012/5/20 8:00:00",
    "3+4=1",
    "使用時間 0:01:00",
    "0 たし算(1桁) : 全10問中 9問正解",
};

TEST(FindMissedProblems, CountsEachProblemAndItsFollowUpOverTheFiles) {
  TempFolder folder;
  folder.Write("Aさん,2012-04-09.txt", File(kDaily));
  folder.Write("Aさん,2012-05.txt", File(kMonthly));
  // Files of other children and other files beside them.
  folder.Write("Aさん,x,2012-04-09.txt", File({"開始 2012/04/09 9:00:00", "1+1=3"}));
  folder.Write("Aさ,2012-04-09.txt", File(kDaily));
  folder.Write("Aさん,2012-04-09.txt.bak", File(kDaily));
  folder.Write("Aさん,2012-4-9.txt", File(kDaily));
  const RecordFiles files = results::ReadRecordFiles(folder.Path(), "Aさん");
  ASSERT_EQ(files.files.size(), 2u);

  const struct {
    const char* what;
    Period period;
    uint32_t kinds;
    std::vector<std::string> problems;
    size_t drills;
  } cases[] = {
      {"every kind, the whole time",
       {},
       ~0u,
       {"0 3+4 ×3 1 2012/05/20 していない", "0 5+6 ×2 12 2012/04/09 まちがえた",
        "0 9+9 ×1 17 2012/05/01 していない"},
       5},
      {"April only",
       {{2012, 4, 1}, {2012, 4, 30}},
       ~0u,
       {"0 5+6 ×2 12 2012/04/09 まちがえた", "0 3+4 ×1 8 2012/04/09 できた"},
       2},
      {"the first days of May: the redone drill named by its start line",
       {{2012, 5, 1}, {2012, 5, 1}},
       ~0u,
       {"0 9+9 ×1 17 2012/05/01 していない", "0 3+4 ×1 6 2012/05/01 できた"},
       2},
      {"kind 3 alone: a drill without a wrong answer", {}, 1u << 3, {}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto missed = FindMissedProblems(files, c.period, c.kinds);
    EXPECT_EQ(Describe(missed), c.problems);
    EXPECT_EQ(missed.drills, c.drills);
    EXPECT_EQ(missed.unreadableLines, 0u);
  }
}

// Lines of no known form are skipped and counted; the drills around them still count.
TEST(FindMissedProblems, SkipsAndCountsLinesOfNoKnownForm) {
  const struct {
    const char* what;
    std::vector<std::string> lines;
    std::vector<std::string> problems;
    size_t unreadable;
  } cases[] = {
      {"a stray line in a block",
       {"A,2012-04-09", "開始 2012/04/09 9:00:00", "???", "1+1=3", "使用時間 0:01:00",
        "0 たし算(1桁) : 全10問中 9問正解"},
       {"0 1+1 ×1 3 2012/04/09 していない"},
       1},
      {"a start line without a time",
       {"開始 2012/04/09", "1+1=3", "使用時間 0:01:00", "0 たし算(1桁) : 全10問中 9問正解"},
       {},
       3},
      {"a wrong answer outside any block", {"1+1=3", kSep}, {}, 1},
      {"a kind past 28", {"開始 2012/04/09 9:00:00", "1+1=3", "29 x : 全10問中 9問正解"}, {}, 1},
      {"a block cut short, then a whole one",
       {"開始 2012/04/09 9:00:00", "1+1=3", kSep, "開始 2012/04/09 9:10:00", "2+2=5",
        "0 x : 全10問中 9問正解"},
       {"0 2+2 ×1 5 2012/04/09 していない"},
       0},
      {"a まちがいなおし naming no drill of the file",
       {"開始 2012/04/09 9:00:00", "1+1=3", "0 x : 全10問中 9問正解", kSep,
        "なおし 対象 開始 2012/04/08 9:00:00", "なおし 開始 2012/04/09 9:05:00", "1+1=4",
        "0 x : なおし 1問中 0問正解"},
       {"0 1+1 ×1 3 2012/04/09 していない"},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const RecordFiles files{{{"A,2012-04-09.txt", File(c.lines)}}, 0};
    const auto missed = FindMissedProblems(files, {}, ~0u);
    EXPECT_EQ(Describe(missed), c.problems);
    EXPECT_EQ(missed.unreadableLines, c.unreadable);
  }
}

// A にがて session's wrong answers count as misses, its right ones do not; the follow-up stays
// that of the drill.
TEST(FindMissedProblems, CountsTheWrongAnswersOfANigateSession) {
  const RecordFiles files{
      {{"A,2012-04-09.txt",
        File({"A,2012-04-09", "開始 2012/04/09 9:00:00", "3+4=8", "使用時間 0:01:00",
              "0 たし算(1桁) : 全10問中 9問正解", kSep, "にがて 開始 2012/04/10 8:00:00",
              "× 0 3+4=6", "○ 10 7×8=56", "× 10 6×7=41", "にがて 使用時間 0:00:30",
              "にがて : 3問中 1問正解"})}},
      0};
  EXPECT_EQ(Describe(FindMissedProblems(files, {}, ~0u)),
            (std::vector<std::string>{"0 3+4 ×2 6 2012/04/10 していない",
                                      "10 6×7 ×1 41 2012/04/10 していない"}));
  EXPECT_EQ(Describe(FindMissedProblems(files, {{2012, 4, 9}, {2012, 4, 9}}, 1u)),
            (std::vector<std::string>{"0 3+4 ×1 8 2012/04/09 していない"}));
  EXPECT_EQ(FindMissedProblems(files, {}, ~0u).unreadableLines, 0u);
}

// A record file that is a link or a folder is not read, only counted.
TEST(ReadRecordFiles, CountsWhatIsNoRegularFile) {
  TempFolder folder;
  folder.Write("A,2012-04-09.txt", File(kDaily));
  folder.Write("elsewhere.txt", File(kDaily));
  std::filesystem::create_symlink(folder.File("elsewhere.txt"), folder.File("A,2012-04-10.txt"));
  std::filesystem::create_directory(folder.File("A,2012-04-11.txt"));
  ASSERT_EQ(mkfifo(folder.File("A,2012-04.txt").c_str(), 0600), 0);
  const RecordFiles files = results::ReadRecordFiles(folder.Path(), "A");
  ASSERT_EQ(files.files.size(), 1u);
  EXPECT_EQ(files.files[0].fileName, "A,2012-04-09.txt");
  EXPECT_EQ(files.unreadableFiles, 3u);
}

}  // namespace
