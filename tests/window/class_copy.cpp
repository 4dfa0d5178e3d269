// SPDX-License-Identifier: MIT
// One copy of the program in a classroom, for the class test (class_test.cpp): the main window
// on Qt's offscreen platform with the fake services, in a shared program folder, where one child
// does drill after drill by real key presses. Each drill is answered up to its last question;
// then the copy says it is ready and waits for the word to answer the last one, so that every
// copy of the class ends its drill at the same moment.
//
// Usage: class_copy FOLDER CONTROL COPY NAME ROUNDS
// Drill r of copy c starts at 9:(10+r):(2c) and takes 20 + 8r + c seconds, so that each block's
// start line and each log row is one of its own. The first answer is wrong, the others right.
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "app/main_window.h"
#include "platform/application.h"
#include "platform/qt_services.h"
#include "tests/support/fake_services.h"

namespace {

bool WaitForFile(const std::string& path) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!std::filesystem::exists(path)) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void Answer(TForm1& form, int value) {
  QTest::keyClicks(form.Edit1.Widget(), QString::number(value));
  QTest::keyClick(form.Edit1.Widget(), Qt::Key_Return);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: class_copy FOLDER CONTROL COPY NAME ROUNDS\n");
    return 2;
  }
  const std::string folder = argv[1], control = argv[2], name = argv[4];
  const int copy = std::stoi(argv[3]), rounds = std::stoi(argv[5]);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  PrepareToolkit();
  FakeServices services;
  services.executablePath = folder + "mirupa";
  services.now = {2012, 4, 9, 9, 0, 0, 0};
  SetServices(&services);
  UnitVars vars;
  TForm1 form(vars);
  form.Show();

  for (int r = 0; r < rounds; ++r) {
    const int start = 9 * 3600 + (10 + r) * 60 + 2 * copy;
    const int end = start + 20 + 8 * r + copy;
    services.now = {2012, 4, 9, start / 3600, start / 60 % 60, start % 60, 0};
    form.ComboBox1.SetText(name);
    form.RadioGroup1.SetItemIndex(0);
    form.Button2.SetFocus();
    QTest::keyClick(form.Button2.Widget(), Qt::Key_Return);
    if (form.Notebook1.ActivePage() != "dsp") break;
    for (int q = 1; q <= 9; ++q)
      Answer(form, vars.Current.Answer + (q == 1 ? 1 : 0));
    const std::string round = std::to_string(r);
    const std::string readyPath = control + "ready-" + std::to_string(copy) + "-" + round;
    std::FILE* ready = std::fopen(readyPath.c_str(), "w");
    if (ready) std::fclose(ready);
    if (!WaitForFile(control + "go-" + round)) break;
    services.now = {2012, 4, 9, end / 3600, end / 60 % 60, end % 60, 0};
    Answer(form, vars.Current.Answer);
    if (form.Notebook1.ActivePage() != "work" || !services.errors.empty()) break;
    QTest::mouseClick(form.Button3.Widget(), Qt::LeftButton);
    if (r == rounds - 1) return 0;
  }
  for (const auto& e : services.errors)
    std::fprintf(stderr, "copy %d: %s\n", copy, e.text.c_str());
  std::fprintf(stderr, "copy %d: stopped on page %s\n", copy, form.Notebook1.ActivePage().c_str());
  return 1;
}
