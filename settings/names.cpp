// SPDX-License-Identifier: MIT
// The names list: the names file beside the program and its editor on the teacher's page.
#include "app/main_window.h"
#include "platform/textfile.h"

void TForm1::LoadNamesEditor() {
  // The editor shows lines ending in CR LF, whatever ends them in the file.
  Memo2.SetText(FileExists(V.NamesPath) ? WithLineBreaks(ReadTextFile(V.NamesPath), "\r\n") : "");
  V.NamesEditorLoaded = true;
}

void TForm1::RememberName() {
  // Names are compared exactly: case and spaces count.
  const std::string name = ComboBox1.Text();
  TStrings& items = ComboBox1.Items();
  if (items.IndexOf(name) >= 0) return;
  items.Add(name);
  // The list did not come from the names file: writing it would lose every name in the file.
  if (V.NamesUnreadable) return;
  items.SaveToFile(V.NamesPath);
}

void TForm1::SaveNamesEditor() {
  // Only an editor that was filled from the names file may replace it.
  if (!V.NamesEditorLoaded) return;
  WriteTextFile(V.NamesPath, Memo2.Text());
  V.NamesUnreadable = false;
}
