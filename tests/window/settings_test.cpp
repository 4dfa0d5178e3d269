// SPDX-License-Identifier: MIT
// The settings file, the names file and the teacher's page: what each file holds after each
// way of leaving, and what the start page offers afterwards.
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <filesystem>
#include <optional>

#include "tests/window/drill_fixture.h"

namespace {

// A settings file as found at start-up, what the three groups take from it, and the file after
// the window closes.
struct SettingsCase {
  // Used as the gtest instance name by SettingsName, so it may hold only letters, digits and
  // underscores.
  const char* name;
  std::optional<std::string> file;  // nothing: no file
  // The expected item indexes of RadioGroup2, RadioGroup5 and RadioGroup6 after start-up.
  int method, period, middleSchool;
  // Whether RadioGroup4, the middle-school kinds, is enabled.
  bool kindsEnabled;
  std::string error;  // the first error box, or empty
  // The exact bytes of Setting.ini after the window closes.
  std::string afterClose;
};

class SettingsTest : public DrillTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SettingsTest, LoadsAndIsWrittenBackOnClose) {
  const SettingsCase& c = GetParam();
  if (c.file) folder.Write("Setting.ini", *c.file);
  TForm1& f = Create();
  EXPECT_EQ(f.RadioGroup2.ItemIndex(), c.method);
  EXPECT_EQ(f.RadioGroup5.ItemIndex(), c.period);
  EXPECT_EQ(f.RadioGroup6.ItemIndex(), c.middleSchool);
  EXPECT_EQ(f.RadioGroup4.Enabled(), c.kindsEnabled);
  if (c.error.empty()) {
    EXPECT_TRUE(services.errors.empty());
  } else {
    ASSERT_FALSE(services.errors.empty());
    EXPECT_EQ(services.errors[0].text, c.error);
  }
  // The file is untouched until the window closes, unless there was none.
  EXPECT_EQ(folder.Read("Setting.ini"), c.file ? *c.file : "0\r\n0\r\n0\r\n");
  // The window is shown before closing so that the close goes through the visible window's closing
  // path.
  ShowActive();
  f.Close();
  EXPECT_FALSE(f.Widget()->isVisible());
  // Closing always writes three CR LF lines built from the groups' current indexes, whatever shape
  // the file had on start-up.
  EXPECT_EQ(folder.Read("Setting.ini"), c.afterClose);
}

std::string SettingsName(const ::testing::TestParamInfo<SettingsCase>& info) {
  return info.param.name;
}

// Reading stops at the first line that isn't an integer, so in LettersOnTheFirstLine and
// EmptySecondLine the later 1s are ignored. In OutOfRange, 7 becomes method 1 and -3 raises the
// index error while period keeps -1. In FiveLines, only three LF-separated lines are used, and
// middle school 1 disables the kinds.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsTest,
    ::testing::Values(
        SettingsCase{"NoFile", std::nullopt, 0, 0, 0, true, "", "0\r\n0\r\n0\r\n"},
        SettingsCase{"OneWithoutBreak", "1", 1, 0, 0, true, "", "1\r\n0\r\n0\r\n"},
        SettingsCase{"OutOfRange", "7\r\n-3\r\n0\r\n", 1, -1, 0, true,
                     "リストのインデックスが範囲を超えています (-1)", "1\r\n-1\r\n0\r\n"},
        SettingsCase{"EmptySecondLine", "1\r\n\r\n1\r\n", 1, 0, 0, true, "'' は整数ではありません.",
                     "1\r\n0\r\n0\r\n"},
        SettingsCase{"FiveLines", "0\n1\n1\n5\n6\n", 0, 1, 1, false, "", "0\r\n1\r\n1\r\n"},
        SettingsCase{"LettersOnTheFirstLine", "one\r\n1\r\n1\r\n", 0, 0, 0, true,
                     "'one' は整数ではありません.", "0\r\n0\r\n0\r\n"},
        SettingsCase{"NoMiddleSchoolSelected", "0\r\n0\r\n-1\r\n", 0, 0, -1, false, "",
                     "0\r\n0\r\n-1\r\n"}),
    SettingsName);

