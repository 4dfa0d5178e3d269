// SPDX-License-Identifier: MIT
#include "platform/groupbox.h"

#include <QGroupBox>

#include "platform/widgets.h"

// Only caption_ is set here; the title reaches the widget once it is made.
TGroupBox::TGroupBox() : TWinControl([] { return new QGroupBox; }) {}

// Runs once the widget exists, so a caption set before then takes effect here.
void TGroupBox::WidgetMade() {
  static_cast<QGroupBox*>(MadeWidget())->setTitle(ToQt(caption_));
}

void TGroupBox::SetCaption(const std::string& caption) {
  caption_ = caption;
  // Before the widget is made, MadeWidget() is null and the caption is only stored.
  if (auto* box = static_cast<QGroupBox*>(MadeWidget())) box->setTitle(ToQt(caption));
}
