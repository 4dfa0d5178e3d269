// SPDX-License-Identifier: MIT
#include "platform/button.h"

#include "platform/application.h"
#include "platform/widgets.h"

// A push button over a PushButton widget made on demand: WidgetMade copies the caption and hint
// stored so far onto the widget and routes its clicks to OnClick through Dispatch. Click calls
// OnClick directly, outside Dispatch, so a failure reaches the caller.
TButton::TButton() : TControl([] { return new PushButton; }) {
  TabStop = true;
}

void TButton::WidgetMade() {
  auto* button = static_cast<PushButton*>(MadeWidget());
  button->setFocusPolicy(Qt::StrongFocus);
  button->setAutoDefault(false);
  button->setText(ToQt(caption_));
  if (!hint_.empty()) button->setToolTip(ToQt(hint_));
  QObject::connect(button, &QPushButton::clicked, [this] {
    if (OnePressPerDoubleClick) HoldOffClicks();
    Dispatch(OnClick);
  });
}

void TButton::SetCaption(const std::string& caption) {
  caption_ = caption;
  // Before the widget exists only the stored caption changes, and WidgetMade applies it later.
  if (auto* button = static_cast<PushButton*>(MadeWidget())) button->setText(ToQt(caption));
}

void TButton::SetHint(const std::string& hint) {
  hint_ = hint;
  if (QWidget* button = MadeWidget()) button->setToolTip(ToQt(hint));
}

void TButton::Click() {
  if (OnClick) OnClick();
}
