// SPDX-License-Identifier: MIT
// The reward after a full score.
#include <memory>

#include "app/main_window.h"
#include "feedback/reward_window.h"
#include "platform/intconv.h"

void TForm1::Action2Execute(TObject*) {
  // A window of its own for every showing; its caption carries the figure to draw.
  auto form5 = std::make_unique<TForm5>(*V.Random);
  form5->SetCaption(IntToStr(V.RandomBelow(3)));
  form5->SetPartOf(*this);
  form5->ShowModal();
}

void TForm1::Button23Click(TObject*) {
  Action2Execute(&Action2);
}
