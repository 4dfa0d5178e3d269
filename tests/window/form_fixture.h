// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "app/main_window.h"
#include "platform/application.h"
#include "tests/support/fake_services.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/temp_folder.h"

// The main window in a temporary program folder, with the fake services.
class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    services.executablePath = folder.File("mirupa");
    SetServices(&services);
  }
  void TearDown() override {
    form.reset();
    SetServices(nullptr);
  }

  // Creates the window, which runs the start-up reset.
  TForm1& Create() {
    form = std::make_unique<TForm1>(vars);
    return *form;
  }

  // Shows the window and waits until it is the active window.
  void ShowActive() {
    form->Show();
    QWidget* w = form->Widget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  }

  static QRadioButton* Item(TRadioGroup& group, int index) {
    return group.Widget()->findChildren<QRadioButton*>().at(index);
  }

  TempFolder folder;
  FakeServices services;
  UnitVars vars;
  std::unique_ptr<TForm1> form;
};
