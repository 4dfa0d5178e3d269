// SPDX-License-Identifier: MIT
// にがて: the start page's button with the count of the name's due problems, looked up once the
// name box settles and away from the window's thread; the session it starts, judged as a drill,
// its end, and the group of lines it adds to today's record file.
#include <QAbstractItemView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

#include "platform/textfile.h"
#include "results/missed_problems.h"
#include "results/nigate.h"
#include "results/summary.h"
#include "tests/window/drill_fixture.h"

namespace {

// A drill block of a record file: its kind's label and the wrong answers, as "question=typed".
struct Block {
  std::string start;  // "2012/04/08 10:00:00"
  std::string kindLabel;
  std::vector<std::string> wrong;
};

std::string FileBytes(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + "\r\n";
  return EncodeCp932(text);
}

// The lines of a record file holding these drill blocks, under the head line given.
std::vector<std::string> RecordOf(const std::string& head, const std::vector<Block>& blocks) {
  std::vector<std::string> lines{head};
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (i > 0) lines.emplace_back("=============================");
    lines.push_back("開始 " + blocks[i].start);
    lines.insert(lines.end(), blocks[i].wrong.begin(), blocks[i].wrong.end());
    lines.emplace_back("使用時間 0:01:00");
    lines.push_back(blocks[i].kindLabel + " : 全10問中 " +
                    std::to_string(10 - blocks[i].wrong.size()) + "問正解");
  }
  return lines;
}

class NigateTest : public DrillTest {
 protected:
  void WriteRecord(const std::string& fileName, const std::vector<std::string>& lines) {
    folder.Write(fileName, FileBytes(lines));
  }
  // Yesterday's file of Aさん: 7×8 missed three times, 9-3 twice and 12÷4 once, all last
  // missed that day, so that they are asked in that order.
  std::vector<std::string> YesterdaysRecord() {
    return RecordOf("Aさん,2012-04-08",
                    {{"2012/04/08 10:00:00", "10 かけ算", {"7×8=54", "7×8=55"}},
                     {"2012/04/08 10:05:00", "4 ひき算(1桁)", {"9-3=5", "9-3=4"}},
                     {"2012/04/08 10:10:00", "11 わり算", {"12÷4=2"}},
                     {"2012/04/08 10:20:00", "10 かけ算", {"7×8=57"}}});
  }

  // Types the text into the name box as a child would, replacing what is there.
  void TypeName(const std::string& text) {
    auto* combo = static_cast<QComboBox*>(form->ComboBox1.Widget());
    combo->lineEdit()->selectAll();
    QTest::keyClick(combo->lineEdit(), Qt::Key_Delete);
    // Key by key, each delivering its character, as an input method hands kana over.
    for (const QChar c : QString::fromStdString(text)) {
      QTest::sendKeyEvent(QTest::Press, combo->lineEdit(), Qt::Key_unknown, QString(c),
                          Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, combo->lineEdit(), Qt::Key_unknown, QString(c),
                          Qt::NoModifier);
    }
  }
  // Waits for the text to settle and for the lookup's answer.
  void Settle() {
    QTest::qWait(400);
    form->NigateLookup.WaitUntilIdle();
  }
  void PressNigate() {
    ASSERT_TRUE(form->Button28.Showing());
    QTest::mouseClick(form->Button28.Widget(), Qt::LeftButton);
  }
  // Presses the keypad's keys for the number, then 決定.
  void Key(const std::string& number) {
    TButton* keys[] = {&form->Button4,  &form->Button5, &form->Button6,  &form->Button7,
                       &form->Button8,  &form->Button9, &form->Button10, &form->Button11,
                       &form->Button12, &form->Button13};
    for (char c : number) {
      for (TButton* key : keys) {
        if (key->Caption() == std::string(1, c)) QTest::mouseClick(key->Widget(), Qt::LeftButton);
      }
    }
    QTest::mouseClick(form->Button14.Widget(), Qt::LeftButton);
  }
};

