// SPDX-License-Identifier: MIT
// A start-up whose reset stops on a bad settings line still leaves a window a child can use:
// every control shows its designed caption, never its component's own name, the keypad's keys
// carry their digits, and the strip is numbered with marks landing in their cells.
#include <functional>

#include "tests/window/drill_fixture.h"

namespace {

// The text a control shows, and whether it has one.
bool ShownText(TControl& control, std::string& text) {
  if (auto* c = dynamic_cast<TButton*>(&control)) {
    text = c->Caption();
  } else if (auto* c = dynamic_cast<TPanel*>(&control)) {
    text = c->Caption();
  } else if (auto* c = dynamic_cast<TLabel*>(&control)) {
    text = c->Caption();
  } else if (auto* c = dynamic_cast<TRadioGroup*>(&control)) {
    text = c->Caption();
  } else if (auto* c = dynamic_cast<TGroupBox*>(&control)) {
    text = c->Caption();
  } else if (auto* c = dynamic_cast<TEdit*>(&control)) {
    text = c->Text();
  } else if (auto* c = dynamic_cast<TComboBox*>(&control)) {
    text = c->Text();
  } else {
    return false;
  }
  return true;
}

void ForEachControl(TWinControl& parent, const std::function<void(TControl&)>& visit) {
  for (TControl* child : parent.Controls()) {
    visit(*child);
    if (auto* inner = dynamic_cast<TWinControl*>(child)) ForEachControl(*inner, visit);
  }
}

class StoppedStartTest : public DrillTest {
 protected:
  // Every control on show holds a text other than its own name.
  void ExpectNoNameShown(const std::string& page) {
    SCOPED_TRACE(page);
    ForEachControl(*form, [](TControl& control) {
      std::string text;
      if (control.Showing() && ShownText(control, text)) {
        EXPECT_NE(text, control.Name) << control.Name;
        EXPECT_EQ(text.find("Label"), std::string::npos) << control.Name << ": " << text;
        EXPECT_EQ(text.find("Panel"), std::string::npos) << control.Name << ": " << text;
        EXPECT_EQ(text.find("Button"), std::string::npos) << control.Name << ": " << text;
      }
    });
  }
  std::vector<std::string> Keys() {
    TForm1& f = *form;
    std::vector<std::string> keys;
    for (TButton* b : {&f.Button4, &f.Button5, &f.Button6, &f.Button7, &f.Button8, &f.Button9,
                       &f.Button10, &f.Button11, &f.Button12, &f.Button13})
      keys.push_back(b->Caption());
    return keys;
  }
};

TEST_F(StoppedStartTest, LeavesTheDesignedCaptionsTheKeypadsDigitsAndANumberedStrip) {
  // The first line puts the keypad in force; the second stops the start-up.
  folder.Write("Setting.ini", "1\r\nabc\r\n0\r\n");
  TForm1& f = Create();
  ShowActive();
  ASSERT_EQ(services.errors.size(), 1u);
  ASSERT_EQ(f.Notebook1.ActivePage(), "kidou");
  ExpectNoNameShown("kidou");
  EXPECT_EQ(f.Panel11.Caption(), "");
  EXPECT_EQ(f.Label3.Caption(), "");
  EXPECT_EQ(f.Label4.Caption(), "");
  EXPECT_EQ(f.Panel1.Caption(), "ミルパ");
  EXPECT_EQ(f.ComboBox1.Text(), "なまえ");

  // The strip as a start-up that completed leaves it.
  EXPECT_EQ(vars.CellSize, 55);
  EXPECT_EQ(vars.StripLeft, 27);
  EXPECT_EQ(vars.StripTop, 9);
  UnitVars normalVars;
  TempFolder normalFolder;
  services.executablePath = normalFolder.File("mirupa");
  TForm1 normal(normalVars);
  services.executablePath = folder.File("mirupa");
  for (int y = 0; y < f.Image1.Height(); ++y) {
    for (int x = 0; x < f.Image1.Width(); ++x) {
      ASSERT_EQ(f.Image1.Canvas().Pixel(x, y), normal.Image1.Canvas().Pixel(x, y)) << x << "," << y;
    }
  }

  Start("Aさん", f.RadioGroup1, 0);
  ASSERT_EQ(f.Notebook1.ActivePage(), "dsp");
  ASSERT_TRUE(f.Panel6.Showing());
  ExpectNoNameShown("dsp");
  EXPECT_EQ(Keys(), (std::vector<std::string>{"7", "8", "9", "4", "5", "6", "1", "2", "3", "0"}));
  QTest::mouseClick(f.Button18.Widget(), Qt::LeftButton);
  EXPECT_EQ(Keys(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}));
  QTest::mouseClick(f.Button17.Widget(), Qt::LeftButton);
  EXPECT_EQ(Keys(), (std::vector<std::string>{"7", "8", "9", "4", "5", "6", "1", "2", "3", "0"}));
  QTest::mouseClick(f.Button4.Widget(), Qt::LeftButton);
  EXPECT_EQ(f.Panel9.Caption(), "7");
  EXPECT_EQ(services.errors.size(), 1u);

  // A wrong answer's cross lands in the first cell: its diagonals run from (33, 15) and (76, 15).
  QTest::mouseClick(f.Button15.Widget(), Qt::LeftButton);
  f.Panel9.SetCaption(std::to_string(vars.Current.Answer + 1));
  QTest::mouseClick(f.Button14.Widget(), Qt::LeftButton);
  const TColor red{255, 0, 0};
  EXPECT_EQ(f.Image1.Canvas().Pixel(37, 19), red);
  EXPECT_EQ(f.Image1.Canvas().Pixel(72, 19), red);
  EXPECT_FALSE(f.Image1.Canvas().Pixel(2, 2) == red);
}

}  // namespace
