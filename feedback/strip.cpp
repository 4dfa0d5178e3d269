// SPDX-License-Identifier: MIT
// The progress strip: ten numbered cells across the drill page; a review numbers only its own.
#include <cmath>
#include "app/main_window.h"
#include "feedback/spiral.h"

#include "platform/intconv.h"

void TForm1::SetStripGeometry() {
  V.CellSize = Image1.Width() / 11;
  V.StripLeft = V.CellSize / 2;
  V.StripTop = (Image1.Height() - V.CellSize) / 2;
}

void TForm1::NumberStrip(int cells) {
  for (int n = 1; n <= cells; ++n)
    DrawCellNumber(V.CellSize, n);
}

void TForm1::ClearStrip() {
  TCanvas& canvas = Image1.Canvas();
  canvas.SetBrushColor(ButtonFace());
  canvas.PenColor = ButtonFace();
  canvas.Rectangle(0, 0, Image1.Width(), Image1.Height());
}

void TForm1::DrawCellNumber(int size, int n) {
  TCanvas& canvas = Image1.Canvas();
  canvas.BrushClear = true;
  canvas.FontFace = "ＭＳ Ｐゴシック";
  canvas.FontColor = WindowText();
  canvas.FontHeight = size;
  const std::string text = IntToStr(n);
  const int w = canvas.TextWidth(text);
  // Centred in its cell by its own measured width; the character cell starts at the cell's top.
  const int x = (size - w) / 2 + size * (n - 1) + V.StripLeft;
  canvas.TextOut(x, V.StripTop, text);
}

namespace {
// Nearest integer, ties to the even one.
int RoundEven(double v) {
  return static_cast<int>(std::nearbyint(v));
}
const TColor kRed{255, 0, 0};
}  // namespace

void TForm1::DrawCircleMark(int size, int n) {
  // A spiral that winds three times out from the cell's centre, its last turn carrying five or
  // six petals.
  const int half = size / 2;
  const int petals = 5 + V.RandomBelow(2);
  TCanvas& canvas = Image1.Canvas();
  canvas.PenWidth = 2;
  canvas.PenColor = kRed;
  const int left = half + (n - 1) * size + V.StripLeft;
  const int top = half + V.StripTop;
  ForEachSpiralPoint(half, petals, [&](int i, int dx, int dy) {
    if (i == 0) canvas.MoveTo(dx + left, dy + top);
    canvas.LineTo(dx + left, dy + top);
  });
}

void TForm1::DrawCrossMark(int size, int n) {
  const int m = RoundEven(size * 0.1);
  TCanvas& canvas = Image1.Canvas();
  canvas.PenWidth = 3;
  canvas.PenColor = kRed;
  const int x1 = (n - 1) * size + m + V.StripLeft;
  const int x2 = n * size - m + V.StripLeft;
  const int y1 = V.StripTop + m;
  const int y2 = V.StripTop + size - m;
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y2);
  canvas.MoveTo(x2, y1);
  canvas.LineTo(x1, y2);
}
