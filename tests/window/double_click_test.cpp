// SPDX-License-Identifier: MIT
// Double clicks as a child gives them, delivered to the window as the window system delivers
// them: the second click of a double click whose first click turned the page, or handed in an
// answer with 決定, does nothing; a click that comes after the desktop's double-click interval
// acts as any click does.
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QStyleHints>
#include <QWindow>
#include <algorithm>

#include "platform/cp932.h"
#include "tests/window/drill_fixture.h"

namespace {

enum class Scene {
  BackThenQuit,
  KetteiInADrill,
  KetteiInAReview,
  KetteiOnAWrongReviewAnswer,
  KetteiInANigateSession
};

struct DoubleClick {
  const char* name;
  Scene scene;
  bool withinInterval;
};

class DoubleClickTest : public DrillTest, public ::testing::WithParamInterface<DoubleClick> {
 protected:
  void SetUp() override {
    DrillTest::SetUp();
    // The steady clock stands still until a click moves it.
    services.steadyStep = 0;
  }

  // The first click comes well after the page on show came on show; the second 0.1 s after the
  // first, or a second past the double-click interval.
  static constexpr int64_t kFirst = 10000;
  int64_t Second() const {
    const int gap = GetParam().withinInterval
                        ? 100
                        : QGuiApplication::styleHints()->mouseDoubleClickInterval() + 1000;
    return kFirst + gap;
  }

