// SPDX-License-Identifier: MIT
// The settings file: three lines, the selected items of the three setting groups.
#include "app/main_window.h"
#include "platform/cp932.h"
#include "platform/intconv.h"
#include "platform/textfile.h"

namespace {
// The settings file's bytes for the three groups' items, as the program writes it.
std::string SettingsBytes(const TRadioGroup& a, const TRadioGroup& b, const TRadioGroup& c) {
  return EncodeCp932(IntToStr(a.ItemIndex()) + "\r\n" + IntToStr(b.ItemIndex()) + "\r\n" +
                     IntToStr(c.ItemIndex()) + "\r\n");
}
}  // namespace

void TForm1::Action3Execute(TObject*) {
  V.SettingsOnDisk.reset();
  for (;;) {
    {
      const FolderLock lock = LockFolder(FolderLock::Mode::Shared);
      if (FileExists(V.SettingsPath)) {
        TStrings& lines = Memo1.Lines();
        V.SettingsUnreadable = true;
        const std::string bytes = ReadFileBytes(V.SettingsPath);
        lines.Assign(SplitLines(DecodeCp932(bytes)));
        V.SettingsUnreadable = false;
        V.SettingsOnDisk = bytes;
        while (lines.Count() < 3)
          lines.Add("0");
        RadioGroup2.SetItemIndex(StrToInt(lines[0]));
        RadioGroup5.SetItemIndex(StrToInt(lines[1]));
        RadioGroup6.SetItemIndex(StrToInt(lines[2]));
        RadioGroup4.SetEnabled(RadioGroup6.ItemIndex() == 0);
        return;
      }
    }
    RadioGroup2.SetItemIndex(0);
    RadioGroup5.SetItemIndex(0);
    RadioGroup6.SetItemIndex(0);
    // A settings file removed while "使わない" was in force must not leave the kinds locked.
    RadioGroup4.SetEnabled(true);
    const FolderLock lock = LockFolder();
    // Another copy may have made the file between the two locks: then it is read as it is.
    if (FileExists(V.SettingsPath)) continue;
    TStrings& lines = Memo1.Lines();
    lines.Clear();
    for (int i = 0; i < 3; ++i)
      lines.Add("0");
    lines.SaveToFile(V.SettingsPath);
    V.SettingsOnDisk = SettingsBytes(RadioGroup2, RadioGroup5, RadioGroup6);
    return;
  }
}

void TForm1::Action4Execute(TObject*) {
  TStrings& lines = Memo1.Lines();
  lines.Clear();
  lines.Add(IntToStr(RadioGroup2.ItemIndex()));
  lines.Add(IntToStr(RadioGroup5.ItemIndex()));
  lines.Add(IntToStr(RadioGroup6.ItemIndex()));
  const std::string bytes = SettingsBytes(RadioGroup2, RadioGroup5, RadioGroup6);
  const FolderLock lock = LockFolder();
  // The file as it stands is left alone (its owner and time too) when it already says this.
  ReplaceFileBytesIfChanged(V.SettingsPath, bytes);
  V.SettingsUnreadable = false;
  V.SettingsOnDisk = bytes;
}

void TForm1::FormClose(TObject*) {
  // However the window closes. A write that fails is reported and the window closes all the
  // same: nobody must be kept in a program that cannot be left.
  if (Notebook1.ActivePage() == "system") SaveNamesEditor();
  // A settings file that could not be read is left as it is. One that this copy read or wrote
  // just as it would write it now is left too: another copy sharing the folder may have saved a
  // teacher's choice since.
  if (V.SettingsUnreadable) return;
  if (IsReadableFile(V.SettingsPath) &&
      V.SettingsOnDisk == SettingsBytes(RadioGroup2, RadioGroup5, RadioGroup6)) {
    return;
  }
  Action4Execute(&Action4);
}

void TForm1::Button1Click(TObject*) {
  Close();
}
