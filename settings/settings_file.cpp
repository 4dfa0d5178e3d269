// SPDX-License-Identifier: MIT
// The settings file: three lines, the selected items of the three setting groups.
#include "app/unit1.h"
#include "platform/intconv.h"
#include "platform/textfile.h"

void TForm1::Action3Execute(TObject*) {
  if (FileExists(V.SettingsPath)) {
    TStrings& lines = Memo1.Lines();
    lines.LoadFromFile(V.SettingsPath);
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
