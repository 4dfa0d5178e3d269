// SPDX-License-Identifier: MIT
// A small anti-aliased painter for the mascot and the icons. Shapes are tested at kSub × kSub
// points inside every pixel and the picture is box-filtered down when it is read out, so every
// edge comes out smooth without any edge-distance arithmetic in the shapes themselves.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace make_assets {

struct Point {
  float x = 0;
  float y = 0;
};

// Straight (not premultiplied) colour: r, g, b in 0..255, a in 0..1.
struct Rgba {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;
};

struct Box {
  float x0 = 0;
  float y0 = 0;
  float x1 = 0;
  float y1 = 0;
};

// A shape: the points it covers, and a box that holds all of them. `outline` is the same shape
// as the start of an SVG element, without its paint and closing (empty for a shape that has no
// such form); `stroked` says that element is painted with its pen, not filled.
struct Region {
  Box box;
  std::function<bool(Point)> covers;
  std::string outline = {};
  bool stroked = false;
};

// A number for an SVG attribute: two decimals at most, which is far below a pixel even at
// 256 px, and no trailing zeros.
inline std::string SvgNumber(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", double(v));
  std::string s = text;
  while (s.back() == '0')
    s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

inline std::string SvgPoints(const std::vector<Point>& pts) {
  std::string s;
  for (const Point& p : pts) {
    if (!s.empty()) s += ' ';
    s += SvgNumber(p.x);
    s += ',';
    s += SvgNumber(p.y);
  }
  return s;
}

class Canvas {
 public:
  static constexpr int kSub = 4;

  Canvas(int width, int height, Rgba ground)
      : width_(width), height_(height), px_(std::size_t(width) * height * kSub * kSub * 4) {
    for (std::size_t i = 0; i < px_.size(); i += 4) {
      px_[i] = ground.r * ground.a;
      px_[i + 1] = ground.g * ground.a;
      px_[i + 2] = ground.b * ground.a;
      px_[i + 3] = ground.a;
    }
  }

  int width() const { return width_; }
  int height() const { return height_; }

  // Where drawing coordinates land: pixel = origin + scale * point. Sizes in shapes are drawing
  // units, so one drawing serves the sheet and both icons.
  void Place(Point origin, float scale) {
    origin_ = origin;
    scale_ = scale;
  }

  // From now on every filled shape is also written to `svg` as an element in drawing units, so
  // the scalable icon is the same drawing as the pixel ones. A shaded shape has no such form.
  void RecordOutlines(std::string* svg) { svg_ = svg; }

  // Lays `colour` over every covered sample; `shade` may vary it across the shape.
  void Fill(const Region& region, const std::function<Rgba(Point)>& shade) {
    if (svg_) throw std::runtime_error("a shaded shape has no scalable form");
    Cover(region, shade);
  }

  void Fill(const Region& region, Rgba colour) {
    if (svg_) {
      if (region.outline.empty()) throw std::runtime_error("a shape has no scalable form");
      char paint[64];
      std::snprintf(paint, sizeof paint, "#%02x%02x%02x", int(colour.r), int(colour.g),
                    int(colour.b));
      *svg_ += region.outline + (region.stroked ? " stroke=\"" : " fill=\"") + paint + "\"";
      if (colour.a < 1) {
        *svg_ += std::string(region.stroked ? " stroke" : " fill") + "-opacity=\"" +
                 SvgNumber(colour.a) + "\"";
      }
      *svg_ += "/>\n";
    }
    Cover(region, [colour](Point) { return colour; });
  }

 private:
  void Cover(const Region& region, const std::function<Rgba(Point)>& shade) {
    const float inv = 1.0f / (scale_ * kSub);
    const int sw = width_ * kSub;
    const int sh = height_ * kSub;
    const int sx0 = std::max(0, int(std::floor((origin_.x + scale_ * region.box.x0) * kSub)));
    const int sy0 = std::max(0, int(std::floor((origin_.y + scale_ * region.box.y0) * kSub)));
    const int sx1 = std::min(sw, int(std::ceil((origin_.x + scale_ * region.box.x1) * kSub)) + 1);
    const int sy1 = std::min(sh, int(std::ceil((origin_.y + scale_ * region.box.y1) * kSub)) + 1);
    for (int sy = sy0; sy < sy1; ++sy) {
      for (int sx = sx0; sx < sx1; ++sx) {
        const Point p{(sx + 0.5f) * inv - origin_.x / scale_,
                      (sy + 0.5f) * inv - origin_.y / scale_};
        if (!region.covers(p)) continue;
        const Rgba c = shade(p);
        float* d = &px_[(std::size_t(sy) * sw + sx) * 4];
        const float keep = 1.0f - c.a;
        d[0] = c.r * c.a + d[0] * keep;
        d[1] = c.g * c.a + d[1] * keep;
        d[2] = c.b * c.a + d[2] * keep;
        d[3] = c.a + d[3] * keep;
      }
    }
  }

 public:
  // The picture at its own size as straight RGBA bytes.
  std::vector<std::uint8_t> Rgba8() const {
    std::vector<std::uint8_t> out(std::size_t(width_) * height_ * 4);
    const int sw = width_ * kSub;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        float sum[4] = {0, 0, 0, 0};
        for (int j = 0; j < kSub; ++j) {
          for (int i = 0; i < kSub; ++i) {
            const float* s = &px_[(std::size_t(y * kSub + j) * sw + x * kSub + i) * 4];
            for (int k = 0; k < 4; ++k)
              sum[k] += s[k];
          }
        }
        std::uint8_t* o = &out[(std::size_t(y) * width_ + x) * 4];
        const float alpha = sum[3] / (kSub * kSub);
        for (int k = 0; k < 3; ++k) {
          const float v = alpha > 0 ? sum[k] / sum[3] : 0.0f;
          o[k] = std::uint8_t(std::clamp(std::lround(v), 0L, 255L));
        }
        o[3] = std::uint8_t(std::clamp(std::lround(alpha * 255.0f), 0L, 255L));
      }
    }
    return out;
  }

  // The picture as RGB bytes; it must be opaque (an opaque ground) for this to make sense.
  std::vector<std::uint8_t> Rgb8() const {
    const std::vector<std::uint8_t> rgba = Rgba8();
    std::vector<std::uint8_t> out;
    out.reserve(rgba.size() / 4 * 3);
    for (std::size_t i = 0; i < rgba.size(); i += 4)
      out.insert(out.end(), &rgba[i], &rgba[i + 3]);
    return out;
  }

 private:
  int width_;
  int height_;
  Point origin_{0, 0};
  float scale_ = 1;
  std::vector<float> px_;  // premultiplied r, g, b, a per sample
  std::string* svg_ = nullptr;
};

