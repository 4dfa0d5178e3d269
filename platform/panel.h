// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/control.h"

// A panel: a frame for other controls, or with its centred caption a display.
class TPanel : public TWinControl {
 public:
  TPanel();
  void SetCaption(const std::string& caption);
  std::string Caption() const { return caption_; }
  // An outer bevel lowered and an inner bevel raised, each this wide; 0 for none.
  void SetBevels(int width);
  // The desktop's button-shadow colour instead of the button face.
  void SetShadowColor();

 protected:
  void WidgetMade() override;

 private:
  void Repaint();
  std::string caption_;
  int bevels_ = 0;
  bool shadowColor_ = false;
};
