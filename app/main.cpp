// SPDX-License-Identifier: MIT
// Program entry: the main window, then the event loop until it closes.
#include <QApplication>
#include <QTimer>

#include "app/unit1.h"
#include "feedback/unit5.h"
#include "platform/application.h"
#include "platform/font_preload.h"
#include "platform/qt_services.h"

int main(int, char** argv) {
  // The font configuration is read while the toolkit connects to the display.
  FontPreload fonts;
  // The program takes no command line: the toolkit sees only the program's name.
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QApplication app(qtArgc, qtArgv);
  fonts.Wait();
  PrepareToolkit();
  QtServices services;
  SetServices(&services);

  UnitVars vars;
  TForm1 form1(vars);
  // The reward window of the design, never shown: each reward opens a window of its own.
  TForm5 form5(vars);
  form1.Show();
  // The start-up chime plays as soon as the event loop runs, after the window is up.
  QTimer::singleShot(0, &app, [&services] { services.StartSound(); });
  return app.exec();
}
