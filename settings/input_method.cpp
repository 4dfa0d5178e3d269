// SPDX-License-Identifier: MIT
// The answer input method: the text field or the on-screen keypad, applied at each drill start.
#include "app/main_window.h"

void TForm1::Action1Execute(TObject*) {
  Button15Click(&Button15);
  Panel10.SetBounds(Panel10.Left(), Panel10.Top(), 70, 75);
  switch (RadioGroup2.ItemIndex()) {
    case 0:
      Panel6.SetVisible(false);
      Panel9.SetVisible(false);
      Edit1.SetVisible(true);
      Edit1.SetTop(Panel4.Top() + 8);
      break;
    case 1:
      // The display moves up into the field's place beside the question.
      Panel6.SetVisible(true);
      Panel9.SetVisible(true);
      Edit1.SetVisible(false);
      Panel9.SetTop(Panel4.Top());
      break;
    default:
      // No method chosen: the controls stay as they were.
      break;
  }
}
