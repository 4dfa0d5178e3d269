// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string>

class QImage;

// An RGB colour.
struct TColor {
  int Red = 0, Green = 0, Blue = 0;
  bool operator==(const TColor&) const = default;
};

// The desktop colours that the drawings name.
TColor ButtonFace();
TColor WindowText();

// Drawing on a picture: a pen (colour, width), a brush (colour, solid or clear), a font (face,
// height, colour) and a pen position, all kept from one call to the next. Nothing is
// antialiased, so every drawn pixel is a pen, brush or font colour.
class TCanvas {
 public:
  explicit TCanvas(std::function<QImage&()> picture);
  ~TCanvas();

  TColor PenColor;
  int PenWidth = 1;
  TColor BrushColor{255, 255, 255};
  bool BrushClear = false;
  std::string FontFace;
  TColor FontColor;
  // Positive: the height of the character cell; negative: the character height alone.
  int FontHeight = -12;

  // Sets the brush colour, which makes a clear brush solid again.
  void SetBrushColor(TColor color);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  // Fills the rectangle from (left, top) up to, not including, (right, bottom) with the brush
  // and outlines it with the pen.
  void Rectangle(int left, int top, int right, int bottom);
  void TextOut(int x, int y, const std::string& text);
  int TextWidth(const std::string& text);
  TColor Pixel(int x, int y);
  // Fills the area around (x, y) up to the border colour with the brush.
  void FloodFill(int x, int y, TColor border);

 private:
  std::function<QImage&()> picture_;
  int penX_ = 0, penY_ = 0;
};
