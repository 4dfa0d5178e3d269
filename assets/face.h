// SPDX-License-Identifier: MIT
// The mascot: a child's face with cat ears, in four moods and two frames per mood. Drawing units
// are the pixels of one 70 × 75 window of the sprite sheet; the icons draw the same face scaled.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "canvas.h"

namespace make_assets {

enum class Mood { kJoyful, kGloomy, kAngry, kCalm };

// kTiny drops what would blur away at 16 px and makes the rest bolder.
enum class Detail { kFull, kTiny };

namespace face {

constexpr float kAxis = 35;  // the face is symmetric about x = kAxis
constexpr Point kCentre{kAxis, 45};
constexpr float kRx = 26.5f;
constexpr float kRy = 24.5f;
constexpr float kEyeY = 49;
constexpr float kEyeDx = 9.5f;  // from the axis to each eye

constexpr Rgba kOutline{92, 58, 44};
constexpr Rgba kSkin{255, 226, 200};
constexpr Rgba kHair{140, 86, 48};
constexpr Rgba kHairLine{80, 46, 26};
constexpr Rgba kEarInner{255, 170, 184};
constexpr Rgba kEye{52, 36, 44};
constexpr Rgba kWhite{255, 255, 255};
constexpr Rgba kMouth{176, 52, 64};
constexpr Rgba kMouthLine{120, 40, 44};
constexpr Rgba kTongue{255, 132, 146};
constexpr Rgba kBlush{255, 136, 150, 0.5f};
constexpr Rgba kAngryFlush{236, 70, 60, 0.45f};
constexpr Rgba kTear{126, 196, 255};
constexpr Rgba kTearLine{60, 120, 210};
constexpr Rgba kVein{226, 36, 40};
constexpr Rgba kSparkle{255, 186, 30};

inline Point Eye(int side) {
  return {kAxis + side * kEyeDx, kEyeY};
}

// Flips a left-side shape to the right side.
inline std::vector<Point> Side(const std::vector<Point>& left, int side) {
  return side < 0 ? left : Mirror(left, kAxis);
}

inline void Ears(Canvas& cv, float line, Detail detail) {
  const std::vector<Point> ear = {{9.5f, 37}, {12, 4.5f}, {31, 21}};
  Point mid{0, 0};
  for (const Point& p : ear)
    mid = {mid.x + p.x / 3, mid.y + p.y / 3};
  std::vector<Point> inner;
  const float shrink = detail == Detail::kFull ? 0.55f : 0.62f;
  for (const Point& p : ear) {
    inner.push_back({mid.x + shrink * (p.x - mid.x), mid.y + shrink * (p.y - mid.y) + 1});
  }
  for (int side : {-1, 1}) {
    cv.Fill(Polygon(Side(ear, side)), kHair);
    cv.Fill(Polygon(Side(inner, side)), kEarInner);
    cv.Fill(Stroke(Closed(Side(ear, side)), line), kHairLine);
  }
}

// The hair: a cap over the top of the head ending in a fringe of pointed strands.
inline std::vector<Point> HairShape(Detail detail) {
  std::vector<Point> pts = detail == Detail::kFull
                               ? Arc(kCentre, kRx + 1.5f, kRy + 2.5f, 172, 368, 64)
                               : Arc(kCentre, kRx + 1.5f, kRy + 2.5f, 190, 350, 64);
  // The fringe, right to left: inner edge of the right side lock, then notches and strand tips.
  std::vector<Point> fringe;
  if (detail == Detail::kFull) {
    fringe = {{58.5f, 47}, {55.5f, 31}, {51.5f, 37.5f}, {47, 30.5f}, {42.5f, 38},
              {38.5f, 31}, {34.5f, 37}, {30.5f, 31},    {26, 38},    {22, 30.5f},
              {18, 37.5f}, {14.5f, 31}, {11.5f, 47}};
  } else {
    fringe = {{62.5f, 40}, {53, 36}, {44, 31}, {35, 36}, {26, 31}, {17, 36}, {7.5f, 40}};
  }
  // Each edge of a strand bulges outwards, so the strands end in soft points like locks of hair.
  for (std::size_t i = 0; i + 1 < fringe.size(); ++i) {
    const Point a = fringe[i];
    const Point b = fringe[i + 1];
    const Point tip = a.y > b.y ? a : b;
    const Point notch = a.y > b.y ? b : a;
    const float bulge = notch.x > tip.x ? 1.4f : -1.4f;
    std::vector<Point> piece = Curve(a, {(a.x + b.x) / 2 + bulge, (a.y + b.y) / 2}, b, 6);
    piece.pop_back();
    Append(pts, piece);
  }
  pts.push_back(fringe.back());
  return pts;
}

inline void OpenEyes(Canvas& cv, float rx, float ry, float dy, bool shine) {
  for (int side : {-1, 1}) {
    const Point e{Eye(side).x, Eye(side).y + dy};
    cv.Fill(Ellipse(e, rx, ry), kEye);
    if (shine) {
      cv.Fill(Circle({e.x - 1.1f, e.y - 1.7f}, 1.35f), kWhite);
      cv.Fill(Circle({e.x + 1.1f, e.y + 1.7f}, 0.65f), kWhite);
    }
  }
}

// Both brows, given as the left one's outer and inner ends.
inline void Brows(Canvas& cv, Point outer, Point inner, float width) {
  const Point mid{(outer.x + inner.x) / 2, (outer.y + inner.y) / 2 - 0.8f};
  for (int side : {-1, 1})
    cv.Fill(Stroke(Side(Curve(outer, mid, inner, 8), side), width), kHairLine);
}

inline void Blush(Canvas& cv, Rgba colour, float rx, float ry) {
  for (int side : {-1, 1})
    cv.Fill(Ellipse({kAxis + side * 17.5f, 57.5f}, rx, ry), colour);
}

// A four-pointed twinkle.
inline void Sparkle(Canvas& cv, Point c, float r) {
  std::vector<Point> star;
  for (int k = 0; k < 8; ++k) {
    const float a = k * std::numbers::pi_v<float> / 4;
    const float len = (k % 2 == 0) ? r : r * 0.3f;
    star.push_back({c.x + len * std::sin(a), c.y - len * std::cos(a)});
  }
  cv.Fill(Polygon(star), kSparkle);
}

// The cross-popping vein of a cross face: four hooks turned towards a centre, on a white edge so
// they stand out on the hair.
inline void Vein(Canvas& cv, Point c, float s) {
  for (const auto& [width, colour] : {std::pair{3.4f, kWhite}, std::pair{1.6f, kVein}}) {
    for (int dx : {-1, 1}) {
      for (int dy : {-1, 1}) {
        const std::vector<Point> hook = Curve({c.x + dx * 1.2f * s, c.y + dy * 4.2f * s},
                                              {c.x + dx * 1.2f * s, c.y + dy * 1.2f * s},
                                              {c.x + dx * 4.2f * s, c.y + dy * 1.2f * s}, 8);
        cv.Fill(Stroke(hook, width * s), colour);
      }
    }
  }
}

inline void Tear(Canvas& cv, Point top, float size) {
  std::vector<Point> drop = {top};
  Append(drop, Arc({top.x, top.y + 3.2f * size}, 1.9f * size, 1.9f * size, -30, 210, 24));
  cv.Fill(Polygon(drop), kTear);
  cv.Fill(Stroke(Closed(drop), 0.8f), kTearLine);
  cv.Fill(Circle({top.x - 0.6f * size, top.y + 3.4f * size}, 0.55f * size), kWhite);
}

// A mouth given by its upper and lower lip lines (both left to right), filled and outlined.
inline void OpenMouth(Canvas& cv, const std::vector<Point>& upper, const std::vector<Point>& lower,
                      const Region* tongue) {
  std::vector<Point> shape = upper;
  for (auto it = lower.rbegin(); it != lower.rend(); ++it)
    shape.push_back(*it);
  cv.Fill(Polygon(shape), kMouth);
  if (tongue) cv.Fill(Intersect(Polygon(shape), *tongue), kTongue);
  cv.Fill(Stroke(Closed(shape), 1.3f), kMouthLine);
}

inline void Joyful(Canvas& cv, int frame) {
  Blush(cv, kBlush, 5, 2.8f);
  Brows(cv, {20.5f, 41}, {29.5f, 40}, 1.5f);
  // Eyes shut with laughing: upturned arcs.
  const float lift = frame == 0 ? 0.0f : 0.8f;
  for (int side : {-1, 1}) {
    const Point e = Eye(side);
    cv.Fill(Stroke(Curve({e.x - 4.2f, e.y + 1.8f - lift}, {e.x, e.y - 5.5f - lift},
                         {e.x + 4.2f, e.y + 1.8f - lift}, 12),
                   2.1f),
            kEye);
  }
  const float w = frame == 0 ? 8 : 9.5f;
  const float depth = frame == 0 ? 70 : 74;
  const Region tongue = Ellipse({kAxis, (56.5f + depth) / 2 + 3.5f}, 5.5f, 3.6f);
  OpenMouth(cv, Curve({kAxis - w, 56.5f}, {kAxis, 58}, {kAxis + w, 56.5f}),
            Curve({kAxis - w, 56.5f}, {kAxis, depth}, {kAxis + w, 56.5f}, 24), &tongue);
  if (frame == 0) {
    Sparkle(cv, {6, 16}, 3.4f);
    Sparkle(cv, {64, 25}, 2.6f);
  } else {
    Sparkle(cv, {6, 24}, 3.8f);
    Sparkle(cv, {64, 15}, 3.8f);
  }
}

// Blue shade falling over the brow; goes on the skin, under the hair.
inline void GloomyShade(Canvas& cv) {
  const Region upper{{0, 0, 70, 52}, [](Point p) { return p.y < 52; }};
  cv.Fill(Intersect(Ellipse(kCentre, kRx, kRy), upper), [](Point p) {
    const float t = std::clamp((52 - p.y) / 26, 0.0f, 1.0f);
    return Rgba{120, 130, 230, 0.55f * t};
  });
}

inline void Gloomy(Canvas& cv, int frame) {
  Brows(cv, {20, 43}, {30, 39.5f}, 1.6f);
  OpenEyes(cv, 3.1f, 3.9f, 1.2f, true);
  // Lids dropping at the outer corners.
  const Point e = Eye(-1);
  for (int side : {-1, 1}) {
    cv.Fill(Stroke(Side({{e.x - 4.2f, e.y - 0.4f}, {e.x + 3.6f, e.y - 3.4f}}, side), 1.2f), kEye);
  }
  const float droop = frame == 0 ? 0 : 0.8f;
  cv.Fill(
      Stroke(Curve({kAxis - 5.5f, 63.5f + droop}, {kAxis, 58.5f}, {kAxis + 5.5f, 63.5f + droop}),
             1.8f),
      kMouthLine);
  if (frame == 0) {
    Tear(cv, {Eye(-1).x - 3.2f, 53.5f}, 0.9f);
  } else {
    Tear(cv, {Eye(-1).x - 3.8f, 58.5f}, 1.05f);
    Tear(cv, {Eye(1).x + 3.2f, 53.5f}, 0.75f);
  }
}

inline void Angry(Canvas& cv, int frame) {
  Blush(cv, kAngryFlush, 6, 3.2f);
  const Point e = Eye(-1);
  // The lid follows the brow: the eye is cut off above a line sloping down to the centre.
  const std::vector<Point> lid = {
      {e.x - 6, e.y - 8}, {e.x - 6, e.y - 3.6f}, {e.x + 6, e.y - 0.4f}, {e.x + 6, e.y - 8}};
  for (int side : {-1, 1}) {
    const Point c = Eye(side);
    cv.Fill(Subtract(Ellipse(c, 3.5f, 4.3f), Polygon(Side(lid, side))), kEye);
    cv.Fill(Circle({c.x + 0.6f * side, c.y + 1.1f}, 0.9f), kWhite);
    cv.Fill(Stroke(Side({{e.x - 4.6f, e.y - 4.2f}, {e.x + 4, e.y - 1.3f}}, side), 1.1f), kEye);
    // Brows slanting down to the centre.
    cv.Fill(Stroke(Side({{19.5f, 39}, {30.5f, 43.2f}}, side), 2.6f), kHairLine);
  }
  if (frame == 0) {
    // Teeth clenched: a zigzag.
    std::vector<Point> zig;
    for (int i = 0; i <= 6; ++i)
      zig.push_back({kAxis - 7.5f + 2.5f * i, i % 2 == 0 ? 62.0f : 59.5f});
    cv.Fill(Stroke(zig, 1.7f), kMouthLine);
    Vein(cv, {52, 27}, 1.0f);
  } else {
    // Shouting: an open mouth turned down at the corners.
    OpenMouth(cv, Curve({kAxis - 7, 63.5f}, {kAxis, 53}, {kAxis + 7, 63.5f}),
              Curve({kAxis - 7, 63.5f}, {kAxis, 65}, {kAxis + 7, 63.5f}), nullptr);
    Vein(cv, {51.5f, 26.5f}, 1.3f);
  }
}

inline void Calm(Canvas& cv, int frame, Detail detail) {
  if (detail == Detail::kTiny) {
    for (int side : {-1, 1}) {
      cv.Fill(Ellipse({kAxis + side * 19, 58}, 5, 3.5f), kBlush);
      cv.Fill(Ellipse({kAxis + side * 11.5f, 49}, 5, 6.5f), kEye);
    }
    cv.Fill(Stroke(Curve({kAxis - 5, 59}, {kAxis, 64}, {kAxis + 5, 59}), 3.2f), kMouthLine);
    return;
  }
  Blush(cv, kBlush, 4.5f, 2.6f);
  Brows(cv, {21, 41.5f}, {30, 41}, 1.4f);
  // Both drawings keep the eyes open: at the timer's pace, eyes shut in every other drawing
  // would look like blinking over and over. Only the smile moves.
  OpenEyes(cv, 3.4f, 4.6f, 0, true);
  if (frame == 0) {
    cv.Fill(Stroke(Curve({kAxis - 4, 59.5f}, {kAxis, 62.5f}, {kAxis + 4, 59.5f}), 1.6f),
            kMouthLine);
  } else {
    // The smile parts a little, as if humming.
    OpenMouth(cv, Curve({kAxis - 5.5f, 59.5f}, {kAxis, 61}, {kAxis + 5.5f, 59.5f}),
              Curve({kAxis - 5.5f, 59.5f}, {kAxis, 66.5f}, {kAxis + 5.5f, 59.5f}), nullptr);
  }
}

}  // namespace face

// Draws one face in a 70 × 75 box at the canvas's current placement. Frames 0 and 1 of a mood
// differ a little, so showing them in turn animates the face.
inline void DrawFace(Canvas& cv, Mood mood, int frame, Detail detail = Detail::kFull) {
  using namespace face;
  const float line = detail == Detail::kFull ? 1.4f : 3.4f;
  Ears(cv, line, detail);
  cv.Fill(Ellipse(kCentre, kRx, kRy), kSkin);
  if (mood == Mood::kGloomy) GloomyShade(cv);
  cv.Fill(Stroke(Closed(Arc(kCentre, kRx, kRy, 0, 360, 96)), line), kOutline);
  const std::vector<Point> hair = HairShape(detail);
  cv.Fill(Polygon(hair), kHair);
  cv.Fill(Stroke(Closed(hair), line), kHairLine);
  switch (mood) {
    case Mood::kJoyful:
      Joyful(cv, frame);
      break;
    case Mood::kGloomy:
      Gloomy(cv, frame);
      break;
    case Mood::kAngry:
      Angry(cv, frame);
      break;
    case Mood::kCalm:
      Calm(cv, frame, detail);
      break;
  }
}

}  // namespace make_assets
