// SPDX-License-Identifier: MIT
// Controls on a page that is not shown make their widgets only when the page first shows: what
// the program set on them meanwhile must be on the widgets then, in the right stacking order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/main_window.h"
#include "platform/application.h"
#include "platform/button.h"
#include "platform/edit.h"
#include "platform/form.h"
#include "platform/groupbox.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/memo.h"
#include "platform/notebook.h"
#include "platform/panel.h"
#include "platform/radiogroup.h"
#include "tests/support/fake_services.h"
#include "tests/window/form_fixture.h"

namespace {

// A window with a notebook of two pages: "front" on show, "back" filled while hidden.
class PageWidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetServices(&services);
    form.SetFixedClientSize(400, 300);
    Put(notebook, &form, 0, 0, 400, 300);
    notebook.SetFontHeight(16);
    front = &notebook.AddPage("front");
    back = &notebook.AddPage("back");
  }
  void TearDown() override { SetServices(nullptr); }

  // Places a control in a parent at this place and size.
  static void Put(TControl& control, TWinControl* parent, int left, int top, int width,
                  int height) {
    control.SetParent(parent);
    control.SetBounds(left, top, width, height);
  }

  void ShowForm() {
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
  }

  // The widgets of this kind in the window's tree.
  template <typename W>
  qsizetype Count() {
    return form.Widget()->findChildren<W*>().size();
  }

  FakeServices services;
  TForm form;
  TNotebook notebook;
  TPage* front = nullptr;
  TPage* back = nullptr;
};

