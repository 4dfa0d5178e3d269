// SPDX-License-Identifier: MIT
#include "platform/label.h"

#include <QLabel>

#include "platform/widgets.h"

TLabel::TLabel() : TControl(new QLabel) {}

void TLabel::SetCaption(const std::string& caption) {
  caption_ = caption;
  auto* label = static_cast<QLabel*>(Widget());
  label->setText(ToQt(caption));
  label->adjustSize();
  SetBounds(Left(), Top(), label->width(), label->height());
}
