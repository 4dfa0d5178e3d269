// SPDX-License-Identifier: MIT
// The program folder as copies of the program on many computers share it: the lock they take
// turns with, waited for with the window alive, and the tidying of what a killed copy left.
#include "app/main_window.h"
#include "platform/application.h"
#include "platform/services.h"
#include "platform/textfile.h"

namespace {
constexpr const char* kWaitingNotice = "ほかのコンピューターが かきおわるのを まっています…";
// A temporary file this old was left by a copy that died in the middle of a write: no write
// takes a minute, let alone an hour.
constexpr std::chrono::hours kLeftOverAge{1};
}  // namespace

FolderLock TForm1::LockFolder(FolderLock::Mode mode) {
  bool waited = false;
  // Whatever way the wait ends, the pointer and the notice go with it.
  struct EndOfWait {
    bool& waited;
    ~EndOfWait() {
      if (waited) CurrentServices().EndBusy();
    }
  } endOfWait{waited};
  return FolderLock(Label2.Caption(), mode, [this, &waited](std::chrono::milliseconds soFar) {
    waited = true;
    CurrentServices().ShowBusy(soFar >= V.LockNoticeAfter ? kWaitingNotice : "");
    ProcessPendingEvents();
  });
}

void TForm1::RemoveLeftOvers() {
  const FolderLock lock = LockFolder();
  RemoveLeftOverTemporaryFiles(Label2.Caption(), kLeftOverAge);
}