// The lines of a file of misses: n problems of kind 10, each missed once on the day.
std::vector<std::string> ManyMisses(const std::string& name, int n,
                                    const std::string& day = "2012/04/08") {
  std::vector<std::string> wrong;
  for (int i = 0; i < n; ++i)
    wrong.push_back(std::to_string(i + 1) + "×" + std::to_string(i + 2) + "=1");
  std::string fileDate = day;
  std::replace(fileDate.begin(), fileDate.end(), '/', '-');
  return RecordOf(name + "," + fileDate, {{day + " 10:00:00", "10 かけ算", wrong}});
}

TEST_F(NigateTest, TheButtonShowsTheCountOfTheNameInTheBox) {
  WriteRecord("Aさん,2012-04-08.txt", YesterdaysRecord());
  WriteRecord("Cさん,2012-04-08.txt", ManyMisses("Cさん", 10));
  WriteRecord("Dさん,2012-04-08.txt", ManyMisses("Dさん", 99));
  WriteRecord("Eさん,2012-04-08.txt", ManyMisses("Eさん", 100));
  WriteRecord("SYSTEM,2012-04-08.txt", ManyMisses("SYSTEM", 2));
  WriteRecord("system,2012-04-08.txt", ManyMisses("system", 2));
  WriteRecord("なまえ,2012-04-08.txt", ManyMisses("なまえ", 2));
  // A miss older than thirty days that was never put right is no longer due.
  WriteRecord("Fさん,2012-03-01.txt", ManyMisses("Fさん", 3, "2012/03/01"));
  Create();
  ShowActive();
  EXPECT_FALSE(form->Button28.Showing());
  const struct {
    const char* text;
    const char* caption;  // nullptr: hidden
  } cases[] = {
      {"Aさん", "にがて(3)"},  {"Bさん", nullptr},       {"Cさん", "にがて(10)"},
      {"Dさん", "にがて(99)"}, {"Eさん", "にがて(99+)"}, {"", nullptr},
      {"SYSTEM", nullptr},     {"system", nullptr},      {"なまえ", nullptr},
      {"Fさん", nullptr},      {"Aさん", "にがて(3)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TypeName(c.text);
    // Nothing shows before the text has settled.
    EXPECT_FALSE(form->Button28.Showing());
    Settle();
    EXPECT_EQ(form->Button28.Showing(), c.caption != nullptr);
    if (c.caption) {
      EXPECT_EQ(form->Button28.Caption(), c.caption);
    }
  }
  // The next key hides it at once.
  QTest::keyClicks(static_cast<QComboBox*>(form->ComboBox1.Widget())->lineEdit(), "x");
  EXPECT_FALSE(form->Button28.Showing());
  EXPECT_EQ(form->ComboBox1.Text(), "Aさんx");
  EXPECT_TRUE(services.errors.empty());
}

TEST_F(NigateTest, ANamePickedFromTheListIsCountedAtOnce) {
  WriteRecord("Aさん,2012-04-08.txt", YesterdaysRecord());
  folder.Write("namae.dll", EncodeCp932("Bさん\r\nAさん\r\n"));
  Create();
  ShowActive();
  auto* combo = static_cast<QComboBox*>(form->ComboBox1.Widget());
  combo->setFocus();
  combo->showPopup();
  QTest::keyClick(combo->view(), Qt::Key_Down);
  QTest::keyClick(combo->view(), Qt::Key_Return);
  ASSERT_EQ(form->ComboBox1.Text(), "Aさん");
  form->NigateLookup.WaitUntilIdle();
  EXPECT_TRUE(form->Button28.Showing());
  EXPECT_EQ(form->Button28.Caption(), "にがて(3)");
}

TEST_F(NigateTest, AnAnswerForAnEarlierTextIsDropped) {
  WriteRecord("Aさん,2012-04-08.txt", YesterdaysRecord());
  Create();
  ShowActive();
  form->ComboBox1.SetText("Aさん");
  form->LookUpNigate();
  // Another name before the answer came: the answer for Aさん must not show.
  form->ComboBox1.SetText("Bさん");
  form->NigateLookup.WaitUntilIdle();
  EXPECT_FALSE(form->Button28.Showing());
  // Nor when the text came back to the same name after the lookup began, with no new one.
  form->ComboBox1.SetText("Aさん");
  form->LookUpNigate();
  form->ComboBox1.SetText("");
  form->ComboBox1.SetText("Aさん");
  form->NigateLookup.WaitUntilIdle();
  EXPECT_FALSE(form->Button28.Showing());
  Settle();
  EXPECT_TRUE(form->Button28.Showing());
}

TEST_F(NigateTest, TheButtonFitsRightOfTheNameBoxInTheLargestFaceThatHoldsTwoDigits) {
  Create();
  ShowActive();
  TButton& b = form->Button28;
  EXPECT_EQ(b.Name, "Button28");
  EXPECT_EQ(b.Parent(), &form->Notebook1.Page(2));
  // Between the name box and the page's right edge, above the kind groups, over no other
  // control of the page (whose places scale as one at any resolution).
  EXPECT_GE(b.Left(), form->ComboBox1.Left() + form->ComboBox1.Width());
  EXPECT_LE(b.Left() + b.Width(), 640);
  EXPECT_LT(b.Top() + b.Height(), form->RadioGroup4.Top());
  for (const TControl* c : form->Notebook1.Page(2).Controls()) {
    if (c == &b) continue;
    SCOPED_TRACE(c->Name);
    EXPECT_TRUE(c->Left() >= b.Left() + b.Width() || b.Left() >= c->Left() + c->Width() ||
                c->Top() >= b.Top() + b.Height() || b.Top() >= c->Top() + c->Height());
  }
  EXPECT_GE(b.FontHeight(), 16);
  EXPECT_LE(b.FontHeight(), 24);
  const int room = b.Width() - 12;
  EXPECT_LE(b.TextWidth("にがて(10)"), room);
  if (b.FontHeight() < 24) {
    b.SetFontHeight(b.FontHeight() + 1);
    EXPECT_GT(b.TextWidth("にがて(10)"), room);
  }
}

TEST_F(NigateTest, ASessionByKeyboardAsksTheDueProblemsAndAddsItsGroup) {
  const std::vector<std::string> yesterday = YesterdaysRecord();
  WriteRecord("Aさん,2012-04-08.txt", yesterday);
  Create();
  ShowActive();
  // A kind chosen on the start page plays no part.
  form->RadioGroup1.SetItemIndex(0);
  TypeName("Aさん");
  Settle();
  services.cues.clear();
  PressNigate();
  ASSERT_EQ(form->Notebook1.ActivePage(), "dsp");
  EXPECT_EQ(form->Panel5.Caption(), "にがて");
  EXPECT_EQ(form->ActiveControl(), &form->Edit1);
  EXPECT_EQ(vars.MascotFrame, 3);
  // The name is remembered as the start button remembers it.
  EXPECT_EQ(ReadText("namae.dll"), "Aさん\r\n");
  // Only the session's three cells are numbered.
  for (int n = 1; n <= 10; ++n)
    EXPECT_EQ(Drawn(n), n <= 3) << n;

  const struct {
    const char* shown;
    const char* typed;
    bool right;
  } asked[] = {{"7×8=", "56", true}, {"9-3=", "7", false}, {"12÷4=", "3", true}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(form->Panel2.Caption(), "第" + std::to_string(i + 1) + "問");
    ASSERT_EQ(form->Panel4.Caption(), asked[i].shown);
    if (i == 2) SetClock(2012, 4, 9, 9, 6, 0);
    Answer(asked[i].typed);
    EXPECT_EQ(Marked(i + 1), true);
    // The last answer's face gives way to the session's.
    if (i < 2) {
      EXPECT_EQ(vars.MascotFrame, asked[i].right ? 0 : 1);
    }
    if (!asked[i].right) {
      // The right answer stands in the question panel until Enter.
      EXPECT_EQ(form->Panel4.Caption(), "9-3=6");
      EXPECT_EQ(form->Edit1.Text(), "");
      MoveOn();
    }
  }
  EXPECT_EQ(services.messages.back().text, "にがてれんしゅうが終りました。3問中2問正解です。");
  EXPECT_EQ(vars.MascotFrame, 3);
  EXPECT_EQ(services.cues.back(), "B1");
  EXPECT_EQ(rewardCloser.shown, 0);

  // Today's file did not exist: made with its head line, the group without a separator.
  const std::vector<std::string> group{
      "Aさん,2012-04-09", "にがて 開始 2012/04/09 9:05:07", "○ 10 7×8=56",           "× 4 9-3=7",
      "○ 11 12÷4=3",      "にがて 使用時間 0:00:53",        "にがて : 3問中 2問正解"};
  EXPECT_EQ(folder.Read("Aさん,2012-04-09.txt"), FileBytes(group));
  EXPECT_EQ(folder.Read("Aさん,2012-04-08.txt"), FileBytes(yesterday));
  // The usage log is not touched.
  EXPECT_FALSE(folder.Exists("使用状況.csv"));

  EXPECT_EQ(form->Notebook1.ActivePage(), "work");
  std::vector<std::string> shown = group;
  shown.emplace_back("");
  EXPECT_EQ(form->Memo1.Lines().Lines(), shown);
  EXPECT_EQ(form->ActiveControl(), &form->Button3);
  EXPECT_FALSE(form->Button27.Showing());
  EXPECT_TRUE(services.errors.empty());

  // Back at the start, the name again: 7×8 and 12÷4 wait for tomorrow, 9-3 is due still.
  QTest::keyClick(form->Button3.Widget(), Qt::Key_Return);
  TypeName("Aさん");
  Settle();
  EXPECT_EQ(form->Button28.Caption(), "にがて(1)");
}

TEST_F(NigateTest, ASessionByKeypadAllRightEndsWithTheChime) {
  WriteRecord(
      "Aさん,2012-04-08.txt",
      RecordOf("Aさん,2012-04-08", {{"2012/04/08 8:00:00", "10 かけ算", {"7×8=54", "7×8=55"}}}));
  const std::vector<std::string> today =
      RecordOf("Aさん,2012-04-09", {{"2012/04/09 8:10:00", "21 -あり減算", {"-3-5=2"}}});
  WriteRecord("Aさん,2012-04-09.txt", today);
  Create();
  ShowActive();
  form->RadioGroup2.SetItemIndex(1);
  TypeName("Aさん");
  Settle();
  PressNigate();
  ASSERT_EQ(form->Notebook1.ActivePage(), "dsp");
  EXPECT_TRUE(form->Panel6.Showing());
  EXPECT_FALSE(form->Edit1.Showing());
  EXPECT_EQ(form->ActiveControl(), &form->Button19);
  // Across kinds: the problem missed more often first.
  ASSERT_EQ(form->Panel4.Caption(), "7×8=");
  Key("56");
  EXPECT_EQ(form->Panel9.Caption(), "0");
  ASSERT_EQ(form->Panel4.Caption(), "-3-5=");
  SetClock(2012, 4, 9, 9, 5, 30);
  QTest::mouseClick(form->Button19.Widget(), Qt::LeftButton);
  Key("8");
  EXPECT_EQ(services.messages.back().text, "にがてれんしゅうが終りました。2問中2問正解です。");
  EXPECT_EQ(vars.MascotFrame, 0);
  EXPECT_EQ(services.cues.back(), "CH");
  EXPECT_EQ(rewardCloser.shown, 0);
  std::vector<std::string> lines = today;
  lines.insert(lines.end(),
               {"=============================", "にがて 開始 2012/04/09 9:05:07", "○ 10 7×8=56",
                "○ 21 -3-5=-8", "にがて 使用時間 0:00:23", "にがて : 2問中 2問正解"});
  EXPECT_EQ(folder.Read("Aさん,2012-04-09.txt"), FileBytes(lines));
  EXPECT_EQ(form->Notebook1.ActivePage(), "work");
  EXPECT_EQ(form->ActiveControl(), &form->Button3);
  EXPECT_FALSE(form->Button27.Showing());
}

TEST_F(NigateTest, TenOrMoreDueAreAskedAndTheMonthsFileTakesTheGroup) {
  WriteRecord("Aさん,2012-04.txt", ManyMisses("Aさん", 12));
  // Monthly files.
  folder.Write("Setting.ini", "0\r\n1\r\n0\r\n");
  Create();
  ShowActive();
  ASSERT_EQ(form->RadioGroup5.ItemIndex(), 1);
  TypeName("Aさん");
  Settle();
  EXPECT_EQ(form->Button28.Caption(), "にがて(12)");
  PressNigate();
  for (int n = 1; n <= 10; ++n)
    EXPECT_TRUE(Drawn(n)) << n;
  for (int i = 0; i < 10; ++i)
    AnswerWrongAndMoveOn();
  EXPECT_EQ(services.messages.back().text, "にがてれんしゅうが終りました。10問中0問正解です。");
  const std::vector<std::string> lines = SplitLines(ReadText("Aさん,2012-04.txt"));
  ASSERT_GE(lines.size(), 14u);
  EXPECT_EQ(lines[lines.size() - 14], "=============================");
  EXPECT_EQ(lines.back(), "にがて : 10問中 0問正解");
  EXPECT_FALSE(folder.Exists("Aさん,2012-04-09.txt"));
}

TEST_F(NigateTest, ClosingTheWindowDuringASessionWritesNothingOfIt) {
  WriteRecord("Aさん,2012-04-09.txt", YesterdaysRecord());
  Create();
  ShowActive();
  TypeName("Aさん");
  Settle();
  const std::string record = folder.Read("Aさん,2012-04-09.txt");
  PressNigate();
  AnswerRight();
  AnswerWrong();
  form->Close();
  EXPECT_EQ(folder.Read("Aさん,2012-04-09.txt"), record);
  EXPECT_FALSE(folder.Exists("使用状況.csv"));
}

TEST_F(NigateTest, AFailedWriteShowsThePathAndEndsTheSession) {
  WriteRecord("Aさん,2012-04-08.txt", YesterdaysRecord());
  Create();
  ShowActive();
  TypeName("Aさん");
  Settle();
  PressNigate();
  AnswerRight();
  AnswerRight();
  // Something takes today's record file's place before the session ends.
  std::filesystem::create_directory(folder.File("Aさん,2012-04-09.txt"));
  AnswerRight();
  ASSERT_EQ(services.errors.size(), 1u);
  EXPECT_NE(services.errors[0].text.find(folder.File("Aさん,2012-04-09.txt")), std::string::npos);
  EXPECT_EQ(form->Notebook1.ActivePage(), "kidou");
  EXPECT_EQ(vars.QuestionNo, 0);
  EXPECT_FALSE(vars.Nigate);
  EXPECT_FALSE(vars.Reviewing);
  // No answer is taken any more.
  const size_t cues = services.cues.size();
  Dispatch([&] { form->SubmitAnswer("5", TForm1::AnswerSource::Keyboard); });
  EXPECT_EQ(services.cues.size(), cues);
}

// The count of a child with 400 record files among 12 000 is looked up while the window goes on
// painting: no tick of a timer of the window's thread waits 50 ms.
TEST_F(NigateTest, TheLookupDoesNotHoldUpTheWindow) {
  // Four hundred days up to yesterday, of a child who plays all day: twenty-five drills a day
  // with eight misses each. The files are heavy enough that reading them takes the window's
  // thread longer than a frame may wait, even from the disk's cache.
  const int64_t yesterday = results::DayNumber({2012, 4, 8});
  for (int64_t day = yesterday - 399; day <= yesterday; ++day) {
    const results::Date d = results::DateOfDay(day);
    char date[32], fileDate[32];
    std::snprintf(date, sizeof date, "%04d/%02d/%02d", d.year, d.month, d.day);
    std::snprintf(fileDate, sizeof fileDate, "%04d-%02d-%02d", d.year, d.month, d.day);
    std::vector<Block> blocks;
    for (int drill = 0; drill < 25; ++drill) {
      std::vector<std::string> wrong;
      for (int m = 0; m < 8; ++m) {
        const int a = static_cast<int>((day + drill * 8 + m) % 9) + 1, b = (drill + m) % 9 + 1;
        wrong.push_back(std::to_string(a) + "×" + std::to_string(b) + "=0");
      }
      blocks.push_back(
          {std::string(date) + " 1" + std::to_string(drill) + ":00:00", "10 かけ算", wrong});
    }
    WriteRecord(std::string("Aさん,") + fileDate + ".txt",
                RecordOf(std::string("Aさん,") + fileDate, blocks));
  }
  const std::string other = FileBytes(ManyMisses("Zさん", 3));
  for (int i = 0; i < 11600; ++i)
    folder.Write("child" + std::to_string(i) + ",2012-04-08.txt", other);
  Create();
  ShowActive();
  form->ComboBox1.SetText("Aさん");
  QElapsedTimer clock;
  qint64 last = 0, longest = 0;
  QTimer ticker;
  ticker.setInterval(5);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    longest = std::max(longest, now - last);
    last = now;
  });
  clock.start();
  ticker.start();
  // Asked from the event loop, as the settling timer asks, with the ticks going before and after.
  QTimer::singleShot(20, [&] { form->LookUpNigate(); });
  while (!form->Button28.Showing() && clock.elapsed() < 60000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  const qint64 took = clock.elapsed();
  while (clock.elapsed() < took + 30)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  ticker.stop();
  // The same count read on this thread, for what the window would have waited.
  QElapsedTimer direct;
  direct.start();
  const int due = results::DueCount(folder.Path(), "Aさん", yesterday + 1);
  const qint64 directly = direct.elapsed();
  ASSERT_TRUE(form->Button28.Showing());
  EXPECT_EQ(form->Button28.Caption(),
            "にがて(" + std::string(due > 99 ? "99+" : std::to_string(due)) + ")");
  EXPECT_LT(longest, 50) << "the lookup took " << took << " ms, " << directly << " ms directly";
}

}  // namespace

