// SPDX-License-Identifier: MIT
// Window tests run the real window on Qt's offscreen platform, with fake services.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/qt_services.h"

int main(int argc, char** argv) {
  // The offscreen platform, with the options the environment gives it (a screen of a chosen
  // size through its configuration file).
  if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith("offscreen"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  PrepareToolkit();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
