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

TEdit::TEdit() : TControl(new LineEdit) {
  TabStop = true;
  LineEdit* line = LineOf(this);
  line->setFocusPolicy(Qt::StrongFocus);
  // No length limit: Qt's default would cut a long paste at 32767 characters.
  line->setMaxLength(std::numeric_limits<int>::max());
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
  {
    QSignalBlocker block(Widget());
    LineOf(this)->setText(ToQt(text));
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
  Widget()->setAttribute(Qt::WA_InputMethodEnabled, enabled);
}

void TEdit::SetFocus() {
  TControl::SetFocus();
  LineOf(this)->selectAll();
}
