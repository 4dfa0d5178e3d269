// SPDX-License-Identifier: MIT
// The reward window after a full score: its three figures and the praise, its random draws, its
// shape and transparency, and the click that closes it; with the canvas's turned and vertical
// text that the praise is written in.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "feedback/reward_window.h"
#include "tests/unit/problems/scripted_random.h"
#include "tests/window/drill_fixture.h"
#include "tests/window/reward_waiter.h"

namespace {

const TColor kWhite{255, 255, 255};
const TColor kYellow{255, 255, 0};
const TColor kFuchsia{255, 0, 255};
const TColor kRed{255, 0, 0};
const TColor kLime{0, 255, 0};
constexpr int kSide = 550;

struct Box {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  bool empty() const { return right < 0; }
  void Add(int x, int y) {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
};

// The pixels of one colour on a canvas of this size.
std::vector<QPoint> Ink(TCanvas& canvas, int width, int height, TColor colour) {
  std::vector<QPoint> ink;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (canvas.Pixel(x, y) == colour) ink.push_back({x, y});
    }
  }
  return ink;
}

Box BoxOf(const std::vector<QPoint>& ink) {
  Box box;
  for (const QPoint& p : ink)
    box.Add(p.x(), p.y());
  return box;
}

// A column of the praise: the top-right corner of its text cell, the baseline running at 110°
// clockwise from +x (down and a little to the left), the cell 92 high lying to the baseline's
// right-hand side as the text is read, which is the screen's left. Along and across are
// measured from the corner in those two directions.
struct Column {
  double x, y;
  double Along(QPoint p) const {
    return (p.x() - x) * std::cos(110 * M_PI / 180) + (p.y() - y) * std::sin(110 * M_PI / 180);
  }
  double Across(QPoint p) const {
    return -(p.x() - x) * std::sin(110 * M_PI / 180) + (p.y() - y) * std::cos(110 * M_PI / 180);
  }
};

class RewardTest : public FormTest {
 protected:
  void TearDown() override {
    reward_.Stop();
    FormTest::TearDown();
  }

  // A reward window with the figure of this caption drawn, as its activation draws it.
  std::unique_ptr<TForm5> Drawn(const std::string& caption) {
    auto reward = std::make_unique<TForm5>(*vars.Random);
    reward->SetCaption(caption);
    reward->FormActivate(reward.get());
    return reward;
  }

  static TColor At(TForm5& reward, int x, int y) { return reward.Image1.Canvas().Pixel(x, y); }

  // Runs action on the reward window once it is open; the action closes it.
  void WhenRewardOpens(std::function<void(TForm5&)> action) {
    reward_.WhenOpen(std::move(action), RewardWaiter::Then::ExpectClosed);
  }

  static void Click(TForm5& reward, QPoint at) {
    QTest::mouseClick(reward.Image1.Widget(), Qt::LeftButton, Qt::NoModifier, at);
  }

  static bool RewardWindowExists() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (dynamic_cast<TForm5*>(TControl::FromWidget(w))) return true;
    }
    return false;
  }

  RewardWaiter reward_;
};

// ---- The figures ----

struct PointCheck {
  int x, y;
  TColor colour;
  const char* what;
};

struct FigureCase {
  const char* name;
  std::string caption;
  std::vector<Draw> draws;
  std::vector<PointCheck> points;
  // Every colour the figure may leave on its picture: nothing is antialiased.
  std::function<bool(TColor)> allowed;
};

