// SPDX-License-Identifier: MIT
// A whole drill: the start, ten answers, the end with its message, and the files it leaves.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QPlainTextEdit>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>

#include "platform/folder_lock.h"
#include "platform/textfile.h"
#include "tests/window/drill_fixture.h"

namespace {

TEST_F(DrillTest, TheStartShowsTheFirstQuestionReadyToType) {
  TForm1& f = Create();
  ShowActive();
  services.cues.clear();
  Start("Aさん", f.RadioGroup1, 5);
  EXPECT_EQ(f.Notebook1.ActivePage(), "dsp");
  EXPECT_EQ(f.Panel5.Caption(), "5 繰り下がり");
  EXPECT_EQ(f.Panel2.Caption(), "第1問");
  EXPECT_EQ(f.Panel4.Caption(), vars.Current.QuestionText + "=");
  EXPECT_EQ(f.Edit1.Text(), "");
  EXPECT_EQ(f.ActiveControl(), &f.Edit1);
  EXPECT_EQ(f.Panel9.Caption(), "0");
  EXPECT_EQ(vars.QuestionNo, 1);
  EXPECT_EQ(vars.MascotFrame, 3);
  // The display's clear key, then the start's own click.
  EXPECT_EQ(services.cues, (std::vector<std::string>{"PU", "PU"}));
  // The name is remembered at once; the record is not written before the drill ends.
  EXPECT_EQ(folder.Read("namae.dll"), EncodeCp932("Aさん\r\n"));
  EXPECT_FALSE(folder.Exists("Aさん,2012-04-09.txt"));
  EXPECT_FALSE(folder.Exists("使用状況.csv"));
}

TEST_F(DrillTest, AKindOfEachGroupLabelsTheDrill) {
  TForm1& f = Create();
  ShowActive();
  const struct {
    TRadioGroup& group;
    int item;
    const char* label;
  } cases[] = {{f.RadioGroup1, 0, "0 たし算(1桁)"},
               {f.RadioGroup3, 6, "20 四則混合"},
               {f.RadioGroup4, 0, "21 -あり減算"}};
  for (const auto& c : cases) {
    Start("Aさん", c.group, c.item);
    EXPECT_EQ(f.Panel5.Caption(), c.label);
    f.Button3Click(&f.Button3);
  }
}

// The record file and the usage log after two drills of one child on one day.
TEST_F(DrillTest, TwoDrillsOnOneDayMakeOneRecordFileAndTwoLogRows) {
  TForm1& f = Create();
  ShowActive();
  Start("Aさん", f.RadioGroup1, 0);
  Pose("3+4", 7);
  Answer("8");
  for (int q = 2; q <= 10; ++q) {
    if (q == 10) SetClock(2012, 4, 9, 9, 6, 30);
    AnswerRight();
  }
  EXPECT_EQ(f.Notebook1.ActivePage(), "work");
  QTest::keyClick(f.Button3.Widget(), Qt::Key_Return);
  EXPECT_EQ(f.Notebook1.ActivePage(), "kidou");

  SetClock(2012, 4, 9, 9, 20, 31);
  Drill("Aさん", f.RadioGroup1, 3, 9, 21, 36);

  const std::string record =
      "Aさん,2012-04-09\r\n"
      "開始 2012/04/09 9:05:07\r\n"
      "3+4=8\r\n"
      "使用時間 0:01:23\r\n"
      "0 たし算(1桁) : 全10問中 9問正解\r\n"
      "=============================\r\n"
      "開始 2012/04/09 9:20:31\r\n"
      "使用時間 0:01:05\r\n"
      "3 繰り上がり(大) : 全10問中 10問正解\r\n";
  EXPECT_EQ(folder.Read("Aさん,2012-04-09.txt"), EncodeCp932(record));
  const std::string log =
      "名前,日付,出題種,正解数,時間\r\n"
      "Aさん,2012/04/09,Q0 たし算(1桁),9,0:01:23\r\n"
      "Aさん,2012/04/09,Q3 繰り上がり(大),10,0:01:05\r\n";
  EXPECT_EQ(folder.Read("使用状況.csv"), EncodeCp932(log));

  // The work page shows the record with an empty line below it, which the file does not hold.
  EXPECT_EQ(f.Notebook1.ActivePage(), "work");
  EXPECT_EQ(f.Memo1.Text(), record + "\r\n");
  EXPECT_EQ(f.ActiveControl(), &f.Button3);
  EXPECT_EQ(vars.QuestionNo, 11);
  EXPECT_EQ(f.Panel2.Caption(), "第11問");
}

TEST_F(DrillTest, MonthlyRecordsGoToOneFileAMonthHeadedByTheFirstDay) {
  folder.Write("Setting.ini", "0\r\n1\r\n0\r\n");
  TForm1& f = Create();
  ShowActive();
  Drill("Aさん", f.RadioGroup1, 0, 9, 6, 30, {2});
  f.Button3Click(&f.Button3);
  SetClock(2012, 4, 10, 15, 0, 0);
  Drill("Aさん", f.RadioGroup4, 7, 15, 3, 0);
  EXPECT_FALSE(folder.Exists("Aさん,2012-04-09.txt"));
  const std::string record = DecodeCp932(folder.Read("Aさん,2012-04.txt"));
  const std::vector<std::string> lines = SplitLines(record);
  ASSERT_EQ(lines.size(), 9u) << record;
  EXPECT_EQ(lines[0], "Aさん,2012-04-09");
  EXPECT_EQ(lines[1], "開始 2012/04/09 9:05:07");
  EXPECT_EQ(lines[5], "=============================");
  EXPECT_EQ(lines[6], "開始 2012/04/10 15:00:00");
  EXPECT_EQ(lines[7], "使用時間 0:03:00");
  EXPECT_EQ(lines[8], "28 25～27混合 : 全10問中 10問正解");
  EXPECT_EQ(ReadText("使用状況.csv"),
            "名前,日付,出題種,正解数,時間\r\n"
            "Aさん,2012/04/09,Q0 たし算(1桁),9,0:01:23\r\n"
            "Aさん,2012/04/10,Q28 25～27混合,10,0:03:00\r\n");
}

TEST_F(DrillTest, SwitchingToMonthlyOnTheSameDayWritesASecondFile) {
  TForm1& f = Create();
  ShowActive();
  Drill("B", f.RadioGroup1, 1, 9, 6, 0);
  f.Button3Click(&f.Button3);
  folder.Write("Setting.ini", "0\r\n1\r\n0\r\n");
  f.Button3Click(&f.Button3);
  Drill("B", f.RadioGroup1, 1, 9, 7, 0);
  EXPECT_EQ(SplitLines(ReadText("B,2012-04-09.txt")).size(), 4u);
  EXPECT_EQ(SplitLines(ReadText("B,2012-04.txt")).size(), 4u);
}

TEST_F(DrillTest, ANameWithACommaGoesIntoTheLogUnchanged) {
  TForm1& f = Create();
  ShowActive();
  Drill("山田,花子", f.RadioGroup3, 0, 9, 7, 7, {1, 2, 3});
  EXPECT_EQ(ReadText("使用状況.csv"),
            "名前,日付,出題種,正解数,時間\r\n"
            "山田,花子,2012/04/09,Q14 Wたし算,7,0:02:00\r\n");
  EXPECT_EQ(SplitLines(ReadText("山田,花子,2012-04-09.txt"))[0], "山田,花子,2012-04-09");
}

TEST_F(DrillTest, AnExistingLogKeepsItsLinesAndGainsARow) {
  // A log written by hand, with lone LF line ends and bytes that are no Shift-JIS.
  folder.Write("使用状況.csv",
               EncodeCp932("名前,日付,出題種,正解数,時間\nX,2011/01/01,Q1 x,3,0:00:10\n") +
                   "\x81\xff\x80 raw\r");
  TForm1& f = Create();
  ShowActive();
  Drill("C", f.RadioGroup1, 2, 9, 5, 59);
  // The row is appended: the bytes that were there stay exactly as they were.
  EXPECT_EQ(folder.Read("使用状況.csv"),
            EncodeCp932("名前,日付,出題種,正解数,時間\nX,2011/01/01,Q1 x,3,0:00:10\n") +
                "\x81\xff\x80 raw\r" + EncodeCp932("C,2012/04/09,Q2 たし算,10,0:00:52\r\n"));
}

TEST_F(DrillTest, ABigLogNeverPassesThroughTheWidgetOnScreen) {
  // A year of rows: the log goes through the record buffer while its page is hidden.
  std::string log = "名前,日付,出題種,正解数,時間\r\n";
  while (log.size() < (1u << 20))
    log += "たなか,2012/04/08,Q0 たし算(1桁),10,0:01:00\r\n";
  folder.Write("使用状況.csv", EncodeCp932(log));
  TForm1& f = Create();
  ShowActive();
  auto* box = static_cast<QPlainTextEdit*>(f.Memo1.Widget());
  qsizetype longest = 0;
  QObject::connect(box, &QPlainTextEdit::textChanged,
                   [&] { longest = std::max(longest, box->toPlainText().size()); });
  Drill("M", f.RadioGroup1, 0, 9, 6, 0);
  EXPECT_EQ(f.Notebook1.ActivePage(), "work");
  EXPECT_GT(longest, 0);
  EXPECT_LT(longest, 1000);
  EXPECT_EQ(SplitLines(ReadText("使用状況.csv")).size(), SplitLines(log).size() + 1);
}

TEST_F(DrillTest, ADrillPastMidnightTakesTheTimeAcrossIt) {
  TForm1& f = Create();
  ShowActive();
  SetClock(2012, 4, 9, 23, 59, 30);
  Start("D", f.RadioGroup1, 0);
  for (int q = 1; q <= 10; ++q) {
    if (q == 10) SetClock(2012, 4, 10, 0, 1, 0);
    AnswerRight();
  }
  const std::vector<std::string> lines = SplitLines(ReadText("D,2012-04-09.txt"));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], "使用時間 0:01:30");
  // The log's row carries the date at the end of the drill.
  EXPECT_EQ(SplitLines(ReadText("使用状況.csv"))[1], "D,2012/04/10,Q0 たし算(1桁),10,0:01:30");
}

