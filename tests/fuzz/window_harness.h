// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <string>
#include <string_view>

#include "app/main_window.h"
#include "platform/application.h"
#include "platform/qt_services.h"
#include "tests/support/fake_services.h"
#include "tests/support/temp_folder.h"

// One real window on Qt's offscreen platform, in a temporary program folder with the recording
// services, made once for the whole run: a window takes far longer to build than an input takes
// to run. It is never destroyed; the process ends with it on screen, as the fuzzer stops at any
// point.
class WindowHarness {
 public:
  static WindowHarness& Get() {
    static WindowHarness* harness = new WindowHarness;
    return *harness;
  }

  TForm1& Form() { return *form_; }
  FakeServices& Services() { return services_; }
  const TempFolder& Folder() { return *folder_; }

  // Forgets what earlier inputs showed and played.
  void ClearRecords() {
    services_.messages.clear();
    services_.errors.clear();
    services_.cues.clear();
  }

  // Lets Qt deliver what the last handler posted (layout, painting, deferred signals).
  static void Settle() { QCoreApplication::processEvents(); }

 private:
  WindowHarness() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt keeps a reference to the count and the arguments for the life of the application.
    static int argc = 1;
    static char name[] = "mirupa-fuzz";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    PrepareToolkit();
    // A static folder, so that it is removed when the run ends normally.
    static TempFolder folder;
    folder_ = &folder;
    services_.executablePath = folder.File("mirupa");
    SetServices(&services_);
    form_ = new TForm1(vars_);
    form_->Show();
    Settle();
    ClearRecords();
  }

  const TempFolder* folder_ = nullptr;
  FakeServices services_;
  UnitVars vars_;
  TForm1* form_ = nullptr;
};