TEST_F(RewardTest, EachFigureHasItsPointsColoursAndAWhiteBottomLeftCorner) {
  const FigureCase cases[] = {
      {"crown",
       "0",
       {},
       {{305, 526, {16, 255, 16}, "inside the first leaf of the right branch"},
        {413, 63, {240, 255, 240}, "inside the fifteenth leaf of the right branch"},
        {305, 24, {240, 255, 240}, "inside the fifteenth leaf of the left branch"},
        {275, 540, kLime, "the end of the first ribbon"},
        {104, 478, kLime, "the end of the second ribbon"},
        {0, 549, kWhite, "the bottom-left corner"}},
       [](TColor c) {
         if (c == kWhite || c == kYellow || c == kLime) return true;
         // A leaf: (16n, 255, 16n) for n = 1 to 15.
         return c.Green == 255 && c.Red == c.Blue && c.Red % 16 == 0 && c.Red >= 16 && c.Red <= 240;
       }},
      {"blossom",
       "1",
       {},
       {{104, 275, {255, 5, 255}, "the first and last point"},
        {0, 549, kWhite, "the bottom-left corner"}},
       [](TColor c) {
         // The praise and prompt in fuchsia, the outline with its green in steps of five.
         return c == kWhite ||
                (c.Red == 255 && c.Blue == 255 && c.Green % 5 == 0 && c.Green <= 185);
       }},
      {"spiral flower",
       "2",
       {{3, 1}},
       {{275, 275, kRed, "the first point, in the centre"},
        {218, 488, kRed, "the last point"},
        {0, 549, kWhite, "the bottom-left corner"}},
       [](TColor c) { return c == kWhite || c == kRed; }},
  };
  for (const FigureCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedRandom script(c.draws);
    vars.Random = &script;
    auto reward = Drawn(c.caption);
    script.ExpectAllDrawn();
    for (const PointCheck& p : c.points)
      EXPECT_EQ(At(*reward, p.x, p.y), p.colour) << p.what << " at " << p.x << "," << p.y;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const TColor colour = At(*reward, x, y);
        ASSERT_TRUE(c.allowed(colour)) << "RGB(" << colour.Red << "," << colour.Green << ","
                                       << colour.Blue << ") at " << x << "," << y;
      }
    }
    EXPECT_TRUE(services.errors.empty());
  }
}

TEST_F(RewardTest, EveryLeafIsFilledWithinItsOwnOutline) {
  auto reward = Drawn("0");
  TCanvas& canvas = reward->Image1.Canvas();
  // A fill that leaked through its outline would spread over the picture. The first leaf of
  // the right branch has its outline through (275,517), (296,513), (318,517), (335,535),
  // (314,538) and (292,535); the first of the left branch through (119,460), (106,444),
  // (87,433), (62,435), (75,452) and (94,463).
  int inFirstLeaves = 0;
  for (const QPoint& p : Ink(canvas, kSide, kSide, {16, 255, 16})) {
    const bool right = p.x() >= 274 && p.x() <= 336 && p.y() >= 512 && p.y() <= 539;
    const bool left = p.x() >= 61 && p.x() <= 120 && p.y() >= 432 && p.y() <= 464;
    EXPECT_TRUE(right || left) << p.x() << "," << p.y();
    ++inFirstLeaves;
  }
  EXPECT_GT(inFirstLeaves, 2 * 200);
  // The fifteenth leaves: the right one from (431,90) up to (396,37), the left one from
  // (275,33) to (335,15) and (314,12), the wreath's top.
  for (const QPoint& p : Ink(canvas, kSide, kSide, {240, 255, 240})) {
    const bool right = p.x() >= 395 && p.x() <= 432 && p.y() >= 36 && p.y() <= 91;
    const bool left = p.x() >= 274 && p.x() <= 336 && p.y() >= 11 && p.y() <= 38;
    EXPECT_TRUE(right || left) << p.x() << "," << p.y();
  }
}

TEST_F(RewardTest, TheBlossomPalesToAGreenOf185AtItsPetalTips) {
  auto reward = Drawn("1");
  TCanvas& canvas = reward->Image1.Canvas();
  const std::vector<QPoint> tips = Ink(canvas, kSide, kSide, {255, 185, 255});
  ASSERT_FALSE(tips.empty());
  // The tips lie on the rim, 274.92 from the centre, give or take the pen's width of four and
  // the points on either side, 272.02 from it.
  for (const QPoint& p : tips) {
    const double distance = std::hypot(p.x() - 275, p.y() - 275);
    EXPECT_GT(distance, 266) << p.x() << "," << p.y();
    EXPECT_LT(distance, 280) << p.x() << "," << p.y();
  }
  // Tips in all five petals: around the centre in five directions 72° apart.
  std::vector<bool> petals(5, false);
  for (const QPoint& p : tips) {
    // The outline starts on the left (180°) and runs on through 180° minus its angle.
    double angle = std::atan2(p.y() - 275, 275 - p.x()) * 180 / M_PI;
    if (angle < 0) angle += 360;
    petals[static_cast<int>(angle / 72) % 5] = true;
  }
  for (int k = 0; k < 5; ++k)
    EXPECT_TRUE(petals[k]) << "petal " << k;
}

