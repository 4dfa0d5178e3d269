// SPDX-License-Identifier: MIT
// まちがいなおし: the button on the work page, the review of the missed problems as they were
// shown, its judging, message, cues and faces, and the group of lines it adds to the record.
#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/textfile.h"
#include "results/missed_problems.h"
#include "results/nigate.h"
#include "tests/window/drill_fixture.h"

namespace {

class ReviewTest : public DrillTest {
 protected:
  // A drill of kind 0 from 9:05:07 to 9:06:00, the questions numbered in wrong answered wrongly;
  // gives the problems missed, as they were shown.
  std::vector<Problem> DrillMissing(const std::set<int>& wrong) {
    std::vector<Problem> missed;
    Start("Aさん", form->RadioGroup1, 0);
    for (int q = 1; q <= 10; ++q) {
      if (q == 10) SetClock(2012, 4, 9, 9, 6, 0);
      if (wrong.count(q)) {
        missed.push_back(vars.Current);
        AnswerWrong();
      } else {
        AnswerRight();
      }
    }
    return missed;
  }
  // The same by the keypad, the questions numbered in wrong (the seventh unless told) missed.
  std::vector<Problem> DrillMissingByKeypad(const std::set<int>& wrong = {7}) {
    std::vector<Problem> missed;
    Start("Aさん", form->RadioGroup1, 0);
    for (int q = 1; q <= 10; ++q) {
      if (wrong.count(q)) missed.push_back(vars.Current);
      form->Panel9.SetCaption(std::to_string(vars.Current.Answer + (wrong.count(q) ? 1 : 0)));
      QTest::mouseClick(form->Button14.Widget(), Qt::LeftButton);
    }
    return missed;
  }
  void PressReview() {
    form->Button27.SetFocus();
    QTest::keyClick(form->Button27.Widget(), Qt::Key_Return);
  }
  std::vector<std::string> RecordLines() { return SplitLines(ReadText("Aさん,2012-04-09.txt")); }
};

TEST_F(ReviewTest, TheButtonShowsOnlyAfterADrillWithMisses) {
  const struct {
    std::set<int> wrong;
    bool shown;
  } drills[] = {{{}, false}, {{4}, true}, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true}};
  Create();
  ShowActive();
  for (const auto& d : drills) {
    SCOPED_TRACE(d.wrong.size());
    SetClock(2012, 4, 9, 9, 5, 7);
    DrillMissing(d.wrong);
    ASSERT_EQ(form->Notebook1.ActivePage(), "work");
    EXPECT_EQ(form->Button27.Showing(), d.shown);
    EXPECT_EQ(form->ActiveControl(), &form->Button3);
    QTest::keyClick(form->Button3.Widget(), Qt::Key_Return);
  }
  EXPECT_EQ(form->Button27.Caption(), "まちがいなおし");
}

TEST_F(ReviewTest, AsksTheMissedProblemsAsTheyWereShownInTheirOrder) {
  Create();
  ShowActive();
  const std::vector<Problem> missed = DrillMissing({2, 5, 9});
  ASSERT_EQ(missed.size(), 3u);
  services.cues.clear();
  PressReview();
  ASSERT_EQ(form->Notebook1.ActivePage(), "dsp");
  EXPECT_EQ(form->Panel5.Caption(), "まちがいなおし");
  EXPECT_EQ(form->ActiveControl(), &form->Edit1);
  EXPECT_EQ(vars.MascotFrame, 3);
  // A clean strip, numbered again.
  for (int n = 1; n <= 10; ++n)
    EXPECT_FALSE(Marked(n)) << n;
  for (size_t i = 0; i < missed.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(form->Panel2.Caption(), "第" + std::to_string(i + 1) + "問");
    EXPECT_EQ(form->Panel4.Caption(), missed[i].QuestionText + "=");
    EXPECT_EQ(vars.Current.Answer, missed[i].Answer);
    AnswerRight();
  }
  EXPECT_EQ(form->Notebook1.ActivePage(), "work");
  EXPECT_EQ(form->Panel5.Caption(), "0 たし算(1桁)");
}

