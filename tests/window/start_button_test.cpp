// SPDX-License-Identifier: MIT
// The start button's checks of the name and the kind, and the teacher's route.
#include "platform/cp932.h"
#include "tests/window/form_fixture.h"

namespace {

using StartButtonTest = FormTest;

// The start button with the name "SYSTEM" in any case of its letters opens the teacher's page.
struct RouteCase {
  std::string name;
  bool opensSystemPage;
};

class SystemRouteTest : public FormTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(SystemRouteTest, OnlyTheAsciiLettersOfSystemOpenThePage) {
  // The names file mixes LF, CR and CR LF line ends and is stored as CP932 bytes, so the editor
  // check below shows that each kind of ending becomes CR LF.
  folder.Write("namae.dll", EncodeCp932("たろう\nはなこ\rじろう\r\nさぶろう"));
  TForm1& f = Create();
  ShowActive();
  // A kind is chosen, so the kind check cannot stop a non-system name before the drill starts.
  f.RadioGroup1.SetItemIndex(0);
  vars.MascotFrame = 0;
  // The frame and the cue list are reset, so the checks below see only the effect of this click.
  services.cues.clear();
  f.ComboBox1.SetText(GetParam().name);
  QTest::mouseClick(f.Button2.Widget(), Qt::LeftButton);
  // The frame reaches 3 on either route.
  EXPECT_EQ(vars.MascotFrame, 3);
  if (GetParam().opensSystemPage) {
    EXPECT_EQ(f.Notebook1.ActivePage(), "system");
    EXPECT_EQ(f.Memo2.Text(), "たろう\r\nはなこ\r\nじろう\r\nさぶろう");
    EXPECT_EQ(f.ActiveControl(), &f.Memo2);
    EXPECT_TRUE(vars.NamesEditorLoaded);
    // The system route plays no cue.
    EXPECT_TRUE(services.cues.empty());
  } else {
    // Any other name is a child's: the drill starts.
    EXPECT_EQ(f.Notebook1.ActivePage(), "dsp");
    EXPECT_FALSE(vars.NamesEditorLoaded);
  }
  // Neither route shows a message, because the name and the kind both pass their checks.
  EXPECT_TRUE(services.messages.empty());
}

// The spaced and full-width cases fail, so the match ignores only the case of ASCII letters and
// trims nothing.
INSTANTIATE_TEST_SUITE_P(Names, SystemRouteTest,
                         ::testing::Values(RouteCase{"SYSTEM", true}, RouteCase{"system", true},
                                           RouteCase{"System", true}, RouteCase{"sYsTeM", true},
                                           RouteCase{"SYSTEM ", false},
                                           RouteCase{"ＳＹＳＴＥＭ", false},
                                           RouteCase{" SYSTEM", false}));

// With no namae.dll in the folder, the editor is emptied and does not keep earlier text.
TEST_F(StartButtonTest, SystemRouteWithoutANamesFileEmptiesTheEditor) {
  TForm1& f = Create();
  f.Memo2.SetText("left over");
  f.ComboBox1.SetText("SYSTEM");
  f.Button2.Click();
  EXPECT_EQ(f.Notebook1.ActivePage(), "system");
  EXPECT_EQ(f.Memo2.Text(), "");
}

TEST_F(StartButtonTest, StartWithoutANameAsksForOneAndReturnsToTheNameBox) {
  TForm1& f = Create();
  ShowActive();
  // An empty box and the prompt that the box shows at start-up both count as no name.
  for (const std::string name : {"", "なまえ"}) {
    services.messages.clear();
    vars.MascotFrame = 0;
    f.ComboBox1.SetText(name);
    f.Button2.SetFocus();
    // Return on the focused button presses it, as a mouse click does.
    QTest::keyClick(f.Button2.Widget(), Qt::Key_Return);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, "なまえを入力して下さい。");
    EXPECT_EQ(f.ActiveControl(), &f.ComboBox1);
    // The frame still reaches 3 when the start is refused.
    EXPECT_EQ(vars.MascotFrame, 3);
    EXPECT_EQ(f.Notebook1.ActivePage(), "kidou");
  }
}

// The name passes, but with no item chosen in any kind group the start stops.
TEST_F(StartButtonTest, StartWithoutAKindAsksForOne) {
  TForm1& f = Create();
  ShowActive();
  f.ComboBox1.SetText("Aさん");
  f.Button2.SetFocus();
  QTest::keyClick(f.Button2.Widget(), Qt::Key_Space);
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text, "問題の種類をえらんでください。");
  EXPECT_EQ(f.ActiveControl(), &f.Button2);
  EXPECT_EQ(f.Notebook1.ActivePage(), "kidou");
  // A refused start writes no names file.
  EXPECT_FALSE(folder.Exists("namae.dll"));
}

TEST_F(StartButtonTest, EnterInTheNameBoxMovesToTheStartButton) {
  TForm1& f = Create();
  ShowActive();
  QTest::keyClicks(f.ComboBox1.Widget(), "system");
  // Return in the name box only moves the focus; it does not start, even with the system name
  // typed.
  QTest::keyClick(f.ComboBox1.Widget(), Qt::Key_Return);
  EXPECT_EQ(f.ActiveControl(), &f.Button2);
  EXPECT_EQ(f.Notebook1.ActivePage(), "kidou");
  QTest::keyClick(f.Button2.Widget(), Qt::Key_Return);
  EXPECT_EQ(f.Notebook1.ActivePage(), "system");
}

}  // namespace
