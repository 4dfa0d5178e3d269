// SPDX-License-Identifier: MIT
// The Qt widgets behind the controls. Private to platform/: the rest of the program never sees
// a Qt type.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRegion>
#include <QString>
#include <QWidget>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

class TForm;

inline QString ToQt(const std::string& text) {
  return QString::fromStdString(text);
}
inline std::string FromQt(const QString& text) {
  return text.toStdString();
}

// The face every control uses; start-up maps it to a free face with matching widths.
inline const char* const kUiFace = "ＭＳ Ｐゴシック";
// The installed family that draws a face the program names: the Japanese face stands for the
// IPA P Gothic. Asking fontconfig for the installed name directly spares it a search for a face
// it does not have at every new font, which shows at start-up.
QString QtFamily(const std::string& face);

// The desktop's button-face, button-shadow and window-text colours.
QColor ButtonFaceColor();
QColor ButtonShadowColor();
QColor WindowTextColor();

// The character code that a key press delivers to a text field: Enter 13, Backspace 8,
// Escape 27, Ctrl+letter 1 to 26, a printable key its character. Keys that deliver no
// character (Delete, arrows, Home, End, Tab, Shift+Insert ...) give nothing.
std::optional<char32_t> KeyCharacter(const QKeyEvent& event);

// Top-level window of a form.
class FormWidget : public QWidget {
 public:
  explicit FormWidget(TForm* owner);
  TForm* owner;
  bool shownOnce = false;
  std::function<void()> onClosed;
  // Off for a window that paints no background (TForm::SetPaintsBackground).
  bool paintsBackground = true;

  // Reshapes a window that paints no background to what its controls paint, once the events
  // in hand are handled.
  void ScheduleShape();
  // Reshapes it at once: the union of what the controls paint, for a window that paints no
  // background; the whole rectangle otherwise. The shape is the native window's only.
  void ApplyShape();

 protected:
  bool focusNextPrevChild(bool next) override;
  // Sees the native window's mouse events before any widget does (and before the toolkit moves
  // the focus for a press): a press on a button whose presses are held off goes no further,
  // nor do the double click and the release that belong to it.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Takes every pointer event of the screen for this window, so that a click on a part of its
  // rectangle that its shape leaves out still comes here; tries again a while if the pointer
  // is held elsewhere.
  void HoldPointer(int triesLeft);
  bool shapePending_ = false;
  bool droppingPress_ = false;
};

// A push button that Enter presses too, as Space does.
class PushButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// A single-line field that reports each character key before applying it.
class LineEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  // Returns false when the key must not be applied (the handler ended with an error).
  std::function<bool(char32_t)> onKey;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// A panel: a face colour, optional bevels and a centred caption.
class PanelWidget : public QWidget {
 public:
  using QWidget::QWidget;
  QString caption;
  QColor color;
  int bevelOuter = 0;  // lowered, this wide
  int bevelInner = 0;  // raised, this wide

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A picture drawn at the screen's pixel density holds `ratio` device pixels to a logical one
// (its QImage::devicePixelRatio). Logical pixel x covers the device pixels from
// DeviceEdge(x, ratio) up to, not including, DeviceEdge(x + 1, ratio); at a ratio of 1 the two
// grids are one.
inline int DeviceEdge(int logical, qreal ratio) {
  return ratio == 1 ? logical : static_cast<int>(std::floor(logical * ratio + 0.5));
}

// An image control: paints its picture at its top-left corner, at the picture's logical size,
// optionally leaving out the pixels of one colour.
class ImageWidget : public QWidget {
 public:
  using QWidget::QWidget;
  const QImage* picture = nullptr;
  // The picture shows at its logical size times this: below 1 on a window shown smaller than
  // designed, where the picture holds the device pixels of the smaller size.
  qreal shownScale = 1;
  std::function<void()> onClick;
  // Called before the picture is used: it may be decoded only then.
  std::function<void()> beforeUse;

  // Whether the pixels of the colour of the picture's bottom-left pixel are left out.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);
  // To be called whenever the picture may have changed: repaints, and reshapes a window that
  // shows only what its controls paint.
  void PictureChanged();
  // The part of the control that its picture paints, in logical pixels: a logical pixel of a
  // denser picture belongs to it when any of its device pixels is painted.
  QRegion PaintedRegion() const;
  // The picture's device pixels to one of the control's logical pixels.
  qreal ShownRatio() const { return picture->devicePixelRatio() / shownScale; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool transparent_ = false;
  // The picture as shown while transparent: the left-out pixels cleared. Made again on the
  // first paint after a change.
  QImage shown_;
  bool shownCurrent_ = false;
  bool shownBlended_ = true;
};
