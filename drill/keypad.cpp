// SPDX-License-Identifier: MIT
// The on-screen keypad. Its layout lives only in the captions of the six keys of the first
// and third rows: a digit key types its own caption.
#include "app/unit1.h"

void TForm1::Button17Click(TObject*) {
  Button4.SetCaption("7");
  Button5.SetCaption("8");
  Button6.SetCaption("9");
  Button10.SetCaption("1");
  Button11.SetCaption("2");
  Button12.SetCaption("3");
}

void TForm1::Button18Click(TObject*) {
  Button4.SetCaption("1");
  Button5.SetCaption("2");
  Button6.SetCaption("3");
  Button10.SetCaption("7");
  Button11.SetCaption("8");
  Button12.SetCaption("9");
}
