// SPDX-License-Identifier: MIT
#include "platform/groupbox.h"

#include <QGroupBox>

#include "platform/widgets.h"

TGroupBox::TGroupBox() : TWinControl(new QGroupBox) {}

void TGroupBox::SetCaption(const std::string& caption) {
  caption_ = caption;
  static_cast<QGroupBox*>(Widget())->setTitle(ToQt(caption));
}
