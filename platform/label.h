// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/control.h"

// A label that sizes itself to its text.
class TLabel : public TControl {
 public:
  TLabel();
  void SetCaption(const std::string& caption);
  std::string Caption() const { return caption_; }

 private:
  std::string caption_;
};