// ---- Shapes ----

inline Region Ellipse(Point c, float rx, float ry) {
  return {{c.x - rx, c.y - ry, c.x + rx, c.y + ry},
          [c, rx, ry](Point p) {
            const float dx = (p.x - c.x) / rx;
            const float dy = (p.y - c.y) / ry;
            return dx * dx + dy * dy <= 1.0f;
          },
          "<ellipse cx=\"" + SvgNumber(c.x) + "\" cy=\"" + SvgNumber(c.y) + "\" rx=\"" +
              SvgNumber(rx) + "\" ry=\"" + SvgNumber(ry) + "\""};
}

inline Region Circle(Point c, float r) {
  return Ellipse(c, r, r);
}

inline Box BoundsOf(const std::vector<Point>& pts, float grow) {
  Box b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
  for (const Point& p : pts) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return {b.x0 - grow, b.y0 - grow, b.x1 + grow, b.y1 + grow};
}

// Even-odd rule, so a polygon may be given in either turning direction.
inline Region Polygon(std::vector<Point> pts) {
  const Box box = BoundsOf(pts, 0);
  std::string outline = "<polygon fill-rule=\"evenodd\" points=\"" + SvgPoints(pts) + "\"";
  return {
      box,
      [pts = std::move(pts)](Point p) {
        bool in = false;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
          const Point& a = pts[i];
          const Point& b = pts[j];
          if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            in = !in;
          }
        }
        return in;
      },
      std::move(outline)};
}

