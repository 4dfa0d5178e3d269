// SPDX-License-Identifier: MIT
#pragma once

#include "platform/canvas.h"
#include "platform/form.h"
#include "platform/image.h"
#include "problems/random_source.h"

// The reward window after a full score: a borderless 550 × 550 square in the middle of the
// desktop showing only what is drawn on its picture, the praise in two slanted vertical columns
// and one of three figures; on a screen too small for it, the same picture smaller, over the
// main window. A click anywhere in it, Enter, Space or Escape closes it. The figure's number, 0 to
// 2, comes in as the window's caption, which a window without a title bar never shows. The spiral
// flower's petal count is the one thing it draws at random, from the source it is given.
class TForm5 : public TForm {
 public:
  explicit TForm5(RandomSource& random);
  ~TForm5() override;

  // Covers the whole client area; everything is drawn on its picture.
  TImage Image1;

  // Draws the picture from white: the figure of the caption's number, then leaves the white
  // out of the display.
  void FormActivate(TObject* Sender);
  void Image1Click(TObject* Sender);
  // Enter, Space and Escape close the window as a click does, for a child on the keyboard.
  void FormKeyPress(TObject* Sender, char32_t Key);

  // "よくでき" and "ました！" in two columns running down and a little to the left.
  void DrawPraise(TColor colour);
  // Turns the canvas font by angle degrees, as its escapement in whole tenths.
  void SetEscapement(double angle);
  // The wreath of leaves with its ribbon.
  void DrawCrown(int size);
  // The leaf at wreath position j, mirrored across its own axis when s is -1.
  void DrawLeaf(int j, int s);
  // One step of a ribbon's wavy arc.
  void DrawRibbonPoint(int j);
  // The cherry blossom.
  void DrawBlossom(int size);
  // The spiral flower, with 5 to 7 petals from the random source.
  void DrawFlowerCircle(int size);

 private:
  RandomSource& Random;
  struct LeafPoint {
    int x, y;
  };
  // The crown's geometry, shared by its leaves and ribbons: the wreath's centre and radius, the
  // angle the leaf positions and the ribbons count from, the turn of a leaf's axis from its
  // place on the wreath (degrees), and the leaf's outline with the seed of its fill last.
  int CentreX = 0, CentreY = 0, WreathRadius = 0;
  double BaseAngle = 0;
  double LeafTurn = 0;
  LeafPoint LeafPoints[8] = {};
};