TEST_F(RewardTest, ThePetalCountOfTheSpiralFlowerChangesOnlyItsLastTurn) {
  ScriptedRandom five({{3, 0}});
  vars.Random = &five;
  auto withFive = Drawn("2");
  five.ExpectAllDrawn();
  ScriptedRandom seven({{3, 2}});
  vars.Random = &seven;
  auto withSeven = Drawn("2");
  seven.ExpectAllDrawn();
  int differing = 0;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      if (At(*withFive, x, y) == At(*withSeven, x, y)) continue;
      ++differing;
      // The last turn runs at 0.8 × 275 × sin 60° = 190.5 from the centre and beyond.
      EXPECT_GT(std::hypot(x - 275, y - 275), 185) << x << "," << y;
    }
  }
  EXPECT_GT(differing, 0);
}

// ---- The praise and the prompts ----

TEST_F(RewardTest, ThePraiseStandsInTwoColumnsRunningDownAndToTheLeft) {
  TForm5 reward(*vars.Random);
  reward.DrawPraise(kRed);
  TCanvas& canvas = reward.Image1.Canvas();
  const std::vector<QPoint> ink = Ink(canvas, kSide, kSide, kRed);
  const Column columns[] = {{440, 137}, {302, 137}};
  // Four characters of 92 along each column, the column 92 wide.
  const double length = 4 * 92, width = 92, slack = 3;
  int first[2] = {0, 0}, last[2] = {0, 0};
  for (const QPoint& p : ink) {
    bool inside = false;
    for (int k = 0; k < 2; ++k) {
      const double along = columns[k].Along(p), across = columns[k].Across(p);
      if (along < -slack || along > length + slack || across < -slack || across > width + slack)
        continue;
      inside = true;
      if (along < 92) ++first[k];
      if (along > 3 * 92) ++last[k];
    }
    EXPECT_TRUE(inside) << "praise at " << p.x() << "," << p.y();
    // Nothing to the right of the first column's corner, nor above the corner that its top
    // edge reaches, 92 × sin 20° = 31.5 higher.
    EXPECT_LE(p.x(), 440 + slack) << p.y();
    EXPECT_GE(p.y(), 137 - 32 - slack) << p.x();
  }
  for (int k = 0; k < 2; ++k) {
    EXPECT_GT(first[k], 50) << "the first character of column " << k + 1;
    EXPECT_GT(last[k], 20) << "the last character of column " << k + 1;
  }
  // Every drawn pixel is the praise's colour.
  EXPECT_EQ(ink.size() + Ink(canvas, kSide, kSide, kWhite).size(),
            static_cast<size_t>(kSide * kSide));
}

TEST_F(RewardTest, ThePraiseColumnsStartAt440And302NotAt303) {
  TForm5 reward(*vars.Random);
  reward.DrawPraise(kRed);
  // The same two texts placed by hand in the turned vertical face 92 high.
  auto placed = [](int secondX) {
    auto image = std::make_unique<TImage>();
    image->SetBounds(0, 0, kSide, kSide);
    TCanvas& canvas = image->Canvas();
    canvas.FontFace = "@ＭＳ Ｐゴシック";
    canvas.FontHeight = 92;
    canvas.FontColor = kRed;
    canvas.SetFontEscapement(-1100);
    canvas.TextOut(440, 137, "よくでき");
    canvas.TextOut(secondX, 137, "ました！");
    return image;
  };
  auto same = [&](TImage& other) {
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        if (!(other.Canvas().Pixel(x, y) == At(reward, x, y))) return false;
      }
    }
    return true;
  };
  EXPECT_TRUE(same(*placed(302)));
  EXPECT_FALSE(same(*placed(303)));
}

TEST_F(RewardTest, ThePromptLiesFlatInTheBottomLeftCorner) {
  const struct {
    const char* name;
    std::string caption;
    TColor colour;
    int left, top, height;
    int below;  // the praise ends above this line
  } cases[] = {
      {"crown", "0", kYellow, 0, 517, 33, 500},
      {"blossom", "1", kFuchsia, 41, 481, 41, 490},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto reward = Drawn(c.caption);
    Box box;
    for (const QPoint& p : Ink(reward->Image1.Canvas(), kSide, kSide, c.colour)) {
      if (p.y() >= c.below) box.Add(p.x(), p.y());
    }
    // Six characters flat on one line, in a cell of the prompt's height.
    ASSERT_FALSE(box.empty());
    EXPECT_GE(box.left, c.left);
    EXPECT_LE(box.left, c.left + c.height / 2);
    EXPECT_GT(box.right, c.left + 3 * c.height);
    EXPECT_LE(box.right, c.left + 6 * c.height);
    EXPECT_LE(box.bottom, c.top + c.height);
    EXPECT_LT(box.bottom - box.top, c.height);
  }
}

