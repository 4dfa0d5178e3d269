// SPDX-License-Identifier: MIT
#include "platform/canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/widgets.h"

namespace {
QColor ToQColor(TColor c) {
  return QColor(c.Red, c.Green, c.Blue);
}
}  // namespace

TColor ButtonFace() {
  QColor c = ButtonFaceColor();
  return {c.red(), c.green(), c.blue()};
}

TColor WindowText() {
  QColor c = WindowTextColor();
  return {c.red(), c.green(), c.blue()};
}

TCanvas::TCanvas(std::function<QImage&()> picture)
    : FontFace(kUiFace), picture_(std::move(picture)) {}

TCanvas::~TCanvas() = default;

void TCanvas::SetBrushColor(TColor color) {
  BrushColor = color;
  BrushClear = false;
}

void TCanvas::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

namespace {

// The font whose character cell (or, for a negative height, whose characters alone) is this
// many pixels high. The canvas draws its text without smoothing, and measures it with the very
// font it draws with: one font engine per size, not one to measure and another to draw.
QFont MakeFont(const std::string& face, int height) {
  QFont font(QtFamily(face));
  font.setStyleStrategy(QFont::NoAntialias);
  if (height < 0) {
    font.setPixelSize(-height);
    return font;
  }
  // The search is kept for each height: the strip's ten numbers are measured and drawn at one.
  static std::map<std::pair<std::string, int>, int> found;
  const auto key = std::make_pair(face, height);
  if (const auto it = found.find(key); it != found.end()) {
    font.setPixelSize(it->second);
    return font;
  }
  // The largest size whose cell fits, trying one size after another from the height down. The
  // sizes are tried on copies of the face at its ordinary size, which the window has loaded
  // already: a copy at another size costs microseconds, where a font of a new size goes through
  // the font configuration's matching again (about half a millisecond at start-up).
  int size = height > 0 ? height : 12;
  const auto cellOf = [&font](int pixels) {
    font.setPixelSize(pixels);
    return QFontMetrics(font).height();
  };
  if (QRawFont copy = QRawFont::fromFont(QFont(QtFamily(face))); copy.isValid()) {
    const auto copyCell = [&copy](int pixels) {
      copy.setPixelSize(pixels);
      return qRound(copy.ascent()) + qRound(copy.descent());
    };
    while (size > 1 && copyCell(size) > height)
      --size;
  }
  // The font itself has the last word: should a copy ever measure otherwise, the search goes on
  // with real fonts.
  while (size > 1 && cellOf(size) > height)
    --size;
  font.setPixelSize(size);
  found.emplace(key, size);
  return font;
}

}  // namespace

namespace {

// Sets one pixel of a 32-bit picture, or through QImage for any other kind; outside: nothing.
void Plot(QImage& image, int x, int y, QRgb colour) {
  if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return;
  const QImage::Format format = image.format();
  if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
      format == QImage::Format_ARGB32_Premultiplied) {
    reinterpret_cast<QRgb*>(image.scanLine(y))[x] = colour;
  } else {
    image.setPixel(x, y, colour);
  }
}

// Fills the device pixels of the rectangle that lie on the picture.
void Fill(QImage& image, const QRect& area, QRgb colour) {
  const QRect clipped = area & image.rect();
  for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
    for (int x = clipped.left(); x <= clipped.right(); ++x)
      Plot(image, x, y, colour);
  }
}

}  // namespace