// The score's message, the mascot's face, and what is heard as the drill ends.
struct ScoreCase {
  int right;
  int mascotFrame;
  std::vector<std::string> endCues;
  // What the last answer brings, in order: the score comes first, then the end's cue with the
  // reward window for a full score, then the record on the work page.
  std::vector<std::string> endEvents;
};

class ScoreTest : public DrillTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ScoreTest, TheEndFollowsTheScore) {
  TForm1& f = Create();
  ShowActive();
  Start("E", f.RadioGroup1, 10);
  for (int q = 1; q <= 10; ++q) {
    const std::string answer =
        std::to_string(q <= GetParam().right ? vars.Current.Answer : vars.Current.Answer + 1);
    Type(answer);
    if (q == 10) {
      services.cues.clear();
      services.events.clear();
    }
    QTest::keyClick(f.Edit1.Widget(), Qt::Key_Return);
  }
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text,
            "終りました。正解は" + std::to_string(GetParam().right) + "問です。");
  EXPECT_EQ(vars.MascotFrame, GetParam().mascotFrame);
  EXPECT_EQ(services.cues, GetParam().endCues);
  EXPECT_EQ(services.events, GetParam().endEvents);
  EXPECT_EQ(rewardCloser.shown, GetParam().right == 10 ? 1 : 0);
  EXPECT_EQ(vars.CorrectCount, GetParam().right);
  EXPECT_TRUE(services.errors.empty());
}