  // A click on the middle of the button, given to the window, which finds the button under the
  // pointer, at this reading of the steady clock.
  void ClickAt(TButton& button, int64_t milliseconds) {
    ClickAt(WindowPoint(button), milliseconds);
  }
  void ClickAt(const QPoint& at, int64_t milliseconds) {
    services.steadyMilliseconds = milliseconds;
    QTest::mouseClick(form->Widget()->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
  }
  // The middle of the button, in the window.
  QPoint WindowPoint(TButton& button) {
    QWidget* w = button.Widget();
    return w->mapTo(form->Widget(), w->rect().center());
  }

  // Whether the strip on screen shows a red mark (a flower or a cross) in cell n.
  bool Marked(int n) {
    const QImage strip = form->Image1.Widget()->grab().toImage();
    const QRect cell(vars.StripLeft + vars.CellSize * (n - 1), vars.StripTop, vars.CellSize,
                     vars.CellSize);
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
      for (int x = cell.left(); x <= cell.right(); ++x) {
        if (strip.pixel(x, y) == qRgb(255, 0, 0)) return true;
      }
    }
    return false;
  }
  int CueCount(const std::string& name) const {
    return static_cast<int>(std::count(services.cues.begin(), services.cues.end(), name));
  }
  void UseTheKeypad() { folder.Write("Setting.ini", "1\r\n0\r\n0\r\n"); }
};

TEST_P(DoubleClickTest, TheSecondClickActsOnlyAfterTheInterval) {
  const bool within = GetParam().withinInterval;
  switch (GetParam().scene) {
    case Scene::BackThenQuit: {
      // 終了 on the start page lies where もどる lies on the record page.
      TForm1& f = Create();
      ShowActive();
      Drill("Aさん", f.RadioGroup1, 0, 9, 6, 0);
      ASSERT_EQ(f.Notebook1.ActivePage(), "work");
      const QPoint quit = WindowPoint(f.Button1);
      ASSERT_TRUE(f.Button3.Widget()->geometry().contains(
          f.Button3.Widget()->parentWidget()->mapFrom(f.Widget(), quit)));
      ClickAt(f.Button3, kFirst);
      ASSERT_EQ(f.Notebook1.ActivePage(), "kidou");
      ClickAt(quit, Second());
      EXPECT_EQ(f.Widget()->isVisible(), within);
      if (within) {
        // Nor did the press take the focus: Enter would have quit.
        EXPECT_EQ(f.ActiveControl(), &f.ComboBox1);
      }
      break;
    }
    case Scene::KetteiInADrill: {
      UseTheKeypad();
      TForm1& f = Create();
      ShowActive();
      Start("Aさん", f.RadioGroup1, 0);
      Pose("3+4", 7);
      f.Panel9.SetCaption("7");
      ClickAt(f.Button14, kFirst);
      ASSERT_EQ(vars.QuestionNo, 2);
      Pose("6-2", 4);
      ClickAt(f.Button14, Second());
      EXPECT_EQ(vars.CorrectCount, 1);
      EXPECT_TRUE(Marked(1));
      EXPECT_EQ(CueCount("P0"), 1);
      if (within) {
        EXPECT_EQ(vars.QuestionNo, 2);
        EXPECT_FALSE(Marked(2));
        EXPECT_EQ(CueCount("B0"), 0);
        EXPECT_EQ(f.Memo1.Lines().IndexOf("6-2=0"), -1);
      } else {
        EXPECT_EQ(vars.QuestionNo, 3);
        EXPECT_TRUE(Marked(2));
        EXPECT_EQ(CueCount("B0"), 1);
        EXPECT_NE(f.Memo1.Lines().IndexOf("6-2=0"), -1);
      }
      break;
    }
    case Scene::KetteiInAReview:
    case Scene::KetteiOnAWrongReviewAnswer: {
      UseTheKeypad();
      TForm1& f = Create();
      ShowActive();
      Start("Aさん", f.RadioGroup1, 0);
      // Questions 3 and 7 missed, by the keypad.
      for (int q = 1; q <= 10; ++q) {
        if (q == 10) SetClock(2012, 4, 9, 9, 6, 0);
        if (q == 3) Pose("3+4", 7);
        if (q == 7) Pose("6-2", 4);
        const bool wrong = q == 3 || q == 7;
        f.Panel9.SetCaption(std::to_string(vars.Current.Answer + (wrong ? 1 : 0)));
        QTest::mouseClick(f.Button14.Widget(), Qt::LeftButton);
      }
      ASSERT_EQ(f.Notebook1.ActivePage(), "work");
      f.Button27.SetFocus();
      QTest::keyClick(f.Button27.Widget(), Qt::Key_Return);
      ASSERT_EQ(f.Notebook1.ActivePage(), "dsp");
      ASSERT_EQ(f.Panel4.Caption(), "3+4=");
      services.cues.clear();
      const bool wrongFirst = GetParam().scene == Scene::KetteiOnAWrongReviewAnswer;
      f.Panel9.SetCaption(wrongFirst ? "9" : "7");
      ClickAt(f.Button14, kFirst);
      ClickAt(f.Button14, Second());
      if (wrongFirst) {
        // The right answer shows until 決定 is pressed again, not passed over by the double click.
        EXPECT_EQ(vars.ShowingAnswer, within);
        EXPECT_EQ(f.Panel4.Caption(), within ? "3+4=7" : "6-2=");
        EXPECT_EQ(vars.QuestionNo, within ? 1 : 2);
        EXPECT_EQ(CueCount("B0"), 1);
        EXPECT_EQ(vars.ReviewWrongLines, std::vector<std::string>{"3+4=9"});
        break;
      }
      EXPECT_EQ(CueCount("P0"), 1);
      EXPECT_TRUE(Marked(1));
      if (within) {
        EXPECT_EQ(vars.QuestionNo, 2);
        EXPECT_FALSE(Marked(2));
        EXPECT_FALSE(vars.ShowingAnswer);
        EXPECT_TRUE(vars.ReviewWrongLines.empty());
        // The review goes on as a single click would have it: its group holds no "6-2=0".
        f.Panel9.SetCaption("4");
        ClickAt(f.Button14, Second() + 5000);
        ASSERT_EQ(f.Notebook1.ActivePage(), "work");
        EXPECT_EQ(f.Memo1.Lines().IndexOf("6-2=0"), -1);
        EXPECT_NE(f.Memo1.Lines().IndexOf("0 たし算(1桁) : なおし 2問中 2問正解"), -1);
      } else {
        EXPECT_EQ(vars.QuestionNo, 2);
        EXPECT_TRUE(Marked(2));
        EXPECT_TRUE(vars.ShowingAnswer);
        EXPECT_EQ(vars.ReviewWrongLines, std::vector<std::string>{"6-2=0"});
      }
      break;
    }
    case Scene::KetteiInANigateSession: {
      UseTheKeypad();
      // Yesterday 3+4 was missed twice and 2+5 once: today's にがて asks them in that order.
      folder.Write("Aさん,2012-04-08.txt",
                   EncodeCp932("Aさん,2012-04-08\r\n開始 2012/04/08 10:00:00\r\n3+4=8\r\n"
                               "2+5=6\r\n3+4=9\r\n使用時間 0:01:00\r\n"
                               "0 たし算(1桁) : 全10問中 7問正解\r\n"));
      TForm1& f = Create();
      ShowActive();
      auto* edit = static_cast<QComboBox*>(f.ComboBox1.Widget())->lineEdit();
      edit->selectAll();
      QTest::keyClick(edit, Qt::Key_Delete);
      for (const QChar c : QString::fromUtf8("Aさん")) {
        QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
      }
      QTest::qWait(400);
      f.NigateLookup.WaitUntilIdle();
      ASSERT_EQ(f.Button28.Caption(), "にがて(2)");
      ClickAt(f.Button28, kFirst - 5000);
      ASSERT_EQ(f.Notebook1.ActivePage(), "dsp");
      ASSERT_EQ(f.Panel4.Caption(), "3+4=");
      f.Panel9.SetCaption("7");
      ClickAt(f.Button14, kFirst);
      ClickAt(f.Button14, Second());
      EXPECT_EQ(CueCount("P0"), 1);
      EXPECT_TRUE(Marked(1));
      EXPECT_EQ(vars.QuestionNo, 2);
      if (within) {
        EXPECT_EQ(f.Panel4.Caption(), "2+5=");
        EXPECT_FALSE(Marked(2));
        EXPECT_EQ(CueCount("B0"), 0);
        // The session ends as single clicks would have it: nothing holds "2+5=0".
        f.Panel9.SetCaption("7");
        ClickAt(f.Button14, Second() + 5000);
        ASSERT_EQ(f.Notebook1.ActivePage(), "work");
        EXPECT_EQ(services.messages.back().text,
                  "にがてれんしゅうが終りました。2問中2問正解です。");
        EXPECT_EQ(f.Memo1.Lines().IndexOf("× 0 2+5=0"), -1);
        EXPECT_NE(f.Memo1.Lines().IndexOf("○ 0 2+5=7"), -1);
      } else {
        EXPECT_TRUE(Marked(2));
        EXPECT_EQ(CueCount("B0"), 1);
        EXPECT_TRUE(vars.ShowingAnswer);
        EXPECT_EQ(f.Panel4.Caption(), "2+5=7");
      }
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, DoubleClickTest,
    ::testing::Values(
        DoubleClick{"BackThenQuitWithin", Scene::BackThenQuit, true},
        DoubleClick{"BackThenQuitAfter", Scene::BackThenQuit, false},
        DoubleClick{"KetteiTwiceWithin", Scene::KetteiInADrill, true},
        DoubleClick{"KetteiTwiceAfter", Scene::KetteiInADrill, false},
        DoubleClick{"ReviewKetteiTwiceWithin", Scene::KetteiInAReview, true},
        DoubleClick{"ReviewKetteiTwiceAfter", Scene::KetteiInAReview, false},
        DoubleClick{"WrongReviewAnswerWithin", Scene::KetteiOnAWrongReviewAnswer, true},
        DoubleClick{"WrongReviewAnswerAfter", Scene::KetteiOnAWrongReviewAnswer, false},
        DoubleClick{"NigateKetteiTwiceWithin", Scene::KetteiInANigateSession, true},
        DoubleClick{"NigateKetteiTwiceAfter", Scene::KetteiInANigateSession, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Keys are never held back: Enter on 決定 right after a click on it hands in the display
// again, as it always has.
class HeldOffClickTest : public DrillTest {};

TEST_F(HeldOffClickTest, EnterOnKetteiRightAfterAClickStillPressesIt) {
  folder.Write("Setting.ini", "1\r\n0\r\n0\r\n");
  TForm1& f = Create();
  ShowActive();
  services.steadyStep = 0;
  Start("Aさん", f.RadioGroup1, 0);
  Pose("3+4", 7);
  f.Panel9.SetCaption("7");
  services.steadyMilliseconds = 10000;
  QWidget* kettei = f.Button14.Widget();
  QTest::mouseClick(f.Widget()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    kettei->mapTo(f.Widget(), kettei->rect().center()));
  ASSERT_EQ(f.ActiveControl(), &f.Button14);
  Pose("0+0", 0);
  services.steadyMilliseconds = 10050;
  QTest::keyClick(kettei, Qt::Key_Return);
  EXPECT_EQ(vars.QuestionNo, 3);
  EXPECT_EQ(vars.CorrectCount, 2);
}

}  // namespace
