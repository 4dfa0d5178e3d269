// SPDX-License-Identifier: MIT
// The 29 kind items of the start page: each one runs the generator of its own kind.
#include <ostream>
#include <string>
#include <vector>

#include "problems/generators.h"
#include "tests/unit/problems/scripted_random.h"
#include "tests/window/form_fixture.h"

namespace {

// An item of one of the three kind groups, the kind it stands for, and draws for that kind.
struct KindItem {
  int group;  // 1, 3 or 4: RadioGroup1, RadioGroup3 or RadioGroup4
  int item;
  int kind;
  std::vector<Draw> draws;
};

void PrintTo(const KindItem& row, std::ostream* out) {
  *out << "RadioGroup" << row.group << " item " << row.item;
}

// Plays a script back and stops with Misfit at the first draw it does not foresee, so that any
// kind can be tried on another kind's draws.
class Replay : public RandomSource {
 public:
  struct Misfit {};

  explicit Replay(const std::vector<Draw>& script) : script_(script) {}

  int32_t Below(int32_t n) override {
    if (next_ >= script_.size() || script_[next_].n != n) throw Misfit{};
    return script_[next_++].value;
  }

  bool AllDrawn() const { return next_ == script_.size(); }

 private:
  const std::vector<Draw>& script_;
  size_t next_ = 0;
};

// Whether the kind makes exactly these draws and writes this very problem.
bool Fits(int kind, const std::vector<Draw>& draws, const Problem& expected) {
  Replay replay(draws);
  Problem problem{"9×9", -1234};
  try {
    GenerateProblem(kind, replay, problem);
  } catch (const Replay::Misfit&) {
    return false;
  }
  return replay.AllDrawn() && problem.QuestionText == expected.QuestionText &&
         problem.Answer == expected.Answer;
}

// Items 0 to 13 of RadioGroup1 are kinds 0 to 13, items 0 to 6 of RadioGroup3 kinds 14 to 20
// and items 0 to 7 of RadioGroup4 kinds 21 to 28.
const std::vector<KindItem> kKindItems = {
    {1, 0, 0, {{8, 3}, {4, 1}}},
    {1, 1, 1, {{8, 2}, {6, 4}}},
    {1, 2, 2, {{9, 2}, {9, 6}}},
    {1, 3, 3, {{8, 4}, {4, 2}, {8, 3}, {2, 1}}},
    {1, 4, 4, {{8, 5}, {6, 2}}},
    {1, 5, 5, {{8, 3}, {5, 1}}},
    {1, 6, 6, {{2, 1}, {8, 2}, {6, 3}}},
    {1, 7, 7, {{8, 1}, {7, 5}, {8, 6}}},
    {1, 8, 8, {{2, 1}, {2, 0}, {8, 6}, {7, 4}}},
    {1, 9, 9, {{2, 1}, {8, 6}, {2, 1}, {8, 2}}},
    {1, 10, 10, {{9, 6}, {9, 3}}},
    {1, 11, 11, {{9, 4}, {9, 7}}},
    {1, 12, 12, {{2, 1}, {9, 2}, {9, 5}}},
    {1, 13, 13, {{4, 2}, {9, 8}, {9, 1}}},
    {3, 0, 14, {{9, 3}, {9, 4}, {8, 5}}},
    {3, 1, 15, {{9, 5}, {8, 1}, {7, 4}, {3, 1}}},
    {3, 2, 16, {{2, 0}, {9, 3}, {9, 2}, {7, 4}}},
    {3, 3, 17, {{9, 2}, {9, 3}, {8, 4}}},
    {3, 4, 18, {{5, 2}, {8, 3}, {3, 1}, {3, 2}}},
    {3, 5, 19, {{2, 1}, {9, 5}, {9, 2}, {9, 3}}},
    {3, 6, 20, {{4, 3}, {9, 6}, {9, 1}, {2, 0}, {7, 3}}},
    {4, 0, 21, {{10, 3}, {10, 8}}},
    {4, 1, 22, {{2, 1}, {10, 6}, {10, 2}}},
    {4, 2, 23, {{19, 12}, {19, 4}, {4, 2}}},
    {4, 3, 24, {{19, 14}, {19, 11}, {4, 0}, {2, 1}, {2, 1}, {2, 0}}},
    {4, 4, 25, {{2, 1}, {9, 3}, {9, 5}, {2, 1}, {19, 4}, {3, 2}}},
    {4, 5, 26, {{2, 1}, {4, 0}, {19, 11}, {7, 3}, {19, 6}, {6, 2}}},
    {4, 6, 27, {{9, 4}, {4, 1}, {9, 6}, {2, 1}, {9, 2}, {3, 0}, {2, 1}, {2, 0}, {2, 1}}},
    {4, 7, 28, {{3, 0}, {2, 0}, {9, 7}, {9, 4}, {2, 0}, {19, 15}, {3, 0}}},
};

class KindDispatchTest : public FormTest, public ::testing::WithParamInterface<KindItem> {
 protected:
  TRadioGroup& Group(int n) {
    return n == 1 ? form->RadioGroup1 : n == 3 ? form->RadioGroup3 : form->RadioGroup4;
  }
};

TEST_P(KindDispatchTest, TheItemRunsTheGeneratorOfItsKind) {
  const KindItem& row = GetParam();
  ScriptedRandom reference(row.draws);
  Problem expected{"", 0};
  GenerateProblem(row.kind, reference, expected);
  reference.ExpectAllDrawn();
  // Were another kind to make the same draws and the same problem, an item sent to that kind
  // would pass unnoticed.
  for (int other = 0; other < kKindCount; ++other) {
    if (other != row.kind) {
      ASSERT_FALSE(Fits(other, row.draws, expected))
          << "kind " << other << " also makes " << expected.QuestionText;
    }
  }

  TForm1& f = Create();
  Group(row.group).SetItemIndex(row.item);
  ScriptedRandom script(row.draws);
  vars.Random = &script;
  vars.Current = {"9×9", -1234};
  f.Action5Execute(&f.Action5);
  vars.Random = &vars.ClockRandom;
  script.ExpectAllDrawn();
  EXPECT_EQ(vars.Current.QuestionText, expected.QuestionText);
  EXPECT_EQ(vars.Current.Answer, expected.Answer);
}

INSTANTIATE_TEST_SUITE_P(EveryItem, KindDispatchTest, ::testing::ValuesIn(kKindItems),
                         [](const ::testing::TestParamInfo<KindItem>& info) {
                           return "RadioGroup" + std::to_string(info.param.group) + "Item" +
                                  std::to_string(info.param.item);
                         });

}  // namespace
