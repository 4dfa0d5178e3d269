// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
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
// height, colour, escapement) and a pen position, all kept from one call to the next. Nothing
// is antialiased, so every drawn pixel is a pen, brush or font colour.
//
// A face name with "@" in front is the face's vertical-writing variant: the characters are set
// for writing from top to bottom, so with the baseline turned to point down (escapement -900)
// the text runs down the picture in one column, ideographs and kana standing upright in cells
// one character high, narrow characters and the column's lines and brackets lying on their
// side, and the comma and full stop moving to the top right of their cell.
//
// Coordinates, sizes and pen widths are logical pixels. A picture made for a screen of more
// than one device pixel to a logical one (QImage::devicePixelRatio) is drawn at its device
// pixels: lines are rasterised there with the pen's width times the ratio, text is set at the
// font's size times the ratio, a fill runs over device pixels, and Pixel reads the first device
// pixel of the logical one asked for.
class TCanvas {
 public:
  explicit TCanvas(std::function<QImage&()> picture);
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TColor PenColor;
  int PenWidth = 1;
  TColor BrushColor{255, 255, 255};
  bool BrushClear = false;
  std::string FontFace;
  TColor FontColor;
  // Positive: the height of the character cell; negative: the character height alone.
  int FontHeight = -12;

  // Turns the font: the text's baseline runs at tenths / 10 degrees counterclockwise from the
  // positive x direction on the screen (y down), so a negative value turns it clockwise. The
  // turn belongs to the font of the face and height in force now: a change of either gives a
  // new, unturned font.
  void SetFontEscapement(int tenths);
  int FontEscapement() const;

  // Sets the brush colour, which makes a clear brush solid again.
  void SetBrushColor(TColor color);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  // Fills the rectangle from (left, top) up to, not including, (right, bottom) with the brush
  // and outlines it with the pen.
  void Rectangle(int left, int top, int right, int bottom);
  // Draws text whose cell has its top-left corner at (x, y) in the font's own turned frame; a
  // solid brush fills the cell behind the text first.
  void TextOut(int x, int y, const std::string& text);
  // The length of the text along its baseline.
  int TextWidth(const std::string& text);
  TColor Pixel(int x, int y);
  // Fills the area around (x, y) up to the border colour with the brush.
  void FloodFill(int x, int y, TColor border);

 private:
  std::function<QImage&()> picture_;
  int penX_ = 0, penY_ = 0;
  int escapement_ = 0;
  std::string escapementFace_;
  int escapementHeight_ = 0;
};
