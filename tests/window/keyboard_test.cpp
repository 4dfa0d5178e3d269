// SPDX-License-Identifier: MIT
// Answers typed into the field: what each key does to its text and what it sounds, with real
// key events.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

#include "tests/window/drill_fixture.h"

namespace {

// Brings every test to question 1 of a drill started for "Aさん" from RadioGroup1's first item, with
// the typing field in focus.
class KeyboardTest : public DrillTest {
 protected:
  void SetUp() override {
    DrillTest::SetUp();
    Create();
    ShowActive();
    Start("Aさん", form->RadioGroup1, 0);
    // A fatal failure in SetUp skips the test body, so no test sends keys while the focus is
    // elsewhere.
    ASSERT_EQ(form->ActiveControl(), &form->Edit1);
    // Through the QLineEdit the tests set the caret and the selection and read Qt's own copy of
    // the text.
    line = static_cast<QLineEdit*>(form->Edit1.Widget());
  }

 public:
  // The table's rows below drive the field through these.
  using DrillTest::Type;
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(line, key, modifiers);
  }
  // Moves the caret without a key event; MinusInFront expects a single click for the move and the
  // minus together, so the move itself sounds nothing.
  void Caret(int position) { line->setCursorPosition(position); }

  QLineEdit* line = nullptr;
};

// One row of what the child sees: keys typed after a start text, the field's text afterwards
// and the clicks heard for the last step.
struct Row {
  // Becomes the suffix of the test's name through RowName, so it must be unique and hold only
  // letters, digits and underscores.
  const char* name;
  const char* before;  // typed first, its sounds not counted
  std::function<void(KeyboardTest&)> act;
  const char* after;
  // How many "PU" cues act plays; 0 means it must be silent.
  int clicks;
};

class KeyRowTest : public KeyboardTest, public ::testing::WithParamInterface<Row> {};

TEST_P(KeyRowTest, LeavesTheFieldAsTheChildSeesIt) {
  // The start text also sets the last key, which decides how a later paste is judged.
  Type(GetParam().before);
  ASSERT_EQ(form->Edit1.Text(), GetParam().before);
  services.cues.clear();
  GetParam().act(*this);
  EXPECT_EQ(form->Edit1.Text(), GetParam().after);
  // For clicks 1 this is {"PU"}, for 0 an empty vector, so any sound at all fails a silent row.
  EXPECT_EQ(services.cues, std::vector<std::string>(GetParam().clicks, "PU"));
  EXPECT_EQ(line->text().toStdString(), form->Edit1.Text());
  EXPECT_EQ(vars.QuestionNo, 1);
  EXPECT_TRUE(services.errors.empty());
}

std::string RowName(const ::testing::TestParamInfo<Row>& info) {
  return info.param.name;
}

