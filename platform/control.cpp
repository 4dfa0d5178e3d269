// SPDX-License-Identifier: MIT
#include "platform/control.h"

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/widgets.h"

namespace {
constexpr const char* kWrapperProperty = "mirupa_control";
}

TControl::TControl(QWidget* widget) : widget_(widget) {
  widget_->setProperty(kWrapperProperty, QVariant::fromValue(static_cast<void*>(this)));
}

TControl::TControl(std::function<QWidget*()> make) : make_(std::move(make)) {}

TControl::~TControl() {
  // The widgets belong to the window's Qt tree, which the form deletes as a whole; a control
  // whose widget was never placed in a window still owns it.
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

QWidget* TControl::Widget() const {
  if (!widget_) {
    auto* self = const_cast<TControl*>(this);
    if (parent_) parent_->Widget();
    // Making the parent's may have made this one as well.
    if (!widget_) self->Make();
  }
  return widget_;
}

void TControl::Make() {
  widget_ = make_();
  make_ = nullptr;
  widget_->setProperty(kWrapperProperty, QVariant::fromValue(static_cast<void*>(this)));
  widget_->setGeometry(ShownGeometry());
  if (!enabled_) widget_->setEnabled(false);
  // In its parent (for the window's font and colours) but shown only once it is complete, as
  // a widget made and filled before it was placed would be.
  const bool placed = parent_ && parent_->widget_;
  if (placed) PutInParent();
  if (fontHeight_ > 0) ApplyFont();
  WidgetMade();
  if (placed) widget_->setVisible(visible_);
  // Controls whose widgets were asked for before they were placed here join this one now.
  if (auto* container = dynamic_cast<TWinControl*>(this)) {
    for (TControl* child : container->children_) {
      if (child->widget_ && !child->Attached()) child->Attach();
    }
  }
}

void TControl::Realize() {
  if (!widget_) Make();
  if (auto* container = dynamic_cast<TWinControl*>(this)) {
    for (TControl* child : container->children_) {
      if (child->visible_) child->Realize();
    }
  }
}

bool TControl::Attached() const {
  return widget_ && parent_ && parent_->widget_ && widget_->parentWidget() == parent_->widget_;
}

void TControl::Attach() {
  PutInParent();
  // Reparenting hides a widget; it shows with its new parent unless it was hidden itself.
  widget_->setVisible(visible_);
}

void TControl::PutInParent() {
  ownsWidget_ = false;
  widget_->setParent(parent_->widget_);
  // Above the siblings placed before it, below those placed after it, whatever order the
  // widgets were made in.
  const auto& siblings = parent_->children_;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  if (it != siblings.end()) {
    for (++it; it != siblings.end(); ++it) {
      if ((*it)->Attached()) {
        widget_->stackUnder((*it)->widget_);
        break;
      }
    }
  }
  widget_->setGeometry(ShownGeometry());
}

void TControl::SetParent(TWinControl* parent) {
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (!parent) return;
  parent->children_.push_back(this);
  if (!parent->widget_) {
    // Joins the parent's widget when that is made.
    if (widget_ && widget_->parentWidget()) {
      widget_->setParent(nullptr);
      ownsWidget_ = true;
    }
    return;
  }
  if (widget_)
    Attach();
  else if (Showing())
    Realize();
}

void TControl::HoldOffClicks() {
  clicksHeldSince_ = SteadyMilliseconds();
}

bool TControl::ClicksHeldOff() const {
  std::optional<int64_t> now;
  for (const TControl* c = this; c; c = c->parent_) {
    if (!c->clicksHeldSince_) continue;
    if (!now) now = SteadyMilliseconds();
    if (!now) return false;
    const int64_t since = *now - *c->clicksHeldSince_;
    if (since >= 0 && since < DoubleClickInterval()) return true;
  }
  return false;
}

QRect TControl::ShownGeometry() const {
  const TForm* form = ParentForm();
  const double scale = form ? form->ShownScale() : 1.0;
  if (scale == 1.0) return {left_, top_, width_, height_};
  const auto shown = [scale](int logical) {
    return static_cast<int>(std::lround(logical * scale));
  };
  // A window's place is on the screen, which is not scaled.
  if (form == this) return {left_, top_, shown(width_), shown(height_)};
  // Edges are scaled, so that controls side by side stay side by side.
  return QRect(QPoint(shown(left_), shown(top_)),
               QPoint(shown(left_ + width_) - 1, shown(top_ + height_) - 1));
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
  if (widget_) widget_->setGeometry(ShownGeometry());
}

void TControl::SetVisible(bool visible) {
  visible_ = visible;
  if (Attached()) widget_->setVisible(visible);
  // Coming on show makes the widgets of the control and of what it holds.
  if (visible && Showing() && (!parent_ || parent_->widget_)) Realize();
}

bool TControl::Showing() const {
  for (const TControl* c = this; c; c = c->parent_) {
    if (!c->visible_) return false;
  }
  return true;
}

void TControl::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (widget_) widget_->setEnabled(enabled);
}

int TControl::FontHeight() const {
  for (const TControl* c = this; c; c = c->parent_) {
    if (c->fontHeight_ > 0) return c->fontHeight_;
  }
  return 0;
}

void TControl::SetFontHeight(int pixels) {
  fontHeight_ = pixels;
  if (widget_) ApplyFont();
}

int TControl::TextWidth(const std::string& text) const {
  QFont font = widget_ ? widget_->font() : QFont(QtFamily(kUiFace));
  if (!widget_) font.setPixelSize(FontHeight());
  return QFontMetrics(font).horizontalAdvance(ToQt(text));
}

void TControl::ApplyFont() {
  // Only the size is set on a control: the face comes down from the window.
  QFont font;
  if (!parent_) font.setFamily(QtFamily(kUiFace));
  font.setPixelSize(fontHeight_);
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
  Widget()->setFocus(Qt::TabFocusReason);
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
