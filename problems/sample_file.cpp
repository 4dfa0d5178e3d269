// SPDX-License-Identifier: MIT
// The sample problem file: ten fresh problems of every kind, written beside the program so a
// teacher can see what each kind asks.
#include "app/main_window.h"
#include "platform/application.h"
#include "platform/intconv.h"

void TForm1::Button24Click(TObject*) {
  TStrings& lines = Memo1.Lines();
  lines.Clear();
  // The real dispatch runs each kind: choosing an item from the program clears the other two
  // groups, also while the middle-school group is disabled.
  for (TRadioGroup* group : {&RadioGroup1, &RadioGroup3, &RadioGroup4}) {
    for (int i = 0; i < static_cast<int>(group->Items().size()); ++i) {
      lines.Add(group->Items()[static_cast<size_t>(i)]);
      group->SetItemIndex(i);
      for (int n = 0; n < 10; ++n) {
        Action5Execute(&Action5);
        lines.Add("  " + V.Current.QuestionText + " = " + IntToStr(V.Current.Answer));
      }
    }
  }
  lines.SaveToFile(Label2.Caption() + "Sample.txt");
  lines.Clear();
  RadioGroup4.SetItemIndex(-1);
  ShowMessage(
      "プログラム本体と同じフォルダー内に｢Sample.txt｣という名前のファイルで保存しました。\r" +
      Label2.Caption() + "にあります。");
}
