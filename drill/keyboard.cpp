// SPDX-License-Identifier: MIT
// Answers typed into the text field: only digits and "-" stay, each with a click; "c", "C" and
// the space bar clear the field; Enter hands the text to the judging.
#include "app/main_window.h"

void TForm1::Edit1KeyPress(TObject*, char32_t& Key) {
  V.LastKey = Key;
  if (Key == 'c' || Key == 'C' || Key == ' ') {
    PlayCue("Pu");
    Edit1.SetText("");
  }
  if (Key == 13 && !Edit1.Text().empty()) SubmitAnswer(Edit1.Text(), AnswerSource::Keyboard);
}

void TForm1::Edit1Change(TObject*) {
  // Every change is judged by the last character key, not by what the change did.
  const char32_t key = V.LastKey;
  if ((key >= '0' && key <= '9') || key == '-') {
    PlayCue("Pu");
    return;
  }
  // Any other change leaves the field empty, without a sound. Taking one character away at a
  // time would end there too, but would come back here once per character, deep enough on a
  // long paste to exhaust the stack; emptying it at once comes back only once, and finds
  // nothing left to remove.
  Edit1.SetText("");
}
