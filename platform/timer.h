// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>

#include "platform/control.h"

class QTimer;

// A repeating timer whose ticks arrive as events on the one thread of the program.
class TTimer : public TObject {
 public:
  TTimer();
  ~TTimer() override;
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;

  int Interval() const { return interval_; }
  // A new period restarts the timer; setting the period it already has changes nothing.
  void SetInterval(int milliseconds);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  std::function<void()> OnTimer;

 private:
  std::unique_ptr<QTimer> timer_;
  int interval_ = 1000;
  bool enabled_ = false;
};
