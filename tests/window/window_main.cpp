// SPDX-License-Identifier: MIT
// Window tests run the real window on Qt's offscreen platform, with fake services.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/qt_services.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  PrepareToolkit();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