std::vector<std::string> EndEvents(const std::string& verdict, int right) {
  std::vector<std::string> events{
      "cue " + verdict, "message 終りました。正解は" + std::to_string(right) + "問です。"};
  if (right == 10) {
    events.insert(events.end(), {"cue CH", "reward"});
  } else {
    events.emplace_back("cue B1");
  }
  events.insert(events.end(), {"page work", "cue PU"});
  return events;
}

INSTANTIATE_TEST_SUITE_P(
    Scores, ScoreTest,
    ::testing::Values(ScoreCase{10, 0, {"P0", "CH", "PU"}, EndEvents("P0", 10)},
                      ScoreCase{9, 3, {"B0", "B1", "PU"}, EndEvents("B0", 9)},
                      ScoreCase{6, 3, {"B0", "B1", "PU"}, EndEvents("B0", 6)},
                      ScoreCase{5, 1, {"B0", "B1", "PU"}, EndEvents("B0", 5)},
                      ScoreCase{0, 1, {"B0", "B1", "PU"}, EndEvents("B0", 0)}));

TEST_F(DrillTest, EachAnswerIsJudgedByItsValueAndWrongOnesAreRecordedAsTyped) {
  TForm1& f = Create();
  ShowActive();
  Start("F", f.RadioGroup4, 0);
  const struct {
    const char* question;
    int answer;
    const char* typed;
    bool right;
  } cases[] = {
      {"3+4", 7, "007", true},  {"3-3", 0, "-0", true},   {"3+4", 7, "8", false},
      {"2-5", -3, "-3", true},  {"2-5", -3, "3", false},  {"1+1", 2, "-2", false},
      {"9-9", 0, "0000", true}, {"1-8", -7, "-07", true}, {"5+5", 10, "010", true},
  };
  std::vector<std::string> recorded;
  int right = 0;
  for (const auto& c : cases) {
    Pose(c.question, c.answer);
    Type(c.typed);
    services.cues.clear();
    QTest::keyClick(f.Edit1.Widget(), Qt::Key_Return);
    EXPECT_EQ(services.cues, std::vector<std::string>{c.right ? "P0" : "B0"}) << c.typed;
    EXPECT_EQ(vars.MascotFrame, c.right ? 0 : 1);
    if (c.right) ++right;
    if (!c.right) recorded.push_back(std::string(c.question) + "=" + c.typed);
  }
  EXPECT_EQ(vars.CorrectCount, right);
  std::vector<std::string> lines = f.Memo1.Lines().Lines();
  lines.erase(lines.begin(), lines.begin() + 2);
  EXPECT_EQ(lines, recorded);
}

