// SPDX-License-Identifier: MIT
// The on-screen keypad, clicked with the mouse: composing a number, its edge cases, the two
// layouts and the submit key; and the input method chosen at each drill start.
#include "tests/window/drill_fixture.h"

namespace {

// Starts each test at question 1 with the keypad as the way to answer, as
// TheStartShowsTheKeypadBesideTheQuestion checks.
class KeypadTest : public DrillTest {
 protected:
  void SetUp() override {
    DrillTest::SetUp();
    folder.Write("Setting.ini", "1\r\n0\r\n0\r\n");
    Create();
    ShowActive();
    Start("Aさん", form->RadioGroup1, 0);
  }

  // "-", "C", "B", "=", "0", "4", "5" and "6" keep their buttons in both layouts; the other digits
  // are looked up by their current caption, so after 電話 '1' is found on Button4.
  TButton& KeyFor(char key) {
    TForm1& f = *form;
    switch (key) {
      case '-':
        return f.Button19;
      case 'C':
        return f.Button15;
      case 'B':
        return f.Button16;
      case '=':
        return f.Button14;
      case '0':
        return f.Button13;
      case '4':
        return f.Button7;
      case '5':
        return f.Button8;
      case '6':
        return f.Button9;
      default:
        break;
    }
    // The other digits move with the layout: find the key that shows it now.
    for (TButton* b : {&f.Button4, &f.Button5, &f.Button6, &f.Button10, &f.Button11, &f.Button12}) {
      if (b->Caption() == std::string(1, key)) return *b;
    }
    // A function returning a reference cannot use ASSERT, so the failure is non-fatal and
    // Button13, the "0" key, is returned for the click to land on.
    ADD_FAILURE() << "no key " << key;
    return f.Button13;
  }