// ---- Turned and vertical text on the canvas ----

class VerticalTextTest : public ::testing::Test {
 protected:
  VerticalTextTest() { image.SetBounds(0, 0, 300, 300); }
  // Draws one text in the face at the escapement, black on white, and returns its ink.
  std::vector<QPoint> Draw(const std::string& face, int escapement, int x, int y,
                           const std::string& text) {
    TCanvas& canvas = image.Canvas();
    canvas.SetBrushColor(kWhite);
    canvas.PenColor = kWhite;
    canvas.Rectangle(0, 0, 300, 300);
    canvas.FontFace = face;
    canvas.FontHeight = 60;
    canvas.FontColor = {0, 0, 0};
    canvas.SetFontEscapement(escapement);
    canvas.TextOut(x, y, text);
    return Ink(canvas, 300, 300, {0, 0, 0});
  }
  TImage image;
};

TEST_F(VerticalTextTest, AStandingCharacterKeepsItsShapeInAColumnPointingDown) {
  // A column turned to point straight down stands a kana upright: the same pixels as on a line.
  std::vector<QPoint> line = Draw("ＭＳ Ｐゴシック", 0, 100, 100, "あ");
  std::vector<QPoint> column = Draw("@ＭＳ Ｐゴシック", -900, 200, 100, "あ");
  ASSERT_FALSE(line.empty());
  ASSERT_EQ(line.size(), column.size());
  const QPoint shift = column.front() - line.front();
  for (size_t i = 0; i < line.size(); ++i)
    EXPECT_EQ(column[i] - line[i], shift);
  // The column lies to the left of its corner, as its text's cell lies below the baseline.
  const Box box = BoxOf(column);
  EXPECT_LE(box.right, 200);
  EXPECT_GE(box.left, 200 - 60);
  EXPECT_GE(box.top, 100);
}

TEST_F(VerticalTextTest, TheLongVowelMarkFollowsTheColumnAndTheFullStopRises) {
  const Box flat = BoxOf(Draw("ＭＳ Ｐゴシック", 0, 100, 100, "ー"));
  const Box upright = BoxOf(Draw("@ＭＳ Ｐゴシック", -900, 200, 100, "ー"));
  ASSERT_FALSE(flat.empty());
  ASSERT_FALSE(upright.empty());
  EXPECT_GT(flat.right - flat.left, 3 * (flat.bottom - flat.top));
  EXPECT_GT(upright.bottom - upright.top, 3 * (upright.right - upright.left));
  // The full stop in the top right of its cell, which spans x 140 to 200 and y 100 to 160.
  const Box stop = BoxOf(Draw("@ＭＳ Ｐゴシック", -900, 200, 100, "。"));
  ASSERT_FALSE(stop.empty());
  EXPECT_GT((stop.left + stop.right) / 2.0, 170);
  EXPECT_LT((stop.top + stop.bottom) / 2.0, 130);
}

TEST_F(VerticalTextTest, AChangeOfFaceGivesAnUnturnedFont) {
  TCanvas& canvas = image.Canvas();
  canvas.FontFace = "@ＭＳ Ｐゴシック";
  canvas.FontHeight = 60;
  canvas.SetFontEscapement(-1100);
  EXPECT_EQ(canvas.FontEscapement(), -1100);
  canvas.FontFace = "ＭＳ Ｐゴシック";
  EXPECT_EQ(canvas.FontEscapement(), 0);
  canvas.FontFace = "@ＭＳ Ｐゴシック";
  canvas.SetFontEscapement(-1100);
  canvas.FontHeight = 33;
  EXPECT_EQ(canvas.FontEscapement(), 0);
}

// ---- The window ----

