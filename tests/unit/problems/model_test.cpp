// SPDX-License-Identifier: MIT
// The pieces every generator stands on: the random source, the dispatch by kind, the two text
// helpers, and the scripted source the generator tables rely on.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "problems/generators.h"
#include "problems/random_source.h"
#include "problems/text_helpers.h"
#include "scripted_random.h"

namespace {

TEST(Pcg32Random, EmptyAndSingleRangesGiveZeroAndStillAdvance) {
  for (const int32_t n : {0, 1}) {
    for (uint64_t seed = 0; seed < 50; ++seed) {
      Pcg32Random drawn;
      Pcg32Random untouched;
      drawn.Seed(seed);
      untouched.Seed(seed);
      EXPECT_EQ(drawn.Below(n), 0) << "R(" << n << "), seed " << seed;
      // Every draw takes one step of the sequence, so the next number is the one after.
      untouched.Next();
      EXPECT_EQ(drawn.Next(), untouched.Next()) << "R(" << n << "), seed " << seed;
    }
  }
}

TEST(GenerateProblem, KindOutsideTheListChangesNothingAndDrawsNothing) {
  for (const int kind : {-1, kKindCount, 100}) {
    ScriptedRandom random({});
    Problem problem{"7+5", 12};
    GenerateProblem(kind, random, problem);
    EXPECT_EQ(problem.QuestionText, "7+5") << kind;
    EXPECT_EQ(problem.Answer, 12) << kind;
  }
}

struct ReplaceCase {
  std::string text;
  std::string expected;
};

TEST(ReplaceFirst, TurnsTheDateSlashesIntoDashesOneAtATime) {
  const std::vector<ReplaceCase> rows = {
      {"2011/03/07", "2011-03/07"},
      {"2011-03/07", "2011-03-07"},
      // Without a slash the dash still goes in, in front.
      {"20110307", "-20110307"},
      {"", "-"},
  };
  for (const ReplaceCase& row : rows) {
    EXPECT_EQ(ReplaceFirst(row.text, "/", "-"), row.expected) << row.text;
  }
  EXPECT_EQ(ReplaceFirst(ReplaceFirst("2011/03/07", "/", "-"), "/", "-"), "2011-03-07");
}

struct SplitCase {
  std::string text;
  std::string side;
  std::string expected;
};

TEST(SplitAt, SeparatesASignedPairIntoExpressionAndValue) {
  const std::vector<SplitCase> rows = {
      {"(-3+5),2", "-", "(-3+5)"},
      {"(-3+5),2", "+", "2"},
      {"(-9-18),-27", "+", "-27"},
      // Only the first separator counts.
      {"a,b,c", "-", "a"},
      {"a,b,c", "+", "b,c"},
      {"(9+1)", "-", ""},
      {"(9+1)", "+", "(9+1)"},
  };
  for (const SplitCase& row : rows) {
    EXPECT_EQ(SplitAt(row.text, ",", row.side), row.expected) << row.text << " " << row.side;
  }
}

// Without these three failures every generator table would pass whatever the generators drew.
TEST(ScriptedRandom, FailsOnAnotherRange) {
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedRandom random({{8, 0}});
        random.Below(9);
      },
      "asks for R(9) where the script expects R(8)");
}

TEST(ScriptedRandom, FailsOnADrawTooMany) {
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedRandom random({{8, 0}});
        random.Below(8);
        random.Below(2);
      },
      "but the script has only 1 draws");
}

TEST(ScriptedRandom, FailsOnADrawLeftOver) {
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedRandom random({{8, 0}, {2, 1}});
        random.Below(8);
        random.ExpectAllDrawn();
      },
      "only 1 of the script's 2 draws were made");
}

}  // namespace
