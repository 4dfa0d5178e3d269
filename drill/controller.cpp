// SPDX-License-Identifier: MIT
// The drill controller: the start button with its checks of the name and the kind.
#include "app/unit1.h"
#include "platform/application.h"

namespace {
// The name with the ASCII letters a to z in capitals and nothing else changed, so that only
// "SYSTEM" in any case of its letters opens the teacher's page.
std::string AsciiUpper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}
}  // namespace

void TForm1::Button2Click(TObject*) {
  V.MascotFrame = 3;
  if (AsciiUpper(ComboBox1.Text()) == "SYSTEM") {
    LoadNamesEditor();
    Notebook1.SetActivePage("system");
    return;
  }
  if (ComboBox1.Text().empty() || ComboBox1.Text() == "なまえ") {
    ShowMessage("なまえを入力して下さい。");
    ComboBox1.SetFocus();
    return;
  }
  if (RadioGroup1.ItemIndex() + RadioGroup4.ItemIndex() + RadioGroup3.ItemIndex() <= -3) {
    ShowMessage("問題の種類をえらんでください。");
  }
}

void TForm1::ComboBox1KeyPress(TObject*, char32_t& Key) {
  // Enter moves on to the start button, so that a second Enter starts the drill.
  if (Key == 13) Button2.SetFocus();
}
