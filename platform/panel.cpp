// SPDX-License-Identifier: MIT
#include "platform/panel.h"

#include "platform/widgets.h"

namespace {
PanelWidget* PanelOf(TControl* c) {
  return static_cast<PanelWidget*>(c->Widget());
}
}  // namespace

TPanel::TPanel() : TWinControl(new PanelWidget) {
  PanelOf(this)->color = ButtonFaceColor();
}

void TPanel::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  PanelOf(this)->caption = ToQt(caption);
  Widget()->update();
}

void TPanel::SetBevels(int width) {
  PanelOf(this)->bevelOuter = width;
  PanelOf(this)->bevelInner = width;
  Widget()->update();
}

void TPanel::SetShadowColor() {
  PanelOf(this)->color = ButtonShadowColor();
  Widget()->update();
}
