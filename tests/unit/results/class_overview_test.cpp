// SPDX-License-Identifier: MIT
// The class page's numbers: children per kind, the class's mean, the children in each band and
// the problems the class missed most.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp932.h"
#include "results/class_overview.h"

namespace {

using results::ClassKind;
using results::MissedProblems;

results::UsageLog LogOf(const std::vector<std::string>& lines) {
  std::string bytes = EncodeCp932("名前,日付,出題種,正解数,時間") + "\r\n";
  for (const std::string& line : lines)
    bytes += EncodeCp932(line) + "\r\n";
  return results::ParseUsageLog(bytes);
}

const ClassKind* KindIn(const std::vector<ClassKind>& kinds, int kind) {
  for (const ClassKind& k : kinds)
    if (k.stats.kind == kind) return &k;
  return nullptr;
}

// Each child's means fall in the band the window colours them by: the mean as shown, rounded
// half up, decides (6.95 shows 7.0 and counts as 7.0～8.9).
TEST(ClassOverview, CountsEachChildInTheBandOfItsShownMean) {
  const struct {
    std::vector<int> rights;  // one child's drills of kind 3
    size_t band;
  } cases[] = {
      {{10}, 0},
      {{9}, 0},
      {{9, 8, 9, 10}, 0},                                                   // 9.0 exactly
      {{8, 9, 9, 9, 9, 9, 10, 9, 10, 8, 9, 9, 9, 9, 9, 9, 9, 9, 8, 9}, 0},  // 8.95
      {{8, 9, 9, 9, 9, 9, 9, 9, 9, 9}, 1},                                  // 8.9
      {{7}, 1},
      {{6, 8}, 1},
      {{7, 6, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7}, 1},
      {{5}, 2},
      {{6, 5, 5, 4}, 2},                    // 5.0
      {{4, 5, 5, 5, 5, 5, 5, 5, 5, 5}, 3},  // 4.9
      {{0}, 3},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines;
    for (int right : c.rights)
      lines.push_back("子,2024/05/01,Q3 繰り上がり," + std::to_string(right) + ",0:01:00");
    const results::UsageLog log = LogOf(lines);
    const std::vector<ClassKind> kinds =
        results::ClassOverview(results::Summarize(log, results::WholeLog()), {});
    ASSERT_EQ(kinds.size(), 1u);
    std::array<int, 4> expected{};
    expected[c.band] = 1;
    EXPECT_EQ(kinds[0].bands, expected) << "rights " << testing::PrintToString(c.rights);
  }
}

// Three children: the kinds nobody did are left out; a kind counts its children once however
// many drills each did, and its mean weighs every drill.
TEST(ClassOverview, CountsChildrenPerKindAndWeighsTheMeanByDrills) {
  const results::UsageLog log = LogOf({
      "あ,2024/05/01,Q0 たし算(1桁),10,0:01:00", "あ,2024/05/02,Q0 たし算(1桁),10,0:01:00",
      "あ,2024/05/03,Q0 たし算(1桁),10,0:01:00", "い,2024/05/01,Q0 たし算(1桁),4,0:01:00",
      "い,2024/05/01,Q28 25～27混合,6,0:01:00", "う,2024/05/01,Q28 正負の四則,8,0:01:00",
      "う,2024/03/01,Q12 ×÷,8,0:01:00",  // outside the period
  });
  const std::vector<ClassKind> kinds =
      results::ClassOverview(results::Summarize(log, {{2024, 4, 1}, {2024, 5, 31}}), {});
  ASSERT_EQ(kinds.size(), 2u);
  EXPECT_EQ(kinds[0].stats.kind, 0);
  EXPECT_EQ(kinds[0].children, 2);
  EXPECT_EQ(kinds[0].stats.drills, 4);
  EXPECT_EQ(results::MeanText(kinds[0].stats), "8.5");  // 34 / 4, not (10 + 4) / 2
  EXPECT_EQ(kinds[0].bands, (std::array<int, 4>{1, 0, 0, 1}));
  EXPECT_EQ(kinds[1].stats.kind, 28);
  EXPECT_EQ(kinds[1].children, 2);
  EXPECT_EQ(results::MeanText(kinds[1].stats), "7.0");
  EXPECT_EQ(kinds[1].bands, (std::array<int, 4>{0, 1, 1, 0}));
}

struct Miss {
  int kind;
  const char* problem;
  int times;
};

MissedProblems MissesOf(const std::vector<Miss>& list) {
  MissedProblems missed;
  for (const Miss& m : list) {
    results::MissedProblem problem;
    problem.kind = m.kind;
    problem.problem = m.problem;
    problem.timesWrong = m.times;
    missed.problems.push_back(problem);
  }
  return missed;
}

// The problems missed most across the children, each child's list given in its own order.
TEST(ClassOverview, FindsTheProblemsMissedMostAcrossChildren) {
  const struct {
    const char* what;
    std::vector<std::vector<Miss>> children;
    std::string expected;  // kind 0's most missed, "problem times/children"
  } cases[] = {
      {"none missed", {{}, {}}, ""},
      {"one child", {{{0, "3+4", 2}, {0, "5+6", 1}}}, "3+4 2/1, 5+6 1/1"},
      {"summed across children",
       {{{0, "3+4", 1}, {0, "5+6", 2}}, {{0, "3+4", 2}}, {{0, "5+6", 2}}},
       "5+6 4/2, 3+4 3/2"},
      {"at most three",
       {{{0, "1+1", 5}, {0, "2+2", 4}, {0, "3+3", 3}, {0, "4+4", 2}}},
       "1+1 5/1, 2+2 4/1, 3+3 3/1"},
      {"as often wrong: more children first",
       {{{0, "9+9", 4}}, {{0, "8+8", 2}}, {{0, "8+8", 2}}},
       "8+8 4/2, 9+9 4/1"},
      {"as often and as many: the one met first",
       {{{0, "7+1", 1}, {0, "2+6", 1}}, {{0, "4+4", 1}, {0, "7+1", 1}}, {{0, "2+6", 1}}},
       "7+1 2/2, 2+6 2/2, 4+4 1/1"},
      {"other kinds apart", {{{1, "3+4", 9}, {0, "3+4", 1}}}, "3+4 1/1"},
      {"a kind nobody drilled is not there", {{{5, "12-5", 3}}}, ""},
  };
  const results::UsageLog log = LogOf({
      "あ,2024/05/01,Q0 たし算(1桁),7,0:01:00",
      "い,2024/05/01,Q0 たし算(1桁),7,0:01:00",
      "う,2024/05/01,Q1 ひき算(1桁),7,0:01:00",
  });
  const results::Summary summary = results::Summarize(log, results::WholeLog());
  for (const auto& c : cases) {
    std::vector<MissedProblems> children;
    for (const auto& list : c.children)
      children.push_back(MissesOf(list));
    std::vector<const MissedProblems*> pointers;
    for (const MissedProblems& child : children)
      pointers.push_back(&child);
    const std::vector<ClassKind> kinds = results::ClassOverview(summary, pointers);
    EXPECT_EQ(KindIn(kinds, 5), nullptr) << c.what;
    const ClassKind* kind = KindIn(kinds, 0);
    ASSERT_NE(kind, nullptr);
    std::string got;
    for (const results::ClassMiss& m : kind->mostMissed) {
      got += (got.empty() ? "" : ", ") + m.problem + " " + std::to_string(m.timesWrong) + "/" +
             std::to_string(m.children);
    }
    EXPECT_EQ(got, c.expected) << c.what;
  }
}

}  // namespace
