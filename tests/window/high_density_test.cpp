// SPDX-License-Identifier: MIT
// The pictures the program draws itself on a screen of two device pixels to a logical one: the
// progress strip, the mascot and the reward window come out drawn at the device pixels, not
// drawn at one to one and blown up, while the drawing code keeps its logical coordinates.
//
// These tests need such a screen: CTest runs them as window_tests_at_200_percent, with
// QT_SCALE_FACTOR=2 as a desktop scaled to 200 % gives the program. At one to one they skip.
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "feedback/reward_window.h"
#include "platform/resources.h"
#include "tests/unit/problems/scripted_random.h"
#include "tests/window/drill_fixture.h"
#include "tests/window/reward_waiter.h"

namespace {

constexpr int kRatio = 2;
constexpr const char* kNeedsScaledScreen = "needs QT_SCALE_FACTOR=2 (window_tests_at_200_percent)";

bool OnScaledScreen() {
  return qApp->devicePixelRatio() == kRatio;
}

const TColor kWhite{255, 255, 255};
const TColor kRed{255, 0, 0};
const TColor kBlue{0, 0, 255};
const TColor kLime{0, 255, 0};

QRgb Opaque(TColor c) {
  return qRgb(c.Red, c.Green, c.Blue);
}

// What an image control paints, in device pixels.
QImage Shown(QWidget* widget) {
  return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

QRect DeviceRect(const QRect& logical) {
  return {logical.topLeft() * kRatio, logical.size() * kRatio};
}

// A picture drawn at one to one and blown up has each 2 × 2 block of device pixels (from an
// even corner) wholly ink or wholly not: counts the blocks of the area that are partly ink.
int MixedBlocks(const QImage& device, const QRect& area, const std::function<bool(QRgb)>& ink) {
  int mixed = 0;
  for (int y = area.top() & ~1; y + 1 <= area.bottom(); y += 2) {
    for (int x = area.left() & ~1; x + 1 <= area.right(); x += 2) {
      const int inked = ink(device.pixel(x, y)) + ink(device.pixel(x + 1, y)) +
                        ink(device.pixel(x, y + 1)) + ink(device.pixel(x + 1, y + 1));
      mixed += inked > 0 && inked < 4;
    }
  }
  return mixed;
}

// The rows and columns that hold ink: a bounding box, empty when there is none.
struct Box {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  bool empty() const { return right < 0; }
  int height() const { return bottom - top + 1; }
  void Add(int x, int y) {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
};

// A picture at one to one, white, with a canvas on it: what the same drawing gives there.
struct OneToOne {
  OneToOne(int width, int height) : picture(width, height, QImage::Format_RGB32) {
    picture.fill(Qt::white);
  }
  QImage picture;
  TCanvas canvas{[this]() -> QImage& { return picture; }};
};

// ---- The progress strip ----

class HighDensityStripTest : public DrillTest {
 protected:
  void SetUp() override {
    DrillTest::SetUp();
    if (!OnScaledScreen()) GTEST_SKIP() << kNeedsScaledScreen;
    Create();
    ShowActive();
    Start("Aさん", form->RadioGroup1, 0);
  }
  QImage Strip() { return Shown(form->Image1.Widget()); }
  QRect Cell(int n) const {
    return {vars.StripLeft + vars.CellSize * (n - 1), vars.StripTop, vars.CellSize, vars.CellSize};
  }
  static bool IsRed(QRgb p) { return p == Opaque(kRed); }
};

TEST_F(HighDensityStripTest, TheStripKeepsItsLogicalSizeAndPaintsTwiceAsManyPixels) {
  EXPECT_EQ(form->Image1.Width(), 609);
  EXPECT_EQ(form->Image1.Height(), 73);
  EXPECT_EQ(vars.CellSize, 55);
  const QImage strip = Strip();
  EXPECT_EQ(strip.size(), QSize(609, 73) * kRatio);
  EXPECT_EQ(strip.devicePixelRatio(), kRatio);
}

// A wrong answer's cross in cell 1, against the same cross drawn at one to one and blown up:
// in the same place, but with the steps of a line drawn at the device pixels.
TEST_F(HighDensityStripTest, ACrossIsDrawnAtTheDevicePixelsNotBlownUp) {
  AnswerWrong();
  const QImage strip = Strip();
  OneToOne one(609, 73);
  one.canvas.PenWidth = 3;
  one.canvas.PenColor = kRed;
  one.canvas.MoveTo(33, 15);
  one.canvas.LineTo(76, 58);
  one.canvas.MoveTo(76, 15);
  one.canvas.LineTo(33, 58);
  const auto blownUpRed = [&](int x, int y) {
    return one.picture.valid(x / kRatio, y / kRatio) &&
           IsRed(one.picture.pixel(x / kRatio, y / kRatio));
  };
  const auto denseRed = [&](int x, int y) { return strip.valid(x, y) && IsRed(strip.pixel(x, y)); };
  // Whether the other picture has red within two device pixels.
  const auto near = [](const std::function<bool(int, int)>& red, int x, int y) {
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        if (red(x + dx, y + dy)) return true;
      }
    }
    return false;
  };
  const QRect cell = DeviceRect(Cell(1));
  int red = 0, differing = 0, astray = 0;
  for (int y = cell.top(); y <= cell.bottom(); ++y) {
    for (int x = cell.left(); x <= cell.right(); ++x) {
      const bool dense = denseRed(x, y), blown = blownUpRed(x, y);
      red += dense;
      differing += dense != blown;
      if ((dense && !near(blownUpRed, x, y)) || (blown && !near(denseRed, x, y))) ++astray;
    }
  }
  EXPECT_GT(red, 2 * 121 * 5);
  EXPECT_GT(differing, red / 10);
  EXPECT_EQ(astray, 0);
  EXPECT_GT(MixedBlocks(strip, cell, IsRed), 100);
}

// The pen of width 3 is 6 device pixels wide: every device pixel whose centre lies within 2.5 of
// a diagonal's centre line is red, and none further than 3.5 from both. The centre line runs
// between the centres of the corner pixels at one to one, doubled: pixel 33 covers device pixels
// 66 and 67, its centre lies at 67.
TEST_F(HighDensityStripTest, TheCrossesStrokeIsSixDevicePixelsWide) {
  AnswerWrong();
  const QImage strip = Strip();
  const QLineF diagonals[] = {{67, 31, 153, 117}, {153, 31, 67, 117}};
  const auto distance = [](const QLineF& line, QPointF p) {
    const QPointF d = line.p2() - line.p1();
    const double t =
        std::clamp(QPointF::dotProduct(p - line.p1(), d) / QPointF::dotProduct(d, d), 0.0, 1.0);
    return QLineF(p, line.p1() + t * d).length();
  };
  const QRect cell = DeviceRect(Cell(1));
  int wrong = 0;
  for (int y = cell.top(); y <= cell.bottom(); ++y) {
    for (int x = cell.left(); x <= cell.right(); ++x) {
      const QPointF centre(x + 0.5, y + 0.5);
      const double d = std::min(distance(diagonals[0], centre), distance(diagonals[1], centre));
      const bool red = IsRed(strip.pixel(x, y));
      if ((d <= 2.5 && !red) || (d > 3.5 && red)) {
        if (++wrong <= 5) ADD_FAILURE() << x << "," << y << ": red " << red << " at " << d;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

// The numbers: the text colour on the button face and nothing between (no smoothing), as high
// as the same number at one to one twice over, centred in their cells, and with device pixels
// of their own at their edges.
TEST_F(HighDensityStripTest, TheNumbersAreSetAtTheDeviceSize) {
  const QImage strip = Strip();
  const auto isInk = [](QRgb p) { return p == Opaque(WindowText()); };
  for (int n = 1; n <= 10; ++n) {
    SCOPED_TRACE(n);
    OneToOne one(120, 80);
    one.canvas.BrushClear = true;
    one.canvas.FontFace = "ＭＳ Ｐゴシック";
    one.canvas.FontColor = WindowText();
    one.canvas.FontHeight = vars.CellSize;
    one.canvas.TextOut(0, 0, std::to_string(n));
    Box atOne;
    for (int y = 0; y < one.picture.height(); ++y) {
      for (int x = 0; x < one.picture.width(); ++x) {
        if (one.picture.pixel(x, y) != qRgb(255, 255, 255)) atOne.Add(x, y);
      }
    }
    const QRect cell = DeviceRect(Cell(n));
    Box dense;
    int other = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
      for (int x = cell.left(); x <= cell.right(); ++x) {
        const QRgb p = strip.pixel(x, y);
        if (isInk(p))
          dense.Add(x, y);
        else if (p != Opaque(ButtonFace()))
          ++other;
      }
    }
    ASSERT_FALSE(dense.empty());
    EXPECT_EQ(other, 0);
    EXPECT_NEAR(dense.height(), kRatio * atOne.height(), 2);
    EXPECT_NEAR((dense.left + dense.right) / 2.0, kRatio * (54 + 55 * (n - 1)), 8);
    EXPECT_GT(MixedBlocks(strip, cell, isInk), 4);
  }
}

// ---- The mascot ----

class HighDensityMascotTest : public DrillTest {
 protected:
  void SetUp() override {
    DrillTest::SetUp();
    if (!OnScaledScreen()) GTEST_SKIP() << kNeedsScaledScreen;
    Create();
    ShowActive();
    Start("Aさん", form->RadioGroup1, 0);
    const EmbeddedResource jpeg = EmbeddedPicture("mascot.jpg");
    one = QImage::fromData(jpeg.data, static_cast<int>(jpeg.size), "JPG")
              .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(one.size(), QSize(304, 172));
    sheet = Shown(form->Image2.Widget());
  }
  // The sheet decoded at one to one, and as the control paints it.
  QImage one;
  QImage sheet;
};

TEST_F(HighDensityMascotTest, TheSheetIsScaledSmoothlyWithEachFaceInItsLogicalPlace) {
  EXPECT_EQ(form->Image2.Width(), 304);
  EXPECT_EQ(form->Image2.Height(), 172);
  ASSERT_EQ(sheet.size(), one.size() * kRatio);
  // Each block of 2 × 2 device pixels averages to the pixel at one to one, and it does so
  // best where the blocks start at even device pixels: not a device pixel off either way.
  const auto offBy = [&](int shift) {
    double off = 0;
    int blocks = 0;
    for (int y = 1; y + 1 < one.height(); ++y) {
      for (int x = 1; x + 1 < one.width(); ++x) {
        int sum = 0;
        for (int d = 0; d < 4; ++d)
          sum += qGray(sheet.pixel(2 * x + shift + d % 2, 2 * y + shift + d / 2));
        off += std::abs(sum / 4.0 - qGray(one.pixel(x, y)));
        ++blocks;
      }
    }
    return off / blocks;
  };
  EXPECT_LT(offBy(0), 5);
  EXPECT_LT(offBy(0), offBy(-1));
  EXPECT_LT(offBy(0), offBy(1));
  // Smooth: where two neighbours at one to one differ sharply, the device pixels at the edge
  // between them take greys in between, where a pixel doubled would repeat the two.
  int edges = 0, between = 0;
  for (int y = 0; y < one.height(); ++y) {
    for (int x = 0; x + 1 < one.width(); ++x) {
      const int a = qGray(one.pixel(x, y)), b = qGray(one.pixel(x + 1, y));
      if (std::abs(a - b) < 64) continue;
      ++edges;
      const auto isBetween = [&](int g) {
        return g > std::min(a, b) + 8 && g < std::max(a, b) - 8;
      };
      between += isBetween(qGray(sheet.pixel(2 * x + 1, 2 * y))) ||
                 isBetween(qGray(sheet.pixel(2 * x + 2, 2 * y)));
    }
  }
  ASSERT_GT(edges, 100);
  EXPECT_GT(between, edges * 8 / 10);
}

TEST_F(HighDensityMascotTest, ThePanelShowsEachFaceAtTheSheetsLogicalPlace) {
  for (int k : {0, 3, 5, 6}) {
    SCOPED_TRACE(k);
    form->ShowMascotFrame(k);
    const QPoint place(form->Image2.Left(), form->Image2.Top());
    EXPECT_EQ(place, QPoint(-3 - 76 * (k % 4), k < 4 ? -4 : -89));
    const QImage panel = Shown(form->Panel10.Widget());
    ASSERT_EQ(panel.size(), QSize(70, 75) * kRatio);
    int mismatches = 0;
    for (int y = 0; y < panel.height(); ++y) {
      for (int x = 0; x < panel.width(); ++x)
        mismatches +=
            panel.pixel(x, y) != sheet.pixel(x - kRatio * place.x(), y - kRatio * place.y());
    }
    EXPECT_EQ(mismatches, 0);
  }
}

// ---- The canvas: filling and reading in logical pixels ----

class HighDensityCanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetServices(&services);
    if (!OnScaledScreen()) GTEST_SKIP() << kNeedsScaledScreen;
  }
  void TearDown() override { SetServices(nullptr); }
  FakeServices services;
};

struct Outline {
  const char* name;
  std::function<void(TCanvas&)> draw;
  QPoint inside;
  QRect bounds;  // logical; the outline's pen reaches a pixel or two beyond
};

// An outline drawn in blue and filled with lime from a point inside, drawn both before the
// picture is on show and once it is: the same device pixels either way, the fill covers the
// whole inside at the device pixels up to the outline and nothing beyond it, and Pixel reads
// each logical pixel's first device pixel.
TEST_F(HighDensityCanvasTest, AFloodFillFillsTheWholeInsideAtTheDevicePixels) {
  const Outline outlines[] = {
      {"a diamond, pen 1",
       [](TCanvas& c) {
         c.PenWidth = 1;
         c.MoveTo(30, 4);
         c.LineTo(56, 30);
         c.LineTo(30, 56);
         c.LineTo(4, 30);
         c.LineTo(30, 4);
       },
       {30, 30},
       {4, 4, 53, 53}},
      {"a slanted triangle, pen 2",
       [](TCanvas& c) {
         c.PenWidth = 2;
         c.MoveTo(8, 50);
         c.LineTo(52, 41);
         c.LineTo(19, 6);
         c.LineTo(8, 50);
       },
       {25, 35},
       {8, 6, 45, 45}},
      {"a frame of a rectangle with a clear brush",
       [](TCanvas& c) {
         c.BrushClear = true;
         c.Rectangle(10, 12, 50, 47);
       },
       {30, 30},
       {10, 12, 40, 35}},
  };
  for (const Outline& o : outlines) {
    SCOPED_TRACE(o.name);
    std::vector<QImage> shown;
    for (const bool drawnBeforeShow : {true, false}) {
      TForm window;
      window.SetFixedClientSize(70, 70);
      TImage image;
      image.SetParent(&window);
      image.SetBounds(5, 5, 60, 60);
      const auto draw = [&] {
        TCanvas& c = image.Canvas();
        c.SetBrushColor(kWhite);
        c.PenColor = kWhite;
        c.Rectangle(0, 0, 60, 60);
        c.PenColor = kBlue;
        o.draw(c);
        c.SetBrushColor(kLime);
        c.FloodFill(o.inside.x(), o.inside.y(), kBlue);
      };
      if (drawnBeforeShow) draw();
      image.SetVisible(true);
      window.Show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(window.Widget()));
      if (!drawnBeforeShow) draw();
      shown.push_back(Shown(image.Widget()));
      const QImage& device = shown.back();
      ASSERT_EQ(device.size(), QSize(120, 120));
      // Pixel reads the device pixel at twice the logical place.
      int misread = 0;
      for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x)
          misread += Opaque(image.Canvas().Pixel(x, y)) != device.pixel(kRatio * x, kRatio * y);
      }
      EXPECT_EQ(misread, 0);
      EXPECT_EQ(image.Canvas().Pixel(o.inside.x(), o.inside.y()), kLime);
      EXPECT_EQ(image.Canvas().Pixel(0, 0), kWhite);
    }
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0] == shown[1]) << "drawn before and after the picture shows";
    const QImage& device = shown[0];
    const QRect reach = DeviceRect(o.bounds).adjusted(-4, -4, 4, 4);
    int lime = 0, unfilled = 0, leaked = 0, otherColours = 0;
    for (int y = 0; y < device.height(); ++y) {
      for (int x = 0; x < device.width(); ++x) {
        const QRgb p = device.pixel(x, y);
        if (p != Opaque(kLime)) {
          otherColours += p != Opaque(kWhite) && p != Opaque(kBlue);
          continue;
        }
        ++lime;
        leaked += !reach.contains(x, y);
        // A white pixel beside the fill is one it should have reached.
        const QPoint sides[] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
        for (const QPoint& s : sides)
          unfilled += device.valid(s) && device.pixel(s) == Opaque(kWhite);
      }
    }
    // More device pixels than the outline's box has logical ones.
    EXPECT_GT(lime, o.bounds.width() * o.bounds.height());
    EXPECT_EQ(unfilled, 0);
    EXPECT_EQ(leaked, 0);
    EXPECT_EQ(otherColours, 0);
  }
}

