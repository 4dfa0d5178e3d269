// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QRect;
class QWidget;
class TWinControl;
class TForm;

// What every component is: the sender that a handler is told about.
class TObject {
 public:
  virtual ~TObject() = default;
};

// A control of a window: a place, a size, visibility, a font height and a place in its
// parent's tab order. The state the program reads is kept here, so a read never depends on a
// widget's timing; the Qt widget follows it.
//
// Most controls make their Qt widget only when it is needed: when the control comes on show
// (it and every parent up to the window visible, the window shown), or when anything asks for
// Widget(). A window builds its controls without making widgets; showing it makes those of
// what is on show, and the controls of a page not shown cost no widgets, fonts or text layout
// until the page first shows. A widget made before its control is placed in a parent without
// one joins the parent's widget when that is made.
class TControl : public TObject {
 public:
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;
  ~TControl() override;

  std::string Name;

  void SetParent(TWinControl* parent);
  TWinControl* Parent() const { return parent_; }
  TForm* ParentForm() const;

  void SetBounds(int left, int top, int width, int height);
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
  void SetTop(int top) { SetBounds(left_, top, width_, height_); }
  void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
  void SetHeight(int height) { SetBounds(left_, top_, width_, height); }

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  // Visible itself and every parent up to the window.
  bool Showing() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  // Character height in pixels; 0 takes the parent's font.
  int FontHeight() const;
  // The width in pixels of the text in the control's font.
  int TextWidth(const std::string& text) const;
  void SetFontHeight(int pixels);

  // Place in the parent's tab order, and whether the Tab key stops here.
  int TabOrder = 0;
  bool TabStop = false;
  // Whether the control can hold the keyboard focus at all (labels and images cannot).
  virtual bool Focusable() const { return false; }
  bool CanFocus() const;
  // Gives the control the keyboard focus; selects the whole text of a text field.
  virtual void SetFocus();
  bool Focused() const;

  // A mouse press on a button in this control (or on this one, for a button) is ignored from
  // now until the desktop's double-click interval has passed: the second click of a double
  // click whose first click changed what lies under the pointer must not act on what it finds
  // there. Keys are not held off.
  void HoldOffClicks();
  // Whether a mouse press on this control is held off now, by itself or by a parent.
  bool ClicksHeldOff() const;

  // The control's widget, made now (with its parents') if it was not yet.
  QWidget* Widget() const;
  // The wrapper of a widget or of the nearest parent that has one.
  static TControl* FromWidget(QWidget* widget);

 protected:
  // A control whose widget is made at once.
  explicit TControl(QWidget* widget);
  // A control whose widget `make` makes when it is first needed.
  explicit TControl(std::function<QWidget*()> make);
  // For a window, which deletes its whole Qt tree itself.
  void DisownWidget() { ownsWidget_ = false; }
  // Brings a widget just made up to the control's own state (its caption, items, text, ...);
  // place, size, visibility, enabling and font are set already.
  virtual void WidgetMade() {}
  // The widget, or nullptr while it is not made: what only changes a widget on screen looks
  // here, so that it makes none.
  QWidget* MadeWidget() const { return widget_; }

 private:
  friend class TWinControl;
  void Make();
  // Makes the widget of the control and of every visible control inside it.
  void Realize();
  // Puts the widget into the parent's, in its place among the siblings, and shows it there
  // unless it is hidden itself.
  void Attach();
  void PutInParent();
  bool Attached() const;
  void ApplyFont();
  // The widget's place and size: the control's own, or scaled with a window shown smaller than
  // designed (TForm::ShownScale).
  QRect ShownGeometry() const;
  QWidget* widget_ = nullptr;
  std::function<QWidget*()> make_;
  TWinControl* parent_ = nullptr;
  bool ownsWidget_ = true;  // until it is placed in a window, whose Qt tree then owns it
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  int fontHeight_ = 0;
  // When HoldOffClicks was last called, on the services' steady clock.
  std::optional<int64_t> clicksHeldSince_;
};

// A control that holds other controls and can take part in the tab order.
class TWinControl : public TControl {
 public:
  ~TWinControl() override;
  // The children in tab order.
  std::vector<TControl*> TabList() const;
  const std::vector<TControl*>& Controls() const { return children_; }
  // Whether the control lies inside this one, at any depth.
  bool ContainsControl(const TControl* control) const;

 protected:
  using TControl::TControl;

 private:
  friend class TControl;
  std::vector<TControl*> children_;
};
