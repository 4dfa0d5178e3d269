// SPDX-License-Identifier: MIT
// The main window's layout: every control with its place, size, caption, font and tab order.
#include <cstddef>
#include <functional>

#include "app/main_window.h"
#include "platform/application.h"
#include "platform/resources.h"
#include "problems/problem.h"

namespace {

// Places a control in its parent. A font height of 0 keeps the parent's font.
void Place(TControl& control, const char* name, TWinControl& parent, int left, int top, int width,
           int height, int fontHeight, int tabOrder, bool tabStop) {
  control.Name = name;
  control.SetParent(&parent);
  control.SetBounds(left, top, width, height);
  if (fontHeight > 0) control.SetFontHeight(fontHeight);
  control.TabOrder = tabOrder;
  control.TabStop = tabStop;
}

// A panel that serves as a display or a frame: bevels of this width and a caption.
void PlacePanel(TPanel& panel, const char* name, TWinControl& parent, int left, int top, int width,
                int height, int fontHeight, int tabOrder, int bevels, const std::string& caption) {
  Place(panel, name, parent, left, top, width, height, fontHeight, tabOrder, false);
  panel.SetBevels(bevels);
  panel.SetCaption(caption);
}

void PlaceButton(TButton& button, const char* name, TWinControl& parent, int left, int top,
                 int width, int height, int fontHeight, int tabOrder, bool tabStop,
                 const std::string& caption) {
  Place(button, name, parent, left, top, width, height, fontHeight, tabOrder, tabStop);
  button.SetCaption(caption);
}

void PlaceGroup(TRadioGroup& group, const char* name, TWinControl& parent, int left, int top,
                int width, int height, int tabOrder, const std::string& caption,
                const std::vector<std::string>& items) {
  Place(group, name, parent, left, top, width, height, 16, tabOrder, true);
  group.SetCaption(caption);
  group.SetItems(items);
}

// The labels of the kinds first to last - 1, the items of one kind group.
std::vector<std::string> KindLabels(const KindGroup& group) {
  return {kKindLabels + group.first, kKindLabels + group.end};
}

}  // namespace

TForm1::TForm1(UnitVars& vars) : V(vars) {
  Name = "Form1";
  SetCaption("ミルパ");
  SetFixedClientSize(640, 408);
  SetColor(ButtonFace().Red, ButtonFace().Green, ButtonFace().Blue);
  SetFontHeight(37);

  Place(Notebook1, "Notebook1", *this, 0, 0, 640, 408, 16, 0, false);
  BuildWorkPage(Notebook1.AddPage("work"));
  BuildDspPage(Notebook1.AddPage("dsp"));
  BuildKidouPage(Notebook1.AddPage("kidou"));
  BuildSystemPage(Notebook1.AddPage("system"));
  Notebook1.SetPageIndex(3);

  ActionList1.Actions = {&Action1, &Action2, &Action3, &Action4, &Action5};
  Action1.Caption = "Action1";
  Action2.Caption = "Action2";
  Action3.Caption = "Action3";
  Action4.Caption = "Action4";
  Action5.Caption = "Action5";
  Timer1.SetInterval(1000);
  Timer1.SetEnabled(true);
  Timer2.SetInterval(300);

  BindEvents();

  // The strip is numbered before the reset runs, so a reset that stops early still leaves a
  // strip whose marks land in their cells.
  SetStripGeometry();
  ClearStrip();
  NumberStrip();

  Dispatch([this] { FormCreate(this); });
  // A start-up that stopped early must not leave the administration page open with its
  // names editor never loaded: the start page is what a child expects to see.
  if (Notebook1.ActivePage() != "kidou") Notebook1.SetActivePage("kidou");
}

TForm1::~TForm1() {
  // The window's widgets go after its controls: a name box losing the focus then must not reach
  // the timer, gone already.
  ComboBox1.OnChange = nullptr;
  ComboBox1.OnSelect = nullptr;
}

void TForm1::BuildWorkPage(TPage& page) {
  Place(Memo1, "Memo1", page, 8, 8, 625, 345, 21, 0, true);
  PlaceButton(Button3, "Button3", page, 528, 360, 105, 41, 32, 1, true, "もどる");
  PlaceButton(Button27, "Button27", page, 320, 360, 201, 41, 24, 2, true, "まちがいなおし");
  Button27.SetVisible(false);
}

