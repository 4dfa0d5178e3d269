// SPDX-License-Identifier: MIT
// The reward window and its three figures.
#include "feedback/reward_window.h"

#include <cmath>
#include <string>

#include "feedback/spiral.h"
#include "platform/intconv.h"

namespace {

// Nearest integer, ties to the even one.
int RoundEven(double v) {
  return static_cast<int>(std::nearbyint(v));
}

double Radians(double degrees) {
  return degrees * M_PI / 180.0;
}

const TColor kWhite{255, 255, 255};
const TColor kYellow{255, 255, 0};
const TColor kFuchsia{255, 0, 255};
const TColor kRed{255, 0, 0};
const TColor kLime{0, 255, 0};

// The outline of one leaf, eight points of two two-digit numbers (x, then y): points 0 to 6
// close the outline, point 7 lies inside it and seeds the fill.
const char* const LeafTable = "00001500300540202520101500002010";

// The window's designed client size.
constexpr int kSide = 550;

}  // namespace

TForm5::TForm5(RandomSource& random) : Random(random) {
  Name = "Form5";
  // The caption carries the figure to draw; the desktop knows the window by the program's name.
  SetWindowTitle("ミルパ");
  SetBorderless(true);
  SetFixedClientSize(kSide, kSide);
  // At 200 % on a screen 1024 pixels high the square would not fit; its figures keep their
  // shape only when the whole picture shrinks.
  SetShrinksToFit(true);
  // The window's background is never erased: only the picture's drawn pixels are shown.
  SetPaintsBackground(false);
  Image1.Name = "Image1";
  Image1.SetParent(this);
  Image1.SetBounds(0, 0, kSide, kSide);
  OnActivate = [this] { FormActivate(this); };
  Image1.OnClick = [this] { Image1Click(&Image1); };
  OnKeyPress = [this](char32_t key) { FormKeyPress(this, key); };
}

TForm5::~TForm5() = default;

void TForm5::FormActivate(TObject*) {
  // The client height first, then the width following it; the picture keeps covering it all.
  SetFixedClientSize(Width(), kSide);
  SetFixedClientSize(Height(), Height());
  Image1.SetBounds(0, 0, Width(), Height());
  const int H = Height();

  TCanvas& canvas = Image1.Canvas();
  canvas.SetBrushColor(kWhite);
  canvas.PenColor = kWhite;
  canvas.Rectangle(0, 0, Image1.Width(), Image1.Height());

  switch (StrToInt(Caption())) {
    case 0:
      DrawCrown(H);
      break;
    case 1:
      DrawBlossom(H);
      break;
    case 2:
      DrawFlowerCircle(H);
      break;
    default:
      break;
  }
  // The bottom-left pixel is white in every figure, so the white is what the display leaves
  // out.
  Image1.SetTransparent(true);
}

void TForm5::Image1Click(TObject*) {
  Close();
}

void TForm5::FormKeyPress(TObject*, char32_t Key) {
  if (Key == 13 || Key == ' ' || Key == 27) Close();
}

void TForm5::SetEscapement(double angle) {
  Image1.Canvas().SetFontEscapement(static_cast<int>(std::trunc(angle * 10)));
}

void TForm5::DrawPraise(TColor colour) {
  const int H = Height();
  TCanvas& canvas = Image1.Canvas();
  const std::string face = canvas.FontFace;
  std::string vertical = "@";
  vertical += face;
  canvas.FontFace = vertical;
  canvas.FontColor = colour;
  canvas.FontHeight = RoundEven(H / 6.0);
  // The baseline at 110° clockwise from +x: each column runs down, 20° off the vertical
  // towards the left, its characters leaning with it.
  SetEscapement(-110.0);
  // The first column stands to the right of the second, as vertical writing is read. H / 2 ×
  // 1.1 is exactly 302.5, which goes to the even 302.
  canvas.TextOut(RoundEven(8.0 * H / 10.0), H / 4, "よくでき");
  canvas.TextOut(RoundEven(H / 2.0 * 1.1), H / 4, "ました！");
  // Back to the plain face, which drops the turn; the height stays.
  canvas.FontFace = face;
}