  // Clicks the keys named by the text: digits, "-", "C", "B" and "=" for "決定".
  void Click(const std::string& keys) {
    for (char k : keys)
      QTest::mouseClick(KeyFor(k).Widget(), Qt::LeftButton);
  }
  std::string Display() const { return form->Panel9.Caption(); }
};

// With the keypad, the start hides Edit1, raises the display to top 248 from the keyboard layout's
// 312, shows "0" and focuses the sign key.
TEST_F(KeypadTest, TheStartShowsTheKeypadBesideTheQuestion) {
  TForm1& f = *form;
  EXPECT_TRUE(f.Panel6.Showing());
  EXPECT_TRUE(f.Panel9.Showing());
  EXPECT_FALSE(f.Edit1.Showing());
  EXPECT_EQ(f.Panel9.Top(), 248);
  EXPECT_EQ(Display(), "0");
  EXPECT_EQ(f.ActiveControl(), &f.Button19);
}

// A run of clicks from a display of "0", the display afterwards and the conversion message.
struct Composing {
  const char* keys;
  const char* display;
  const char* error;  // the text the message names, or nullptr for none
};

class ComposingTest : public KeypadTest, public ::testing::WithParamInterface<Composing> {};

TEST_P(ComposingTest, ShowsTheNumber) {
  services.cues.clear();
  Click(GetParam().keys);
  EXPECT_EQ(Display(), GetParam().display);
  if (GetParam().error) {
    ASSERT_EQ(services.errors.size(), 1u);
    EXPECT_EQ(services.errors[0].text,
              std::string("'") + GetParam().error + "' は整数ではありません.");
  } else {
    EXPECT_TRUE(services.errors.empty());
  }
  // Every key but "決定" clicks; a failed "決定" plays nothing and keeps the question.
  size_t keys = 0;
  for (const char* k = GetParam().keys; *k; ++k)
    keys += *k != '=';
  EXPECT_EQ(services.cues, std::vector<std::string>(keys, "PU"));
  EXPECT_EQ(vars.QuestionNo, 1);
}

// The rows pin these rules: leading zeros drop ("007" shows "7"); "-" flips the sign, so "0" shows
// "-0", where a 5 then gives "-5" but a 0 gives plain "0"; B removes the last character, turning a
// lone digit into "0" and "-5" into "-", which "-" flips to an empty display; C resets to "0"; a
// digit that would pass the int range is refused, yet clicks, with a message naming the would-be
// text; "-2147483648" stands, and flipping it shows 2147483648, which "=" rejects.
INSTANTIATE_TEST_SUITE_P(
    Keys, ComposingTest,
    ::testing::Values(Composing{"50", "50", nullptr}, Composing{"0", "0", nullptr},
                      Composing{"-", "-0", nullptr}, Composing{"-5", "-5", nullptr},
                      Composing{"-5-", "5", nullptr}, Composing{"-0", "0", nullptr},
                      Composing{"-5B", "-", nullptr}, Composing{"-5B=", "-", "-"},
                      Composing{"-5B-", "", nullptr}, Composing{"-5B-=", "", ""},
                      Composing{"-5B-7", "7", nullptr}, Composing{"-5B-B", "0", nullptr},
                      Composing{"12B", "1", nullptr}, Composing{"12BB", "0", nullptr},
                      Composing{"12BBB", "0", nullptr}, Composing{"123C", "0", nullptr},
                      Composing{"007", "7", nullptr},
                      Composing{"2147483647", "2147483647", nullptr},
                      Composing{"21474836470", "2147483647", "21474836470"},
                      Composing{"2147483648", "214748364", "2147483648"},
                      Composing{"-2147483648", "-2147483648", nullptr},
                      Composing{"-2147483648-", "2147483648", nullptr},
                      Composing{"-2147483648-=", "2147483648", "2147483648"}));

TEST_F(KeypadTest, TheSubmitKeyJudgesTheDisplayAndClearsIt) {
  Pose("2-5", -3);
  Click("3-");
  services.cues.clear();
  Click("=");
  // The submit key plays "P0" rather than the key click "PU", and after a right answer the display
  // goes back to "0".
  EXPECT_EQ(services.cues, std::vector<std::string>{"P0"});
  EXPECT_EQ(Display(), "0");
  EXPECT_EQ(vars.QuestionNo, 2);
  Pose("3+4", 7);
  Click("8=");
  // The wrong "8" is written into Memo1's third line as "3+4=8", and the right count stays at 1.
  EXPECT_EQ(form->Memo1.Lines()[2], "3+4=8");
  EXPECT_EQ(vars.CorrectCount, 1);
}

TEST_F(KeypadTest, TheTelephoneLayoutHoldsUntilTheNextReset) {
  TForm1& f = *form;
  // In the telephone layout Button4 enters 1 and Button12 enters 9; back in the calculator layout
  // Button4 enters 7; after telephone again, a reset and a new start, Button4 enters 7 once more.
  QTest::mouseClick(f.Button18.Widget(), Qt::LeftButton);
  QTest::mouseClick(f.Button4.Widget(), Qt::LeftButton);
  QTest::mouseClick(f.Button12.Widget(), Qt::LeftButton);
  EXPECT_EQ(Display(), "19");
  QTest::mouseClick(f.Button17.Widget(), Qt::LeftButton);
  QTest::mouseClick(f.Button4.Widget(), Qt::LeftButton);
  EXPECT_EQ(Display(), "197");
  QTest::mouseClick(f.Button18.Widget(), Qt::LeftButton);
  f.Button3Click(&f.Button3);
  Start("Aさん", f.RadioGroup1, 0);
  QTest::mouseClick(f.Button4.Widget(), Qt::LeftButton);
  EXPECT_EQ(Display(), "7");
}

// At the start the sign key holds the focus, so Enter and Space each press "-": "0" gives "-0",
// then "0" again.
TEST_F(KeypadTest, EnterOrSpaceAtTheStartPressesTheSignKey) {
  QTest::keyClick(form->Button19.Widget(), Qt::Key_Return);
  EXPECT_EQ(Display(), "-0");
  QTest::keyClick(form->Button19.Widget(), Qt::Key_Space);
  EXPECT_EQ(Display(), "0");
}

TEST_F(KeypadTest, AClickedKeyKeepsTheFocusAndEnterPressesItAgain) {
  TForm1& f = *form;
  Click("5");
  ASSERT_EQ(f.ActiveControl(), &f.Button8);
  // The clicked 5 key kept the focus, so Enter on it adds a second 5.
  QTest::keyClick(f.Button8.Widget(), Qt::Key_Return);
  EXPECT_EQ(Display(), "55");
  Pose("q", 55);
  Click("=");
  ASSERT_EQ(f.ActiveControl(), &f.Button14);
  // Enter now submits the cleared display, "0", for the next question.
  Pose("q", 0);
  QTest::keyClick(f.Button14.Widget(), Qt::Key_Return);
  EXPECT_EQ(vars.CorrectCount, 2);
  EXPECT_EQ(vars.QuestionNo, 3);
}

TEST_F(KeypadTest, TheDisplayReadsZeroWhileTheScoreIsShown) {
  std::string shown;
  services.whileMessageShows = [&] { shown = Display(); };
  for (int q = 1; q <= 10; ++q) {
    form->Panel9.SetCaption(std::to_string(vars.Current.Answer));
    Click("=");
  }
  // While the score message shows, the display already reads "0", unlike the typing field, which
  // still holds the last answer.
  EXPECT_EQ(shown, "0");
  EXPECT_EQ(vars.CorrectCount, 10);
}

// The input method that each drill start applies.
struct MethodCase {
  int item;
  bool edit, keypad;
  int editTop, displayTop;
};

class InputMethodTest : public DrillTest, public ::testing::WithParamInterface<MethodCase> {};

TEST_P(InputMethodTest, ShowsTheChosenWayToAnswer) {
  TForm1& f = Create();
  ShowActive();
  f.RadioGroup2.SetItemIndex(GetParam().item);
  // Panel10's size and the display are changed before Action1Execute, with no drill start, so that
  // its reset of both to 70 by 75 and "0" can be seen.
  f.Panel10.SetBounds(f.Panel10.Left(), f.Panel10.Top(), 304, 172);
  f.Panel9.SetCaption("123");
  services.cues.clear();
  f.Action1Execute(&f.Action1);
  EXPECT_EQ(f.Panel9.Caption(), "0");
  EXPECT_EQ(services.cues, std::vector<std::string>{"PU"});
  EXPECT_EQ(f.Panel10.Width(), 70);
  EXPECT_EQ(f.Panel10.Height(), 75);
  EXPECT_EQ(f.Edit1.Visible(), GetParam().edit);
  EXPECT_EQ(f.Panel6.Visible(), GetParam().keypad);
  EXPECT_EQ(f.Panel9.Visible(), GetParam().keypad);
  EXPECT_EQ(f.Edit1.Top(), GetParam().editTop);
  EXPECT_EQ(f.Panel9.Top(), GetParam().displayTop);
}

// RadioGroup2 item 0 shows only the field, item 1 only the keypad with the display at 248, and -1,
// with nothing chosen, shows both; Edit1 stays at top 256 throughout.
INSTANTIATE_TEST_SUITE_P(Items, InputMethodTest,
                         ::testing::Values(MethodCase{0, true, false, 256, 312},
                                           MethodCase{1, false, true, 256, 248},
                                           MethodCase{-1, true, true, 256, 312}));

// Uses DrillTest directly, so no settings file is written first; the method chosen in RadioGroup2
// applies at the start that follows.
TEST_F(DrillTest, EachDrillStartAppliesTheMethodInForceThen) {
  TForm1& f = Create();
  ShowActive();
  f.RadioGroup2.SetItemIndex(1);
  Start("Aさん", f.RadioGroup1, 0);
  EXPECT_EQ(f.ActiveControl(), &f.Button19);
  EXPECT_FALSE(f.Edit1.Visible());
  f.Button3Click(&f.Button3);  // the reset reloads the file: keyboard again
  Start("Aさん", f.RadioGroup1, 0);
  EXPECT_EQ(f.ActiveControl(), &f.Edit1);
  EXPECT_FALSE(f.Panel6.Visible());
}

}  // namespace