void TForm1::BuildDspPage(TPage& page) {
  PlacePanel(Panel5, "Panel5", page, 136, 16, 353, 57, 37, 2, 2, "");
  PlacePanel(Panel3, "Panel3", page, 12, 80, 617, 81, 16, 4, 2, "");
  Place(Image1, "Image1", Panel3, 4, 4, 609, 73, 0, 0, false);
  PlacePanel(Panel10, "Panel10", page, 48, 168, 70, 75, 16, 7, 0, "");
  Panel10.SetShadowColor();
  Place(Image2, "Image2", Panel10, 24, 16, 304, 172, 0, 0, false);
  const EmbeddedResource sheet = EmbeddedPicture("mascot.jpg");
  Image2.LoadJpeg(sheet.data, sheet.size);
  PlacePanel(Panel2, "Panel2", page, 200, 168, 201, 57, 37, 0, 2, "");
  PlacePanel(Panel6, "Panel6", page, 456, 176, 169, 193, 27, 5, 2, "");
  PlacePanel(Panel4, "Panel4", page, 16, 248, 305, 57, 37, 1, 2, "");
  Place(Edit1, "Edit1", page, 328, 256, 121, 45, 37, 3, true);
  Edit1.SetInputMethodEnabled(false);
  PlacePanel(Panel9, "Panel9", page, 328, 312, 121, 57, 37, 6, 2, "0");
  BuildKeypad();
}

void TForm1::BuildKeypad() {
  PlacePanel(Panel7, "Panel7", Panel6, 8, 8, 153, 33, 16, 13, 1, "");
  PlacePanel(Panel8, "Panel8", Panel7, 4, 4, 49, 25, 0, 2, 1, "並び");
  PlaceButton(Button17, "Button17", Panel7, 60, 4, 41, 25, 0, 0, false, "電卓");
  PlaceButton(Button18, "Button18", Panel7, 104, 4, 41, 25, 0, 1, false, "電話");

  // The ten digit keys, in the calculator layout until a layout button is pressed.
  struct Key {
    TButton& button;
    const char* name;
    int left, top, tab;
    const char* caption;
  };
  const Key digits[] = {
      {Button4, "Button4", 8, 44, 0, "7"},     {Button5, "Button5", 48, 44, 1, "8"},
      {Button6, "Button6", 88, 44, 2, "9"},    {Button7, "Button7", 8, 80, 3, "4"},
      {Button8, "Button8", 48, 80, 4, "5"},    {Button9, "Button9", 88, 80, 5, "6"},
      {Button10, "Button10", 8, 116, 6, "1"},  {Button11, "Button11", 48, 116, 7, "2"},
      {Button12, "Button12", 88, 116, 8, "3"}, {Button13, "Button13", 8, 152, 9, "0"},
  };
  for (const Key& k : digits) {
    PlaceButton(k.button, k.name, Panel6, k.left, k.top, 33, 33, 0, k.tab, false, k.caption);
  }
  PlaceButton(Button19, "Button19", Panel6, 128, 44, 33, 33, 0, 14, true, "-");
  Button19.SetHint("2回おすと＋になる");
  PlaceButton(Button15, "Button15", Panel6, 128, 116, 33, 33, 0, 11, false, "C");
  Button15.SetHint("クリアする");
  PlaceButton(Button14, "Button14", Panel6, 48, 152, 73, 33, 0, 10, false, "決定");
  // After an answer the display reads "0" again: the second click of a double click would hand
  // that in for the next question, or pass over the right answer a review shows.
  Button14.OnePressPerDoubleClick = true;
  PlaceButton(Button16, "Button16", Panel6, 128, 152, 33, 33, 0, 12, false, "B");
  Button16.SetHint("１つ字をけす");
}

