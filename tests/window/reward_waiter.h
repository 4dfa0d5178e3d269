// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "feedback/reward_window.h"

// Runs an action on the reward window once it is open and active, from inside its modal wait.
// Fails the test, and closes the window, when it does not open within five seconds.
class RewardWaiter {
 public:
  // What becomes of the window after the action: closed by the waiter, or closed by the action
  // itself (a test failure, and the window closed, when it is still open five seconds on).
  enum class Then { Close, ExpectClosed };

  ~RewardWaiter() { Stop(); }

  void Stop() {
    poll_.stop();
    guard_.stop();
  }

  void WhenOpen(std::function<void(TForm5&)> action, Then then) {
    QElapsedTimer clock;
    clock.start();
    poll_.setInterval(10);
    poll_.disconnect();
    QObject::connect(&poll_, &QTimer::timeout, [this, action, then, clock] {
      QWidget* modal = QApplication::activeModalWidget();
      auto* reward = modal ? dynamic_cast<TForm5*>(TControl::FromWidget(modal)) : nullptr;
      if (reward && !modal->isActiveWindow()) QApplication::setActiveWindow(modal);
      if (reward && modal->isActiveWindow()) {
        poll_.stop();
        if (then == Then::ExpectClosed) guard_.start(5000);
        action(*reward);
        if (then == Then::Close && modal->isVisible()) modal->close();
        if (!modal->isVisible()) guard_.stop();
      } else if (clock.elapsed() > 5000) {
        poll_.stop();
        ADD_FAILURE() << "no reward window opened";
        if (modal) modal->close();
      }
    });
    poll_.start();
    guard_.setSingleShot(true);
    guard_.disconnect();
    QObject::connect(&guard_, &QTimer::timeout, [] {
      ADD_FAILURE() << "the reward window is still open";
      if (QWidget* open = QApplication::activeModalWidget()) open->close();
    });
  }

 private:
  QTimer poll_;
  QTimer guard_;
};