TEST_F(DrillTest, AnAnswerThatIsNoNumberChangesNothing) {
  TForm1& f = Create();
  ShowActive();
  Start("G", f.RadioGroup1, 0);
  const std::string question = f.Panel4.Caption();
  services.cues.clear();
  Answer("-");
  ASSERT_EQ(services.errors.size(), 1u);
  EXPECT_EQ(services.errors[0].text, "'-' は整数ではありません.");
  EXPECT_EQ(services.cues, std::vector<std::string>{"PU"});  // the key "-" itself
  EXPECT_EQ(f.Edit1.Text(), "-");
  EXPECT_EQ(vars.QuestionNo, 1);
  EXPECT_EQ(vars.CorrectCount, 0);
  EXPECT_EQ(f.Panel4.Caption(), question);
  EXPECT_EQ(f.Memo1.Lines().Count(), 2);
}

TEST_F(DrillTest, ABlankNameIsAName) {
  TForm1& f = Create();
  ShowActive();
  Drill("  ", f.RadioGroup1, 0, 9, 6, 0);
  EXPECT_TRUE(folder.Exists("  ,2012-04-09.txt"));
  EXPECT_EQ(folder.Read("namae.dll"), "  \r\n");
}

// Names that cannot have a record file of their own in the program folder are refused before
// anything is written.
class RefusedNameTest : public DrillTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(RefusedNameTest, IsRefusedWithTheRecordPath) {
  TForm1& f = Create();
  ShowActive();
  services.cues.clear();
  const std::string name = GetParam();
  Start(name, f.RadioGroup1, 0);
  ASSERT_EQ(services.errors.size(), 1u);
  EXPECT_EQ(services.errors[0].text,
            "ファイル " + folder.Path() + name + ",2012-04-09.txt を作成できません.");
  EXPECT_EQ(f.Notebook1.ActivePage(), "kidou");
  EXPECT_TRUE(services.cues.empty());
  EXPECT_EQ(f.ComboBox1.Items().Count(), 0);
  // Only the settings file of the start-up is in the folder.
  EXPECT_EQ(ProgramFiles(), std::vector<std::string>{"Setting.ini"});
}

