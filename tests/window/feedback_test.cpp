// SPDX-License-Identifier: MIT
// What the child sees and hears besides the questions: the marks of the progress strip, the
// mascot's faces over the timer's ticks, and the sound of every event.
#include <cmath>

#include "tests/unit/problems/scripted_random.h"
#include "tests/window/drill_fixture.h"

namespace {

const TColor kRed{255, 0, 0};

class StripTest : public DrillTest {
 protected:
  void SetUp() override {
    DrillTest::SetUp();
    Create();
  }
  TColor At(int x, int y) { return form->Image1.Canvas().Pixel(x, y); }
  // The red pixels of the strip, as the bounding box of their coordinates; empty when none.
  struct Box {
    int left = 10000, top = 10000, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
  };
  Box RedBox() {
    Box box;
    for (int y = 0; y < form->Image1.Height(); ++y) {
      for (int x = 0; x < form->Image1.Width(); ++x) {
        if (At(x, y) == kRed) {
          box.left = std::min(box.left, x);
          box.right = std::max(box.right, x);
          box.top = std::min(box.top, y);
          box.bottom = std::max(box.bottom, y);
        }
      }
    }
    return box;
  }
};

TEST_F(StripTest, AResetLeavesTenNumbersCentredInTheirCellsAndNoMark) {
  form->DrawCrossMark(55, 3);
  form->DrawCircleMark(55, 7);
  form->Button3Click(&form->Button3);
  EXPECT_TRUE(RedBox().empty());
  for (int n = 1; n <= 10; ++n) {
    // The number's ink: only the window-text colour on the button face, centred in its cell.
    int left = 10000, right = -1, top = 10000;
    for (int y = 9; y < 64; ++y) {
      for (int x = 27 + 55 * (n - 1); x < 27 + 55 * n; ++x) {
        const TColor c = At(x, y);
        if (c == ButtonFace()) continue;
        ASSERT_EQ(c, WindowText()) << n << " at " << x << "," << y;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
      }
    }
    ASSERT_GE(right, left) << "no number in cell " << n;
    const double middle = (left + right) / 2.0;
    EXPECT_NEAR(middle, 54 + 55 * (n - 1), 4) << n;
    EXPECT_GE(top, 9);
  }
  EXPECT_EQ(At(0, 0), ButtonFace());
  EXPECT_EQ(At(608, 72), ButtonFace());
}

TEST_F(StripTest, ACrossJoinsTheCornersOfItsCellShrunkBySix) {
  const struct {
    int n;
    int x1, x2;
  } cases[] = {{1, 33, 76}, {10, 528, 571}};
  for (const auto& c : cases) {
    form->Button3Click(&form->Button3);
    vars.MascotFrame = 5;
    form->DrawCrossMark(55, c.n);
    // The mark only draws: the face is the answer's to choose.
    EXPECT_EQ(vars.MascotFrame, 5);
    // Both diagonals start at their corners and meet in the cell's centre.
    EXPECT_EQ(At(c.x1, 15), kRed) << c.n;
    EXPECT_EQ(At(c.x2, 15), kRed) << c.n;
    EXPECT_EQ(At((c.x1 + c.x2) / 2, 36), kRed) << c.n;
    EXPECT_EQ(At(c.x1 + 1, 57), kRed) << c.n;
    EXPECT_EQ(At(c.x2 - 1, 57), kRed) << c.n;
    // A pen three wide: nothing red beyond a pixel or two of the corners.
    const Box box = RedBox();
    EXPECT_GE(box.left, c.x1 - 2);
    EXPECT_LE(box.right, c.x2 + 2);
    EXPECT_GE(box.top, 13);
    EXPECT_LE(box.bottom, 60);
  }
}

TEST_F(StripTest, TheSpiralStartsInTheCentreAndStaysInItsCell) {
  ScriptedRandom script({{2, 1}});
  vars.Random = &script;
  vars.MascotFrame = 3;
  form->DrawCircleMark(55, 1);
  script.ExpectAllDrawn();
  EXPECT_EQ(vars.MascotFrame, 3);
  EXPECT_EQ(At(54, 36), kRed);
  EXPECT_EQ(At(48, 57), kRed);
  const Box box = RedBox();
  EXPECT_GE(box.left, 54 - 27);
  EXPECT_LE(box.right, 54 + 27);
  EXPECT_GE(box.top, 36 - 27);
  EXPECT_LE(box.bottom, 36 + 27);
  // The petals reach out further than the plain spiral would: 0.8 of half a cell plus a bulge.
  EXPECT_GT(box.right - box.left, 2 * 21);
}

TEST_F(StripTest, OnlyTheSpiralDrawsFromTheRandomSource) {
  ScriptedRandom script({});
  vars.Random = &script;
  form->DrawCrossMark(55, 2);
  script.ExpectAllDrawn();
}

TEST_F(StripTest, AMarkLeavesTheNumberVisibleBesideItsLines) {
  form->DrawCrossMark(55, 1);
  int ink = 0;
  for (int y = 9; y < 64; ++y) {
    for (int x = 27; x < 82; ++x)
      ink += At(x, y) == WindowText();
  }
  EXPECT_GT(ink, 20);
}

// The mascot: which frame shows after each writer, over the timer's ticks.
class MascotTest : public DrillTest {
 protected:
  void SetUp() override {
    DrillTest::SetUp();
    Create();
  }
  // The frame the image's place shows, or -1 for a place of no frame: the sheet's faces stand
  // 76 apart in four columns, the second row 85 below the first.
  int Shown() {
    const struct {
      int left, top;
    } places[8] = {{-3, -4},  {-79, -4},  {-155, -4},  {-231, -4},
                   {-3, -89}, {-79, -89}, {-155, -89}, {-231, -89}};
    for (int k = 0; k < 8; ++k) {
      if (form->Image2.Left() == places[k].left && form->Image2.Top() == places[k].top) return k;
    }
    return -1;
  }
  std::vector<int> Ticks(int count) {
    std::vector<int> shown;
    for (int i = 0; i < count; ++i) {
      form->Timer1Timer(&form->Timer1);
      shown.push_back(Shown());
    }
    return shown;
  }
};

TEST_F(MascotTest, TheSheetIsTheProgramsOwnPicture) {
  // Its place and size, and those of its window, are rows of the layout table.
  // The pale ground outside the faces; decoded, not the blank white of an empty picture.
  const TColor ground = form->Image2.Canvas().Pixel(1, 1);
  EXPECT_GT(ground.Red, 230);
  EXPECT_GT(ground.Green, 220);
  EXPECT_LT(ground.Blue, 225);
}

TEST_F(MascotTest, TheFirstTickSetsThePaceAndShowsTheOtherDrawing) {
  EXPECT_EQ(form->Timer1.Interval(), 1000);
  EXPECT_TRUE(form->Timer1.Enabled());
  EXPECT_EQ(Ticks(3), (std::vector<int>{4, 0, 4}));
  EXPECT_EQ(form->Timer1.Interval(), 400);
}

TEST_F(MascotTest, EachWriterSetsTheFaceThatAlternatesAfterIt) {
  ShowActive();
  Start("Aさん", form->RadioGroup1, 0);
  EXPECT_EQ(Ticks(2), (std::vector<int>{7, 3}));
  AnswerRight();
  EXPECT_EQ(Ticks(3), (std::vector<int>{4, 0, 4}));
  AnswerWrong();
  EXPECT_EQ(Ticks(2), (std::vector<int>{5, 1}));
  const struct {
    int right;
    std::vector<int> shown;
  } ends[] = {{5, {5, 1}}, {6, {7, 3}}, {9, {7, 3}}, {10, {4, 0}}, {0, {5, 1}}};
  for (const auto& e : ends) {
    vars.CorrectCount = e.right;
    vars.QuestionNo = 10;
    form->NextQuestion();
    EXPECT_EQ(Ticks(2), e.shown) << e.right;
    form->Button3Click(&form->Button3);
    Start("Aさん", form->RadioGroup1, 0);
  }
}

TEST_F(MascotTest, ARefusedStartStillShowsTheCalmFace) {
  // No name, the teacher's name, and a name with no kind chosen.
  for (const char* name : {"", "SYSTEM", "Aさん"}) {
    vars.MascotFrame = 0;
    form->ComboBox1.SetText(name);
    Dispatch([&] { form->Button2Click(&form->Button2); });
    EXPECT_EQ(Ticks(1), std::vector<int>{7}) << name;
    form->Button3Click(&form->Button3);
  }
}

TEST_F(MascotTest, AFrameOutsideTheSheetLeavesThePictureWhereItIs) {
  form->ShowMascotFrame(2);
  for (int k : {-1, 8, 100}) {
    form->ShowMascotFrame(k);
    EXPECT_EQ(Shown(), 2) << k;
  }
}

}  // namespace
