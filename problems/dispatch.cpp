// SPDX-License-Identifier: MIT
// The selected problem kind: at most one item of the three kind groups, and the dispatch from
// it to its generator.
#include "app/main_window.h"
#include "problems/generators.h"

void TForm1::Action5Execute(TObject*) {
  // Exactly one group has a selection; were there more, each would run and the last stand.
  if (RadioGroup1.ItemIndex() >= 0) {
    GenerateProblem(kTwoTermKinds.first + RadioGroup1.ItemIndex(), *V.Random, V.Current);
  }
  if (RadioGroup4.ItemIndex() >= 0) {
    GenerateProblem(kMiddleSchoolKinds.first + RadioGroup4.ItemIndex(), *V.Random, V.Current);
  }
  if (RadioGroup3.ItemIndex() >= 0) {
    GenerateProblem(kThreeTermKinds.first + RadioGroup3.ItemIndex(), *V.Random, V.Current);
  }
}

void TForm1::RadioGroup1Click(TObject*) {
  RadioGroup4.SetItemIndex(-1);
  RadioGroup3.SetItemIndex(-1);
}

void TForm1::RadioGroup3Click(TObject*) {
  RadioGroup4.SetItemIndex(-1);
  RadioGroup1.SetItemIndex(-1);
}

void TForm1::RadioGroup4Click(TObject*) {
  RadioGroup1.SetItemIndex(-1);
  RadioGroup3.SetItemIndex(-1);
}