INSTANTIATE_TEST_SUITE_P(Names, RefusedNameTest,
                         ::testing::Values("../escape", "a/b", "a\\b", "c:d", "tab\tname", ".",
                                           "..", std::string(250, 'x'), "smile\xf0\x9f\x98\x80",
                                           "\xc3\xa9t\xc3\xa9 \xe2\x82\xac"));

// The longest record file name that a write can make: the write's temporary file adds 15 bytes
// (a dot before and ".mirupa-XXXXXX" after), and the folder takes names of up to 255 bytes. A
// longer name is refused at the start, not found out at the end of the drill.
struct LongNameCase {
  const char* name;
  bool monthly;
  size_t fileNameBytes;
  bool accepted;
};

class LongNameTest : public DrillTest, public ::testing::WithParamInterface<LongNameCase> {};

TEST_P(LongNameTest, IsRefusedAtTheStartWhenItsRecordCouldNotBeWritten) {
  const LongNameCase& c = GetParam();
  ASSERT_EQ(LongestFileName(folder.Path()), 255u);
  folder.Write("Setting.ini", c.monthly ? "0\r\n1\r\n0\r\n" : "0\r\n0\r\n0\r\n");
  TForm1& f = Create();
  ShowActive();
  const std::string suffix = c.monthly ? ",2012-04.txt" : ",2012-04-09.txt";
  const std::string name(c.fileNameBytes - suffix.size(), 'n');
  const std::string record = name + suffix;
  Drill(name, f.RadioGroup1, 0, 9, 6, 0);
  if (c.accepted) {
    EXPECT_TRUE(services.errors.empty());
    EXPECT_EQ(f.Notebook1.ActivePage(), "work");
    EXPECT_EQ(SplitLines(ReadText(record)).size(), 4u);
    EXPECT_EQ(SplitLines(ReadText("使用状況.csv")).size(), 2u);
    EXPECT_EQ(folder.Read("namae.dll"), name + "\r\n");
  } else {
    ASSERT_FALSE(services.errors.empty());
    EXPECT_EQ(services.errors[0].text, "ファイル " + folder.File(record) + " を作成できません.");
    EXPECT_EQ(f.Notebook1.ActivePage(), "kidou");
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(f.ComboBox1.Items().Count(), 0);
    EXPECT_EQ(ProgramFiles(), std::vector<std::string>{"Setting.ini"});
  }
}

std::string LongNameCaseName(const ::testing::TestParamInfo<LongNameCase>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Lengths, LongNameTest,
                         ::testing::Values(LongNameCase{"Daily240", false, 240, true},
                                           LongNameCase{"Daily241", false, 241, false},
                                           LongNameCase{"Daily255", false, 255, false},
                                           LongNameCase{"Daily256", false, 256, false},
                                           LongNameCase{"Monthly240", true, 240, true},
                                           LongNameCase{"Monthly241", true, 241, false},
                                           LongNameCase{"Monthly255", true, 255, false},
                                           LongNameCase{"Monthly256", true, 256, false}),
                         LongNameCaseName);

