// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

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

  QWidget* Widget() const { return widget_; }
  // The wrapper of a widget or of the nearest parent that has one.
  static TControl* FromWidget(QWidget* widget);

 protected:
  explicit TControl(QWidget* widget);
  // For a window, which deletes its whole Qt tree itself.
  void DisownWidget() { ownsWidget_ = false; }

 private:
  friend class TWinControl;
  QWidget* widget_;
  TWinControl* parent_ = nullptr;
  bool ownsWidget_ = true;  // until it is placed in a window, whose Qt tree then owns it
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  int fontHeight_ = 0;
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