struct ReviewCase {
  const char* name;
  std::set<int> stillWrong;  // which of the three review questions are answered wrongly
  std::vector<std::string> cues;
  const char* message;
  int face;  // while the message is up, and after it
  bool buttonAfter;
};

class ReviewEndTest : public ReviewTest, public ::testing::WithParamInterface<ReviewCase> {};

// The review's end, as the drill's: the face chosen before the message (joyful when all are
// right, calm otherwise, whatever the last answer was), the cue after it.
TEST_P(ReviewEndTest, JudgesMarksAndRecordsTheReview) {
  const ReviewCase& c = GetParam();
  Create();
  ShowActive();
  const std::vector<Problem> missed = DrillMissing({2, 5, 9});
  const std::vector<std::string> before = RecordLines();
  const std::string logBefore = folder.Read("使用状況.csv");
  SetClock(2012, 4, 9, 9, 7, 0);
  PressReview();
  services.events.clear();
  std::vector<int> facesWhileMessage;
  services.whileMessageShows = [&] {
    facesWhileMessage.push_back(vars.MascotFrame);
    EXPECT_EQ(form->Notebook1.ActivePage(), "dsp");
  };
  std::vector<std::string> wrongLines;
  for (int i = 1; i <= 3; ++i) {
    if (i == 3) SetClock(2012, 4, 9, 9, 7, 45);
    if (c.stillWrong.count(i)) {
      wrongLines.push_back(form->Panel4.Caption() + std::to_string(vars.Current.Answer + 1));
      AnswerWrongAndMoveOn();
    } else {
      AnswerRight();
    }
    if (i < 3) {
      EXPECT_EQ(vars.MascotFrame, c.stillWrong.count(i) ? 1 : 0);
    }
  }
  EXPECT_EQ(facesWhileMessage, std::vector<int>{c.face});
  // What the answers and the end bring, the typing's clicks left out.
  std::vector<std::string> events;
  for (const std::string& e : services.events) {
    if (e != "cue PU") events.push_back(e);
  }
  std::vector<std::string> expected = c.cues;
  expected.insert(expected.end() - 1, std::string("message ") + c.message);
  expected.emplace_back("page work");
  EXPECT_EQ(events, expected);
  EXPECT_EQ(rewardCloser.shown, 0);
  EXPECT_EQ(vars.MascotFrame, c.face);
  for (int n = 1; n <= 4; ++n)
    EXPECT_EQ(Marked(n), n <= 3) << n;

  // The record: the drill's block as it was, then the review's group.
  std::vector<std::string> lines = before;
  lines.emplace_back("なおし 開始 2012/04/09 9:07:00");
  lines.insert(lines.end(), wrongLines.begin(), wrongLines.end());
  lines.emplace_back("なおし 使用時間 0:00:45");
  lines.emplace_back("0 たし算(1桁) : なおし 3問中 " + std::to_string(3 - c.stillWrong.size()) +
                     "問正解");
  std::string bytes;
  for (const std::string& line : lines)
    bytes += line + "\r\n";
  EXPECT_EQ(folder.Read("Aさん,2012-04-09.txt"), EncodeCp932(bytes));
  EXPECT_EQ(folder.Read("使用状況.csv"), logBefore);

  // The work page shows the record with the group at its end, the focus on もどる.
  EXPECT_EQ(form->Notebook1.ActivePage(), "work");
  std::vector<std::string> shown = lines;
  shown.emplace_back("");
  EXPECT_EQ(form->Memo1.Lines().Lines(), shown);
  EXPECT_EQ(form->ActiveControl(), &form->Button3);
  EXPECT_EQ(form->Button27.Showing(), c.buttonAfter);
  EXPECT_TRUE(services.errors.empty());
}