void TForm5::DrawCrown(int size) {
  const int H = Height();
  TCanvas& canvas = Image1.Canvas();
  BaseAngle = -110.0;
  DrawPraise(kYellow);
  canvas.FontHeight = RoundEven(3.0 * H / 50.0);
  canvas.TextOut(0, H - canvas.FontHeight, "冠をクリック");

  const std::string table = LeafTable;
  for (int k = 0; k < 8; ++k) {
    LeafPoints[k].x = StrToInt(table.substr(4 * k, 2));
    LeafPoints[k].y = StrToInt(table.substr(4 * k + 2, 2));
  }
  CentreX = size / 2;
  CentreY = size / 2;
  WreathRadius = RoundEven(CentreX * 8.8 / 10.0);

  canvas.PenColor = kLime;
  canvas.SetBrushColor(canvas.PenColor);
  // The right branch grows from the foot of the wreath up to its upper right.
  LeafTurn = 100.0;
  for (int j = 2; j <= 16; ++j)
    DrawLeaf(j, j % 2 == 0 ? -1 : 1);

  canvas.PenColor = kLime;
  canvas.SetBrushColor(kLime);
  // The left branch from its lower left up to the top.
  LeafTurn = -100.0;
  for (int j = 34; j >= 20; --j)
    DrawLeaf(j, j % 2 == 0 ? 1 : -1);

  canvas.PenColor = kLime;
  canvas.PenWidth = 3;
  // Two wavy arcs crossing at the foot of the wreath, like a tied ribbon.
  BaseAngle = 130.0;
  for (int j = 0; j <= 40; ++j)
    DrawRibbonPoint(j);
  BaseAngle = 90.0;
  for (int j = 0; j >= -40; --j)
    DrawRibbonPoint(j);
}

void TForm5::DrawLeaf(int j, int s) {
  TCanvas& canvas = Image1.Canvas();
  // Each leaf a little paler than the one before.
  canvas.PenColor.Red += 16;
  canvas.PenColor.Blue += 16;
  canvas.SetBrushColor(canvas.PenColor);
  // The leaf's base on the wreath; the crown counts its angles counterclockwise with y up.
  const double theta = j * 10.0 + BaseAngle;
  const double px = CentreX + WreathRadius * std::cos(Radians(theta));
  const double py = CentreY - WreathRadius * std::sin(Radians(theta));
  const double alpha = Radians(theta + LeafTurn);
  for (int k = 0; k < 8; ++k) {
    const double u = LeafPoints[k].x * 1.4;
    const double v = s * LeafPoints[k].y * 1.4;
    const int x = RoundEven(px + u * std::cos(alpha) - v * std::sin(alpha));
    const int y = RoundEven(py - u * std::sin(alpha) - v * std::cos(alpha));
    if (k == 0)
      canvas.MoveTo(x, y);
    else if (k < 7)
      canvas.LineTo(x, y);
    else
      canvas.FloodFill(x, y, canvas.PenColor);
  }
}

void TForm5::DrawRibbonPoint(int j) {
  TCanvas& canvas = Image1.Canvas();
  const double t = Radians(j);
  const double rho = WreathRadius + 12.0 * (1.0 - std::cos(5.0 * t));
  const double a = t - Radians(BaseAngle);
  const int x = RoundEven(CentreX + rho * std::cos(a));
  const int y = RoundEven(CentreY - rho * std::sin(a));
  if (j == 0)
    canvas.MoveTo(x, y);
  else
    canvas.LineTo(x, y);
}

void TForm5::DrawBlossom(int size) {
  const int H = Height();
  TCanvas& canvas = Image1.Canvas();
  canvas.PenColor = kFuchsia;
  canvas.PenWidth = 4;
  DrawPraise(canvas.PenColor);
  canvas.FontHeight = RoundEven(3.0 * H / 40.0);
  canvas.TextOut(canvas.FontHeight, RoundEven(7.0 * H / 8.0), "桜をクリック");

  const int half = size / 2;
  const int b = (half - canvas.PenWidth - 10) / 3;
  const double step = b / 30.0;
  double r = 2 * b * 0.98;
  int d = 1;
  // Five petals of 90 steps each, with a notch in the middle of every tip; the green follows
  // the radius, so the petals pale towards their tips.
  for (int i = 0; i <= 450; ++i) {
    canvas.PenColor.Green += 5 * d;
    const double theta = i * 2.0 * M_PI / 450.0;
    const int x = RoundEven(half - r * std::cos(theta));
    const int y = RoundEven(half + r * std::sin(theta));
    if (i == 0) canvas.MoveTo(x, y);
    canvas.LineTo(x, y);
    const int m = i % 90;
    d = m < 36 ? 1 : m < 45 ? -1 : m < 54 ? 1 : -1;
    r += d * step;
  }
}

void TForm5::DrawFlowerCircle(int size) {
  const int H = Height();
  TCanvas& canvas = Image1.Canvas();
  const int half = size / 2;
  const int petals = 5 + Random.Below(3);
  DrawPraise(kRed);
  canvas.FontHeight = half / 7;
  canvas.TextOut(0, H - 2 * canvas.FontHeight, "花○をクリック");
  canvas.PenWidth = 3;
  canvas.PenColor = kRed;
  // The strip's spiral flower, about ten times larger.
  ForEachSpiralPoint(half, petals, [&](int i, int dx, int dy) {
    if (i == 0) canvas.MoveTo(dx + half, dy + half);
    canvas.LineTo(dx + half, dy + half);
  });
}