TEST_F(DrillTest, ASettingsFileThatCannotBeReadIsLeftAloneAndTheWindowCloses) {
  // A directory in the settings file's place makes opening it fail at start-up.
  std::filesystem::create_directory(folder.File("Setting.ini"));
  TForm1& f = Create();
  ASSERT_EQ(services.errors.size(), 1u);
  EXPECT_EQ(services.errors[0].text, "ファイル " + folder.File("Setting.ini") + " は開けません.");
  ShowActive();
  f.Close();
  // After a failed read, closing adds no error and writes nothing, so the directory is still there
  // at the end.
  EXPECT_EQ(services.errors.size(), 1u);
  EXPECT_FALSE(f.Widget()->isVisible());
  EXPECT_TRUE(std::filesystem::is_directory(folder.File("Setting.ini")));
}

TEST_F(DrillTest, ASaveThatFailsOnCloseIsReportedAndTheWindowClosesAllTheSame) {
  TForm1& f = Create();
  ShowActive();
  // Something takes the settings file's place while the program runs.
  std::filesystem::remove(folder.File("Setting.ini"));
  std::filesystem::create_directory(folder.File("Setting.ini"));
  // Closing reports the failed write and still hides the window.
  f.Close();
  ASSERT_EQ(services.errors.size(), 1u);
  EXPECT_EQ(services.errors[0].text,
            "ファイル " + folder.File("Setting.ini") + " を作成できません.");
  EXPECT_FALSE(f.Widget()->isVisible());
}

TEST_F(DrillTest, AReadOnlyFolderReportsTheSettingsFileAtStartAndAtCloseAsOrdinaryUser) {
  ASSERT_ORDINARY_USER();
  // With the folder read-only, the missing settings file can't be created at start-up, and the
  // close reports a second failure.
  chmod(folder.Path().c_str(), 0555);
  TForm1& f = Create();
  ASSERT_EQ(services.errors.size(), 1u);
  EXPECT_EQ(services.errors[0].text,
            "ファイル " + folder.File("Setting.ini") + " を作成できません.");
  ShowActive();
  f.Close();
  EXPECT_EQ(services.errors.size(), 2u);
  EXPECT_FALSE(f.Widget()->isVisible());
  EXPECT_FALSE(folder.Exists("Setting.ini"));
}

TEST_F(DrillTest, TheQuitButtonClosesTheWindowAndSavesTheSettings) {
  // A lone "1" with no break is written back as the full three-line form.
  folder.Write("Setting.ini", "1");
  TForm1& f = Create();
  ShowActive();
  QTest::mouseClick(f.Button1.Widget(), Qt::LeftButton);
  EXPECT_FALSE(f.Widget()->isVisible());
  EXPECT_EQ(folder.Read("Setting.ini"), "1\r\n0\r\n0\r\n");
  // Quitting from the start page must not create the names file.
  EXPECT_FALSE(folder.Exists("namae.dll"));
}

TEST_F(DrillTest, ClosingDuringADrillSavesTheSettingsAndRecordsNothing) {
  TForm1& f = Create();
  ShowActive();
  // Start, a fixture helper, begins a drill for the name with item 0 of the first kind group.
  Start("Aさん", f.RadioGroup1, 0);
  AnswerRight();
  f.Close();
  EXPECT_EQ(folder.Read("Setting.ini"), "0\r\n0\r\n0\r\n");
  // Closing mid-drill leaves no record file and no usage log, even after an answer.
  EXPECT_FALSE(folder.Exists("Aさん,2012-04-09.txt"));
  EXPECT_FALSE(folder.Exists("使用状況.csv"));
}

