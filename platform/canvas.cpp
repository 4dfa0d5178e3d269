// SPDX-License-Identifier: MIT
#include "platform/canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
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

QPen MakePen(TColor color, int width) {
  QPen pen(ToQColor(color));
  pen.setWidth(width);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

// The font whose character cell (or, for a negative height, whose characters alone) is this
// many pixels high.
QFont MakeFont(const std::string& face, int height) {
  QFont font(ToQt(face));
  if (height < 0) {
    font.setPixelSize(-height);
    return font;
  }
  int size = height > 0 ? height : 12;
  font.setPixelSize(size);
  while (size > 1 && QFontMetrics(font).height() > height)
    font.setPixelSize(--size);
  return font;
}

}  // namespace

void TCanvas::LineTo(int x, int y) {
  QPainter p(&picture_());
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(MakePen(PenColor, PenWidth));
  p.drawLine(penX_, penY_, x, y);
  MoveTo(x, y);
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
  QImage& image = picture_();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  if (!BrushClear)
    p.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), ToQColor(BrushColor));
  p.setPen(QPen(ToQColor(PenColor), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRect(QPoint(left, top), QPoint(right - 2, bottom - 2)));
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  QImage& image = picture_();
  QPainter p(&image);
  QFont font = MakeFont(FontFace, FontHeight);
  font.setStyleStrategy(QFont::NoAntialias);
  p.setFont(font);
  QFontMetrics metrics(font);
  if (!BrushClear) {
    p.fillRect(QRect(x, y, metrics.horizontalAdvance(ToQt(text)), metrics.height()),
               ToQColor(BrushColor));
  }
  p.setPen(ToQColor(FontColor));
  p.drawText(x, y + metrics.ascent(), ToQt(text));
}

int TCanvas::TextWidth(const std::string& text) {
  QFont font = MakeFont(FontFace, FontHeight);
  return QFontMetrics(font).horizontalAdvance(ToQt(text));
}

TColor TCanvas::Pixel(int x, int y) {
  QImage& image = picture_();
  if (!image.valid(x, y)) return {};
  QColor c = image.pixelColor(x, y);
  return {c.red(), c.green(), c.blue()};
}

void TCanvas::FloodFill(int x, int y, TColor border) {
  QImage& image = picture_();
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
