// SPDX-License-Identifier: MIT
// The window's layout in one table: every control of the four pages and of the keypad, with its
// parent, place, size, caption, font, tab order and visibility, as a child sees it after
// start-up, on each page in turn and in both keypad layouts.
#include <QLabel>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "tests/window/form_fixture.h"

namespace {

// A label takes the size of its text once it has been on show.
constexpr int kFitsText = -1;

// The expected state of one control; control and parent are references to the form's members, so
// the rows can live only inside the test that built the form.
struct LayoutRow {
  const char* name;
  TControl& control;
  TWinControl& parent;
  int left, top, width, height;
  std::optional<std::string> caption;  // nothing: none to compare
  int fontHeight;                      // the height the control holds, its own or its parent's
  int tabOrder;
  bool tabStop;
  // The control's own Visible flag; whether it is on screen also depends on the active page.
  bool visible;
  const char* telephone = nullptr;  // a digit key's caption in the telephone layout
};

// The caption of a control, or the text of a text field or a name box.
std::optional<std::string> CaptionOf(TControl& c) {
  // Tries each captioned type in turn; any other control, such as an image, gives nullopt, and its
  // row passes none, so nothing is compared.
  if (auto* p = dynamic_cast<TPanel*>(&c)) return p->Caption();
  if (auto* b = dynamic_cast<TButton*>(&c)) return b->Caption();
  if (auto* l = dynamic_cast<TLabel*>(&c)) return l->Caption();
  if (auto* g = dynamic_cast<TRadioGroup*>(&c)) return g->Caption();
  if (auto* g = dynamic_cast<TGroupBox*>(&c)) return g->Caption();
  // Edit1's text is "" at start and ComboBox1's is "なまえ"; both are compared like captions.
  if (auto* e = dynamic_cast<TEdit*>(&c)) return e->Text();
  if (auto* b = dynamic_cast<TComboBox*>(&c)) return b->Text();
  if (auto* m = dynamic_cast<TMemo*>(&c)) return m->Text();
  return std::nullopt;
}

// The page a control lies on, or nullptr for one outside the notebook's pages.
const TPage* PageOf(const TControl& c) {
  // Walks up from the parent, so a control nested in a panel, like Image1 in Panel3, finds the
  // page that holds the panel.
  for (const TControl* p = c.Parent(); p; p = p->Parent()) {
    if (auto* page = dynamic_cast<const TPage*>(p)) return page;
  }
  return nullptr;
}

using LayoutTableTest = FormTest;

// Checks every row with each of the four pages on show, first after start-up, then in the
// telephone layout, then back in the calculator layout.
TEST_F(LayoutTableTest, EveryControlStandsWhereTheLayoutPutsIt) {
  TForm1& f = Create();
  // The mascot's timer would move the face sheet about behind its window.
  f.Timer1.SetEnabled(false);
  ShowActive();
  // The pages by index; the check below compares each page's Caption with the name passed to
  // SetActivePage, so they must read "work", "dsp", "kidou" and "system".
  TWinControl& work = f.Notebook1.Page(0);
  TWinControl& dsp = f.Notebook1.Page(1);
  TWinControl& kidou = f.Notebook1.Page(2);
  TWinControl& system = f.Notebook1.Page(3);
  // Shorthand for rows with no caption to compare.
  const std::nullopt_t none = std::nullopt;

  // Buttons 4 to 6 and 10 to 12 carry a telephone caption because the 7-8-9 and 1-2-3 rows trade
  // places, while 4-5-6, 0 and the other keys stay put; Label1 to Label4 fit their text, and only
  // Label3 and Label4, which are visible, are ever measured.
  const std::vector<LayoutRow> rows = {
      {"Notebook1", f.Notebook1, f, 0, 0, 640, 408, none, 16, 0, false, true},
      // The record page.
      // The settings file passes through the record view on its way in and out.
      {"Memo1", f.Memo1, work, 8, 8, 625, 345, none, 21, 0, true, true},
      {"Button3", f.Button3, work, 528, 360, 105, 41, "もどる", 32, 1, true, true},
      {"Button27", f.Button27, work, 320, 360, 201, 41, "まちがいなおし", 24, 2, true, false},
      // The drill page.
      {"Panel5", f.Panel5, dsp, 136, 16, 353, 57, "", 37, 2, false, true},
      {"Panel3", f.Panel3, dsp, 12, 80, 617, 81, "", 16, 4, false, true},
      {"Image1", f.Image1, f.Panel3, 4, 4, 609, 73, none, 16, 0, false, true},
      {"Panel10", f.Panel10, dsp, 48, 168, 70, 75, "", 16, 7, false, true},
      {"Image2", f.Image2, f.Panel10, 24, 16, 304, 172, none, 16, 0, false, true},
      {"Panel2", f.Panel2, dsp, 200, 168, 201, 57, "", 37, 0, false, true},
      {"Panel6", f.Panel6, dsp, 456, 176, 169, 193, "", 27, 5, false, true},
      {"Panel4", f.Panel4, dsp, 16, 248, 305, 57, "", 37, 1, false, true},
      {"Edit1", f.Edit1, dsp, 328, 256, 121, 45, "", 37, 3, true, true},
      {"Panel9", f.Panel9, dsp, 328, 312, 121, 57, "0", 37, 6, false, true},
      // The keypad.
      {"Panel7", f.Panel7, f.Panel6, 8, 8, 153, 33, "", 16, 13, false, true},
      {"Panel8", f.Panel8, f.Panel7, 4, 4, 49, 25, "並び", 16, 2, false, true},
      {"Button17", f.Button17, f.Panel7, 60, 4, 41, 25, "電卓", 16, 0, false, true},
      {"Button18", f.Button18, f.Panel7, 104, 4, 41, 25, "電話", 16, 1, false, true},
      {"Button4", f.Button4, f.Panel6, 8, 44, 33, 33, "7", 27, 0, false, true, "1"},
      {"Button5", f.Button5, f.Panel6, 48, 44, 33, 33, "8", 27, 1, false, true, "2"},
      {"Button6", f.Button6, f.Panel6, 88, 44, 33, 33, "9", 27, 2, false, true, "3"},
      {"Button7", f.Button7, f.Panel6, 8, 80, 33, 33, "4", 27, 3, false, true},
      {"Button8", f.Button8, f.Panel6, 48, 80, 33, 33, "5", 27, 4, false, true},
      {"Button9", f.Button9, f.Panel6, 88, 80, 33, 33, "6", 27, 5, false, true},
      {"Button10", f.Button10, f.Panel6, 8, 116, 33, 33, "1", 27, 6, false, true, "7"},
      {"Button11", f.Button11, f.Panel6, 48, 116, 33, 33, "2", 27, 7, false, true, "8"},
      {"Button12", f.Button12, f.Panel6, 88, 116, 33, 33, "3", 27, 8, false, true, "9"},
      {"Button13", f.Button13, f.Panel6, 8, 152, 33, 33, "0", 27, 9, false, true},
      {"Button19", f.Button19, f.Panel6, 128, 44, 33, 33, "-", 27, 14, true, true},
      {"Button15", f.Button15, f.Panel6, 128, 116, 33, 33, "C", 27, 11, false, true},
      {"Button14", f.Button14, f.Panel6, 48, 152, 73, 33, "決定", 27, 10, false, true},
      {"Button16", f.Button16, f.Panel6, 128, 152, 33, 33, "B", 27, 12, false, true},
      // The start page.
      {"Panel1", f.Panel1, kidou, 16, 8, 169, 49, "ミルパ", 37, 3, false, true},
      {"ComboBox1", f.ComboBox1, kidou, 192, 8, 329, 45, "なまえ", 37, 0, true, true},
      {"RadioGroup1", f.RadioGroup1, kidou, 8, 64, 305, 281, "算数(2項)", 16, 4, true, true},
      {"RadioGroup3", f.RadioGroup3, kidou, 320, 64, 153, 281, "3項", 16, 5, true, true},
      {"RadioGroup4", f.RadioGroup4, kidou, 480, 64, 153, 281, "中学の数学", 16, 6, true, true},
      {"Panel11", f.Panel11, kidou, 8, 352, 329, 49, "", 16, 7, false, true},
      {"Label3", f.Label3, f.Panel11, 16, 6, kFitsText, kFitsText, "キーボードから入力", 16, 0,
       false, true},
      {"Label4", f.Label4, f.Panel11, 16, 26, kFitsText, kFitsText, "1日ごとにファイルを作る。", 16,
       1, false, true},
      {"Button23", f.Button23, kidou, 272, 360, 57, 33, "Button23", 16, 8, true, false},
      {"Button2", f.Button2, kidou, 344, 352, 145, 49, "始める", 37, 2, true, true},
      {"Button1", f.Button1, kidou, 496, 352, 137, 49, "終了", 37, 1, false, true},
      // The teacher's page.
      {"Memo2", f.Memo2, system, 8, 8, 169, 393, "", 16, 0, true, true},
      {"Button20", f.Button20, system, 184, 8, 49, 25, "貼付", 16, 1, true, true},
      {"Label1", f.Label1, system, 192, 312, kFitsText, kFitsText, folder.File("mirupa"), 16, 10,
       false, false},
      {"Label2", f.Label2, system, 192, 336, kFitsText, kFitsText, folder.Path(), 16, 11, false,
       false},
      {"RadioGroup2", f.RadioGroup2, system, 256, 16, 257, 73, "答えの入力方法", 16, 2, true, true},
      {"RadioGroup5", f.RadioGroup5, system, 256, 96, 257, 73, "個人別ファイル", 16, 3, true, true},
      {"RadioGroup6", f.RadioGroup6, system, 256, 176, 257, 73, "中学数学問題", 16, 4, true, true},
      {"Button21", f.Button21, system, 352, 256, 73, 25, "取消", 16, 5, true, true},
      {"Button22", f.Button22, system, 432, 256, 75, 25, "保存", 16, 6, true, true},
      {"GroupBox1", f.GroupBox1, system, 256, 304, 257, 49, "サンプル問題ファイル", 16, 7, false,
       true},
      {"Button24", f.Button24, f.GroupBox1, 176, 16, 73, 25, "保存", 16, 0, true, true},
      {"Button25", f.Button25, system, 432, 360, 75, 25, "奥付", 16, 8, true, true},
      {"Button26", f.Button26, system, 352, 360, 73, 25, "成績", 16, 9, true, true},
  };

  // Each pass activates each page in turn and checks every row, so each control on a page is seen
  // both on show and hidden.
  const auto checkEveryRow = [&](bool telephone) {
    for (const char* page : {"work", "dsp", "kidou", "system"}) {
      f.Notebook1.SetActivePage(page);
      // ASSERT returns from this lambda only, so a failed page switch skips the rest of that pass
      // but not the later passes.
      ASSERT_EQ(f.Notebook1.ActivePage(), page);
      for (const LayoutRow& r : rows) {
        TControl& c = r.control;
        // Each failure then names the control, the page on show and the layout.
        SCOPED_TRACE(std::string(r.name) + " with the page " + page + " on show" +
                     (telephone ? ", telephone layout" : ", calculator layout"));
        EXPECT_EQ(c.Name, r.name);
        EXPECT_EQ(c.Parent(), &r.parent);
        EXPECT_EQ(c.Left(), r.left);
        EXPECT_EQ(c.Top(), r.top);
        // A kFitsText label's size is checked only while it shows, against its QLabel's sizeHint,
        // since it takes its text's size only once it has been on show.
        if (r.width != kFitsText) {
          EXPECT_EQ(c.Width(), r.width);
          EXPECT_EQ(c.Height(), r.height);
        } else if (c.Showing()) {
          // kFitsText rows are labels, so the widget is taken to be a QLabel.
          const QSize text = static_cast<QLabel*>(c.Widget())->sizeHint();
          EXPECT_EQ(c.Width(), text.width());
          EXPECT_EQ(c.Height(), text.height());
        }
        // In a telephone pass a key with a telephone caption expects it; every other row keeps its
        // usual caption.
        const std::optional<std::string> caption =
            telephone && r.telephone ? std::optional<std::string>(r.telephone) : r.caption;
        if (caption) {
          EXPECT_EQ(CaptionOf(c), caption);
        }
        EXPECT_EQ(c.FontHeight(), r.fontHeight);
        EXPECT_EQ(c.TabOrder, r.tabOrder);
        EXPECT_EQ(c.TabStop, r.tabStop);
        EXPECT_EQ(c.Visible(), r.visible);
        const TPage* on = PageOf(c);
        // A control shows when it is visible and either outside the pages or on the active one:
        // Edit1, on dsp, shows only in the "dsp" pass, and Notebook1 in all four.
        EXPECT_EQ(c.Showing(), r.visible && (!on || on->Caption() == page));
      }
    }
  };
  // Switches to the drill page first, so the keypad key is on show when it is clicked.
  const auto press = [&](TButton& key) {
    f.Notebook1.SetActivePage("dsp");
    QTest::mouseClick(key.Widget(), Qt::LeftButton);
  };

  {
    SCOPED_TRACE("after start-up");
    checkEveryRow(false);
  }
  {
    SCOPED_TRACE("after 電話");
    press(f.Button18);
    // The telephone captions must hold on all four pages, so changing the page does not undo the
    // layout.
    checkEveryRow(true);
  }
  {
    SCOPED_TRACE("after 電卓");
    press(f.Button17);
    checkEveryRow(false);
  }
  // Nothing in the whole test raises a message.
  EXPECT_TRUE(services.errors.empty());
}

}  // namespace
