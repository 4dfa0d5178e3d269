// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/control.h"

// A label that sizes itself to its text, once its widget is made: a label that has not been on
// show costs no text layout.
class TLabel : public TControl {
 public:
  TLabel();
  void SetCaption(const std::string& caption);
  std::string Caption() const { return caption_; }

 protected:
  void WidgetMade() override;

 private:
  void FitCaption();
  std::string caption_;
};