// A rectangle is filled at its device pixels and outlined by its outermost logical pixels,
// each of them wholly: two device pixels all round.
TEST_F(HighDensityCanvasTest, ARectanglesOutlineIsItsOutermostLogicalPixels) {
  TForm window;
  window.SetFixedClientSize(70, 70);
  TImage image;
  image.SetParent(&window);
  image.SetBounds(5, 5, 60, 60);
  image.SetVisible(true);
  window.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.Widget()));
  TCanvas& c = image.Canvas();
  c.PenColor = kBlue;
  c.SetBrushColor(kLime);
  c.Rectangle(10, 12, 50, 47);
  const QImage device = Shown(image.Widget());
  const QRect outer = DeviceRect(QRect(QPoint(10, 12), QPoint(49, 46)));
  const QRect inner = outer.adjusted(kRatio, kRatio, -kRatio, -kRatio);
  int wrong = 0;
  for (int y = 0; y < device.height(); ++y) {
    for (int x = 0; x < device.width(); ++x) {
      const TColor expected = inner.contains(x, y) ? kLime : outer.contains(x, y) ? kBlue : kWhite;
      if (device.pixel(x, y) != Opaque(expected) && ++wrong <= 5) ADD_FAILURE() << x << "," << y;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// ---- The reward window ----

class HighDensityRewardTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    if (!OnScaledScreen()) GTEST_SKIP() << kNeedsScaledScreen;
  }
  void TearDown() override {
    reward_.Stop();
    FormTest::TearDown();
  }
  // Runs action on the reward window once it is open, and closes it.
  void WhenRewardOpens(std::function<void(TForm5&)> action) {
    reward_.WhenOpen(std::move(action), RewardWaiter::Then::Close);
  }
  RewardWaiter reward_;
};