// The rows pin these rules: a digit or a leading minus stays, with one click; c, C and Space empty
// the field with a click, even an empty field; other letters, +, . and = empty it silently
// wherever the caret is; Backspace empties it all unless nothing lies before the caret; Ctrl+X,
// Ctrl+Z and Ctrl+V empty it silently; Delete after a digit removes one character with a click; a
// menu paste after a digit keeps what it brings; Escape and Ctrl+C change nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyRowTest,
    ::testing::Values(
        Row{"DigitAtTheEnd", "12", [](KeyboardTest& t) { t.Type("3"); }, "123", 1},
        Row{"MinusInFront", "12", [](KeyboardTest& t) { t.Caret(0), t.Type("-"); }, "-12", 1},
        Row{"DigitOverASelection", "123",
            [](KeyboardTest& t) { t.line->setSelection(1, 1), t.Type("9"); }, "193", 1},
        Row{"SmallC", "12", [](KeyboardTest& t) { t.Type("c"); }, "", 1},
        Row{"CapitalC", "12", [](KeyboardTest& t) { t.Type("C"); }, "", 1},
        Row{"Space", "12", [](KeyboardTest& t) { t.Key(Qt::Key_Space); }, "", 1},
        Row{"CIntoAnEmptyField", "", [](KeyboardTest& t) { t.Type("c"); }, "", 1},
        Row{"LetterAtTheEnd", "12", [](KeyboardTest& t) { t.Type("a"); }, "", 0},
        Row{"LetterInTheMiddle", "12", [](KeyboardTest& t) { t.Caret(1), t.Type("a"); }, "", 0},
        Row{"Plus", "5", [](KeyboardTest& t) { t.Type("+"); }, "", 0},
        Row{"Point", "5", [](KeyboardTest& t) { t.Type("."); }, "", 0},
        Row{"Equals", "5", [](KeyboardTest& t) { t.Type("="); }, "", 0},
        Row{"BackspaceEmptiesNotShortens", "123", [](KeyboardTest& t) { t.Key(Qt::Key_Backspace); },
            "", 0},
        Row{"BackspaceOverASelection", "123",
            [](KeyboardTest& t) { t.line->setSelection(0, 1), t.Key(Qt::Key_Backspace); }, "", 0},
        Row{"BackspaceWithNothingToDelete", "12",
            [](KeyboardTest& t) { t.Caret(0), t.Key(Qt::Key_Backspace); }, "12", 0},
        Row{"CtrlXThatCuts", "12",
            [](KeyboardTest& t) { t.line->selectAll(), t.Key(Qt::Key_X, Qt::ControlModifier); }, "",
            0},
        Row{"CtrlZThatUndoes", "12", [](KeyboardTest& t) { t.Key(Qt::Key_Z, Qt::ControlModifier); },
            "", 0},
        Row{"CtrlVThatPastes", "12",
            [](KeyboardTest& t) {
              QApplication::clipboard()->setText("34");
              t.Key(Qt::Key_V, Qt::ControlModifier);
            },
            "", 0},
        Row{"DeleteAfterADigit", "34", [](KeyboardTest& t) { t.Caret(0), t.Key(Qt::Key_Delete); },
            "4", 1},
        Row{"MenuPasteAfterADigit", "1",
            [](KeyboardTest& t) {
              QApplication::clipboard()->setText("2x");
              // paste inserts the clipboard text without a key event, as the context menu's Paste
              // does; after the typed "1", "2x" stands whole.
              t.line->paste();
            },
            "12x", 1},
        Row{"EscapeChangesNothing", "12", [](KeyboardTest& t) { t.Key(Qt::Key_Escape); }, "12", 0},
        Row{"CtrlCChangesNothing", "12",
            [](KeyboardTest& t) { t.line->selectAll(), t.Key(Qt::Key_C, Qt::ControlModifier); },
            "12", 0}),
    RowName);

// Backspace in an empty field changes no text, yet it is recorded as the last key, and that record
// rules the next paste.
TEST_F(KeyboardTest, BackspaceWithNothingToDeleteStillBecomesTheLastKey) {
  Key(Qt::Key_Backspace);
  EXPECT_EQ(vars.LastKey, U'\b');
  EXPECT_EQ(form->Edit1.Text(), "");
  // A paste from the menu is now judged by Backspace: it leaves the field empty.
  QApplication::clipboard()->setText("7");
  line->paste();
  EXPECT_EQ(form->Edit1.Text(), "");
}

TEST_F(KeyboardTest, AMenuPasteRightAfterAnAnswerLeavesTheFieldEmpty) {
  AnswerRight();
  ASSERT_EQ(vars.QuestionNo, 2);
  services.cues.clear();
  QApplication::clipboard()->setText("12");
  line->paste();
  EXPECT_EQ(form->Edit1.Text(), "");
  EXPECT_TRUE(services.cues.empty());
}

TEST_F(KeyboardTest, APasteOfAHundredThousandCharactersEndsEmptyAndSilent) {
  // After a letter every change empties the field, however long the text it brought.
  const QString huge(100000, QChar('7'));
  Type("x");
  services.cues.clear();
  QApplication::clipboard()->setText(huge);
  line->paste();
  EXPECT_EQ(form->Edit1.Text(), "");
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(form->Edit1.Text(), "");
  EXPECT_TRUE(services.cues.empty());
  EXPECT_TRUE(services.errors.empty());
}

