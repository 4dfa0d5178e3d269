// SPDX-License-Identifier: MIT
// Program entry: the main window, then the event loop until it closes.
#include <QApplication>
#include <QTimer>
#include <QTranslator>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "app/main_window.h"
#include "feedback/reward_window.h"
#include "platform/application.h"
#include "platform/errors.h"
#include "platform/font_preload.h"
#include "platform/qt_services.h"

namespace {

// Runs a task once a window has been exposed and drawn for the first time.
class AfterFirstFrame : public QObject {
 public:
  AfterFirstFrame(QWindow* window, std::function<void()> task)
      : QObject(window), task_(std::move(task)) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
      watched->removeEventFilter(this);
      // The window draws itself while this expose is handled: the task comes after.
      QTimer::singleShot(0, this, task_);
    }
    return false;
  }

 private:
  std::function<void()> task_;
};

}  // namespace

int main(int argc, char** argv) {
  // The command line is read before the toolkit starts: the usage, the version and a mistake
  // in the options need no display.
  const StartChoice start =
      ChooseStart(std::vector<std::string>(argv + 1, argv + argc), RunningWorld());
  switch (start.action) {
    case StartChoice::Action::Help:
      std::fputs(UsageText().c_str(), stdout);
      return 0;
    case StartChoice::Action::Version:
      std::fputs(VersionText().c_str(), stdout);
      return 0;
    case StartChoice::Action::UsageError:
      std::fprintf(stderr, "mirupa: %s\n\n%s", start.problem.c_str(), UsageText().c_str());
      return 2;
    case StartChoice::Action::Run:
    case StartChoice::Action::FolderError:
    case StartChoice::Action::FolderUnwritable:
      break;
  }
  // The font configuration is read while the toolkit connects to the display.
  FontPreload fonts;
  // The toolkit sees only the program's name.
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QApplication app(qtArgc, qtArgv);
  fonts.Wait();
  PrepareToolkit();
  // The print and file dialogs and the text fields' menus in Japanese, when installed.
  const std::unique_ptr<QTranslator> toolkitTexts = LoadToolkitTranslations();
  QtServices services;
  SetServices(&services);
  // The program's folder, made now if it is to be. One that cannot be made, or is there but
  // may not be written in, is named in the error box, and on standard error for a start from a
  // terminal or a script, and the window never opens.
  StartChoice refused = start;
  if (start.action == StartChoice::Action::Run && start.makeFolder && !MakeFolder(start.folder)) {
    refused.action = StartChoice::Action::FolderError;
    refused.folder = start.folder.substr(0, start.folder.size() - 1);
  }
  if (refused.action != StartChoice::Action::Run) {
    const EError error(FolderErrorText(refused));
    std::fprintf(stderr, "mirupa: %s\n", ErrorBoxText(error.Message()).c_str());
    Dispatch([&error] { throw error; });
    return 1;
  }
  SetChosenProgramFolder(start.folder);

  UnitVars vars;
  TForm1 form1(vars);
  // The reward window of the design, never shown: each reward opens a window of its own.
  TForm5 form5(*vars.Random);
  form1.Show();
  // Sound starts, and the start-up chime plays, once the window has been drawn: loading the
  // sound library takes the processor for a few milliseconds that the first frame needs more.
  // Half a second is the latest, should the window not be exposed.
  const auto startSound = [&services] { services.StartSound(); };
  new AfterFirstFrame(form1.Widget()->windowHandle(), startSound);
  QTimer::singleShot(500, &app, startSound);
  // What copies killed in the middle of a write left in the folder is tidied away once the
  // window is up, not before: a class folder may hold thousands of record files to look over.
  QTimer::singleShot(1000, &app, [&form1] { Dispatch([&form1] { form1.RemoveLeftOvers(); }); });
  return app.exec();
}
