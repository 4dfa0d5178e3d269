// SPDX-License-Identifier: MIT
#include "platform/button.h"

#include "platform/application.h"
#include "platform/widgets.h"

TButton::TButton() : TControl(new PushButton) {
  TabStop = true;
  auto* button = static_cast<PushButton*>(Widget());
  button->setFocusPolicy(Qt::StrongFocus);
  button->setAutoDefault(false);
  QObject::connect(button, &QPushButton::clicked, [this] { Dispatch(OnClick); });
}

void TButton::SetCaption(const std::string& caption) {
  caption_ = caption;
  static_cast<PushButton*>(Widget())->setText(ToQt(caption));
}

void TButton::SetHint(const std::string& hint) {
  Widget()->setToolTip(ToQt(hint));
}

void TButton::Click() {
  if (OnClick) OnClick();
}