// The teacher's page, entered by the name "SYSTEM".
class AdminTest : public DrillTest {
 protected:
  TForm1& Enter() {
    // Reuses the form when a previous call made one, and shows it only when it is hidden, so the
    // same form can be entered again within one test.
    TForm1& f = form ? *form : Create();
    if (!form->Widget()->isVisible()) ShowActive();
    f.ComboBox1.SetText("SYSTEM");
    f.Button2.SetFocus();
    // Pressing Enter on the start button with the name SYSTEM opens the page named "system"
    // instead of a drill.
    QTest::keyClick(f.Button2.Widget(), Qt::Key_Return);
    EXPECT_EQ(f.Notebook1.ActivePage(), "system");
    return f;
  }
  // Replaces the editor's text as a teacher typing would.
  void Edit(const std::string& text) {
    // Select-all followed by Delete empties the editor first. The text is split on LF and Return
    // is pressed between pieces, so "b\nc\n" types "b", Return, "c", Return, leaving a final
    // break.
    auto* box = static_cast<QPlainTextEdit*>(form->Memo2.Widget());
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    const QStringList lines = QString::fromStdString(text).split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
      if (i > 0) QTest::keyClick(box, Qt::Key_Return);
      QTest::keyClicks(box, lines[i]);
    }
  }
  void Press(TButton& b) { QTest::mouseClick(b.Widget(), Qt::LeftButton); }
  std::vector<std::string> Listed() { return form->ComboBox1.Items().Lines(); }
};