void TForm1::BuildKidouPage(TPage& page) {
  PlacePanel(Panel1, "Panel1", page, 16, 8, 169, 49, 37, 3, 1, "ミルパ");
  Place(ComboBox1, "ComboBox1", page, 192, 8, 329, 45, 37, 0, true);
  ComboBox1.SetText("なまえ");
  PlaceGroup(RadioGroup1, "RadioGroup1", page, 8, 64, 305, 281, 4, kTwoTermKinds.caption,
             KindLabels(kTwoTermKinds));
  RadioGroup1.SetColumns(2);
  PlaceGroup(RadioGroup3, "RadioGroup3", page, 320, 64, 153, 281, 5, kThreeTermKinds.caption,
             KindLabels(kThreeTermKinds));
  PlaceGroup(RadioGroup4, "RadioGroup4", page, 480, 64, 153, 281, 6, kMiddleSchoolKinds.caption,
             KindLabels(kMiddleSchoolKinds));
  PlacePanel(Panel11, "Panel11", page, 8, 352, 329, 49, 16, 7, 1, "");
  Place(Label3, "Label3", Panel11, 16, 6, 0, 0, 16, 0, false);
  Place(Label4, "Label4", Panel11, 16, 26, 0, 0, 16, 1, false);
  PlaceButton(Button23, "Button23", page, 272, 360, 57, 33, 16, 8, true, "Button23");
  Button23.SetVisible(false);
  PlaceButton(Button2, "Button2", page, 344, 352, 145, 49, 37, 2, true, "始める");
  PlaceButton(Button1, "Button1", page, 496, 352, 137, 49, 37, 1, false, "終了");
  // にがて, right of the name box, as tall as it and as wide as the free space allows; the
  // largest face from 24 down to 16 in which a count of two digits fits inside the frame.
  PlaceButton(Button28, "Button28", page, 528, 8, 105, 45, 24, 9, true, "にがて");
  while (Button28.FontHeight() > 16 && Button28.TextWidth("にがて(10)") > Button28.Width() - 12)
    Button28.SetFontHeight(Button28.FontHeight() - 1);
  Button28.SetVisible(false);
}

void TForm1::BuildSystemPage(TPage& page) {
  Place(Memo2, "Memo2", page, 8, 8, 169, 393, 16, 0, true);
  PlaceButton(Button20, "Button20", page, 184, 8, 49, 25, 16, 1, true, "貼付");
  Place(Label1, "Label1", page, 192, 312, 0, 0, 16, 10, false);
  Label1.SetVisible(false);
  Place(Label2, "Label2", page, 192, 336, 0, 0, 16, 11, false);
  Label2.SetVisible(false);
  PlaceGroup(RadioGroup2, "RadioGroup2", page, 256, 16, 257, 73, 2, "答えの入力方法",
             {"キーボードから入力", "マウスで入力"});
  RadioGroup2.SetItemIndex(0);
  PlaceGroup(RadioGroup5, "RadioGroup5", page, 256, 96, 257, 73, 3, "個人別ファイル",
             {"1日ごとにファイルを作る。", "1ヵ月ごとにファイルを作る。"});
  RadioGroup5.SetItemIndex(0);
  PlaceGroup(RadioGroup6, "RadioGroup6", page, 256, 176, 257, 73, 4, "中学数学問題",
             {"使う", "使わない"});
  RadioGroup6.SetItemIndex(0);
  PlaceButton(Button21, "Button21", page, 352, 256, 73, 25, 16, 5, true, "取消");
  PlaceButton(Button22, "Button22", page, 432, 256, 75, 25, 16, 6, true, "保存");
  Place(GroupBox1, "GroupBox1", page, 256, 304, 257, 49, 16, 7, false);
  GroupBox1.SetCaption("サンプル問題ファイル");
  PlaceButton(Button24, "Button24", GroupBox1, 176, 16, 73, 25, 16, 0, true, "保存");
  PlaceButton(Button25, "Button25", page, 432, 360, 75, 25, 16, 8, true, "奥付");
  PlaceButton(Button26, "Button26", page, 352, 360, 73, 25, 16, 9, true, "成績");
  // Shown only where the folder's file system takes no locks.
  Place(Label5, "Label5", page, 520, 16, 0, 0, 12, 12, false);
  Label5.SetCaption(
      "注意: "
      "このフォルダの\nファイルシステムは\nロックができません。\n\n複数のパソコンで\n同時に使うと、"
      "\n記録が失われる\nことがあります。");
  Label5.SetVisible(false);
}