// Plays the script: the figure's choice, then what its drawing draws. The window draws its figure
// afresh at every activation, and a loaded machine may activate it twice while the test waits
// for it; each further activation is given the drawing's draws again, so it draws the same.
class RedrawnScript : public RandomSource {
 public:
  explicit RedrawnScript(std::vector<Draw> draws) : draws_(std::move(draws)) {}

  int32_t Below(int32_t n) override {
    const size_t size = draws_.size();
    size_t index = next_++;
    if (index >= size) {
      if (size < 2) {
        ADD_FAILURE() << "the figure draws R(" << n << ") though its script has no drawing";
        return 0;
      }
      index = 1 + (index - size) % (size - 1);
    }
    EXPECT_EQ(draws_[index].n, n) << "draw " << next_;
    return draws_[index].value;
  }

  void ExpectAllDrawn() const { EXPECT_GE(next_, draws_.size()); }

 private:
  std::vector<Draw> draws_;
  size_t next_ = 0;
};

struct FigureCase {
  const char* name;
  std::vector<Draw> draws;
  // Every colour the figure may leave on its picture: nothing is blended.
  std::function<bool(TColor)> allowed;
};

// The window keeps its logical size; its picture is drawn at the device pixels with nothing
// blended; the window's shape holds each logical pixel with any drawn device pixel and no other;
// what it shows is the picture with its white see-through; Pixel reads the same picture.
TEST_F(HighDensityRewardTest, EachFigureIsDrawnAtTheDevicePixelsAndShapedInLogicalOnes) {
  Create();
  const FigureCase cases[] = {
      {"crown",
       {{3, 0}},
       [](TColor c) {
         return c == kWhite || c == TColor{255, 255, 0} || c == kLime ||
                (c.Green == 255 && c.Red == c.Blue && c.Red % 16 == 0 && c.Red >= 16 &&
                 c.Red <= 240);
       }},
      {"blossom",
       {{3, 1}},
       [](TColor c) {
         return c == kWhite ||
                (c.Red == 255 && c.Blue == 255 && c.Green % 5 == 0 && c.Green <= 185);
       }},
      {"spiral flower", {{3, 2}, {3, 0}}, [](TColor c) { return c == kWhite || c == kRed; }},
  };
  for (const FigureCase& c : cases) {
    SCOPED_TRACE(c.name);
    RedrawnScript script(c.draws);
    vars.Random = &script;
    bool checked = false;
    WhenRewardOpens([&](TForm5& reward) {
      checked = true;
      QWidget* w = reward.Widget();
      EXPECT_EQ(w->geometry().size(), QSize(550, 550));
      EXPECT_EQ(reward.Image1.Width(), 550);
      const QImage shown = Shown(w);
      ASSERT_EQ(shown.size(), QSize(1100, 1100));
      // The window's shape, a logical pixel black where it is in.
      QImage shape(550, 550, QImage::Format_RGB32);
      shape.fill(Qt::white);
      {
        QPainter p(&shape);
        p.setClipRegion(w->windowHandle()->mask());
        p.fillRect(shape.rect(), Qt::black);
      }
      int blended = 0, misshaped = 0, misread = 0;
      for (int y = 0; y < 550; ++y) {
        for (int x = 0; x < 550; ++x) {
          bool anyDrawn = false;
          for (int d = 0; d < 4; ++d) {
            const QRgb p = shown.pixel(kRatio * x + d % 2, kRatio * y + d / 2);
            anyDrawn = anyDrawn || qAlpha(p) != 0;
            const TColor colour{qRed(p), qGreen(p), qBlue(p)};
            if (qAlpha(p) != 0 && (qAlpha(p) != 255 || colour == kWhite || !c.allowed(colour)))
              ++blended;
          }
          misshaped += (shape.pixel(x, y) == qRgb(0, 0, 0)) != anyDrawn;
          const TColor read = reward.Image1.Canvas().Pixel(x, y);
          const QRgb first = shown.pixel(kRatio * x, kRatio * y);
          misread += read == kWhite ? qAlpha(first) != 0 : first != Opaque(read);
        }
      }
      EXPECT_EQ(blended, 0);
      EXPECT_EQ(misshaped, 0);
      EXPECT_EQ(misread, 0);
      EXPECT_GT(MixedBlocks(shown, shown.rect(), [](QRgb p) { return qAlpha(p) != 0; }), 1000);
      EXPECT_EQ(reward.Image1.Canvas().Pixel(0, 549), kWhite);
    });
    form->Action2Execute(&form->Action2);
    script.ExpectAllDrawn();
    EXPECT_TRUE(checked);
  }
  EXPECT_TRUE(services.errors.empty());
}