namespace {

// A drill, its まちがいなおし and a にがて session, all written through the window, read back
// as the teacher's results window and the schedule read them.
TEST_F(NigateTest, TheResultsReaderReadsWhatTheWindowWrote) {
  Create();
  ShowActive();
  std::vector<Problem> missed;
  Start("Aさん", form->RadioGroup1, 0);
  for (int q = 1; q <= 10; ++q) {
    if (q == 3 || q == 6) {
      missed.push_back(vars.Current);
      AnswerWrong();
    } else {
      AnswerRight();
    }
  }
  ASSERT_EQ(form->Notebook1.ActivePage(), "work");
  form->Button27.SetFocus();
  QTest::keyClick(form->Button27.Widget(), Qt::Key_Return);
  AnswerWrongAndMoveOn();
  AnswerRight();
  ASSERT_EQ(form->Notebook1.ActivePage(), "work");
  QTest::keyClick(form->Button3.Widget(), Qt::Key_Return);

  TypeName("Aさん");
  Settle();
  EXPECT_EQ(form->Button28.Caption(), "にがて(2)");
  PressNigate();
  AnswerRight();
  AnswerRight();
  ASSERT_EQ(form->Notebook1.ActivePage(), "work");
  ASSERT_TRUE(services.errors.empty());

  const results::RecordFiles files = results::ReadRecordFiles(folder.Path(), "Aさん");
  ASSERT_EQ(files.files.size(), 1u);
  const results::MissedProblems found = results::FindMissedProblems(files, {}, 0x1FFFFFFFu);
  EXPECT_EQ(found.drills, 1u);
  EXPECT_EQ(found.unreadableLines, 0u);
  ASSERT_EQ(found.problems.size(), 2u);
  // The first was missed again in the review.
  EXPECT_EQ(found.problems[0].problem, missed[0].QuestionText);
  EXPECT_EQ(found.problems[0].timesWrong, 2);
  EXPECT_EQ(found.problems[1].problem, missed[1].QuestionText);
  EXPECT_EQ(found.problems[1].timesWrong, 1);

  const results::NigateState state = results::ReadNigateState(files);
  EXPECT_EQ(state.unreadable, 0);
  const int64_t today = results::DayNumber({2012, 4, 9});
  ASSERT_EQ(state.problems.size(), 2u);
  for (const results::NigateProblem& p : state.problems) {
    SCOPED_TRACE(p.question);
    EXPECT_EQ(p.kind, 0);
    EXPECT_EQ(p.box, 1);
    EXPECT_EQ(p.dueDay, today + 1);
  }
  EXPECT_TRUE(results::DueNigate(state, today).empty());
  EXPECT_EQ(results::DueNigate(state, today + 1).size(), 2u);
}

}  // namespace
