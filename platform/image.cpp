// SPDX-License-Identifier: MIT
#include "platform/image.h"

#include <jpeglib.h>

#include <QGuiApplication>
#include <QImage>
#include <csetjmp>
#include <cstdio>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/widgets.h"

namespace {
// Pictures are made at the highest pixel density among the screens, so that none is drawn
// coarser than a screen shows it; the control paints them at their logical size.
qreal PictureRatio() {
  return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}
}  // namespace

TImage::TImage()
    : TControl([] { return new ImageWidget; }),
      canvas_([this]() -> QImage& { return Picture(); }) {}

TImage::~TImage() = default;

double TImage::ShownScale() const {
  const TForm* form = ParentForm();
  return form ? form->ShownScale() : 1.0;
}

ImageWidget* TImage::Shown() const {
  return static_cast<ImageWidget*>(MadeWidget());
}

void TImage::WidgetMade() {
  ImageWidget* widget = Shown();
  widget->onClick = [this] { Dispatch(OnClick); };
  widget->beforeUse = [this] { DecodePending(); };
  widget->picture = picture_.get();
  widget->shownScale = ShownScale();
  // Repaints, and reshapes a window that shows only what its controls paint.
  widget->SetTransparent(transparent_);
}

QImage& TImage::Picture() {
  DecodePending();
  if (!picture_) {
    // On a window shown smaller than designed, the device pixels of the smaller size.
    const qreal ratio = PictureRatio() * ShownScale();
    picture_ = std::make_unique<QImage>(DeviceEdge(Width(), ratio), DeviceEdge(Height(), ratio),
                                        QImage::Format_RGB32);
    picture_->setDevicePixelRatio(ratio);
    picture_->fill(Qt::white);
    if (ImageWidget* widget = Shown()) {
      widget->picture = picture_.get();
      widget->shownScale = ShownScale();
    }
  }
  // Drawing goes through here, so the control repaints after it.
  if (ImageWidget* widget = Shown()) widget->PictureChanged();
  return *picture_;
}

void TImage::SetTransparent(bool transparent) {
  transparent_ = transparent;
  if (ImageWidget* widget = Shown()) widget->SetTransparent(transparent);
}

bool TImage::Transparent() const {
  return transparent_;
}

namespace {
// libjpeg reports a broken picture through this jump instead of ending the program.
struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf escape;
};

void OnJpegError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->escape, 1);
}

void IgnoreJpegMessage(j_common_ptr) {}

// Reads the picture's size and, unless `out` is null, decodes it into `out`; false on any
// error. Kept free of C++ objects with destructors, as the error path jumps out of libjpeg.
bool DecodeJpeg(const unsigned char* data, size_t size, int& width, int& height, QImage* out) {
  jpeg_decompress_struct info;
  JpegErrors errors;
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = OnJpegError;
  errors.manager.output_message = IgnoreJpegMessage;
  if (setjmp(errors.escape)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.num_components != 3) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  width = static_cast<int>(info.image_width);
  height = static_cast<int>(info.image_height);
  if (!out) {
    jpeg_destroy_decompress(&info);
    return true;
  }
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  *out = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                QImage::Format_RGB888);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out->scanLine(static_cast<int>(info.output_scanline));
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}
}  // namespace

bool TImage::LoadJpeg(const unsigned char* data, size_t size) {
  int width = 0;
  int height = 0;
  if (!data || !DecodeJpeg(data, size, width, height, nullptr)) return false;
  // Decoded when first painted or drawn on: a picture on a page not shown yet costs neither
  // time nor memory at start-up.
  pendingJpeg_.assign(data, data + size);
  picture_.reset();
  SetBounds(Left(), Top(), width, height);
  if (ImageWidget* widget = Shown()) {
    widget->picture = nullptr;
    widget->PictureChanged();
  }
  return true;
}

void TImage::DecodePending() {
  if (pendingJpeg_.empty()) return;
  const std::vector<unsigned char> bytes = std::move(pendingJpeg_);
  pendingJpeg_.clear();
  int width = 0;
  int height = 0;
  QImage decoded;
  // The header was read already; data that breaks off later leaves the picture empty.
  if (!DecodeJpeg(bytes.data(), bytes.size(), width, height, &decoded)) return;
  QImage sheet = decoded.convertToFormat(QImage::Format_RGB32);
  if (const qreal ratio = PictureRatio(); ratio != 1) {
    // For a denser screen the decoded pixels are scaled smoothly to its device pixels.
    sheet = sheet
                .scaled(DeviceEdge(width, ratio), DeviceEdge(height, ratio), Qt::IgnoreAspectRatio,
                        Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_RGB32);
    sheet.setDevicePixelRatio(ratio);
  }
  picture_ = std::make_unique<QImage>(std::move(sheet));
  if (ImageWidget* widget = Shown()) widget->picture = picture_.get();
}