TEST_F(DrillTest, ARecordFileThatCannotBeReadStopsTheStart) {
  std::filesystem::create_directory(folder.File("H,2012-04-09.txt"));
  TForm1& f = Create();
  ShowActive();
  Start("H", f.RadioGroup1, 0);
  ASSERT_EQ(services.errors.size(), 1u);
  EXPECT_EQ(services.errors[0].text,
            "ファイル " + folder.File("H,2012-04-09.txt") + " は開けません.");
  EXPECT_EQ(f.Notebook1.ActivePage(), "kidou");
  EXPECT_EQ(f.Memo1.Lines().Count(), 0);
}

TEST_F(DrillTest, AFailedLogEndsTheDrillWithTheRecordKept) {
  TForm1& f = Create();
  ShowActive();
  Start("I", f.RadioGroup1, 0);
  // Something takes the log's place while the child answers (one there at the start stops it).
  std::filesystem::create_directory(folder.File("使用状況.csv"));
  for (int q = 1; q <= 10; ++q) {
    if (q == 10) SetClock(2012, 4, 9, 9, 6, 0);
    AnswerRight();
  }
  ASSERT_EQ(services.errors.size(), 1u);
  EXPECT_EQ(services.errors[0].text, "ファイル " + folder.File("使用状況.csv") + " は開けません.");
  EXPECT_TRUE(services.messages.empty());
  EXPECT_EQ(SplitLines(ReadText("I,2012-04-09.txt")).size(), 4u);
  // The drill is over: back on the start page, nothing left to answer.
  EXPECT_EQ(f.Notebook1.ActivePage(), "kidou");
  EXPECT_EQ(vars.QuestionNo, 0);
  EXPECT_FALSE(f.Edit1.Showing());
}

TEST_F(DrillTest, AFailedRecordEndsTheDrillWithTheLogUntouched) {
  TForm1& f = Create();
  ShowActive();
  Start("J", f.RadioGroup1, 0);
  // Something takes the record file's place while the child answers.
  std::filesystem::create_directory(folder.File("J,2012-04-09.txt"));
  for (int q = 1; q <= 10; ++q)
    AnswerRight();
  ASSERT_EQ(services.errors.size(), 1u);
  EXPECT_NE(services.errors[0].text.find(folder.File("J,2012-04-09.txt")), std::string::npos);
  EXPECT_FALSE(folder.Exists("使用状況.csv"));
  EXPECT_EQ(f.Notebook1.ActivePage(), "kidou");
}

TEST_F(DrillTest, AFolderWithoutWritePermissionRefusesTheDrillAtItsStartAsOrdinaryUser) {
  ASSERT_ORDINARY_USER();
  TForm1& f = Create();
  ShowActive();
  chmod(folder.Path().c_str(), 0555);
  // The record could not be written at the end, so the drill does not begin, and the name is
  // not remembered either; a second try meets the same.
  for (int attempt = 1; attempt <= 2; ++attempt) {
    Start("K", f.RadioGroup1, 0);
    ASSERT_EQ(services.errors.size(), static_cast<size_t>(attempt));
    EXPECT_EQ(services.errors.back().text,
              "ファイル " + folder.File("K,2012-04-09.txt") + " を作成できません.");
    EXPECT_EQ(f.Notebook1.ActivePage(), "kidou");
    EXPECT_EQ(f.ComboBox1.Items().Count(), 0);
  }
  chmod(folder.Path().c_str(), 0755);
  EXPECT_FALSE(folder.Exists("namae.dll"));
  EXPECT_FALSE(folder.Exists("K,2012-04-09.txt"));
}

