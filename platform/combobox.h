// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/control.h"
#include "platform/strings.h"

class QObject;

// An editable drop-down list: a text field with a list of entries to pick from. The list is
// unsorted and picking an entry puts its text into the field.
class TComboBox : public TControl {
 public:
  TComboBox();
  ~TComboBox() override;
  std::string Text() const;
  void SetText(const std::string& text);
  TStrings& Items() { return items_; }
  const TStrings& Items() const { return items_; }
  bool Focusable() const override { return true; }
  void SetFocus() override;

  // Sees every key that delivers a character before the field applies it.
  std::function<void(char32_t& key)> OnKeyPress;
  // After every change of the field's text, whether typed, picked or set by the program.
  std::function<void()> OnChange;
  // After an entry was picked from the list (its text is in the field by then).
  std::function<void()> OnSelect;

 protected:
  void WidgetMade() override;

 private:
  void Refill();
  void TextChanged(const std::string& text);
  // The context of the widget's signals: they end with the control, while the widget lives on
  // until the window goes.
  std::unique_ptr<QObject> signals_;
  TStrings items_;
  std::string text_;  // until the widget is made; then the text last reported as changed
};