// The crown's leaves are filled from a point inside each: at the device pixels the fill covers
// a leaf whole, every device pixel of its middle.
TEST_F(HighDensityRewardTest, TheCrownsLeavesAreFilledAtEveryDevicePixel) {
  Create();
  ScriptedRandom script({{3, 0}});
  vars.Random = &script;
  WhenRewardOpens([&](TForm5& reward) {
    const QImage shown = Shown(reward.Widget());
    const struct {
      QPoint inside;
      TColor colour;
    } leaves[] = {{{305, 526}, {16, 255, 16}}, {{413, 63}, {240, 255, 240}}};
    for (const auto& leaf : leaves) {
      const QRect middle = DeviceRect(QRect(leaf.inside - QPoint(3, 3), QSize(7, 7)));
      int other = 0;
      for (int y = middle.top(); y <= middle.bottom(); ++y) {
        for (int x = middle.left(); x <= middle.right(); ++x)
          other += shown.pixel(x, y) != Opaque(leaf.colour);
      }
      EXPECT_EQ(other, 0) << leaf.inside.x() << "," << leaf.inside.y();
    }
  });
  form->Action2Execute(&form->Action2);
}

// ---- The reward window on a screen smaller than it ----

// At 200 % a screen of 1280 × 1024 device pixels is 640 × 512 logical ones, less than the
// window's 550 × 550. CTest runs these as window_tests_at_200_percent_on_1280x1024, on an
// offscreen screen of that size; on a larger one they skip.
class HighDensitySmallScreenRewardTest : public HighDensityRewardTest {
 protected:
  void SetUp() override {
    HighDensityRewardTest::SetUp();
    if (IsSkipped()) return;
    if (QGuiApplication::primaryScreen()->availableGeometry().height() >= 550)
      GTEST_SKIP() << "needs a screen of 1280 x 1024 (window_tests_at_200_percent_on_1280x1024)";
  }
  static bool IsYellow(QRgb p) { return qAlpha(p) == 255 && (p & 0xFFFFFF) == 0xFFFF00; }
  static Box YellowBox(const QImage& device) {
    Box box;
    for (int y = 0; y < device.height(); ++y) {
      for (int x = 0; x < device.width(); ++x) {
        if (IsYellow(device.pixel(x, y))) box.Add(x, y);
      }
    }
    return box;
  }
};

