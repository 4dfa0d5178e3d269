// SPDX-License-Identifier: MIT
#include "platform/timer.h"

#include <QTimer>

#include "platform/application.h"

TTimer::TTimer() : timer_(std::make_unique<QTimer>()) {
  timer_->setInterval(interval_);
  // The lambda reads OnTimer anew at every timeout, so a handler assigned after construction is
  // the one dispatched.
  QObject::connect(timer_.get(), &QTimer::timeout, [this]() { Dispatch(OnTimer); });
}

TTimer::~TTimer() = default;

void TTimer::SetInterval(int milliseconds) {
  if (milliseconds == interval_) return;
  interval_ = milliseconds;
  timer_->setInterval(milliseconds);
  // QTimer::start restarts a running timer, so the new period counts from now; a disabled timer
  // stays stopped.
  if (enabled_) timer_->start();
}

void TTimer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (enabled) {
    timer_->start();
  } else {
    timer_->stop();
  }
}
