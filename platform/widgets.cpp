// SPDX-License-Identifier: MIT
#include "platform/widgets.h"

#include <QBitmap>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

QColor ButtonFaceColor() {
  return QColor(240, 240, 240);
}
QColor ButtonShadowColor() {
  return QColor(160, 160, 160);
}
QColor WindowTextColor() {
  return QColor(0, 0, 0);
}

std::optional<char32_t> KeyCharacter(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
    case Qt::Key_Insert:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      return std::nullopt;
    default:
      break;
  }
  const Qt::KeyboardModifiers mods = event.modifiers();
  if ((mods & Qt::ControlModifier) && !(mods & (Qt::AltModifier | Qt::MetaModifier)) &&
      event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z) {
    return static_cast<char32_t>(event.key() - Qt::Key_A + 1);
  }
  if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return std::nullopt;
  const QString text = event.text();
  if (text.isEmpty()) return std::nullopt;
  const char32_t c = text.toUcs4().value(0);
  if (c < 32 || c == 127) return std::nullopt;
  return c;
}

void PushButton::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      !(event->modifiers() & ~Qt::KeypadModifier)) {
    event->accept();
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

void LineEdit::keyPressEvent(QKeyEvent* event) {
  if (std::optional<char32_t> c = KeyCharacter(*event); c && onKey) {
    if (!onKey(*c)) {
      event->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

void PanelWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QColor light(255, 255, 255);
  const QColor shadow = ButtonShadowColor();
  QRect r = rect();
  p.fillRect(r, color);
  // A bevel of width w: w nested frames, the top-left edges in one colour and the
  // bottom-right edges in the other.
  auto bevel = [&](int width, const QColor& topLeft, const QColor& bottomRight) {
    for (int i = 0; i < width; ++i) {
      p.setPen(topLeft);
      p.drawLine(r.left(), r.top(), r.right(), r.top());
      p.drawLine(r.left(), r.top(), r.left(), r.bottom());
      p.setPen(bottomRight);
      p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
      p.drawLine(r.right(), r.top(), r.right(), r.bottom());
      r.adjust(1, 1, -1, -1);
    }
  };
  bevel(bevelOuter, shadow, light);
  bevel(bevelInner, light, shadow);
  if (!caption.isEmpty()) {
    p.setPen(WindowTextColor());
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, caption);
  }
}

void ImageWidget::SetTransparent(bool transparent) {
  transparent_ = transparent;
  PictureChanged();
}

void ImageWidget::PictureChanged() {
  shownCurrent_ = false;
  update();
  if (auto* form = dynamic_cast<FormWidget*>(window())) form->ScheduleShape();
}

namespace {
QRgb LeftOutColor(const QImage& picture) {
  return picture.pixel(0, picture.height() - 1) | 0xFF000000u;
}
}  // namespace

QRegion ImageWidget::PaintedRegion() const {
  if (beforeUse) beforeUse();
  if (!picture || picture->isNull()) return {};
  if (!transparent_) return QRegion(picture->rect()) & rect();
  QImage drawn = picture->createMaskFromColor(LeftOutColor(*picture), Qt::MaskOutColor);
  // Bit 1 for a drawn pixel: the bitmap's foreground, which is what the region takes.
  drawn.setColorTable({QColor(Qt::color0).rgb(), QColor(Qt::color1).rgb()});
  return QRegion(QBitmap::fromImage(drawn)) & rect();
}

void ImageWidget::paintEvent(QPaintEvent*) {
  if (beforeUse) beforeUse();
  if (!picture || picture->isNull()) return;
  QPainter p(this);
  if (!transparent_) {
    p.drawImage(0, 0, *picture);
    return;
  }
  if (!shownCurrent_) {
    shown_ = picture->convertToFormat(QImage::Format_ARGB32);
    const QRgb leftOut = LeftOutColor(*picture);
    for (int y = 0; y < shown_.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(shown_.scanLine(y));
      for (int x = 0; x < shown_.width(); ++x) {
        if (line[x] == leftOut) line[x] = 0;
      }
    }
    shownCurrent_ = true;
  }
  p.drawImage(0, 0, shown_);
}

void ImageWidget::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
      onClick) {
    onClick();
  }
}

QString QtFamily(const std::string& face) {
  if (face == kUiFace) return QStringLiteral("IPAPGothic");
  return ToQt(face);
}
