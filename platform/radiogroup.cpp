// SPDX-License-Identifier: MIT
#include "platform/radiogroup.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QRadioButton>
#include <QSignalBlocker>

#include "platform/application.h"
#include "platform/widgets.h"

// The item buttons, re-arranged whenever the group's size or font changes.
class TRadioGroup::Impl : public QObject {
 public:
  explicit Impl(TRadioGroup* owner) : QObject(owner->Widget()), owner_(owner) {}
  QButtonGroup* group = nullptr;
  std::vector<QRadioButton*> buttons;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange) owner_->Arrange();
    return false;
  }

 private:
  TRadioGroup* owner_;
};

TRadioGroup::TRadioGroup() : TWinControl([] { return new QGroupBox; }) {
  TabStop = true;
}

TRadioGroup::~TRadioGroup() = default;

QGroupBox* TRadioGroup::Box() const {
  return static_cast<QGroupBox*>(MadeWidget());
}

void TRadioGroup::WidgetMade() {
  impl_ = new Impl(this);
  impl_->group = new QButtonGroup(impl_);
  impl_->group->setExclusive(true);
  Box()->installEventFilter(impl_);
  QObject::connect(impl_->group, &QButtonGroup::idToggled, [this](int id, bool checked) {
    if (checked) UserChose(id);
  });
  Box()->setTitle(ToQt(caption_));
  MakeButtons();
  ShowSelection();
}

void TRadioGroup::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (QGroupBox* box = Box()) box->setTitle(ToQt(caption));
}

void TRadioGroup::SetItems(const std::vector<std::string>& items) {
  items_ = items;
  itemIndex_ = -1;
  if (impl_) MakeButtons();
}

void TRadioGroup::MakeButtons() {
  for (QRadioButton* b : impl_->buttons)
    delete b;
  impl_->buttons.clear();
  for (size_t i = 0; i < items_.size(); ++i) {
    auto* button = new QRadioButton(ToQt(items_[i]), Box());
    button->setFocusPolicy(Qt::StrongFocus);
    // Explicit ids 0..n-1, so that the group's id of an item is its index.
    impl_->group->addButton(button, static_cast<int>(i));
    impl_->buttons.push_back(button);
  }
  Arrange();
  // Shown only once placed: a button shown without a size of its own would first be sized to
  // its text, which costs a text layout per item for nothing.
  for (QRadioButton* b : impl_->buttons)
    b->show();
}

void TRadioGroup::SetColumns(int columns) {
  columns_ = columns < 1 ? 1 : columns;
  Arrange();
}

void TRadioGroup::Arrange() {
  if (!impl_) return;
  const int count = static_cast<int>(impl_->buttons.size());
  if (count == 0) return;
  QGroupBox* box = Box();
  // Items fill the columns top to bottom and share the height below the caption equally.
  const int perColumn = (count + columns_ - 1) / columns_;
  const int textHeight = QFontMetrics(box->font()).height();
  const int width = (box->width() - 10) / columns_;
  const int space = box->height() - textHeight - 5;
  const int height = space / perColumn;
  const int top = textHeight + 1 + (space % perColumn) / 2;
  for (int i = 0; i < count; ++i) {
    impl_->buttons[static_cast<size_t>(i)]->setGeometry(
        (i / perColumn) * width + 8, (i % perColumn) * height + top, width, height);
  }
}

void TRadioGroup::ShowSelection() {
  if (!impl_) return;
  QSignalBlocker block(impl_->group);
  if (itemIndex_ < 0) {
    // An exclusive group cannot uncheck its last button; lift exclusivity for the moment.
    impl_->group->setExclusive(false);
    for (QRadioButton* b : impl_->buttons)
      b->setChecked(false);
    impl_->group->setExclusive(true);
  } else {
    impl_->buttons[static_cast<size_t>(itemIndex_)]->setChecked(true);
  }
}

void TRadioGroup::SetItemIndex(int index) {
  const int last = static_cast<int>(items_.size()) - 1;
  if (index < -1) index = -1;
  if (index > last) index = last;
  if (index == itemIndex_) return;
  itemIndex_ = index;
  ShowSelection();
  if (index >= 0 && OnClick) OnClick();
}

void TRadioGroup::UserChose(int index) {
  if (index == itemIndex_) return;
  itemIndex_ = index;
  Dispatch(OnClick);
}

void TRadioGroup::SetFocus() {
  Widget();
  if (impl_->buttons.empty()) return TControl::SetFocus();
  size_t i = itemIndex_ >= 0 ? static_cast<size_t>(itemIndex_) : 0;
  impl_->buttons[i]->setFocus(Qt::TabFocusReason);
}