std::string ReviewCaseName(const ::testing::TestParamInfo<ReviewCase>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Ends, ReviewEndTest,
                         ::testing::Values(ReviewCase{"AllRight",
                                                      {},
                                                      {"cue P0", "cue P0", "cue P0", "cue CH"},
                                                      "なおしが終りました。3問中3問正解です。",
                                                      0,
                                                      false},
                                           ReviewCase{"SomeStillWrongTheLastRight",
                                                      {2},
                                                      {"cue P0", "cue B0", "cue P0", "cue B1"},
                                                      "なおしが終りました。3問中2問正解です。",
                                                      3,
                                                      true},
                                           ReviewCase{"SomeStillWrongTheLastWrong",
                                                      {1, 3},
                                                      {"cue B0", "cue P0", "cue B0", "cue B1"},
                                                      "なおしが終りました。3問中1問正解です。",
                                                      3,
                                                      true},
                                           ReviewCase{"AllStillWrong",
                                                      {1, 2, 3},
                                                      {"cue B0", "cue B0", "cue B0", "cue B1"},
                                                      "なおしが終りました。3問中0問正解です。",
                                                      3,
                                                      true}),
                         ReviewCaseName);

// A review numbers only its own cells: the others stay empty, as no answer can mark them. The
// reset after it numbers all ten again.
TEST_F(ReviewTest, TheStripNumbersOnlyTheReviewsCells) {
  const struct { std::set<int> wrong; } drills[] = {{{4}}, {{2, 5, 9}}};
  Create();
  ShowActive();
  for (const auto& d : drills) {
    const int n = static_cast<int>(d.wrong.size());
    SCOPED_TRACE(n);
    SetClock(2012, 4, 9, 9, 5, 7);
    DrillMissing(d.wrong);
    PressReview();
    ASSERT_EQ(form->Notebook1.ActivePage(), "dsp");
    for (int cell = 1; cell <= 10; ++cell) {
      EXPECT_EQ(Drawn(cell), cell <= n) << cell;
      EXPECT_FALSE(Marked(cell)) << cell;
    }
    for (int i = 1; i <= n; ++i)
      AnswerRight();
    for (int cell = 1; cell <= 10; ++cell)
      EXPECT_EQ(Marked(cell), cell <= n) << cell;
    ASSERT_EQ(form->Notebook1.ActivePage(), "work");
    QTest::keyClick(form->Button3.Widget(), Qt::Key_Return);
    for (int cell = 1; cell <= 10; ++cell) {
      EXPECT_TRUE(Drawn(cell)) << cell;
      EXPECT_FALSE(Marked(cell)) << cell;
    }
  }
}

