// SPDX-License-Identifier: MIT
// The names list: the names file beside the program and its editor on the teacher's page.
#include <algorithm>
#include <utility>

#include "app/main_window.h"
#include "platform/textfile.h"

void TForm1::LoadNamesEditor() {
  // The editor shows lines ending in CR LF, whatever ends them in the file.
  const FolderLock lock = LockFolder(FolderLock::Mode::Shared);
  // The teacher is told where copies of the program cannot take turns at the folder's files.
  Label5.SetVisible(lock.Unsupported());
  const std::string text = FileExists(V.NamesPath) ? ReadTextFile(V.NamesPath) : "";
  V.NamesEditorBase = SplitLines(text);
  Memo2.SetText(WithLineBreaks(text, "\r\n"));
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
  // The name is added to the file as it is now, under the lock: another copy sharing the folder
  // may have added a name of its own since this one read the file.
  const FolderLock lock = LockFolder();
  std::vector<std::string> names;
  if (FileExists(V.NamesPath)) {
    // A names file that cannot be read now is not written over either.
    if (!IsReadableFile(V.NamesPath)) return;
    names = ReadLinesFile(V.NamesPath);
  }
  if (std::find(names.begin(), names.end(), name) != names.end()) return;
  names.push_back(name);
  WriteLinesFile(V.NamesPath, names);
}

void TForm1::SaveNamesEditor() {
  // Only an editor that was filled from the names file may replace it.
  if (!V.NamesEditorLoaded) return;
  const FolderLock lock = LockFolder();
  // Names that other copies added while the teacher edited stay: they go after the teacher's.
  std::string text = Memo2.Text();
  if (IsReadableFile(V.NamesPath)) {
    const std::vector<std::string> onDisk = ReadLinesFile(V.NamesPath);
    std::vector<std::string> edited = SplitLines(text);
    std::string added;
    for (const std::string& name : onDisk) {
      if (std::find(V.NamesEditorBase.begin(), V.NamesEditorBase.end(), name) !=
              V.NamesEditorBase.end() ||
          std::find(edited.begin(), edited.end(), name) != edited.end()) {
        continue;
      }
      edited.push_back(name);
      added += name + "\r\n";
    }
    if (!added.empty()) {
      if (!text.empty() && text.back() != '\n' && text.back() != '\r') text += "\r\n";
      text += added;
    }
    // The names as they already are on disk, line for line, are not written again (whatever
    // ends the file's lines): the file keeps its inode, its owner and its time.
    if (edited == onDisk) {
      V.NamesEditorBase = std::move(edited);
      V.NamesUnreadable = false;
      return;
    }
  }
  WriteTextFile(V.NamesPath, text);
  V.NamesEditorBase = SplitLines(text);
  V.NamesUnreadable = false;
}
