// SPDX-License-Identifier: MIT
// The answer of a question text as the records show it: every kind's texts, after the round trip
// through a record file's code page, give their answers; texts no generator writes give none.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/cp932.h"
#include "problems/evaluate.h"
#include "problems/generators.h"
#include "problems/random_source.h"

namespace {

constexpr int kProblemsPerKind = 20000;

class EvaluateEveryKind : public testing::TestWithParam<int> {};

TEST_P(EvaluateEveryKind, GivesTheGeneratedAnswerAfterTheRecordFilesCodePage) {
  const int kind = GetParam();
  const auto seed =
      static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  Pcg32Random random;
  random.Seed(seed);
  Problem problem;
  for (int i = 0; i < kProblemsPerKind; ++i) {
    GenerateProblem(kind, random, problem);
    const std::string asRead = DecodeCp932(EncodeCp932(problem.QuestionText));
    const std::optional<int32_t> value = EvaluateQuestion(asRead);
    if (value != problem.Answer) {
      ADD_FAILURE() << problem.QuestionText << " with answer " << problem.Answer << " reads as "
                    << (value ? std::to_string(*value) : "nothing") << " (seed " << seed
                    << ", problem " << i + 1 << ")";
      return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Generated, EvaluateEveryKind, testing::Range(0, kKindCount),
                         [](const testing::TestParamInfo<int>& info) {
                           return "Kind" + std::to_string(info.param);
                         });

struct Case {
  const char* text;
  std::optional<int32_t> value;
};

TEST(EvaluateQuestion, ReadsEveryNotationAndRefusesWhatNoQuestionHolds) {
  const Case cases[] = {
      {"7×8", 56},
      {"18-9", 9},
      {"56÷7", 8},
      {"3+4×2", 11},
      {"12÷4×3", 9},
      {"20-6÷2", 17},
      {"-5×(-3)", 15},
      {"(-3)－4", -7},
      {"+3＋(+4)", 7},
      {"(-3+5)×2", 4},
      {"2-(-3-4)", 9},
      {"0×5", 0},
      {"-9", -9},
      {"999999999", 999999999},
      // Nothing, or not all of it, reads.
      {"", std::nullopt},
      {"7×", std::nullopt},
      {"7×x", std::nullopt},
      {"7 ×8", std::nullopt},
      {"7×8=", std::nullopt},
      {"(3+4", std::nullopt},
      {"3+4)", std::nullopt},
      {"７×８", std::nullopt},
      {"7*8", std::nullopt},
      // Forms no generator writes.
      {"07+1", std::nullopt},
      {"-0+1", std::nullopt},
      {"3×-2", std::nullopt},
      {"-(3)", std::nullopt},
      {"1234567890", std::nullopt},
      {"((((((((((1))))))))))", std::nullopt},
      // No value, or none that fits.
      {"7÷2", std::nullopt},
      {"7÷0", std::nullopt},
      {"99999×99999", std::nullopt},
      {"999999999×999999999×999999999", std::nullopt},
      {"-999999999×999999999×999999999-999999999", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EvaluateQuestion(c.text), c.value) << c.text;
  }
}

}  // namespace
