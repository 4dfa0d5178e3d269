// SPDX-License-Identifier: MIT
// Answers typed into the text field: only digits and "-" stay, each with a click; "c", "C" and
// the space bar clear the field; Enter hands the text to the judging. While a review shows the
// right answer, the field stays empty and Enter only moves on.
#include "app/main_window.h"

void TForm1::Edit1KeyPress(TObject*, char32_t& Key) {
  V.LastKey = Key;
  // While a review shows the right answer, Enter moves on (the field is empty then) and every
  // other key is let go without a sound; what it would type is taken away again by the change.
  if (V.ShowingAnswer) {
    if (Key == 13) LeaveRightAnswer();
    return;
  }
  if (Key == 'c' || Key == 'C' || Key == ' ') {
    PlayCue("Pu");
    Edit1.SetText("");
  }
  if (Key == 13 && !Edit1.Text().empty()) SubmitAnswer(Edit1.Text(), AnswerSource::Keyboard);
}

void TForm1::Edit1Change(TObject*) {
  if (V.ShowingAnswer) {
    Edit1.SetText("");
    return;
  }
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