TEST_F(PageWidgetsTest, WhatWasSetWhileThePageWasHiddenIsOnItsWidgetsWhenItShows) {
  TButton button;
  Put(button, back, 10, 10, 80, 30);
  button.SetCaption("おす");
  button.SetHint("ヒント");
  button.SetEnabled(false);
  TEdit edit;
  Put(edit, back, 10, 50, 100, 30);
  edit.SetFontHeight(30);
  edit.SetText("12");
  edit.SetInputMethodEnabled(false);
  TPanel panel;
  Put(panel, back, 120, 10, 100, 30);
  panel.SetCaption("Panel");
  TRadioGroup group;
  Put(group, back, 10, 90, 150, 100);
  group.SetCaption("えらぶ");
  group.SetItems({"a", "b", "c"});
  group.SetItemIndex(2);
  TMemo memo;
  Put(memo, back, 200, 90, 150, 100);
  memo.SetText("one\r\ntwo\r\n");
  TGroupBox box;
  Put(box, back, 10, 200, 150, 60);
  box.SetCaption("わく");
  TButton inBox;
  Put(inBox, &box, 10, 20, 60, 25);
  inBox.SetCaption("中");
  TButton hidden;
  Put(hidden, back, 300, 10, 60, 25);
  hidden.SetVisible(false);
  TLabel label;
  Put(label, back, 200, 10, 0, 0);
  label.SetCaption("ラベル");

  ShowForm();
  EXPECT_EQ(Count<QPushButton>(), 0);
  EXPECT_EQ(Count<QPlainTextEdit>(), 0);
  notebook.SetActivePage("back");

  auto* b = static_cast<QPushButton*>(button.Widget());
  EXPECT_EQ(b->text(), QStringLiteral("おす"));
  EXPECT_EQ(b->toolTip(), QStringLiteral("ヒント"));
  EXPECT_FALSE(b->isEnabled());
  EXPECT_EQ(b->geometry(), QRect(10, 10, 80, 30));
  EXPECT_TRUE(b->isVisible());
  auto* e = static_cast<QLineEdit*>(edit.Widget());
  EXPECT_EQ(e->text(), QStringLiteral("12"));
  EXPECT_EQ(e->font().pixelSize(), 30);
  EXPECT_FALSE(e->testAttribute(Qt::WA_InputMethodEnabled));
  auto* g = static_cast<QGroupBox*>(group.Widget());
  EXPECT_EQ(g->title(), QStringLiteral("えらぶ"));
  const auto items = g->findChildren<QRadioButton*>();
  ASSERT_EQ(items.size(), 3);
  EXPECT_TRUE(items[2]->isChecked());
  EXPECT_FALSE(items[0]->isChecked());
  EXPECT_EQ(static_cast<QPlainTextEdit*>(memo.Widget())->toPlainText(),
            QStringLiteral("one\ntwo\n"));
  EXPECT_EQ(static_cast<QGroupBox*>(box.Widget())->title(), QStringLiteral("わく"));
  EXPECT_EQ(inBox.Widget()->parentWidget(), box.Widget());
  EXPECT_TRUE(inBox.Widget()->isVisible());
  EXPECT_EQ(static_cast<QLabel*>(label.Widget())->text(), QStringLiteral("ラベル"));
  EXPECT_EQ(label.Widget()->parentWidget(), back->Widget());
  EXPECT_TRUE(label.Widget()->isVisible());
  EXPECT_EQ(hidden.Widget()->parentWidget(), back->Widget());
  EXPECT_FALSE(hidden.Widget()->isVisible());
  // A click on the page that came late reaches the program.
  int clicks = 0;
  inBox.OnClick = [&] { ++clicks; };
  QTest::mouseClick(inBox.Widget(), Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  // The user's choice and typing are read back from the widgets made late.
  items[0]->click();
  EXPECT_EQ(group.ItemIndex(), 0);
  QTest::keyClicks(e, "3");
  EXPECT_EQ(edit.Text(), "123");
}

// Asking for a widget of a hidden page gives it its place in the window at once; the rest of
// the page follows when it shows.
TEST_F(PageWidgetsTest, AWidgetAskedForEarlyStandsInTheWindowsTree) {
  TPanel panel;
  Put(panel, back, 20, 20, 200, 100);
  TButton key;
  Put(key, &panel, 5, 5, 40, 30);
  TButton other;
  Put(other, back, 250, 20, 60, 30);
  // A widget made before its control was placed joins the page's when that is made.
  TButton before;
  QWidget* made = before.Widget();
  Put(before, back, 250, 60, 60, 30);
  ShowForm();
  QWidget* k = key.Widget();
  EXPECT_EQ(k->parentWidget(), panel.Widget());
  EXPECT_EQ(k->window(), form.Widget());
  EXPECT_FALSE(k->isVisible());
  // The key, and the button made before it was placed, which joined the page made for the key.
  EXPECT_EQ(Count<QPushButton>(), 2);
  notebook.SetActivePage("back");
  EXPECT_EQ(Count<QPushButton>(), 3);
  EXPECT_TRUE(k->isVisible());
  EXPECT_TRUE(other.Widget()->isVisible());
  EXPECT_EQ(before.Widget(), made);
  EXPECT_EQ(made->parentWidget(), back->Widget());
  EXPECT_EQ(made->geometry(), QRect(250, 60, 60, 30));
  EXPECT_TRUE(made->isVisible());
}

// Controls overlap in the order they were placed, whenever their widgets were made: one shown
// late still lies under a control placed after it.
TEST_F(PageWidgetsTest, AControlShownLateStaysUnderTheControlsPlacedAfterIt) {
  TButton under;
  Put(under, front, 10, 10, 100, 40);
  under.SetVisible(false);
  TPanel over;
  Put(over, front, 50, 20, 100, 40);
  TButton top;
  Put(top, front, 60, 25, 20, 20);
  top.SetVisible(false);
  ShowForm();
  under.SetVisible(true);
  top.SetVisible(true);
  QWidget* page = front->Widget();
  EXPECT_EQ(page->childAt(55, 25), over.Widget());
  EXPECT_EQ(page->childAt(20, 15), under.Widget());
  EXPECT_EQ(page->childAt(65, 30), top.Widget());
}

// Drawing on a picture whose page is not on screen gives what drawing on one on screen gives,
// each operation with the pen, brush and font of its moment, in order with drawing made after
// the picture came on show.
TEST_F(PageWidgetsTest, DrawingOffScreenGivesTheSamePictureAsDrawingOnScreen) {
  const auto draw = [](TCanvas& c) {
    c.SetBrushColor({200, 220, 255});
    c.PenColor = {0, 0, 255};
    c.Rectangle(5, 5, 150, 90);
    c.PenColor = {255, 0, 0};
    c.PenWidth = 3;
    c.MoveTo(10, 10);
    c.LineTo(140, 80);
    c.LineTo(140, 10);
    c.PenWidth = 1;
    c.PenColor = {0, 128, 0};
    c.LineTo(10, 80);
    c.BrushClear = true;
    c.FontColor = {0, 0, 0};
    c.FontHeight = 30;
    c.TextOut(20, 20, "12");
    c.FontHeight = -14;
    c.SetFontEscapement(-900);
    c.TextOut(120, 15, "ab");
    c.SetBrushColor({255, 255, 0});
    c.FloodFill(60, 70, {255, 0, 0});
  };
  TImage atOnce;
  Put(atOnce, front, 0, 0, 160, 100);
  TImage offScreen;
  Put(offScreen, back, 0, 0, 160, 100);
  ShowForm();
  draw(atOnce.Canvas());
  draw(offScreen.Canvas());
  // Drawing made once the picture is on show comes after what was drawn before.
  notebook.SetActivePage("back");
  for (TImage* image : {&atOnce, &offScreen}) {
    image->Canvas().SetBrushColor({0, 0, 0});
    image->Canvas().Rectangle(100, 40, 110, 50);
  }
  int differing = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 160; ++x) {
      if (!(atOnce.Canvas().Pixel(x, y) == offScreen.Canvas().Pixel(x, y))) ++differing;
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(offScreen.Canvas().Pixel(105, 45), (TColor{0, 0, 0}));
}

// A picture drawn on again and again while it never shows keeps its drawing in order.
TEST_F(PageWidgetsTest, APictureNeverShownKeepsItsDrawingInOrder) {
  TImage image;
  Put(image, back, 0, 0, 20, 20);
  ShowForm();
  TCanvas& c = image.Canvas();
  for (int i = 0; i < 10000; ++i) {
    c.SetBrushColor({i % 256, 0, 0});
    c.Rectangle(0, 0, 20, 20);
  }
  EXPECT_EQ(c.Pixel(10, 10), (TColor{9999 % 256, 0, 0}));
}

// The main window shows its start page only: the other pages' widgets wait until a child or a
// teacher opens them, and then carry everything start-up put on them.
TEST_F(FormTest, OnlyTheStartPageHasWidgetsAtStartUp) {
  TForm1& f = Create();
  ShowActive();
  QWidget* w = f.Widget();
  EXPECT_TRUE(w->findChildren<QPlainTextEdit*>().isEmpty());
  EXPECT_EQ(w->findChildren<QLineEdit*>().size(), 1);  // the name box's own field
  f.Notebook1.SetActivePage("system");
  EXPECT_EQ(w->findChildren<QPlainTextEdit*>().size(), 1);
  ASSERT_GE(f.RadioGroup2.ItemIndex(), 0);
  EXPECT_TRUE(Item(f.RadioGroup2, f.RadioGroup2.ItemIndex())->isChecked());
  EXPECT_TRUE(f.Label1.Widget()->isHidden());
  f.Notebook1.SetActivePage("dsp");
  EXPECT_EQ(static_cast<QPushButton*>(f.Button4.Widget())->text().toStdString(),
            f.Button4.Caption());
  EXPECT_EQ(static_cast<QLineEdit*>(f.Edit1.Widget())->text().toStdString(), f.Edit1.Text());
  // The strip drawn at start-up, before its widget existed, is what the widget paints.
  const QImage shown = f.Image1.Widget()->grab().toImage();
  const int y = f.Image1.Height() / 2;
  int differing = 0;
  for (int x = 0; x < f.Image1.Width(); ++x) {
    const QColor c = shown.pixelColor(x, y);
    const TColor drawn = f.Image1.Canvas().Pixel(x, y);
    if (c.red() != drawn.Red || c.green() != drawn.Green || c.blue() != drawn.Blue) ++differing;
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace
