// SPDX-License-Identifier: MIT
#include "platform/label.h"

#include <QLabel>

#include "platform/widgets.h"

TLabel::TLabel() : TControl([] { return new QLabel; }) {}

// Called once the QLabel exists; a caption set earlier is laid out only now.
void TLabel::WidgetMade() {
  FitCaption();
}

void TLabel::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (MadeWidget()) FitCaption();
}

// The widget must already exist. The control takes the size the label adjusts itself to, and keeps
// its position.
void TLabel::FitCaption() {
  auto* label = static_cast<QLabel*>(MadeWidget());
  label->setText(ToQt(caption_));
  label->adjustSize();
  SetBounds(Left(), Top(), label->width(), label->height());
}
