// SPDX-License-Identifier: MIT
#include "platform/image.h"

#include <QImage>

#include "platform/application.h"
#include "platform/widgets.h"

TImage::TImage() : TControl(new ImageWidget), canvas_([this]() -> QImage& { return Picture(); }) {
  static_cast<ImageWidget*>(Widget())->onClick = [this] { Dispatch(OnClick); };
}

TImage::~TImage() = default;

QImage& TImage::Picture() {
  if (!picture_) {
    picture_ = std::make_unique<QImage>(Width(), Height(), QImage::Format_RGB32);
    picture_->fill(Qt::white);
    static_cast<ImageWidget*>(Widget())->picture = picture_.get();
  }
  // Drawing goes through here, so the control repaints after it.
  Widget()->update();
  return *picture_;
}
