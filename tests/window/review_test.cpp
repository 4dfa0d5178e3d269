// SPDX-License-Identifier: MIT
// まちがいなおし: the button on the work page, the review of the missed problems as they were
// shown, its judging, message, cues and faces, and the group of lines it adds to the record.
#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/textfile.h"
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
  // The same by the keypad, the seventh question missed.
  std::vector<Problem> DrillMissingByKeypad() {
    std::vector<Problem> missed;
    Start("Aさん", form->RadioGroup1, 0);
    for (int q = 1; q <= 10; ++q) {
      if (q == 7) missed.push_back(vars.Current);
      form->Panel9.SetCaption(std::to_string(vars.Current.Answer + (q == 7 ? 1 : 0)));
      QTest::mouseClick(form->Button14.Widget(), Qt::LeftButton);
    }
    return missed;
  }
  void PressReview() {
    form->Button27.SetFocus();
    QTest::keyClick(form->Button27.Widget(), Qt::Key_Return);
  }
  // Whether the strip's cell n holds a red mark.
  bool Marked(int n) {
    TCanvas& canvas = form->Image1.Canvas();
    const int left = vars.StripLeft + (n - 1) * vars.CellSize;
    for (int y = vars.StripTop; y < vars.StripTop + vars.CellSize; ++y) {
      for (int x = left; x < left + vars.CellSize; ++x) {
        if (canvas.Pixel(x, y) == TColor{255, 0, 0}) return true;
      }
    }
    return false;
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
  int face;
  bool buttonAfter;
};

class ReviewEndTest : public ReviewTest, public ::testing::WithParamInterface<ReviewCase> {};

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
  std::vector<std::string> wrongLines;
  for (int i = 1; i <= 3; ++i) {
    if (i == 3) SetClock(2012, 4, 9, 9, 7, 45);
    if (c.stillWrong.count(i)) {
      wrongLines.push_back(form->Panel4.Caption() + std::to_string(vars.Current.Answer + 1));
      AnswerWrong();
    } else {
      AnswerRight();
    }
    if (i < 3) {
      EXPECT_EQ(vars.MascotFrame, c.stillWrong.count(i) ? 1 : 0);
    }
  }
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
                                           ReviewCase{"SomeStillWrong",
                                                      {1, 3},
                                                      {"cue B0", "cue P0", "cue B0", "cue B1"},
                                                      "なおしが終りました。3問中1問正解です。",
                                                      3,
                                                      true}),
                         ReviewCaseName);

TEST_F(ReviewTest, ASecondReviewAsksWhatIsLeft) {
  Create();
  ShowActive();
  const std::vector<Problem> missed = DrillMissing({2, 5, 9});
  PressReview();
  AnswerWrong();  // missed[0] stays wrong
  AnswerRight();
  AnswerWrong();  // missed[2] stays wrong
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

}  // namespace