void TCanvas::LineTo(int x, int y) {
  // Our own rasteriser rather than Qt's stroker: a curve of a thousand short lines (the spiral
  // flower) costs a fraction of a millisecond instead of well over one. The line runs through
  // the pixels of Bresenham's line, both ends included, and a pen wider than one pixel puts a
  // round dot of its width on each of them; nothing is blended.
  QImage& image = picture_();
  const QRgb colour = qRgb(PenColor.Red, PenColor.Green, PenColor.Blue);
  const int logicalWidth = PenWidth < 1 ? 1 : PenWidth;
  // On a denser picture the line is rasterised at its device pixels, with a pen ratio times as
  // wide. Each end goes where the centre of its dot lies on a picture of one to one, scaled:
  // the centre of the end's pixel for an odd width, its top-left corner for an even one.
  const qreal ratio = image.devicePixelRatio();
  const int width =
      ratio == 1 ? logicalWidth : std::max(1, static_cast<int>(std::lround(logicalWidth * ratio)));
  const auto device = [&](int logical) {
    if (ratio == 1) return logical;
    const double centre = (logical + (logicalWidth % 2 == 1 ? 0.5 : 0.0)) * ratio;
    return static_cast<int>(width % 2 == 1 ? std::floor(centre) : std::floor(centre + 0.5));
  };
  // The dot: the pixels whose centres lie within half the width of the line's pixel (for an
  // even width the dot's centre is the corner up and to the left of it).
  const int low = -(width / 2);
  const double centre = width % 2 == 0 ? -0.5 : 0.0;
  const double reach = width / 2.0 * (width / 2.0) + 0.25;
  auto dot = [&](int px, int py) {
    if (width == 1) return Plot(image, px, py, colour);
    for (int dy = low; dy < low + width; ++dy) {
      for (int dx = low; dx < low + width; ++dx) {
        const double ex = dx - centre, ey = dy - centre;
        if (ex * ex + ey * ey <= reach) Plot(image, px + dx, py + dy, colour);
      }
    }
  };
  int x0 = device(penX_), y0 = device(penY_);
  const int x1 = device(x), y1 = device(y);
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    dot(x0, y0);
    if (x0 == x1 && y0 == y1) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x0 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y0 += sy;
    }
  }
  MoveTo(x, y);
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
  QImage& image = picture_();
  if (const qreal ratio = image.devicePixelRatio(); ratio != 1) {
    // A denser picture: the brush fills the rectangle's device pixels and the outline is its
    // outermost logical pixels, each as all of its device pixels, as at one to one.
    if (right <= left || bottom <= top) return;
    const auto edge = [ratio](int logical) { return DeviceEdge(logical, ratio); };
    const auto area = [&](int l, int t, int r, int b) {
      return QRect(QPoint(edge(l), edge(t)), QPoint(edge(r) - 1, edge(b) - 1));
    };
    if (!BrushClear) Fill(image, area(left, top, right, bottom), ToQColor(BrushColor).rgb());
    const QRgb pen = ToQColor(PenColor).rgb();
    Fill(image, area(left, top, right, top + 1), pen);
    Fill(image, area(left, bottom - 1, right, bottom), pen);
    Fill(image, area(left, top, left + 1, bottom), pen);
    Fill(image, area(right - 1, top, right, bottom), pen);
    return;
  }
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  if (!BrushClear)
    p.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), ToQColor(BrushColor));
  p.setPen(QPen(ToQColor(PenColor), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRect(QPoint(left, top), QPoint(right - 2, bottom - 2)));
}

void TCanvas::SetFontEscapement(int tenths) {
  escapement_ = tenths;
  escapementFace_ = FontFace;
  escapementHeight_ = FontHeight;
}

int TCanvas::FontEscapement() const {
  return FontFace == escapementFace_ && FontHeight == escapementHeight_ ? escapement_ : 0;
}

