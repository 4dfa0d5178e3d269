// SPDX-License-Identifier: MIT
// The names list: the names file beside the program and its editor on the teacher's page.
#include "app/unit1.h"
#include "platform/textfile.h"

void TForm1::LoadNamesEditor() {
  if (!FileExists(V.NamesPath)) {
    Memo2.SetText("");
  } else {
    // The editor shows lines ending in CR LF, whatever ends them in the file.
    const std::string text = ReadTextFile(V.NamesPath);
    std::string normal;
    normal.reserve(text.size() + text.size() / 8);
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
        normal += "\r\n";
        ++i;
      } else if (text[i] == '\r' || text[i] == '\n') {
        normal += "\r\n";
      } else {
        normal += text[i];
      }
    }
    Memo2.SetText(normal);
  }
  V.NamesEditorLoaded = true;
}