TEST_F(AdminTest, SaveWritesTheEditorExactlyAndTheSettingsThenResets) {
  folder.Write("namae.dll", "a\nb\n");
  TForm1& f = Enter();
  // A names file with LF breaks appears in the editor with CR LF breaks.
  EXPECT_EQ(f.Memo2.Text(), "a\r\nb\r\n");
  Edit("a\nb\nc");
  f.RadioGroup2.SetItemIndex(1);
  f.RadioGroup6.SetItemIndex(1);
  // Cues are cleared so that only those caused by the save are counted.
  services.cues.clear();
  Press(f.Button22);
  // The file matches the editor exactly: no break is added after "c", because none was typed.
  EXPECT_EQ(folder.Read("namae.dll"), "a\r\nb\r\nc");
  // The settings file takes the chosen method 1 and middle-school 1 with period 0, and
  // middle-school 1 then disables the kinds.
  EXPECT_EQ(folder.Read("Setting.ini"), "1\r\n0\r\n1\r\n");
  EXPECT_EQ(f.Notebook1.ActivePage(), "kidou");
  EXPECT_EQ(Listed(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(f.Label3.Caption(), "マウスで入力");
  EXPECT_FALSE(f.RadioGroup4.Enabled());
  EXPECT_EQ(services.cues, std::vector<std::string>{"CH"});
  // The next new name puts a line break after every entry.
  Start("d", f.RadioGroup1, 0);
  EXPECT_EQ(folder.Read("namae.dll"), "a\r\nb\r\nc\r\nd\r\n");
}

TEST_F(AdminTest, SaveWithAnEmptyEditorLeavesAnEmptyNamesFile) {
  folder.Write("namae.dll", EncodeCp932("たろう\r\n"));
  TForm1& f = Enter();
  Edit("");
  Press(f.Button22);
  EXPECT_TRUE(folder.Exists("namae.dll"));
  // An empty editor still leaves a names file, zero bytes long.
  EXPECT_EQ(folder.Read("namae.dll"), "");
  EXPECT_TRUE(Listed().empty());
}

TEST_F(AdminTest, CancelKeepsBothFilesAndTheOldSettings) {
  folder.Write("namae.dll", "a\r\n");
  folder.Write("Setting.ini", "0\r\n1\r\n0\r\n");
  TForm1& f = Enter();
  Edit("zzz\n");
  f.RadioGroup2.SetItemIndex(1);
  f.RadioGroup5.SetItemIndex(0);
  // Button21 cancels: the editor and the group changes are thrown away.
  Press(f.Button21);
  EXPECT_EQ(f.Notebook1.ActivePage(), "kidou");
  EXPECT_EQ(folder.Read("namae.dll"), "a\r\n");
  EXPECT_EQ(folder.Read("Setting.ini"), "0\r\n1\r\n0\r\n");
  EXPECT_EQ(f.RadioGroup2.ItemIndex(), 0);
  EXPECT_EQ(f.Label3.Caption(), "キーボードから入力");
  // The captions show the settings restored from the file: method 0 and period 1.
  EXPECT_EQ(f.Label4.Caption(), "1ヵ月ごとにファイルを作る。");
  // The next drill uses the keyboard; the next entry to the page shows the file again.
  Start("a", f.RadioGroup1, 0);
  EXPECT_EQ(f.ActiveControl(), &f.Edit1);
  // Leaving the drill returns to the start page so that the teacher's page can be entered again.
  f.Button3Click(&f.Button3);
  Enter();
  EXPECT_EQ(f.Memo2.Text(), "a\r\n");
}

TEST_F(AdminTest, ClosingOnThePageSavesTheEditorAndTheChosenSettings) {
  folder.Write("namae.dll", "a\r\n");
  TForm1& f = Enter();
  Edit("b\nc\n");
  f.RadioGroup5.SetItemIndex(1);
  // Closing while on the teacher's page saves the editor and the groups just as the save button
  // would.
  f.Close();
  EXPECT_EQ(folder.Read("namae.dll"), "b\r\nc\r\n");
  EXPECT_EQ(folder.Read("Setting.ini"), "0\r\n1\r\n0\r\n");
}

TEST_F(AdminTest, AnEditorThatWasNeverLoadedNeverReplacesTheNamesFile) {
  folder.Write("namae.dll", "a\r\n");
  TForm1& f = Create();
  ShowActive();
  // Switching pages directly bypasses Enter, so the editor never receives the file, and neither
  // the save nor the close may write its empty text.
  f.Notebook1.SetActivePage("system");
  f.Button22Click(&f.Button22);
  f.Notebook1.SetActivePage("system");
  f.Close();
  EXPECT_EQ(folder.Read("namae.dll"), "a\r\n");
}

TEST_F(AdminTest, PasteInsertsTheClipboardAtTheCaret) {
  folder.Write("namae.dll", "a\r\nb\r\n");
  TForm1& f = Enter();
  auto* box = static_cast<QPlainTextEdit*>(f.Memo2.Widget());
  QTextCursor cursor = box->textCursor();
  cursor.setPosition(2);  // the start of "b"
  box->setTextCursor(cursor);
  // The clipboard's mixed CR LF and bare LF breaks both end up as CR LF in the editor.
  services.clipboard = "x\r\ny\n";
  Press(f.Button20);
  EXPECT_EQ(f.Memo2.Text(), "a\r\nx\r\ny\r\nb\r\n");
  // An empty clipboard leaves the editor unchanged.
  services.clipboard = "";
  Press(f.Button20);
  EXPECT_EQ(f.Memo2.Text(), "a\r\nx\r\ny\r\nb\r\n");
}

TEST_F(AdminTest, TheAboutMessageIsTwoLinesSeparatedByACarriageReturn) {
  TForm1& f = Enter();
  services.cues.clear();
  Press(f.Button25);
  ASSERT_EQ(services.messages.size(), 1u);
  const std::string& text = services.messages[0].text;
  const size_t cr = text.find('\r');
  ASSERT_NE(cr, std::string::npos);
  // Exactly one break, a lone CR, separates the two lines.
  EXPECT_EQ(text.find_first_of("\r\n", cr + 1), std::string::npos);
  // rfind with position 0 is a starts-with check.
  EXPECT_EQ(text.rfind("ミルパ バージョン ", 0), 0u);
  // The second line holds more than ten bytes, counting from the CR.
  EXPECT_GT(text.size() - cr, 10u);
  EXPECT_EQ(services.messages[0].title, "mirupa");
  EXPECT_TRUE(services.cues.empty());
}

TEST_F(AdminTest, SaveThatCannotWriteTheNamesStaysOnThePageAsOrdinaryUser) {
  ASSERT_ORDINARY_USER();
  TForm1& f = Enter();
  // The folder becomes read-only only after Enter, so start-up has already written the settings,
  // and the save fails on the names file and stays on the page.
  chmod(folder.Path().c_str(), 0555);
  Press(f.Button22);
  ASSERT_EQ(services.errors.size(), 1u);
  EXPECT_EQ(services.errors[0].text, "ファイル " + folder.File("namae.dll") + " を作成できません.");
  EXPECT_EQ(f.Notebook1.ActivePage(), "system");
}

// Leaving the teacher's page by either button, pressed with the mouse or from the keyboard,
// puts the keyboard focus in the name box with the prompt selected, so a child can type a name
// straight away.
TEST_F(AdminTest, LeavingThePagePutsTheFocusInTheNameBox) {
  struct Case {
    const char* name;
    // A pointer to a member, so each case can pick the button on whichever form Enter returns.
    TButton TForm1::*button;
    bool byKey;
  };
  const Case cases[] = {
      {"取消 clicked", &TForm1::Button21, false},
      {"取消 by Enter", &TForm1::Button21, true},
      {"保存 clicked", &TForm1::Button22, false},
      {"保存 by Enter", &TForm1::Button22, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case enters the page again on the same form, because the previous case left it on the
    // start page.
    TForm1& f = Enter();
    TButton& button = f.*c.button;
    if (c.byKey) {
      button.SetFocus();
      QTest::keyClick(button.Widget(), Qt::Key_Return);
    } else {
      Press(button);
    }
    ASSERT_EQ(f.Notebook1.ActivePage(), "kidou");
    EXPECT_EQ(f.ActiveControl(), &f.ComboBox1);
    QWidget* box = f.ComboBox1.Widget();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    // The focus may sit in a child of the name box rather than the box itself, so either is
    // accepted.
    EXPECT_TRUE(focus == box || box->isAncestorOf(focus));
    QTest::keyClicks(focus, "a");
    // The typed "a" replaces whatever text was in the box, which shows that the text was selected.
    EXPECT_EQ(f.ComboBox1.Text(), "a");
  }
}

// Clicks an item of a group on its round button, as a teacher would: a click far right of a
// short item's text misses it.
void ClickItem(TRadioGroup& group, int index) {
  // Assumes findChildren returns the round buttons in item order.
  QWidget* item = group.Widget()->findChildren<QRadioButton*>().at(index);
  // Clicking 8 pixels from the left at half height lands on the round button however short the
  // item's text is.
  QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
}

// A middle-school kind chosen before the teacher turned those kinds off stays chosen, and the
// next drill starts with it.
TEST_F(AdminTest, AKindChosenBeforeTheMiddleSchoolKindsAreTurnedOffStillStartsADrill) {
  TForm1& f = Create();
  ShowActive();
  // The kind is chosen while the group is still enabled.
  ClickItem(f.RadioGroup4, 3);
  ASSERT_EQ(f.RadioGroup4.ItemIndex(), 3);
  Enter();
  // Middle-school item 1 turns the kinds off once saved.
  ClickItem(f.RadioGroup6, 1);
  Press(f.Button22);
  ASSERT_EQ(f.Notebook1.ActivePage(), "kidou");
  ASSERT_FALSE(f.RadioGroup4.Enabled());
  EXPECT_EQ(folder.Read("Setting.ini"), "0\r\n0\r\n1\r\n");
  f.ComboBox1.SetText("たろう");
  f.Button2.SetFocus();
  QTest::keyClick(f.Button2.Widget(), Qt::Key_Return);
  EXPECT_TRUE(services.messages.empty());
  EXPECT_TRUE(services.errors.empty());
  EXPECT_EQ(f.Notebook1.ActivePage(), "dsp");
  // The drill starts with the kind chosen before the group was disabled, and no message asks for a
  // kind.
  EXPECT_EQ(f.Panel5.Caption(), "24 加減乗除２");
  EXPECT_EQ(vars.QuestionNo, 1);
}

// The middle-school kinds turned off, then the settings file removed: the next reset finds no
// file, writes the starting settings and gives the kinds back, whichever way it comes.
TEST_F(AdminTest, TheMiddleSchoolKindsComeBackWhenTheSettingsFileIsRemoved) {
  for (const bool cancel : {true, false}) {
    SCOPED_TRACE(cancel ? "取消" : "もどる");
    TForm1& f = Enter();
    ClickItem(f.RadioGroup6, 1);
    Press(f.Button22);
    ASSERT_FALSE(f.RadioGroup4.Enabled());
    std::filesystem::remove(folder.File("Setting.ini"));
    if (cancel) {
      Enter();
      Press(f.Button21);
    } else {
      // The second path leaves through the work page's Button3 instead of the teacher page's
      // cancel.
      f.Notebook1.SetActivePage("work");
      Press(f.Button3);
    }
    EXPECT_EQ(f.Notebook1.ActivePage(), "kidou");
    // With no file, the reset writes and applies the starting settings, which puts middle school
    // back to 0 and enables the kinds.
    EXPECT_EQ(f.RadioGroup6.ItemIndex(), 0);
    EXPECT_TRUE(f.RadioGroup4.Enabled());
    EXPECT_TRUE(f.RadioGroup4.Widget()->isEnabled());
    EXPECT_EQ(folder.Read("Setting.ini"), "0\r\n0\r\n0\r\n");
  }
  EXPECT_TRUE(services.errors.empty());
}

// The names file as read into the name box, and what a drill's start does to it.
struct NamesCase {
  const char* name;
  std::string file;
  std::vector<std::string> listed;
  std::string child;
  std::string afterStart;  // the file's bytes after the drill started
};

class NamesTest : public DrillTest, public ::testing::WithParamInterface<NamesCase> {};

TEST_P(NamesTest, AreListedAndANewOneIsAdded) {
  const NamesCase& c = GetParam();
  // The file is stored in code page 932, so each case's text is encoded before being written and
  // decoded before being compared.
  folder.Write("namae.dll", EncodeCp932(c.file));
  TForm1& f = Create();
  ShowActive();
  EXPECT_EQ(f.ComboBox1.Items().Lines(), c.listed);
  Start(c.child, f.RadioGroup1, 0);
  EXPECT_EQ(f.Notebook1.ActivePage(), "dsp");
  EXPECT_EQ(DecodeCp932(folder.Read("namae.dll")), c.afterStart);
  EXPECT_EQ(f.ComboBox1.Text(), c.child);
}

std::string NamesName(const ::testing::TestParamInfo<NamesCase>& info) {
  return info.param.name;
}

// A name already listed, even under LF breaks, leaves the file byte for byte as it was. Case and
// trailing spaces make a name new, and a new name first adds any missing final break and turns LF
// breaks into CR LF.
INSTANTIATE_TEST_SUITE_P(
    Files, NamesTest,
    ::testing::Values(
        NamesCase{"EmptyFile", "", {}, "たろう", "たろう\r\n"},
        NamesCase{"BlankLines", "a\r\n\r\nb\r\n", {"a", "", "b"}, "c", "a\r\n\r\nb\r\nc\r\n"},
        NamesCase{"CaseDiffers", "Taro\r\n", {"Taro"}, "taro", "Taro\r\ntaro\r\n"},
        NamesCase{"TrailingSpaceDiffers", "Taro\r\n", {"Taro"}, "Taro ", "Taro\r\nTaro \r\n"},
        NamesCase{"LineFeedsOnly", "a\nb\n", {"a", "b"}, "c", "a\r\nb\r\nc\r\n"},
        NamesCase{"ListedNameWritesNothing", "a\nb\n", {"a", "b"}, "b", "a\nb\n"},
        NamesCase{"TwiceListed", "a\r\na\r\n", {"a", "a"}, "a", "a\r\na\r\n"},
        NamesCase{"NoFinalBreak", "a\r\nb", {"a", "b"}, "c", "a\r\nb\r\nc\r\n"}),
    NamesName);

TEST_F(DrillTest, ChoosingABlankEntryAsksForAName) {
  folder.Write("namae.dll", "a\r\n\r\n");
  TForm1& f = Create();
  ShowActive();
  auto* combo = f.ComboBox1.Widget();
  // Selects the blank second entry through the combo's own slot, which leaves the box's text
  // empty.
  QMetaObject::invokeMethod(combo, "setCurrentIndex", Q_ARG(int, 1));
  EXPECT_EQ(f.ComboBox1.Text(), "");
  f.RadioGroup1.SetItemIndex(0);
  Dispatch([&] { f.Button2Click(&f.Button2); });
  ASSERT_EQ(services.messages.size(), 1u);
  // An empty name is rejected with a request for a name, even though a kind is chosen.
  EXPECT_EQ(services.messages[0].text, "なまえを入力して下さい。");
}

}  // namespace
