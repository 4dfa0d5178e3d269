// SPDX-License-Identifier: MIT
#include "platform/control.h"

#include <QFont>
#include <QVariant>
#include <QWidget>
#include <algorithm>

#include "platform/form.h"
#include "platform/widgets.h"

namespace {
constexpr const char* kWrapperProperty = "mirupa_control";
}

TControl::TControl(QWidget* widget) : widget_(widget) {
  widget_->setProperty(kWrapperProperty, QVariant::fromValue(static_cast<void*>(this)));
}

TControl::~TControl() {
  // The widgets belong to the window's Qt tree, which the form deletes as a whole; a control
  // that was never placed in a window still owns its widget.
  if (ownsWidget_) delete widget_;
  if (parent_) std::erase(parent_->children_, this);
}

TWinControl::~TWinControl() {
  for (TControl* child : children_)
    child->parent_ = nullptr;
}

TControl* TControl::FromWidget(QWidget* widget) {
  for (; widget; widget = widget->parentWidget()) {
    QVariant v = widget->property(kWrapperProperty);
    if (v.isValid()) return static_cast<TControl*>(v.value<void*>());
  }
  return nullptr;
}

void TControl::SetParent(TWinControl* parent) {
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (!parent) return;
  parent->children_.push_back(this);
  ownsWidget_ = false;
  widget_->setParent(parent->Widget());
  widget_->setGeometry(left_, top_, width_, height_);
  // Reparenting hides a widget; it shows with its new parent unless it was hidden itself.
  widget_->setVisible(visible_);
}

TForm* TControl::ParentForm() const {
  const TControl* c = this;
  while (c->parent_)
    c = c->parent_;
  return dynamic_cast<TForm*>(const_cast<TControl*>(c));
}

void TControl::SetBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  widget_->setGeometry(left, top, width, height);
}

void TControl::SetVisible(bool visible) {
  visible_ = visible;
  if (parent_) widget_->setVisible(visible);
}

bool TControl::Showing() const {
  for (const TControl* c = this; c; c = c->parent_) {
    if (!c->visible_) return false;
  }
  return true;
}

void TControl::SetEnabled(bool enabled) {
  enabled_ = enabled;
  widget_->setEnabled(enabled);
}

int TControl::FontHeight() const {
  for (const TControl* c = this; c; c = c->parent_) {
    if (c->fontHeight_ > 0) return c->fontHeight_;
  }
  return 0;
}

void TControl::SetFontHeight(int pixels) {
  fontHeight_ = pixels;
  // Only the size is set on a control: the face comes down from the window.
  QFont font;
  if (!parent_) font.setFamily(QtFamily(kUiFace));
  font.setPixelSize(pixels);
  widget_->setFont(font);
}

bool TControl::CanFocus() const {
  if (!Focusable()) return false;
  for (const TControl* c = this; c && !dynamic_cast<const TForm*>(c); c = c->parent_) {
    if (!c->visible_ || !c->enabled_) return false;
  }
  return true;
}

void TControl::SetFocus() {
  widget_->setFocus(Qt::TabFocusReason);
}

bool TControl::Focused() const {
  TForm* form = ParentForm();
  return form && form->ActiveControl() == this;
}

std::vector<TControl*> TWinControl::TabList() const {
  std::vector<TControl*> list = children_;
  std::stable_sort(list.begin(), list.end(),
                   [](const TControl* a, const TControl* b) { return a->TabOrder < b->TabOrder; });
  return list;
}

bool TWinControl::ContainsControl(const TControl* control) const {
  for (; control; control = control->Parent()) {
    if (control == this) return true;
  }
  return false;
}
