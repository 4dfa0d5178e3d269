// SPDX-License-Identifier: MIT
// The reward after a full score.
#include "app/unit1.h"

void TForm1::Action2Execute(TObject*) {
  // The reward window is still to come; a full score ends with its chime alone until then.
}