TEST_F(RewardTest, EachShowingDrawsOnceForTheFigureAndOnceMoreForTheSpiral) {
  Create();
  const struct {
    const char* name;
    std::vector<Draw> draws;
    const char* caption;
    bool throughButton23;
  } cases[] = {
      {"crown", {{3, 0}}, "0", false},
      {"blossom", {{3, 1}}, "1", false},
      {"spiral flower", {{3, 2}, {3, 0}}, "2", false},
      {"Button23's handler", {{3, 1}}, "1", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedRandom script(c.draws);
    vars.Random = &script;
    std::string caption;
    TColor corner;
    WhenRewardOpens([&](TForm5& reward) {
      caption = reward.Caption();
      corner = At(reward, 0, kSide - 1);
      Click(reward, {10, 10});
    });
    if (c.throughButton23)
      form->Button23.OnClick();
    else
      form->Action2Execute(&form->Action2);
    script.ExpectAllDrawn();
    EXPECT_EQ(caption, c.caption);
    EXPECT_EQ(corner, kWhite);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(RewardWindowExists());
  }
  EXPECT_TRUE(services.errors.empty());
}

TEST_F(RewardTest, AClickOnADrawnOrAnUndrawnPointClosesTheWindow) {
  Create();
  const struct {
    const char* what;
    QPoint at;
    bool drawn;
  } cases[] = {
      {"inside the first leaf", {305, 526}, true},
      {"on the first ribbon's end", {275, 540}, true},
      {"top-right corner, white", {549, 0}, false},
      {"inside the wreath, white", {200, 300}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedRandom script({{3, 0}});
    vars.Random = &script;
    bool drawnThere = false;
    bool clicked = false;
    WhenRewardOpens([&](TForm5& reward) {
      drawnThere = !(At(reward, c.at.x(), c.at.y()) == kWhite);
      clicked = true;
      Click(reward, c.at);
    });
    form->Action2Execute(&form->Action2);
    // Action2Execute returns only once the click has closed the window.
    EXPECT_TRUE(clicked);
    EXPECT_EQ(drawnThere, c.drawn);
    EXPECT_FALSE(RewardWindowExists());
  }
}

TEST_F(RewardTest, TheOpenWindowIsABorderlessModalSquareInTheMiddleOfTheScreen) {
  Create();
  ScriptedRandom script({{3, 1}});
  vars.Random = &script;
  WhenRewardOpens([&](TForm5& reward) {
    QWidget* w = reward.Widget();
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowTitleHint));
    EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(w->geometry().size(), QSize(kSide, kSide));
    EXPECT_EQ(reward.Image1.Widget()->geometry(), QRect(0, 0, kSide, kSide));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE((w->geometry().center() - screen.center()).manhattanLength(), 2);
    Click(reward, {1, 1});
  });
  form->Action2Execute(&form->Action2);
}

