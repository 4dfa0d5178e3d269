// SPDX-License-Identifier: MIT
// The main window at start-up and after a reset, the kind groups and the page-switch focus rule.
#include <QLineEdit>

#include "platform/cp932.h"
#include "platform/errors.h"
#include "tests/window/form_fixture.h"

namespace {

using StartupTest = FormTest;

// With no namae.dll and no Setting.ini, start-up leaves the list empty and no kind chosen.
TEST_F(StartupTest, FirstStartInAnEmptyFolderShowsTheStartPage) {
  TForm1& f = Create();
  ShowActive();
  EXPECT_EQ(f.Notebook1.ActivePage(), "kidou");
  EXPECT_EQ(f.ComboBox1.Text(), "なまえ");
  EXPECT_EQ(f.ComboBox1.Items().Count(), 0);
  EXPECT_EQ(f.RadioGroup1.ItemIndex(), -1);
  EXPECT_EQ(f.RadioGroup3.ItemIndex(), -1);
  EXPECT_EQ(f.RadioGroup4.ItemIndex(), -1);
  EXPECT_EQ(f.ActiveControl(), &f.ComboBox1);
  // The name is selected whole, so typing replaces the prompt.
  auto* edit = f.ComboBox1.Widget()->findChild<QLineEdit*>();
  EXPECT_EQ(edit->selectedText().toStdString(), "なまえ");
  EXPECT_EQ(f.Label3.Caption(), "キーボードから入力");
  EXPECT_EQ(f.Label4.Caption(), "1日ごとにファイルを作る。");
  EXPECT_EQ(f.Panel11.Caption(), "");
  // Start-up writes a default settings file of three 0 lines with CR LF ends.
  EXPECT_EQ(folder.Read("Setting.ini"), "0\r\n0\r\n0\r\n");
  // A 0 on the third settings line leaves RadioGroup4 enabled; the tests that write 1 there find
  // it disabled.
  EXPECT_TRUE(f.RadioGroup4.Enabled());
  EXPECT_TRUE(services.errors.empty());
}

// Button23, Label1 and Label2 stay hidden both as controls and as Qt widgets, even after a page
// switch.
TEST_F(StartupTest, HiddenControlsNeverShow) {
  TForm1& f = Create();
  ShowActive();
  for (TControl* c : {static_cast<TControl*>(&f.Button23), static_cast<TControl*>(&f.Label1),
                      static_cast<TControl*>(&f.Label2)}) {
    EXPECT_FALSE(c->Visible()) << c->Name;
    EXPECT_FALSE(c->Widget()->isVisible()) << c->Name;
  }
  f.Notebook1.SetActivePage("system");
  EXPECT_FALSE(f.Label1.Widget()->isVisible());
  EXPECT_FALSE(f.Label2.Widget()->isVisible());
}

// The size is pinned by equal minimum and maximum sizes, and no maximize button is offered.
TEST_F(StartupTest, WindowIsFixedAt640By408) {
  TForm1& f = Create();
  ShowActive();
  QWidget* w = f.Widget();
  EXPECT_EQ(w->windowTitle().toStdString(), "ミルパ");
  EXPECT_EQ(w->size(), QSize(640, 408));
  EXPECT_EQ(w->minimumSize(), QSize(640, 408));
  EXPECT_EQ(w->maximumSize(), QSize(640, 408));
  EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

TEST_F(StartupTest, PathsAndStripGeometryFollowTheProgramFolder) {
  Create();
  // Label1 holds the program's own file and Label2 its folder; the names and settings files sit in
  // that folder.
  EXPECT_EQ(form->Label1.Caption(), folder.File("mirupa"));
  EXPECT_EQ(form->Label2.Caption(), folder.Path());
  EXPECT_EQ(vars.NamesPath, folder.Path() + "namae.dll");
  EXPECT_EQ(vars.SettingsPath, folder.Path() + "Setting.ini");
  // The strip values are fixed numbers whatever the folder is.
  EXPECT_EQ(vars.CellSize, 55);
  EXPECT_EQ(vars.StripLeft, 27);
  EXPECT_EQ(vars.StripTop, 9);
}

TEST_F(StartupTest, NamesFileBecomesTheListInFileOrder) {
  // Blank and repeated lines are entries too; a lone LF ends a line as CR LF does.
  folder.Write("namae.dll", EncodeCp932("たろう\r\n\r\nはなこ\nたろう\r\n"));
  TForm1& f = Create();
  // There are four entries: the trailing CR LF adds no empty last entry.
  EXPECT_EQ(f.ComboBox1.Items().Lines(),
            (std::vector<std::string>{"たろう", "", "はなこ", "たろう"}));
}

// Each line set to 1 changes one thing: the first changes Label3, the second Label4, and the third
// disables RadioGroup4.
TEST_F(StartupTest, SettingsFileSetsTheLabelsAndTheMiddleSchoolGroup) {
  folder.Write("Setting.ini", "1\r\n1\r\n1\r\n");
  TForm1& f = Create();
  EXPECT_EQ(f.Label3.Caption(), "マウスで入力");
  EXPECT_EQ(f.Label4.Caption(), "1ヵ月ごとにファイルを作る。");
  EXPECT_FALSE(f.RadioGroup4.Enabled());
}

TEST_F(StartupTest, StartUpThatStopsOnAnErrorStillShowsTheStartPage) {
  // The second line is no integer: the reset stops at the settings, before the names and pages.
  folder.Write("Setting.ini", "0\r\nabc\r\n0\r\n");
  TForm1& f = Create();
  ASSERT_EQ(services.errors.size(), 1u);
  // The message quotes the bad line and carries the program's name as its title.
  EXPECT_EQ(services.errors[0].text, "'abc' は整数ではありません.");
  EXPECT_EQ(services.errors[0].title, "mirupa");
  // Even after the error, the start page and the name prompt are in place.
  EXPECT_EQ(f.Notebook1.ActivePage(), "kidou");
  EXPECT_EQ(f.ComboBox1.Text(), "なまえ");
}

TEST_F(StartupTest, ResetFromTheWorkPageKeepsTheKindAndZeroesTheCounters) {
  folder.Write("namae.dll", EncodeCp932("Aさん\r\n"));
  TForm1& f = Create();
  ShowActive();
  f.RadioGroup3.SetItemIndex(2);
  f.Notebook1.SetActivePage("work");
  f.Button3.Widget()->setFocus();
  vars.QuestionNo = 11;
  vars.CorrectCount = 7;
  f.ComboBox1.SetText("Aさん");
  // Calling Button18Click switches the keypad to 1-2-3 order, so the checks below can see the
  // reset restore 7-8-9.
  f.Button18Click(&f.Button18);
  // The names file is rewritten after start-up, so the list after the reset shows that it was read
  // again.
  folder.Write("namae.dll", EncodeCp932("Bさん\r\nAさん\r\n"));

  // Button3 on the work page runs the reset.
  QTest::mouseClick(f.Button3.Widget(), Qt::LeftButton);

  EXPECT_EQ(f.Notebook1.ActivePage(), "kidou");
  EXPECT_EQ(vars.QuestionNo, 0);
  EXPECT_EQ(vars.CorrectCount, 0);
  // The chosen kind survives the reset, while the name box returns to its prompt.
  EXPECT_EQ(f.RadioGroup3.ItemIndex(), 2);
  EXPECT_EQ(f.ComboBox1.Text(), "なまえ");
  EXPECT_EQ(f.ComboBox1.Items().Lines(), (std::vector<std::string>{"Bさん", "Aさん"}));
  EXPECT_EQ(f.ActiveControl(), &f.ComboBox1);
  // The top row reads 789 and the bottom row 123 again.
  EXPECT_EQ(f.Button4.Caption() + f.Button5.Caption() + f.Button6.Caption(), "789");
  EXPECT_EQ(f.Button10.Caption() + f.Button11.Caption() + f.Button12.Caption(), "123");
}

// Choosing an item of one kind group leaves the other two without a selection.
struct GroupPair {
  // Groups are numbered 1, 3 or 4, as Group maps them, and each item is an index within its group.
  int chosenGroup, chosenItem;
  // The earlier selection is made before the chosen one.
  int earlierGroup, earlierItem;
};

class KindGroupsTest : public FormTest, public ::testing::WithParamInterface<GroupPair> {
 protected:
  TRadioGroup& Group(int n) {
    // Any number other than 1 or 3 gives RadioGroup4.
    return n == 1 ? form->RadioGroup1 : n == 3 ? form->RadioGroup3 : form->RadioGroup4;
  }
};

TEST_P(KindGroupsTest, AClickLeavesOnlyTheChosenItemSelected) {
  const GroupPair p = GetParam();
  Create();
  ShowActive();
  // The earlier selection is set from the program, so only the click below acts through the
  // screen.
  Group(p.earlierGroup).SetItemIndex(p.earlierItem);
  QTest::mouseClick(Item(Group(p.chosenGroup), p.chosenItem), Qt::LeftButton);
  for (int g : {1, 3, 4}) {
    EXPECT_EQ(Group(g).ItemIndex(), g == p.chosenGroup ? p.chosenItem : -1) << "group " << g;
  }
}

TEST_P(KindGroupsTest, ChoosingFromTheProgramDoesTheSame) {
  const GroupPair p = GetParam();
  Create();
  Group(p.earlierGroup).SetItemIndex(p.earlierItem);
  Group(p.chosenGroup).SetItemIndex(p.chosenItem);
  for (int g : {1, 3, 4}) {
    EXPECT_EQ(Group(g).ItemIndex(), g == p.chosenGroup ? p.chosenItem : -1) << "group " << g;
    // The buttons on screen agree with the index.
    for (int i = 0; i < static_cast<int>(Group(g).Items().size()); ++i) {
      // Each item's button is checked exactly when its index equals ItemIndex, and ItemIndex -1
      // leaves every button unchecked.
      EXPECT_EQ(Item(Group(g), i)->isChecked(), Group(g).ItemIndex() == i);
    }
  }
}

// The list covers each of the six ordered pairs of different groups once, plus a second choice
// within group 1 (item 2 after item 9).
INSTANTIATE_TEST_SUITE_P(EveryPair, KindGroupsTest,
                         ::testing::Values(GroupPair{3, 4, 1, 13}, GroupPair{1, 0, 3, 6},
                                           GroupPair{4, 0, 1, 5}, GroupPair{1, 7, 4, 7},
                                           GroupPair{3, 0, 4, 2}, GroupPair{4, 3, 3, 1},
                                           GroupPair{1, 2, 1, 9}));

// Setting -1 on an unselected group leaves the other groups alone, and setting it on the selected
// group clears only that group.
TEST_F(StartupTest, ClearingAGroupFromTheProgramTouchesNoOtherGroup) {
  TForm1& f = Create();
  f.RadioGroup1.SetItemIndex(3);
  f.RadioGroup4.SetItemIndex(-1);
  EXPECT_EQ(f.RadioGroup1.ItemIndex(), 3);
  f.RadioGroup1.SetItemIndex(-1);
  EXPECT_EQ(f.RadioGroup1.ItemIndex(), -1);
  EXPECT_FALSE(Item(f.RadioGroup1, 3)->isChecked());
}

TEST_F(StartupTest, ADisabledGroupCanStillBeChosenFromTheProgram) {
  // The third line is 1, so RadioGroup4 starts disabled.
  folder.Write("Setting.ini", "0\r\n0\r\n1\r\n");
  TForm1& f = Create();
  ASSERT_FALSE(f.RadioGroup4.Enabled());
  f.RadioGroup1.SetItemIndex(5);
  f.RadioGroup4.SetItemIndex(7);
  EXPECT_EQ(f.RadioGroup4.ItemIndex(), 7);
  // Choosing in the disabled group still clears RadioGroup1.
  EXPECT_EQ(f.RadioGroup1.ItemIndex(), -1);
}

// For example, item 9 shares its top with item 2 and lies to its right, and inside a column each
// item sits lower than the one before.
TEST_F(StartupTest, RadioGroup1LaysItsItemsOutInTwoColumnsOfSeven) {
  TForm1& f = Create();
  for (int i = 0; i < 14; ++i) {
    QRect r = Item(f.RadioGroup1, i)->geometry();
    QRect first = Item(f.RadioGroup1, i % 7)->geometry();
    EXPECT_EQ(r.top(), first.top()) << i;
    EXPECT_EQ(r.left() > first.left(), i >= 7) << i;
    if (i % 7 > 0) {
      EXPECT_GT(r.top(), Item(f.RadioGroup1, i - 1)->geometry().top());
    }
  }
}

// Running Action5 with no item chosen in any group leaves Current unchanged.
TEST_F(StartupTest, DispatchWithNoKindSelectedKeepsTheProblem) {
  Create();
  vars.Current = {"3+4", 7};
  form->Action5.Execute();
  EXPECT_EQ(vars.Current.QuestionText, "3+4");
  EXPECT_EQ(vars.Current.Answer, 7);
}

TEST_F(StartupTest, EachResetSeedsTheRandomSourceFromTheClock) {
  Create();
  services.seed = 777;
  // FormCreate runs the reset again on the existing form.
  form->FormCreate(form.get());
  const int32_t a = vars.RandomBelow(1000000);
  form->FormCreate(form.get());
  // The same seed gives the same first draw below a million.
  EXPECT_EQ(vars.RandomBelow(1000000), a);
  services.seed = 778;
  form->FormCreate(form.get());
  // A different seed changes that draw.
  EXPECT_NE(vars.RandomBelow(1000000), a);
}

// The focus follows the page that is shown, when it was on the page being left.
TEST_F(StartupTest, DrillPageTakesTheFocusInTheAnswerField) {
  TForm1& f = Create();
  ShowActive();
  f.Button2.SetFocus();
  // The focus was on Button2 on the page being left, so it moves to Edit1.
  f.Notebook1.SetActivePage("dsp");
  EXPECT_EQ(f.ActiveControl(), &f.Edit1);
  EXPECT_TRUE(f.Edit1.Widget()->hasFocus());
}

TEST_F(StartupTest, DrillPageInKeypadModeTakesTheFocusOnTheSignKey) {
  TForm1& f = Create();
  ShowActive();
  // Hiding Edit1 puts the drill page in keypad mode.
  f.Edit1.SetVisible(false);
  f.ComboBox1.SetFocus();
  f.Notebook1.SetActivePage("dsp");
  EXPECT_EQ(f.ActiveControl(), &f.Button19);
}

TEST_F(StartupTest, FocusOffTheOldPageStaysWhereItIs) {
  TForm1& f = Create();
  ShowActive();
  f.Notebook1.SetActivePage("dsp");
  f.Edit1.SetFocus();
  // Selecting the page already shown does nothing.
  f.Notebook1.SetActivePage("dsp");
  EXPECT_EQ(f.ActiveControl(), &f.Edit1);
  // Edit1 is on the dsp page being left, so the focus moves to Memo2 on the system page.
  f.Notebook1.SetActivePage("system");
  EXPECT_EQ(f.ActiveControl(), &f.Memo2);
}

TEST_F(StartupTest, TabFollowsTheTabOrderOfTheStartPage) {
  TForm1& f = Create();
  ShowActive();
  // An item is chosen, so RadioGroup1 has a checked button to take the focus.
  f.RadioGroup1.SetItemIndex(4);
  // Button1 is no tab stop, Button23 is hidden; the groups take the focus on their item.
  std::vector<TControl*> expected = {&f.Button2, &f.RadioGroup1, &f.RadioGroup3, &f.RadioGroup4,
                                     &f.ComboBox1};
  for (TControl* c : expected) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(f.ActiveControl(), c) << c->Name;
  }
  // Tabbing through the groups leaves the chosen item as it was.
  EXPECT_TRUE(Item(f.RadioGroup1, 4)->isChecked());
  // Backtab from ComboBox1 goes back to RadioGroup4.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(f.ActiveControl(), &f.RadioGroup4);
}

TEST_F(StartupTest, EnterAndSpacePressTheFocusedButton) {
  TForm1& f = Create();
  ShowActive();
  f.Notebook1.SetActivePage("dsp");
  int presses = 0;
  // The handler is replaced with a counter, so only the presses are measured.
  f.Button19.OnClick = [&] { ++presses; };
  f.Button19.SetFocus();
  QTest::keyClick(f.Button19.Widget(), Qt::Key_Return);
  // Keypad Enter is a separate key from Return and presses the button too.
  QTest::keyClick(f.Button19.Widget(), Qt::Key_Enter, Qt::KeypadModifier);
  QTest::keyClick(f.Button19.Widget(), Qt::Key_Space);
  EXPECT_EQ(presses, 3);
}

TEST_F(StartupTest, AMouseClickGivesTheFocusToAKeyThatTabSkips) {
  TForm1& f = Create();
  ShowActive();
  f.Notebook1.SetActivePage("dsp");
  f.Edit1.SetVisible(false);
  // Clicking Button18 switches the keypad to 1-2-3 order (Button4 shows 1); clicking Button17
  // switches it back to 7.
  QTest::mouseClick(f.Button18.Widget(), Qt::LeftButton);
  EXPECT_EQ(f.ActiveControl(), &f.Button18);
  EXPECT_EQ(f.Button4.Caption(), "1");
  QTest::mouseClick(f.Button17.Widget(), Qt::LeftButton);
  EXPECT_EQ(f.ActiveControl(), &f.Button17);
  EXPECT_EQ(f.Button4.Caption(), "7");
}

}  // namespace
