// SPDX-License-Identifier: MIT
// The teacher's page: the names list as text, the three settings, the sample file, the about
// message and the results window. It is left only through "取消" or "保存", or by closing the
// window.
#include "app/main_window.h"
#include "platform/application.h"
#include "platform/services.h"
#include "results/log_format.h"
#include "results/qt/results_window.h"
#include "results/usage_log.h"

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

void TForm1::Button26Click(TObject*) {
  const std::string folder = Label2.Caption();
  const DateTime now = CurrentServices().Now();
  ResultsWindow::Open(
      *this,
      [this, &folder] {
        // Read under the lock that a drill's end holds while it adds its row, so the row of a
        // drill that ends meanwhile is wholly in the log as read or wholly out of it.
        const FolderLock lock = LockFolder(FolderLock::Mode::Shared);
        return results::ReadUsageLog(folder + std::string(results::kUsageLogName));
      },
      {now.Year, now.Month, now.Day}, folder + "成績一覧.csv",
      [this](const std::function<void()>& read) {
        // The record files too, so a drill's block being written is read whole or not at all.
        const FolderLock lock = LockFolder(FolderLock::Mode::Shared);
        read();
      });
}
