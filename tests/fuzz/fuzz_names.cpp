// SPDX-License-Identifier: MIT
// The names file as the window reads it, whatever the file holds: the reset fills the name box
// with its lines, the start button with the name "SYSTEM" fills the names editor with its text
// (every break as CR LF), and neither changes the file.
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/cp932.h"
#include "platform/textfile.h"
#include "tests/fuzz/check.h"
#include "tests/fuzz/window_harness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  WindowHarness::Get();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WindowHarness& h = WindowHarness::Get();
  TForm1& f = h.Form();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string text = DecodeCp932(bytes);
  h.Folder().Write("namae.dll", bytes);
  h.ClearRecords();

  // The reset button runs the whole start-up reset, which reads the names file.
  Require(Dispatch([&f] { f.Button3Click(&f.Button3); }), "the reset ends without error", bytes);
  WindowHarness::Settle();
  Require(f.Notebook1.ActivePage() == "kidou", "the reset shows the start page", bytes);
  Require(f.ComboBox1.Items().Lines() == SplitLines(text), "the name box lists the file's lines",
          bytes);

  f.ComboBox1.SetText("SYSTEM");
  Require(Dispatch([&f] { f.Button2Click(&f.Button2); }), "the teacher's page opens", bytes);
  WindowHarness::Settle();
  Require(f.Notebook1.ActivePage() == "system", "the start button with SYSTEM opens its page",
          bytes);
  Require(h.Services().errors.empty(), "no error box", bytes);
  // On screen, so that the editor's widget is filled too and must not change the text.
  Require(f.Memo2.Widget()->isVisible(), "the names editor is on screen", bytes);
  Require(f.Memo2.Text() == WithLineBreaks(text, "\r\n"),
          "the names editor holds the file's text with CR LF breaks", bytes);

  Require(h.Folder().Read("namae.dll") == bytes, "reading leaves the file as it was", bytes);
  return 0;
}
