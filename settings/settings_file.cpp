// SPDX-License-Identifier: MIT
// The settings file: three lines, the selected items of the three setting groups.
#include "app/main_window.h"
#include "platform/intconv.h"
#include "platform/textfile.h"

void TForm1::Action3Execute(TObject*) {
  if (FileExists(V.SettingsPath)) {
    TStrings& lines = Memo1.Lines();
    V.SettingsUnreadable = true;
    lines.LoadFromFile(V.SettingsPath);
    V.SettingsUnreadable = false;
    while (lines.Count() < 3)
      lines.Add("0");
    RadioGroup2.SetItemIndex(StrToInt(lines[0]));
    RadioGroup5.SetItemIndex(StrToInt(lines[1]));
    RadioGroup6.SetItemIndex(StrToInt(lines[2]));
    RadioGroup4.SetEnabled(RadioGroup6.ItemIndex() == 0);
    return;
  }
  RadioGroup2.SetItemIndex(0);
  RadioGroup5.SetItemIndex(0);
  RadioGroup6.SetItemIndex(0);
  // A settings file removed while "使わない" was in force must not leave the kinds locked.
  RadioGroup4.SetEnabled(true);
  TStrings& lines = Memo1.Lines();
  lines.Clear();
  for (int i = 0; i < 3; ++i)
    lines.Add("0");
  lines.SaveToFile(V.SettingsPath);
}

void TForm1::Action4Execute(TObject*) {
  TStrings& lines = Memo1.Lines();
  lines.Clear();
  lines.Add(IntToStr(RadioGroup2.ItemIndex()));
  lines.Add(IntToStr(RadioGroup5.ItemIndex()));
  lines.Add(IntToStr(RadioGroup6.ItemIndex()));
  lines.SaveToFile(V.SettingsPath);
  V.SettingsUnreadable = false;
}

void TForm1::FormClose(TObject*) {
  // However the window closes. A write that fails is reported and the window closes all the
  // same: nobody must be kept in a program that cannot be left.
  if (Notebook1.ActivePage() == "system") SaveNamesEditor();
  // A settings file that could not be read is left as it is.
  if (!V.SettingsUnreadable) Action4Execute(&Action4);
}

void TForm1::Button1Click(TObject*) {
  Close();
}
