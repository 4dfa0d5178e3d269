// SPDX-License-Identifier: MIT
#include "platform/widgets.h"

#include <xcb/xcb.h>

#include <QBitmap>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/ui_font.h"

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
// Whether the display blends a window's see-through pixels with what lies behind it. On X11 it
// does only while a compositing manager runs, which owns the selection _NET_WM_CM_S<screen>;
// elsewhere (Wayland, the offscreen platform) it always does.
bool DisplayBlends() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return true;
  const QByteArray display = qgetenv("DISPLAY");
  const qsizetype dot = display.lastIndexOf('.');
  const QByteArray screen =
      dot > display.lastIndexOf(':') ? display.mid(dot + 1) : QByteArrayLiteral("0");
  const QByteArray name = "_NET_WM_CM_S" + screen;
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(name.size()), name.data()),
      nullptr);
  if (!atom) return false;
  const xcb_atom_t selection = atom->atom;
  free(atom);
  if (selection == XCB_ATOM_NONE) return false;
  xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
      connection, xcb_get_selection_owner(connection, selection), nullptr);
  const bool blends = owner && owner->owner != XCB_NONE;
  free(owner);
  return blends;
}

QRgb LeftOutColor(const QImage& picture) {
  return picture.pixel(0, picture.height() - 1) | 0xFF000000u;
}

// The logical pixel that each device column and each device row of a denser picture belongs to.
struct LogicalGrid {
  LogicalGrid(const QImage& picture, qreal ratio)
      : columns(LogicalOf(picture.width(), ratio)), rows(LogicalOf(picture.height(), ratio)) {}
  QSize Size() const { return {columns.back() + 1, rows.back() + 1}; }
  std::vector<int> columns, rows;

 private:
  static std::vector<int> LogicalOf(int devicePixels, qreal ratio) {
    std::vector<int> logical(devicePixels);
    for (int l = 0; DeviceEdge(l, ratio) < devicePixels; ++l) {
      for (int d = DeviceEdge(l, ratio); d < std::min(DeviceEdge(l + 1, ratio), devicePixels); ++d)
        logical[d] = l;
    }
    return logical;
  }
};

// The logical pixels of a denser picture that hold any device pixel not of the left-out colour,
// as the bits 1 of a bitmap.
QImage DrawnLogicalPixels(const QImage& picture, const LogicalGrid& grid) {
  QImage drawn(grid.Size(), QImage::Format_MonoLSB);
  drawn.setColorTable({QColor(Qt::color0).rgb(), QColor(Qt::color1).rgb()});
  drawn.fill(0);
  const QRgb leftOut = LeftOutColor(picture);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if ((picture.pixel(x, y) | 0xFF000000u) != leftOut)
        drawn.setPixel(grid.columns[x], grid.rows[y], 1);
    }
  }
  return drawn;
}

}  // namespace

QRegion ImageWidget::PaintedRegion() const {
  if (beforeUse) beforeUse();
  if (!picture || picture->isNull()) return {};
  const qreal ratio = ShownRatio();
  if (ratio == 1) {
    if (!transparent_) return QRegion(picture->rect()) & rect();
    QImage drawn = picture->createMaskFromColor(LeftOutColor(*picture), Qt::MaskOutColor);
    // Bit 1 for a drawn pixel: the bitmap's foreground, which is what the region takes.
    drawn.setColorTable({QColor(Qt::color0).rgb(), QColor(Qt::color1).rgb()});
    return QRegion(QBitmap::fromImage(drawn)) & rect();
  }
  const LogicalGrid grid(*picture, ratio);
  if (!transparent_) return QRegion(QRect(QPoint(0, 0), grid.Size())) & rect();
  // The window's shape is no finer than a logical pixel: one that holds any drawn device pixel
  // is in, so that nothing drawn is cut off.
  return QRegion(QBitmap::fromImage(DrawnLogicalPixels(*picture, grid))) & rect();
}

void ImageWidget::paintEvent(QPaintEvent*) {
  if (beforeUse) beforeUse();
  if (!picture || picture->isNull()) return;
  QPainter p(this);
  const qreal ratio = ShownRatio();
  // Drawn at a point, a picture takes its logical size, its device pixels one to one on a
  // screen of its density; on a less dense screen it is reduced smoothly.
  if (ratio != devicePixelRatioF()) p.setRenderHint(QPainter::SmoothPixmapTransform);
  if (!transparent_) {
    if (shownScale == 1)
      p.drawImage(0, 0, *picture);
    else
      p.drawImage(QRectF(0, 0, picture->width() / ratio, picture->height() / ratio), *picture);
    return;
  }
  // The left-out pixels are made see-through. Where the display blends nothing, though, the
  // window's shape decides what shows, and it lets through the left-out device pixels of a
  // denser picture that share a logical pixel with drawn ones: those keep their colour, as
  // see-through pixels would show black there.
  const bool blends = ratio == 1 || DisplayBlends();
  if (!shownCurrent_ || shownBlended_ != blends) {
    shown_ = picture->convertToFormat(QImage::Format_ARGB32);
    shown_.setDevicePixelRatio(ratio);
    const QRgb leftOut = LeftOutColor(*picture);
    std::optional<LogicalGrid> grid;
    QImage kept;
    if (!blends) {
      grid.emplace(*picture, ratio);
      kept = DrawnLogicalPixels(*picture, *grid);
    }
    for (int y = 0; y < shown_.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(shown_.scanLine(y));
      for (int x = 0; x < shown_.width(); ++x) {
        if (line[x] == leftOut && (!grid || kept.pixelIndex(grid->columns[x], grid->rows[y]) == 0))
          line[x] = 0;
      }
    }
    shownCurrent_ = true;
    shownBlended_ = blends;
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

QString UiFamily() {
  return QtFamily(kUiFace);
}
