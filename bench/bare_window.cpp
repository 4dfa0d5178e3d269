// SPDX-License-Identifier: MIT
// The baseline for the start-up and memory figures: the least a Qt 6 Widgets program does to
// show a window of the main window's size, and nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("bare"));
  window.setFixedSize(640, 408);
  window.show();
  return app.exec();
}
