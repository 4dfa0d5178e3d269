// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "platform/control.h"

// A push button. A click, Enter or Space while it has the focus presses it; a mouse press
// gives it the focus even when the Tab key skips it. A mouse press that is held off
// (ClicksHeldOff) neither presses it nor gives it the focus.
class TButton : public TControl {
 public:
  TButton();
  void SetCaption(const std::string& caption);
  std::string Caption() const { return caption_; }
  // A tooltip shown when the mouse rests on the button.
  void SetHint(const std::string& hint);
  bool Focusable() const override { return true; }

  // Presses the button from the program: runs OnClick at once.
  void Click();
  std::function<void()> OnClick;
  // For a button whose press changes what its next press does (the one that hands in an
  // answer): each press holds off mouse presses on it for the desktop's double-click interval
  // (HoldOffClicks), so that a double click acts once.
  bool OnePressPerDoubleClick = false;

 protected:
  void WidgetMade() override;

 private:
  std::string caption_;
  std::string hint_;
};