TEST_F(KeyboardTest, AfterADigitAPasteOfAnyLengthStands) {
  Type("1");
  services.cues.clear();
  QApplication::clipboard()->setText(QString(100000, QChar('2')));
  line->paste();
  // The typed "1" and the 100000 pasted "2"s make 100001 characters.
  EXPECT_EQ(form->Edit1.Text().size(), 100001u);
  EXPECT_EQ(services.cues, std::vector<std::string>{"PU"});
  Key(Qt::Key_Return);
  // A number this far past the int range raises one message and keeps question 1.
  ASSERT_EQ(services.errors.size(), 1u);
  EXPECT_EQ(vars.QuestionNo, 1);
}

TEST_F(KeyboardTest, EnterOnAnEmptyFieldDoesNothing) {
  services.cues.clear();
  for (int i = 0; i < 3; ++i)
    Key(Qt::Key_Return);
  EXPECT_EQ(vars.QuestionNo, 1);
  EXPECT_TRUE(services.errors.empty());
  EXPECT_TRUE(services.cues.empty());
}

TEST_F(KeyboardTest, EnterOnTextThatIsNoNumberShowsTheConversionMessage) {
  // None of these is a whole int: a lone minus, a trailing minus, a doubled minus, one above
  // 2147483647, and digits followed by a letter.
  const char* texts[] = {"-", "5-", "--5", "2147483648", "12x"};
  for (const char* text : texts) {
    line->setText("");
    // A digit as the last key puts the field in its after-a-digit state without a key event, so
    // the insert below is kept.
    vars.LastKey = '1';
    line->insert(text);  // a paste from the menu after a digit keeps whatever it brings
    ASSERT_EQ(form->Edit1.Text(), text);
    services.errors.clear();
    services.cues.clear();
    Key(Qt::Key_Return);
    ASSERT_EQ(services.errors.size(), 1u) << text;
    // For "5-", for example, the expected message is "'5-' は整数ではありません.".
    EXPECT_EQ(services.errors[0].text, std::string("'") + text + "' は整数ではありません.");
    EXPECT_EQ(form->Edit1.Text(), text);
    EXPECT_TRUE(services.cues.empty());
    EXPECT_EQ(vars.QuestionNo, 1);
  }
}

TEST_F(KeyboardTest, ALoneMinusBecomesANegativeAnswerWithTheNextDigit) {
  Pose("2-5", -3);
  Answer("-");
  // The failed lone minus stays in the field, so the next digit joins it: "-" then "3" gives "-3".
  ASSERT_EQ(services.errors.size(), 1u);
  services.cues.clear();
  Type("3");
  EXPECT_EQ(form->Edit1.Text(), "-3");
  EXPECT_EQ(services.cues, std::vector<std::string>{"PU"});
  Key(Qt::Key_Return);
  EXPECT_EQ(vars.CorrectCount, 1);
  EXPECT_EQ(vars.QuestionNo, 2);
  EXPECT_EQ(form->Edit1.Text(), "");
}

TEST_F(KeyboardTest, TheLowestNumberIsAnAnswer) {
  // -2147483647 - 1 spells the lowest int, since the literal 2147483648 does not fit an int.
  Pose("x", -2147483647 - 1);
  Answer("-2147483648");
  EXPECT_TRUE(services.errors.empty());
  EXPECT_EQ(vars.CorrectCount, 1);
}

TEST_F(KeyboardTest, TheFieldKeepsItsLastAnswerWhileTheScoreIsShown) {
  std::string shown;
  services.whileMessageShows = [&] { shown = form->Edit1.Text(); };
  for (int q = 1; q <= 9; ++q)
    AnswerRight();
  // The current question's own answer, so the tenth answer is right and brings up the score
  // message.
  const std::string last = std::to_string(vars.Current.Answer);
  Answer(last);
  // While that message is on show the field still holds the answer; only afterwards is it empty.
  EXPECT_EQ(shown, last);
  EXPECT_EQ(form->Edit1.Text(), "");
}

}  // namespace