// After a wrong answer in a review the question panel shows the problem with its answer until
// Enter; the field stays empty and silent meanwhile, and the record keeps the typed answer.
TEST_F(ReviewTest, AWrongAnswerShowsTheRightOneUntilEnter) {
  Create();
  ShowActive();
  const std::vector<Problem> missed = DrillMissing({2, 5, 9});
  const std::vector<std::string> before = RecordLines();
  SetClock(2012, 4, 9, 9, 7, 0);
  PressReview();
  services.events.clear();
  const std::string typed = std::to_string(missed[0].Answer + 1);
  Answer(typed);
  EXPECT_EQ(services.events.back(), "cue B0");
  EXPECT_EQ(form->Panel2.Caption(), "第1問");
  EXPECT_EQ(form->Panel4.Caption(),
            missed[0].QuestionText + "=" + std::to_string(missed[0].Answer));
  EXPECT_EQ(form->Edit1.Text(), "");
  EXPECT_EQ(form->Panel4.FontHeight(), 37);
  EXPECT_TRUE(Marked(1));
  EXPECT_FALSE(Marked(2));
  EXPECT_EQ(vars.MascotFrame, 1);
  EXPECT_EQ(form->ActiveControl(), &form->Edit1);

  // Digits, the clear keys, a letter and Backspace go nowhere and make no sound.
  services.events.clear();
  Type("12c -x");
  QTest::keyClick(form->Edit1.Widget(), Qt::Key_Backspace);
  EXPECT_EQ(form->Edit1.Text(), "");
  EXPECT_TRUE(services.events.empty());
  // Nor does an answer handed to the judging by any other way.
  Dispatch([&] { form->SubmitAnswer("5", TForm1::AnswerSource::Keyboard); });
  EXPECT_TRUE(services.events.empty());
  EXPECT_EQ(form->Panel2.Caption(), "第1問");

  // Enter, on the empty field, brings the next question, silently; a second Enter on the empty
  // field does nothing.
  MoveOn();
  EXPECT_TRUE(services.events.empty());
  EXPECT_EQ(form->Panel2.Caption(), "第2問");
  EXPECT_EQ(form->Panel4.Caption(), missed[1].QuestionText + "=");
  MoveOn();
  EXPECT_EQ(form->Panel2.Caption(), "第2問");
  EXPECT_TRUE(services.events.empty());
  // Typing works again.
  Type("1");
  EXPECT_EQ(form->Edit1.Text(), "1");
  QTest::keyClick(form->Edit1.Widget(), 'c');
  AnswerRight();
  EXPECT_EQ(form->Panel4.Caption(), missed[2].QuestionText + "=");

  // The last one wrong too: its answer shows, and Enter ends the review.
  SetClock(2012, 4, 9, 9, 7, 30);
  Answer("-3");
  EXPECT_EQ(form->Panel4.Caption(),
            missed[2].QuestionText + "=" + std::to_string(missed[2].Answer));
  EXPECT_EQ(form->Notebook1.ActivePage(), "dsp");
  const size_t messages = services.messages.size();  // the drill's score message
  MoveOn();
  ASSERT_EQ(services.messages.size(), messages + 1);
  EXPECT_EQ(services.messages.back().text, "なおしが終りました。3問中1問正解です。");
  EXPECT_EQ(form->Notebook1.ActivePage(), "work");
  EXPECT_EQ(form->ActiveControl(), &form->Button3);

  // The group on disk as ever: the still-wrong lines keep the answers as typed.
  std::vector<std::string> lines = before;
  lines.emplace_back("なおし 開始 2012/04/09 9:07:00");
  lines.push_back(missed[0].QuestionText + "=" + typed);
  lines.push_back(missed[2].QuestionText + "=-3");
  lines.emplace_back("なおし 使用時間 0:00:30");
  lines.emplace_back("0 たし算(1桁) : なおし 3問中 1問正解");
  EXPECT_EQ(RecordLines(), lines);
  // The next review asks the two again.
  ASSERT_TRUE(form->Button27.Showing());
  PressReview();
  EXPECT_EQ(form->Panel4.Caption(), missed[0].QuestionText + "=");
}

// A long problem with its answer is written smaller, to fit the panel; the next question has
// the panel's own size again.
TEST_F(ReviewTest, ALongRightAnswerFitsThePanel) {
  Create();
  ShowActive();
  DrillMissing({2, 5});
  PressReview();
  Pose("(-7)-(-36)÷(-6)", -13);
  Answer("13");
  EXPECT_EQ(form->Panel4.Caption(), "(-7)-(-36)÷(-6)=-13");
  EXPECT_LT(form->Panel4.FontHeight(), 37);
  EXPECT_LE(form->Panel4.TextWidth(form->Panel4.Caption()), form->Panel4.Width() - 12);
  MoveOn();
  EXPECT_EQ(form->Panel2.Caption(), "第2問");
  EXPECT_EQ(form->Panel4.FontHeight(), 37);
}