// The end of a drill fails, and so does the reset that follows it: the drill is over all the
// same. The page leaves the drill, no further Enter judges an answer, and the block that went
// into the record file is never written again.
class FailedEndTest : public DrillTest {
 protected:
  // Ten right answers, with the hostile change made before the last one, then five more tries
  // at answering with Enter.
  void DrillWithFailingEnd(const std::function<void()>& spoil) {
    TForm1& f = Create();
    ShowActive();
    Start("M", f.RadioGroup1, 0);
    for (int q = 1; q <= 9; ++q)
      AnswerRight();
    spoil();
    AnswerRight();
    errorsAtTheEnd = services.errors.size();
    cuesAtTheEnd = services.cues.size();
    for (int again = 0; again < 5; ++again) {
      f.Edit1.SetText("7");
      QTest::keyClick(f.Edit1.Widget(), Qt::Key_Return);
      Dispatch([&] { f.SubmitAnswer("7", TForm1::AnswerSource::Keyboard); });
      Dispatch([&] { f.Button14Click(&f.Button14); });
    }
  }
  void ExpectTheDrillIsOver() {
    TForm1& f = *form;
    EXPECT_NE(f.Notebook1.ActivePage(), "dsp");
    EXPECT_EQ(vars.QuestionNo, 0);
    EXPECT_EQ(services.errors.size(), errorsAtTheEnd);
    EXPECT_EQ(services.cues.size(), cuesAtTheEnd);
  }
  size_t errorsAtTheEnd = 0, cuesAtTheEnd = 0;
};

TEST_F(FailedEndTest, WithTheSettingsFileAndTheLogBothFoldersTheBlockIsWrittenOnce) {
  DrillWithFailingEnd([&] {
    std::filesystem::remove(folder.File("Setting.ini"));
    std::filesystem::create_directory(folder.File("Setting.ini"));
    std::filesystem::create_directory(folder.File("使用状況.csv"));
  });
  // The log could not be read, then the reset could not read the settings.
  ASSERT_EQ(errorsAtTheEnd, 2u);
  EXPECT_EQ(services.errors[0].text, "ファイル " + folder.File("使用状況.csv") + " は開けません.");
  EXPECT_EQ(services.errors[1].text, "ファイル " + folder.File("Setting.ini") + " は開けません.");
  ExpectTheDrillIsOver();
  const std::vector<std::string> lines = SplitLines(ReadText("M,2012-04-09.txt"));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[3], "0 たし算(1桁) : 全10問中 10問正解");
  // A new drill starts from the first question and ends as any other.
  std::filesystem::remove(folder.File("Setting.ini"));
  std::filesystem::remove(folder.File("使用状況.csv"));
  Dispatch([&] { form->Button3Click(&form->Button3); });
  Drill("M", form->RadioGroup1, 0, 9, 6, 0);
  EXPECT_EQ(form->Notebook1.ActivePage(), "work");
  EXPECT_EQ(SplitLines(ReadText("M,2012-04-09.txt")).size(), 8u);
  EXPECT_EQ(SplitLines(ReadText("使用状況.csv")).size(), 2u);
}

TEST_F(FailedEndTest, InAFolderMadeReadOnlyWithoutASettingsFileNothingIsWrittenAsOrdinaryUser) {
  ASSERT_ORDINARY_USER();
  DrillWithFailingEnd([&] {
    std::filesystem::remove(folder.File("Setting.ini"));
    chmod(folder.Path().c_str(), 0555);
  });
  chmod(folder.Path().c_str(), 0755);
  // The record could not be written, then the reset could not make the settings file.
  ASSERT_EQ(errorsAtTheEnd, 2u);
  EXPECT_EQ(services.errors[0].text,
            "ファイル " + folder.File("M,2012-04-09.txt") + " を作成できません.");
  EXPECT_EQ(services.errors[1].text,
            "ファイル " + folder.File("Setting.ini") + " を作成できません.");
  ExpectTheDrillIsOver();
  EXPECT_FALSE(folder.Exists("M,2012-04-09.txt"));
  EXPECT_FALSE(folder.Exists("使用状況.csv"));
}