namespace {

// A control of the window and the handler its event runs, with the control as the sender.
template <typename Control>
struct Wire {
  Control TForm1::*control;
  void (TForm1::*handler)(TObject*);
};

template <typename Control, size_t N>
void Connect(TForm1& form, std::function<void()> Control::*event, const Wire<Control> (&wires)[N]) {
  for (const Wire<Control>& wire : wires) {
    Control& control = form.*wire.control;
    control.*event = [&form, &control, handler = wire.handler] { (form.*handler)(&control); };
  }
}

}  // namespace

void TForm1::BindEvents() {
  // Every handler is named after the control whose event it answers.
  const Wire<TButton> clicks[] = {
      {&TForm1::Button1, &TForm1::Button1Click},   {&TForm1::Button2, &TForm1::Button2Click},
      {&TForm1::Button3, &TForm1::Button3Click},   {&TForm1::Button4, &TForm1::Button4Click},
      {&TForm1::Button5, &TForm1::Button5Click},   {&TForm1::Button6, &TForm1::Button6Click},
      {&TForm1::Button7, &TForm1::Button7Click},   {&TForm1::Button8, &TForm1::Button8Click},
      {&TForm1::Button9, &TForm1::Button9Click},   {&TForm1::Button10, &TForm1::Button10Click},
      {&TForm1::Button11, &TForm1::Button11Click}, {&TForm1::Button12, &TForm1::Button12Click},
      {&TForm1::Button13, &TForm1::Button13Click}, {&TForm1::Button14, &TForm1::Button14Click},
      {&TForm1::Button15, &TForm1::Button15Click}, {&TForm1::Button16, &TForm1::Button16Click},
      {&TForm1::Button17, &TForm1::Button17Click}, {&TForm1::Button18, &TForm1::Button18Click},
      {&TForm1::Button19, &TForm1::Button19Click}, {&TForm1::Button20, &TForm1::Button20Click},
      {&TForm1::Button21, &TForm1::Button21Click}, {&TForm1::Button22, &TForm1::Button22Click},
      {&TForm1::Button23, &TForm1::Button23Click}, {&TForm1::Button24, &TForm1::Button24Click},
      {&TForm1::Button25, &TForm1::Button25Click}, {&TForm1::Button26, &TForm1::Button26Click},
      {&TForm1::Button27, &TForm1::Button27Click}, {&TForm1::Button28, &TForm1::Button28Click},
  };
  Connect(*this, &TButton::OnClick, clicks);
  const Wire<TRadioGroup> groups[] = {
      {&TForm1::RadioGroup1, &TForm1::RadioGroup1Click},
      {&TForm1::RadioGroup3, &TForm1::RadioGroup3Click},
      {&TForm1::RadioGroup4, &TForm1::RadioGroup4Click},
  };
  Connect(*this, &TRadioGroup::OnClick, groups);
  const Wire<TAction> actions[] = {
      {&TForm1::Action1, &TForm1::Action1Execute}, {&TForm1::Action2, &TForm1::Action2Execute},
      {&TForm1::Action3, &TForm1::Action3Execute}, {&TForm1::Action4, &TForm1::Action4Execute},
      {&TForm1::Action5, &TForm1::Action5Execute},
  };
  Connect(*this, &TAction::OnExecute, actions);
  Edit1.OnChange = [this] { Edit1Change(&Edit1); };
  Timer1.OnTimer = [this] { Timer1Timer(&Timer1); };
  Timer2.OnTimer = [this] { Timer2Timer(&Timer2); };
  ComboBox1.OnChange = [this] { ComboBox1Change(&ComboBox1); };
  ComboBox1.OnSelect = [this] { ComboBox1Select(&ComboBox1); };
  // The key handlers take the key as well, and may change it.
  ComboBox1.OnKeyPress = [this](char32_t& key) { ComboBox1KeyPress(&ComboBox1, key); };
  Edit1.OnKeyPress = [this](char32_t& key) { Edit1KeyPress(&Edit1, key); };
  OnClose = [this] { FormClose(this); };
}