// The same on the keypad: after a wrong answer, 決定 moves on; the keys that compose a number do
// nothing meanwhile (the layout keys still work).
TEST_F(ReviewTest, OnTheKeypadTheRightAnswerShowsUntilKettei) {
  folder.Write("Setting.ini", "1\r\n0\r\n0\r\n");
  Create();
  ShowActive();
  const std::vector<Problem> missed = DrillMissingByKeypad({3, 7});
  const std::vector<std::string> before = RecordLines();
  SetClock(2012, 4, 9, 9, 7, 0);
  PressReview();
  ASSERT_EQ(form->Notebook1.ActivePage(), "dsp");
  services.events.clear();
  const std::string typed = std::to_string(missed[0].Answer + 1);
  form->Panel9.SetCaption(typed);
  QTest::mouseClick(form->Button14.Widget(), Qt::LeftButton);
  EXPECT_EQ(services.events, std::vector<std::string>{"cue B0"});
  EXPECT_EQ(form->Panel4.Caption(),
            missed[0].QuestionText + "=" + std::to_string(missed[0].Answer));
  EXPECT_EQ(form->Panel9.Caption(), "0");
  EXPECT_EQ(form->Panel2.Caption(), "第1問");
  EXPECT_TRUE(Marked(1));

  services.events.clear();
  for (TButton* key :
       {&form->Button4, &form->Button13, &form->Button19, &form->Button15, &form->Button16}) {
    QTest::mouseClick(key->Widget(), Qt::LeftButton);
  }
  EXPECT_EQ(form->Panel9.Caption(), "0");
  EXPECT_TRUE(services.events.empty());
  QTest::mouseClick(form->Button18.Widget(), Qt::LeftButton);
  EXPECT_EQ(form->Button4.Caption(), "1");

  // 決定 moves on, silently.
  QTest::mouseClick(form->Button14.Widget(), Qt::LeftButton);
  EXPECT_TRUE(services.events.empty());
  EXPECT_EQ(form->Panel2.Caption(), "第2問");
  EXPECT_EQ(form->Panel4.Caption(), missed[1].QuestionText + "=");
  EXPECT_EQ(form->Panel9.Caption(), "0");
  // Keys compose again.
  QTest::mouseClick(form->Button4.Widget(), Qt::LeftButton);
  EXPECT_EQ(form->Panel9.Caption(), "1");
  SetClock(2012, 4, 9, 9, 7, 20);
  form->Panel9.SetCaption(std::to_string(missed[1].Answer));
  QTest::mouseClick(form->Button14.Widget(), Qt::LeftButton);
  EXPECT_EQ(services.messages.back().text, "なおしが終りました。2問中1問正解です。");
  EXPECT_EQ(form->Notebook1.ActivePage(), "work");

  std::vector<std::string> lines = before;
  lines.emplace_back("なおし 開始 2012/04/09 9:07:00");
  lines.push_back(missed[0].QuestionText + "=" + typed);
  lines.emplace_back("なおし 使用時間 0:00:20");
  lines.emplace_back("0 たし算(1桁) : なおし 2問中 1問正解");
  EXPECT_EQ(RecordLines(), lines);
}

TEST_F(ReviewTest, ASecondReviewAsksWhatIsLeft) {
  Create();
  ShowActive();
  const std::vector<Problem> missed = DrillMissing({2, 5, 9});
  PressReview();
  AnswerWrongAndMoveOn();  // missed[0] stays wrong
  AnswerRight();
  AnswerWrongAndMoveOn();  // missed[2] stays wrong
  ASSERT_TRUE(form->Button27.Showing());
  PressReview();
  ASSERT_EQ(form->Notebook1.ActivePage(), "dsp");
  EXPECT_EQ(form->Panel4.Caption(), missed[0].QuestionText + "=");
  AnswerRight();
  EXPECT_EQ(form->Panel2.Caption(), "第2問");
  EXPECT_EQ(form->Panel4.Caption(), missed[2].QuestionText + "=");
  AnswerRight();
  EXPECT_EQ(services.messages.back().text, "なおしが終りました。2問中2問正解です。");
  EXPECT_FALSE(form->Button27.Showing());
  const std::vector<std::string> lines = RecordLines();
  EXPECT_EQ(lines.back(), "0 たし算(1桁) : なおし 2問中 2問正解");
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.rfind("なおし 開始 ", 0) == 0; }),
            2);
}

TEST_F(ReviewTest, TheKeypadAnswersAReviewToo) {
  folder.Write("Setting.ini", "1\r\n0\r\n0\r\n");
  Create();
  ShowActive();
  const std::vector<Problem> missed = DrillMissingByKeypad();
  PressReview();
  ASSERT_EQ(form->Notebook1.ActivePage(), "dsp");
  EXPECT_TRUE(form->Panel6.Showing());
  EXPECT_EQ(form->Panel9.Caption(), "0");
  EXPECT_EQ(form->ActiveControl(), &form->Button19);
  form->Panel9.SetCaption(std::to_string(missed[0].Answer));
  QTest::mouseClick(form->Button14.Widget(), Qt::LeftButton);
  EXPECT_EQ(services.messages.back().text, "なおしが終りました。1問中1問正解です。");
  EXPECT_EQ(form->Notebook1.ActivePage(), "work");
}

