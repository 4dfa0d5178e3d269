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

TComboBox::TComboBox() : TControl([] { return new QComboBox; }) {
  TabStop = true;
  items_.OnChanged = [this] { Refill(); };
}

TComboBox::~TComboBox() = default;

void TComboBox::WidgetMade() {
  auto* combo = static_cast<QComboBox*>(MadeWidget());
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setCompleter(nullptr);
  combo->setFocusPolicy(Qt::StrongFocus);
  combo->setAttribute(Qt::WA_InputMethodEnabled, true);
  combo->lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, true);
  auto* filter = new KeyFilter(this);
  // Keys reach the box, which hands them on to its inner field.
  combo->installEventFilter(filter);
  combo->lineEdit()->setText(ToQt(text_));
  Refill();
  signals_ = std::make_unique<QObject>();
  QObject::connect(combo->lineEdit(), &QLineEdit::textChanged, signals_.get(),
                   [this](const QString& text) { TextChanged(FromQt(text)); });
  QObject::connect(combo, &QComboBox::activated, signals_.get(),
                   [this](int) { Dispatch(OnSelect); });
}

void TComboBox::TextChanged(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  Dispatch(OnChange);
}

std::string TComboBox::Text() const {
  // Once on screen the field holds what the user typed.
  if (auto* combo = static_cast<QComboBox*>(MadeWidget())) return FromQt(combo->lineEdit()->text());
  return text_;
}

void TComboBox::SetText(const std::string& text) {
  // The field may hold typing not reported yet; the text set is what counts from now on.
  const bool changed = text != Text();
  text_ = text;
  if (auto* combo = static_cast<QComboBox*>(MadeWidget())) {
    QSignalBlocker block(combo->lineEdit());
    combo->lineEdit()->setText(ToQt(text));
  }
  // The program's own change runs the handler inside the same call, as a text field's does.
  if (changed && OnChange) OnChange();
}

void TComboBox::Refill() {
  auto* combo = static_cast<QComboBox*>(MadeWidget());
  if (!combo) return;
  const QString text = combo->lineEdit()->text();
  // The text goes and comes back: no change to report.
  QSignalBlocker block(combo);
  QSignalBlocker blockField(combo->lineEdit());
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
