// SPDX-License-Identifier: MIT
// The progress strip: ten numbered cells across the drill page.
#include "app/unit1.h"
#include "platform/intconv.h"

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
