// SPDX-License-Identifier: MIT
#include "platform/combobox.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/application.h"
#include "platform/widgets.h"

namespace {

QComboBox* ComboOf(const TControl* c) {
  return static_cast<QComboBox*>(c->Widget());
}

// Hands each character key to the control before the field applies it.
class KeyFilter : public QObject {
 public:
  explicit KeyFilter(TComboBox* owner) : QObject(owner->Widget()), owner_(owner) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    std::optional<char32_t> c = KeyCharacter(*key);
    if (!c) return false;
    bool ok = Dispatch([this, c] {
      char32_t k = *c;
      if (owner_->OnKeyPress) owner_->OnKeyPress(k);
    });
    return !ok;
  }

 private:
  TComboBox* owner_;
};

}  // namespace

TComboBox::TComboBox() : TControl(new QComboBox) {
  TabStop = true;
  QComboBox* combo = ComboOf(this);
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setCompleter(nullptr);
  combo->setFocusPolicy(Qt::StrongFocus);
  combo->setAttribute(Qt::WA_InputMethodEnabled, true);
  combo->lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, true);
  auto* filter = new KeyFilter(this);
  // Keys reach the box, which hands them on to its inner field.
  combo->installEventFilter(filter);
  items_.OnChanged = [this] { Refill(); };
}

std::string TComboBox::Text() const {
  return FromQt(ComboOf(this)->lineEdit()->text());
}

void TComboBox::SetText(const std::string& text) {
  ComboOf(this)->lineEdit()->setText(ToQt(text));
}

void TComboBox::Refill() {
  QComboBox* combo = ComboOf(this);
  const QString text = combo->lineEdit()->text();
  QSignalBlocker block(combo);
  combo->clear();
  // All at once: a list of many thousand names must not take seconds to fill.
  QStringList items;
  items.reserve(static_cast<qsizetype>(items_.Lines().size()));
  for (const std::string& item : items_.Lines())
    items.append(ToQt(item));
  combo->addItems(items);
  combo->setCurrentIndex(-1);
  combo->lineEdit()->setText(text);
}

void TComboBox::SetFocus() {
  TControl::SetFocus();
  ComboOf(this)->lineEdit()->selectAll();
}
