// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "platform/control.h"

// A single-line text field.
//
// OnKeyPress sees every key that delivers a character (Enter 13, Backspace 8, Escape 27,
// Ctrl+letter 1 to 26, printable keys) before the field applies it. OnChange runs after every
// change of the text, made by the user or by the program, and never for setting the text it
// already holds; it may set the text again from inside itself.
class TEdit : public TControl {
 public:
  TEdit();
  std::string Text() const { return text_; }
  void SetText(const std::string& text);
  // Whether the desktop's input method (for Japanese) may compose text in the field.
  void SetInputMethodEnabled(bool enabled);
  bool Focusable() const override { return true; }
  void SetFocus() override;

  std::function<void(char32_t& key)> OnKeyPress;
  std::function<void()> OnChange;

 protected:
  void WidgetMade() override;

 private:
  void UserChanged(const std::string& text);
  std::string text_;
  bool inputMethod_ = true;
};