// The crown's window shrinks to the screen's height: whole (the praise at the top, the prompt
// "冠をクリック" in the bottom-left corner), in the same proportions as at its full size, centred
// over the main window and inside the screen, and drawn at the device pixels of its smaller size
// with nothing blended.
TEST_F(HighDensitySmallScreenRewardTest, TheWholePictureShrinksToFitTheScreenAndStaysSharp) {
  Create();
  ShowActive();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const int side = std::min(area.width(), area.height());
  ASSERT_LT(side, 550);
  // The same figure at its full size, drawn without being shown.
  TForm5 full(*vars.Random);
  full.SetCaption("0");
  full.FormActivate(&full);
  const QImage fullPicture = full.Image1.Widget()->grab().toImage();
  ASSERT_EQ(fullPicture.size(), QSize(1100, 1100));
  const Box fullInk = YellowBox(fullPicture.convertToFormat(QImage::Format_ARGB32));
  ASSERT_FALSE(fullInk.empty());

  ScriptedRandom script({{3, 0}});
  vars.Random = &script;
  bool checked = false;
  WhenRewardOpens([&](TForm5& reward) {
    checked = true;
    QWidget* w = reward.Widget();
    EXPECT_EQ(w->size(), QSize(side, side));
    EXPECT_TRUE(area.contains(w->geometry())) << w->geometry().y();
    EXPECT_EQ(reward.Image1.Widget()->geometry(), QRect(0, 0, side, side));
    const QPoint over = form->Widget()->frameGeometry().center();
    EXPECT_LE(std::abs(w->geometry().center().x() - over.x()), 1);
    // The drawing keeps the designed coordinates.
    EXPECT_EQ(reward.Height(), 550);
    EXPECT_EQ(reward.Image1.Width(), 550);
    EXPECT_EQ(reward.Image1.Canvas().Pixel(0, 549), kWhite);
    const QImage shown = Shown(w);
    ASSERT_EQ(shown.size(), QSize(kRatio * side, kRatio * side));
    int blended = 0;
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) {
        const int alpha = qAlpha(shown.pixel(x, y));
        blended += alpha != 0 && alpha != 255;
      }
    }
    EXPECT_EQ(blended, 0);
    // The praise and the prompt where the full picture has them, in proportion.
    const Box ink = YellowBox(shown);
    const double scale = static_cast<double>(side) / 550;
    EXPECT_NEAR(ink.left, fullInk.left * scale, 3);
    EXPECT_NEAR(ink.top, fullInk.top * scale, 3);
    EXPECT_NEAR(ink.right, fullInk.right * scale, 3);
    EXPECT_NEAR(ink.bottom, fullInk.bottom * scale, 3);
    EXPECT_GT(ink.bottom, kRatio * side - 12);
    // The window's shape holds the prompt's bottom-left corner.
    const QRegion shape = w->windowHandle()->mask();
    EXPECT_TRUE(shape.boundingRect().bottom() >= side - 6) << shape.boundingRect().bottom();
    EXPECT_TRUE(QRect(0, 0, side, side).contains(shape.boundingRect()));
  });
  form->Action2Execute(&form->Action2);
  EXPECT_TRUE(checked);
}

}  // namespace