// A child on the keyboard closes the reward with Enter, Space or Escape, as a click closes it,
// and the drill's end goes on to the record with the focus on もどる; any other key leaves it
// open.
struct RewardKey {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

class RewardKeyTest : public DrillTest, public ::testing::WithParamInterface<RewardKey> {
 protected:
  void SetUp() override {
    DrillTest::SetUp();
    // The child closes this reward with a key, not with the fixture's click.
    qApp->removeEventFilter(&rewardCloser);
  }
  void TearDown() override {
    reward_.Stop();
    DrillTest::TearDown();
  }
  RewardWaiter reward_;
};

TEST_P(RewardKeyTest, ClosesTheRewardWithTheFocusOnModoruAfterwards) {
  TForm1& f = Create();
  ShowActive();
  bool openAfterAnotherKey = false;
  reward_.WhenOpen(
      [&](TForm5& reward) {
        QWindow* window = reward.Widget()->windowHandle();
        QTest::keyClick(window, Qt::Key_A);
        QTest::keyClick(window, Qt::Key_Tab);
        openAfterAnotherKey = reward.Widget()->isVisible();
        QTest::keyClick(window, GetParam().key, GetParam().modifiers);
      },
      RewardWaiter::Then::ExpectClosed);
  Drill("Aさん", f.RadioGroup1, 0, 9, 6, 0);
  EXPECT_TRUE(openAfterAnotherKey);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(f.Notebook1.ActivePage(), "work");
  EXPECT_EQ(f.ActiveControl(), &f.Button3);
  EXPECT_TRUE(services.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, RewardKeyTest,
                         ::testing::Values(RewardKey{"Return", Qt::Key_Return, Qt::NoModifier},
                                           RewardKey{"KeypadEnter", Qt::Key_Enter,
                                                     Qt::KeypadModifier},
                                           RewardKey{"Space", Qt::Key_Space, Qt::NoModifier},
                                           RewardKey{"Escape", Qt::Key_Escape, Qt::NoModifier}),
                         [](const auto& info) { return std::string(info.param.name); });

// The desktop knows the window as a part of the main window: by the program's name, kept over
// the main window (on X11 through WM_TRANSIENT_FOR), and (on X11) left out of task bars and
// pagers. The X11 part runs where the tests run on an X server (QT_QPA_PLATFORM=xcb).
TEST_F(RewardTest, TheWindowIsAPartOfTheMainWindow) {
  Create();
  ShowActive();
  ScriptedRandom script({{3, 2}, {3, 0}});
  vars.Random = &script;
  WhenRewardOpens([&](TForm5& reward) {
    QWidget* w = reward.Widget();
    EXPECT_EQ(reward.Caption(), "2");
    EXPECT_EQ(w->windowTitle(), "ミルパ");
    ASSERT_NE(w->windowHandle(), nullptr);
    EXPECT_EQ(w->windowHandle()->transientParent(), form->Widget()->windowHandle());
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t* c = x11 ? x11->connection() : nullptr) {
      const auto atom = [c](const char* name) {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(name)), name), nullptr);
        const xcb_atom_t a = r->atom;
        free(r);
        return a;
      };
      xcb_get_property_reply_t* p =
          xcb_get_property_reply(c,
                                 xcb_get_property(c, 0, static_cast<xcb_window_t>(w->winId()),
                                                  atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 32),
                                 nullptr);
      ASSERT_NE(p, nullptr);
      const auto* states = static_cast<const xcb_atom_t*>(xcb_get_property_value(p));
      const std::vector<xcb_atom_t> held(states, states + xcb_get_property_value_length(p) / 4);
      free(p);
      for (const char* state : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        EXPECT_NE(std::find(held.begin(), held.end(), atom(state)), held.end()) << state;
      }
      // What a window manager reads: WM_TRANSIENT_FOR names the main window.
      xcb_get_property_reply_t* t =
          xcb_get_property_reply(c,
                                 xcb_get_property(c, 0, static_cast<xcb_window_t>(w->winId()),
                                                  XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1),
                                 nullptr);
      ASSERT_NE(t, nullptr);
      ASSERT_EQ(xcb_get_property_value_length(t), 4);
      EXPECT_EQ(*static_cast<const xcb_window_t*>(xcb_get_property_value(t)),
                static_cast<xcb_window_t>(form->Widget()->winId()));
      free(t);
    }
    Click(reward, {1, 1});
  });
  form->Action2Execute(&form->Action2);
}

TEST_F(RewardTest, OnlyTheDrawnPixelsReachTheScreen) {
  Create();
  ScriptedRandom script({{3, 0}});
  vars.Random = &script;
  WhenRewardOpens([&](TForm5& reward) {
    QWidget* w = reward.Widget();
    // The window's shape: exactly the pixels that are not white.
    QImage shape(kSide, kSide, QImage::Format_RGB32);
    shape.fill(Qt::white);
    {
      QPainter p(&shape);
      p.setClipRegion(w->windowHandle()->mask());
      p.fillRect(shape.rect(), Qt::black);
    }
    // And what the window paints: the picture with its white left out, on nothing.
    const QImage shown = w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    int mismatches = 0;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const TColor c = At(reward, x, y);
        const bool drawn = !(c == kWhite);
        const bool inShape = shape.pixel(x, y) == qRgb(0, 0, 0);
        const QRgb s = shown.pixel(x, y);
        const bool paintedRight = drawn ? s == qRgba(c.Red, c.Green, c.Blue, 255) : qAlpha(s) == 0;
        if ((inShape != drawn || !paintedRight) && ++mismatches <= 5) {
          ADD_FAILURE() << x << "," << y << ": drawn " << drawn << ", in the shape " << inShape
                        << ", shown as " << std::hex << s;
        }
      }
    }
    EXPECT_EQ(mismatches, 0);
    Click(reward, {1, 1});
  });
  form->Action2Execute(&form->Action2);
}

}  // namespace