// Two copies of the program in one folder, one child in each, both finishing their drill.
TEST_F(DrillTest, TwoWindowsFinishingInOneFolderKeepBothBlocks) {
  TForm1& f = Create();
  ShowActive();
  UnitVars otherVars;
  TForm1 other(otherVars);
  Start("L", f.RadioGroup1, 0);
  other.ComboBox1.SetText("L");
  other.RadioGroup1.SetItemIndex(1);
  Dispatch([&] { other.Button2Click(&other.Button2); });
  ASSERT_EQ(other.Notebook1.ActivePage(), "dsp");
  for (int q = 1; q <= 10; ++q)
    AnswerRight();
  for (int q = 1; q <= 10; ++q) {
    const std::string answer = std::to_string(otherVars.Current.Answer);
    Dispatch([&] { other.SubmitAnswer(answer, TForm1::AnswerSource::Keyboard); });
  }
  const std::vector<std::string> lines = SplitLines(ReadText("L,2012-04-09.txt"));
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[3], "0 たし算(1桁) : 全10問中 10問正解");
  EXPECT_EQ(lines[4], "=============================");
  EXPECT_EQ(lines[7], "1 繰り上がり : 全10問中 10問正解");
  EXPECT_EQ(SplitLines(ReadText("使用状況.csv")).size(), 3u);
  // What the second window shows is the file as it now stands.
  EXPECT_EQ(SplitLines(other.Memo1.Text()).size(), 9u);
}

// What another process finds on the program's lock file: 1 when someone holds a lock on it, 0
// when it is free, 2 when there is no lock file.
int LockSeenFromAnotherProcess(const std::string& lockPath) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = open(lockPath.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) _exit(2);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (fcntl(fd, F_OFD_GETLK, &lock) != 0) _exit(3);
    _exit(lock.l_type == F_UNLCK ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(DrillTest, AnotherProcessSeesTheLockWhileADrillsEndHoldsIt) {
  TForm1& f = Create();
  ShowActive();
  const std::string lockPath = folder.File(FolderLock::kLockFileName);
  Start("N", f.RadioGroup1, 0);
  for (int q = 1; q <= 9; ++q)
    AnswerRight();
  // The log's row takes the date while the log is locked for its read and rewrite.
  std::vector<int> seen;
  services.whenClockRead = [&] { seen.push_back(LockSeenFromAnotherProcess(lockPath)); };
  AnswerRight();
  services.whenClockRead = nullptr;
  ASSERT_EQ(f.Notebook1.ActivePage(), "work");
  EXPECT_NE(std::find(seen.begin(), seen.end(), 1), seen.end());
  EXPECT_EQ(std::find(seen.begin(), seen.end(), 3), seen.end());
  // Let go once the drill's files are written; the lock file stays for the next drill.
  EXPECT_EQ(LockSeenFromAnotherProcess(lockPath), 0);
  EXPECT_TRUE(std::filesystem::is_regular_file(lockPath));
}

// Several processes appending to the usage log at once, each under the folder's lock as a
// drill's end takes it, lose no row.
TEST_F(DrillTest, ProcessesAppendingToTheLogAtOnceLoseNoRow) {
  TForm1& f = Create();
  f.Panel5.SetCaption("0 たし算(1桁)");
  constexpr int kProcesses = 4, kRows = 40;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      f.ComboBox1.SetText(std::string(1, 'p') += std::to_string(p));
      bool ok = true;
      for (int r = 0; r < kRows; ++r) {
        vars.CorrectCount = r;
        ok = Dispatch([&] {
               const FolderLock lock = f.LockFolder();
               f.AppendUsageLog();
             }) &&
             ok;
      }
      _exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::vector<std::string> lines = SplitLines(ReadText("使用状況.csv"));
  ASSERT_EQ(lines.size(), 1u + kProcesses * kRows);
  const std::set<std::string> rows(lines.begin() + 1, lines.end());
  for (int p = 0; p < kProcesses; ++p) {
    for (int r = 0; r < kRows; ++r) {
      std::string row = "p";
      row += std::to_string(p);
      row += ",2012/04/09,Q0 たし算(1桁),";
      row += std::to_string(r);
      row += ",0:00:00";
      EXPECT_EQ(rows.count(row), 1u) << row;
    }
  }
}

}  // namespace
