// SPDX-License-Identifier: MIT
#include "platform/edit.h"

#include <QSignalBlocker>
#include <limits>

#include "platform/application.h"
#include "platform/widgets.h"

namespace {
LineEdit* LineOf(const TControl* c) {
  return static_cast<LineEdit*>(c->Widget());
}
}  // namespace

TEdit::TEdit() : TControl([] { return new LineEdit; }) {
  TabStop = true;
}

void TEdit::WidgetMade() {
  auto* line = static_cast<LineEdit*>(MadeWidget());
  line->setFocusPolicy(Qt::StrongFocus);
  line->setAttribute(Qt::WA_InputMethodEnabled, inputMethod_);
  // No length limit: Qt's default would cut a long paste at 32767 characters.
  line->setMaxLength(std::numeric_limits<int>::max());
  line->setText(ToQt(text_));
  line->onKey = [this](char32_t key) {
    return Dispatch([this, key] {
      char32_t k = key;
      if (OnKeyPress) OnKeyPress(k);
    });
  };
  QObject::connect(line, &QLineEdit::textChanged,
                   [this](const QString& text) { UserChanged(FromQt(text)); });
}

void TEdit::SetText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  if (auto* line = static_cast<LineEdit*>(MadeWidget())) {
    QSignalBlocker block(line);
    line->setText(ToQt(text));
  }
  // A change made by the program runs the handler inside the program's own call, so a
  // failure in it ends the caller as well.
  if (OnChange) OnChange();
}

void TEdit::UserChanged(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  Dispatch(OnChange);
}

void TEdit::SetInputMethodEnabled(bool enabled) {
  inputMethod_ = enabled;
  if (QWidget* line = MadeWidget()) line->setAttribute(Qt::WA_InputMethodEnabled, enabled);
}

void TEdit::SetFocus() {
  TControl::SetFocus();
  LineOf(this)->selectAll();
}