namespace {

bool IsVerticalFace(const std::string& face) {
  return face.starts_with('@');
}

std::string HorizontalFace(const std::string& face) {
  return IsVerticalFace(face) ? face.substr(1) : face;
}

// How a character stands in a vertical column.
enum class Stance {
  Upright,   // turned back to stand upright, centred across the column
  Sideways,  // lying on its side, as in horizontal text along the column
  Raised,    // upright, in the top right of its cell
};

Stance VerticalStance(char32_t c) {
  switch (c) {
    case U'、':
    case U'。':
    case U'，':
    case U'．':
      return Stance::Raised;
    case U'ー':
    case U'―':
    case U'－':
    case U'＝':
    case U'～':
    case U'〜':
    case U'…':
    case U'‥':
    case U'「':
    case U'」':
    case U'『':
    case U'』':
    case U'（':
    case U'）':
    case U'【':
    case U'】':
    case U'〔':
    case U'〕':
    case U'［':
    case U'］':
    case U'｛':
    case U'｝':
    case U'〈':
    case U'〉':
    case U'《':
    case U'》':
    case U'＜':
    case U'＞':
      return Stance::Sideways;
    default:
      break;
  }
  // The wide characters: Hangul jamo, the circled numbers and shapes, CJK punctuation, kana
  // and ideographs, Hangul syllables, compatibility ideographs, full-width forms.
  const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2460 && c <= 0x27BF) ||
                    (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
                    (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
                    (c >= 0xFF01 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) ||
                    (c >= 0x20000 && c <= 0x3FFFD);
  return wide ? Stance::Upright : Stance::Sideways;
}

// One character of a vertical column: where its cell starts along the column and how long it
// is. Combining marks stay with the character before them.
struct ColumnCell {
  QString text;
  Stance stance = Stance::Upright;
  int offset = 0;
  int advance = 0;
};

std::vector<ColumnCell> LayOutColumn(const QString& text, const QFontMetrics& metrics) {
  std::vector<ColumnCell> cells;
  for (char32_t c : text.toUcs4()) {
    const QString one = QString::fromUcs4(&c, 1);
    const QChar::Category category = QChar::category(c);
    const bool mark = category == QChar::Mark_NonSpacing ||
                      category == QChar::Mark_SpacingCombining || category == QChar::Mark_Enclosing;
    if (mark && !cells.empty()) {
      cells.back().text += one;
      continue;
    }
    ColumnCell cell;
    cell.text = one;
    cell.stance = VerticalStance(c);
    cells.push_back(cell);
  }
  int offset = 0;
  for (ColumnCell& cell : cells) {
    cell.offset = offset;
    // Standing characters take a square cell, as high as the column is wide; lying ones their
    // own width.
    cell.advance =
        cell.stance == Stance::Sideways ? metrics.horizontalAdvance(cell.text) : metrics.height();
    offset += cell.advance;
  }
  return cells;
}

int TextLength(const QString& text, const QFontMetrics& metrics, bool vertical) {
  if (!vertical) return metrics.horizontalAdvance(text);
  int length = 0;
  for (const ColumnCell& cell : LayOutColumn(text, metrics))
    length += cell.advance;
  return length;
}

// Draws text with its baseline's left end at (x, y) of the painter's frame. A frame turned
// off the pixel grid gets the glyphs' outlines filled without antialiasing, as turned glyph
// images would come out blended.
//
// On a denser picture the painter scales by its ratio, and Qt smooths the glyphs of a scaled
// font once they pass a size: there the outlines are filled too, at the device pixels.
void DrawGlyphs(QPainter& p, int x, int y, const QString& text) {
  const QTransform& t = p.worldTransform();
  if (t.m11() == 1 && t.m22() == 1 && t.m12() == 0 && t.m21() == 0 &&
      p.device()->devicePixelRatio() == 1) {
    p.drawText(x, y, text);
    return;
  }
  QPainterPath outline;
  outline.addText(x, y, p.font(), text);
  p.fillPath(outline, p.pen().color());
}

// Unturned text on a denser picture: set in the font at its size times the ratio, straight onto
// the device pixels, as text of that size is set at one to one (hinted for that size, and
// without smoothing at any size). The cell and the baseline lie where the logical ones fall.
void DeviceTextOut(QImage& image, int x, int y, const QString& text, const QFont& font,
                   const std::optional<QColor>& brush, const QColor& colour) {
  const qreal ratio = image.devicePixelRatio();
  const auto edge = [ratio](int logical) { return DeviceEdge(logical, ratio); };
  const QFontMetrics metrics(font);
  // The same pixels, seen one to one.
  QImage device(image.bits(), image.width(), image.height(), image.bytesPerLine(), image.format());
  QPainter p(&device);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, false);
  if (brush) {
    const QPoint corner(edge(x + metrics.horizontalAdvance(text)), edge(y + metrics.height()));
    p.fillRect(QRect(QPoint(edge(x), edge(y)), corner - QPoint(1, 1)), *brush);
  }
  QFont large = font;
  large.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * ratio))));
  p.setFont(large);
  p.setPen(colour);
  p.drawText(edge(x), edge(y + metrics.ascent()), text);
}

}  // namespace

