// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/control.h"

// A captioned frame around other controls.
class TGroupBox : public TWinControl {
 public:
  TGroupBox();
  void SetCaption(const std::string& caption);
  std::string Caption() const { return caption_; }

 protected:
  void WidgetMade() override;

 private:
  std::string caption_;
};
