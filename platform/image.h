// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/canvas.h"
#include "platform/control.h"

class ImageWidget;

// An image control: shows its picture, a bitmap of the control's size made on first use. The
// bitmap holds the device pixels of the densest screen (a ratio of 2 on a screen scaled to 200 %:
// twice as many pixels each way), and the control's size and its canvas stay in logical pixels.
class TImage : public TControl {
 public:
  TImage();
  ~TImage() override;
  TCanvas& Canvas() { return canvas_; }
  // Takes a JPEG picture (baseline, three colour components) and sizes the control to it; the
  // pixels are decoded when first needed. Returns false, keeping the old picture, when the
  // bytes are no such picture.
  bool LoadJpeg(const unsigned char* data, size_t size);
  // Transparent display: the pixels of the colour of the picture's bottom-left pixel, as it
  // is at each showing, are not painted, so whatever lies behind the control shows there.
  void SetTransparent(bool transparent);
  bool Transparent() const;
  std::function<void()> OnClick;

 protected:
  void WidgetMade() override;

 private:
  ImageWidget* Shown() const;
  double ShownScale() const;
  QImage& Picture();
  void DecodePending();
  std::unique_ptr<QImage> picture_;
  // A JPEG picture taken and not decoded yet.
  std::vector<unsigned char> pendingJpeg_;
  TCanvas canvas_;
  bool transparent_ = false;
};
