// SPDX-License-Identifier: MIT
// The teacher's page: the names list as text, the three settings, the sample file and the
// about message. It is left only through "取消" or "保存", or by closing the window.
#include "app/unit1.h"
#include "platform/application.h"

void TForm1::Button20Click(TObject*) {
  Memo2.PasteFromClipboard();
}

void TForm1::Button21Click(TObject*) {
  // Back to the start page without saving: the settings come back from their file.
  FormCreate(this);
}

void TForm1::Button22Click(TObject*) {
  SaveNamesEditor();
  Action4Execute(&Action4);
  FormCreate(this);
}

void TForm1::Button25Click(TObject*) {
  ShowMessage(std::string("ミルパ バージョン ") + MIRUPA_VERSION + "\r" +
              "小学生と中学1年生が、けいさんを10問ずつれんしゅうするためのソフトです。");
}