// A pen of the given width drawn along the points, with round ends and joins.
inline Region Stroke(std::vector<Point> pts, float width) {
  const Box box = BoundsOf(pts, width / 2);
  const float r2 = width * width / 4;
  std::string outline = "<polyline fill=\"none\" stroke-width=\"" + SvgNumber(width) +
                        "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" points=\"" +
                        SvgPoints(pts.size() == 1 ? std::vector<Point>{pts[0], pts[0]} : pts) +
                        "\"";
  return {box,
          [pts = std::move(pts), r2](Point p) {
            if (pts.size() == 1) {
              const float dx = p.x - pts[0].x;
              const float dy = p.y - pts[0].y;
              return dx * dx + dy * dy <= r2;
            }
            for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
              const Point& a = pts[i];
              const Point& b = pts[i + 1];
              const float ex = b.x - a.x;
              const float ey = b.y - a.y;
              const float len2 = ex * ex + ey * ey;
              float t = len2 > 0 ? ((p.x - a.x) * ex + (p.y - a.y) * ey) / len2 : 0.0f;
              t = std::clamp(t, 0.0f, 1.0f);
              const float dx = p.x - (a.x + t * ex);
              const float dy = p.y - (a.y + t * ey);
              if (dx * dx + dy * dy <= r2) return true;
            }
            return false;
          },
          std::move(outline), true};
}

inline Region Intersect(Region a, Region b) {
  const Box box{std::max(a.box.x0, b.box.x0), std::max(a.box.y0, b.box.y0),
                std::min(a.box.x1, b.box.x1), std::min(a.box.y1, b.box.y1)};
  return {box,
          [a = std::move(a.covers), b = std::move(b.covers)](Point p) { return a(p) && b(p); }};
}

inline Region Subtract(Region a, Region b) {
  const Box box = a.box;
  return {box,
          [a = std::move(a.covers), b = std::move(b.covers)](Point p) { return a(p) && !b(p); }};
}

// ---- Paths ----

// A quadratic Bézier curve from p0 to p2 pulled towards p1, as `steps` + 1 points.
inline std::vector<Point> Curve(Point p0, Point p1, Point p2, int steps = 16) {
  std::vector<Point> out;
  for (int i = 0; i <= steps; ++i) {
    const float t = float(i) / steps;
    const float u = 1 - t;
    out.push_back({u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x,
                   u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y});
  }
  return out;
}

// Points on an ellipse from angle `from` to `to` (degrees, clockwise on screen since y grows
// downwards; 270 is the top).
inline std::vector<Point> Arc(Point c, float rx, float ry, float from, float to, int steps = 48) {
  std::vector<Point> out;
  for (int i = 0; i <= steps; ++i) {
    const float a = (from + (to - from) * i / steps) * std::numbers::pi_v<float> / 180.0f;
    out.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
  }
  return out;
}

inline std::vector<Point> Closed(std::vector<Point> pts) {
  pts.push_back(pts.front());
  return pts;
}

inline void Append(std::vector<Point>& to, const std::vector<Point>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

inline Point Mirror(Point p, float axis) {
  return {2 * axis - p.x, p.y};
}

inline std::vector<Point> Mirror(const std::vector<Point>& pts, float axis) {
  std::vector<Point> out;
  for (const Point& p : pts)
    out.push_back(Mirror(p, axis));
  return out;
}

}  // namespace make_assets
