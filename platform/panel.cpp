// SPDX-License-Identifier: MIT
#include "platform/panel.h"

#include "platform/widgets.h"

TPanel::TPanel() : TWinControl([] { return new PanelWidget; }) {}

// Copies every stored setting onto the widget. Repaint calls it again after each change, so the
// setters never touch the widget themselves.
void TPanel::WidgetMade() {
  auto* panel = static_cast<PanelWidget*>(MadeWidget());
  panel->caption = ToQt(caption_);
  panel->color = shadowColor_ ? ButtonShadowColor() : ButtonFaceColor();
  panel->bevelOuter = bevels_;
  panel->bevelInner = bevels_;
}

void TPanel::SetCaption(const std::string& caption) {
  // An unchanged caption skips the repaint.
  if (caption == caption_) return;
  caption_ = caption;
  Repaint();
}

void TPanel::SetBevels(int width) {
  bevels_ = width;
  Repaint();
}

void TPanel::SetShadowColor() {
  shadowColor_ = true;
  Repaint();
}

void TPanel::Repaint() {
  // Before the widget exists the settings are only stored, and WidgetMade applies them when it is
  // made.
  if (!MadeWidget()) return;
  WidgetMade();
  MadeWidget()->update();
}