TEST_F(ReviewTest, ClosingTheWindowDuringAReviewWritesNothingOfIt) {
  Create();
  ShowActive();
  DrillMissing({3, 4});
  const std::string record = folder.Read("Aさん,2012-04-09.txt");
  const std::string log = folder.Read("使用状況.csv");
  PressReview();
  AnswerRight();
  form->Close();
  EXPECT_EQ(folder.Read("Aさん,2012-04-09.txt"), record);
  EXPECT_EQ(folder.Read("使用状況.csv"), log);
}

TEST_F(ReviewTest, AFailedWriteEndsTheReview) {
  Create();
  ShowActive();
  DrillMissing({3, 4});
  PressReview();
  AnswerRight();
  // Something takes the record file's place before the review ends.
  std::filesystem::remove(folder.File("Aさん,2012-04-09.txt"));
  std::filesystem::create_directory(folder.File("Aさん,2012-04-09.txt"));
  const std::string logBefore = folder.Read("使用状況.csv");
  AnswerRight();
  ASSERT_EQ(services.errors.size(), 1u);
  EXPECT_NE(services.errors[0].text.find(folder.File("Aさん,2012-04-09.txt")), std::string::npos);
  EXPECT_NE(form->Notebook1.ActivePage(), "dsp");
  const size_t cues = services.cues.size();
  Dispatch([&] { form->SubmitAnswer("5", TForm1::AnswerSource::Keyboard); });
  EXPECT_EQ(services.cues.size(), cues);
  EXPECT_EQ(folder.Read("使用状況.csv"), logBefore);
}

// What the drill and its まちがいなおし write, the results reader reads back: the misses for the
// teacher's list and for にがて, with no line left over.
TEST_F(ReviewTest, TheResultsReaderReadsWhatTheDrillAndTheReviewWrote) {
  Create();
  ShowActive();
  SetClock(2012, 4, 9, 9, 5, 7);
  // Two different problems missed, whatever the generator draws.
  const std::vector<Problem> missed = {{"3+4", 7}, {"2+6", 8}};
  Start("Aさん", form->RadioGroup1, 0);
  for (int q = 1; q <= 10; ++q) {
    if (q == 2 || q == 5) {
      Pose(missed[q == 2 ? 0 : 1].QuestionText, missed[q == 2 ? 0 : 1].Answer);
      AnswerWrong();
    } else {
      AnswerRight();
    }
  }
  SetClock(2012, 4, 9, 9, 7, 0);
  PressReview();
  AnswerWrongAndMoveOn();
  AnswerRight();
  ASSERT_EQ(form->Notebook1.ActivePage(), "work");

  const results::RecordFiles files = results::ReadRecordFiles(folder.Path(), "Aさん");
  ASSERT_EQ(files.files.size(), 1u);
  const results::MissedProblems list = results::FindMissedProblems(files, {}, ~0u);
  EXPECT_EQ(list.unreadableLines, 0u);
  EXPECT_EQ(list.drills, 1u);
  ASSERT_EQ(list.problems.size(), 2u);
  EXPECT_EQ(list.problems[0].problem, missed[0].QuestionText);
  EXPECT_EQ(list.problems[0].timesWrong, 2);
  EXPECT_EQ(list.problems[0].review, results::Review::kWrong);
  EXPECT_EQ(list.problems[1].problem, missed[1].QuestionText);
  EXPECT_EQ(list.problems[1].review, results::Review::kRight);

  const results::NigateState state = results::ReadNigateState(files);
  EXPECT_EQ(state.unreadable, 0);
  for (const Problem& problem : missed) {
    const results::NigateProblem* found = results::FindNigate(state, 0, problem.QuestionText);
    ASSERT_NE(found, nullptr) << problem.QuestionText;
    EXPECT_EQ(found->answer, problem.Answer);
    EXPECT_EQ(found->box, 0);
  }
  EXPECT_EQ(results::DueNigate(state, results::DayNumber({2012, 4, 9})).size(), 2u);
}

}  // namespace