void TCanvas::TextOut(int x, int y, const std::string& text) {
  QImage& image = picture_();
  const bool vertical = IsVerticalFace(FontFace);
  const QFont font = MakeFont(HorizontalFace(FontFace), FontHeight);
  const QString q = ToQt(text);
  if (image.devicePixelRatio() != 1 && !vertical && FontEscapement() == 0) {
    DeviceTextOut(image, x, y, q, font,
                  BrushClear ? std::nullopt : std::optional<QColor>(ToQColor(BrushColor)),
                  ToQColor(FontColor));
    return;
  }
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, false);
  p.setFont(font);
  const QFontMetrics metrics(font);
  // The text's own frame: the origin at the top-left corner of its cell, x along the baseline,
  // y from the top of the cell towards its foot. QPainter turns clockwise for a positive angle.
  p.translate(x, y);
  p.rotate(-FontEscapement() / 10.0);
  if (!BrushClear) {
    p.fillRect(QRect(0, 0, TextLength(q, metrics, vertical), metrics.height()),
               ToQColor(BrushColor));
  }
  p.setPen(ToQColor(FontColor));
  if (!vertical) {
    DrawGlyphs(p, 0, metrics.ascent(), q);
    return;
  }
  const int width = metrics.height();
  for (const ColumnCell& cell : LayOutColumn(q, metrics)) {
    if (cell.stance == Stance::Sideways) {
      DrawGlyphs(p, cell.offset, metrics.ascent(), cell.text);
      continue;
    }
    // A standing character's frame is the text's frame turned back by a quarter: its y runs
    // along the column and its x from the foot of the text's cell (-width) to its top (0).
    p.save();
    p.rotate(-90);
    int left = -(width + metrics.horizontalAdvance(cell.text)) / 2;
    int baseline = cell.offset + metrics.ascent();
    if (cell.stance == Stance::Raised) {
      left += width / 2;
      baseline -= width / 2;
    }
    DrawGlyphs(p, left, baseline, cell.text);
    p.restore();
  }
}

int TCanvas::TextWidth(const std::string& text) {
  QFont font = MakeFont(HorizontalFace(FontFace), FontHeight);
  return TextLength(ToQt(text), QFontMetrics(font), IsVerticalFace(FontFace));
}

TColor TCanvas::Pixel(int x, int y) {
  QImage& image = picture_();
  // On a denser picture: the first device pixel of the logical one.
  const qreal ratio = image.devicePixelRatio();
  x = DeviceEdge(x, ratio);
  y = DeviceEdge(y, ratio);
  if (!image.valid(x, y)) return {};
  QColor c = image.pixelColor(x, y);
  return {c.red(), c.green(), c.blue()};
}

void TCanvas::FloodFill(int x, int y, TColor border) {
  QImage& image = picture_();
  // On a denser picture the fill runs over device pixels, from the one that Pixel reads.
  const qreal ratio = image.devicePixelRatio();
  x = DeviceEdge(x, ratio);
  y = DeviceEdge(y, ratio);
  if (!image.valid(x, y)) return;
  const QRgb stop = ToQColor(border).rgb();
  const QRgb fill = ToQColor(BrushColor).rgb();
  if (image.pixel(x, y) == stop || image.pixel(x, y) == fill) return;
  std::vector<QPoint> todo{{x, y}};
  while (!todo.empty()) {
    QPoint pt = todo.back();
    todo.pop_back();
    if (!image.valid(pt) || image.pixel(pt) == stop || image.pixel(pt) == fill) continue;
    image.setPixel(pt, fill);
    todo.push_back({pt.x() + 1, pt.y()});
    todo.push_back({pt.x() - 1, pt.y()});
    todo.push_back({pt.x(), pt.y() + 1});
    todo.push_back({pt.x(), pt.y() - 1});
  }
}
