// SPDX-License-Identifier: MIT
// Every kind, many times over from a clock-seeded source: each text read back independently
// must give its answer, stay in its kind's answer range and use only its kind's notation.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "expression_reader.h"
#include "problems/generators.h"
#include "problems/random_source.h"

namespace {

constexpr int kProblemsPerKind = 30000;

uint64_t ClockSeed() {
  return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

struct KindRules {
  int kind;
  int32_t lowest;
  int32_t highest;
  // The operators the kind may use, in the reader's letters, and how many each text holds.
  std::string operators;
  size_t operator_count;
  // The signs it may write on numbers.
  std::string signs;
  bool brackets;
};

void PrintTo(const KindRules& rules, std::ostream* out) {
  *out << "kind " << rules.kind;
}

const std::vector<KindRules> kRules = {
    {0, 2, 9, "+", 1, "", false},         {1, 11, 18, "+", 1, "", false},
    {2, 2, 18, "+", 1, "", false},        {3, 11, 88, "+", 1, "", false},
    {4, 1, 8, "-", 1, "", false},         {5, 2, 9, "-", 1, "", false},
    {6, 1, 9, "-", 1, "", false},         {7, 2, 79, "-", 1, "", false},
    {8, 1, 18, "+-", 1, "", false},       {9, 2, 88, "+-", 1, "", false},
    {10, 1, 81, "*", 1, "", false},       {11, 1, 9, "/", 1, "", false},
    {12, 1, 81, "*/", 1, "", false},      {13, 1, 88, "+-*/", 1, "", false},
    {14, 4, 27, "+", 2, "", false},       {15, 1, 9, "-", 2, "", false},
    {16, 1, 18, "+-", 2, "", false},      {17, 0, 108, "*", 2, "", false},
    {18, 1, 9, "/", 2, "", false},        {19, 1, 81, "*/", 2, "", false},
    {20, 0, 91, "+-*/", 2, "", false},    {21, -9, 9, "-", 1, "", false},
    {22, -9, 18, "+-", 1, "", false},     {23, -81, 81, "PM*/", 1, "-", true},
    {24, -81, 81, "PM*/", 1, "+-", true}, {25, -90, 90, "+-*/", 2, "-", false},
    {26, -99, 99, "+-*/", 2, "-", true},  {27, -90, 90, "+-*/", 2, "-", true},
    {28, -99, 99, "+-*/", 2, "-", true},
};

bool OnlyFrom(const std::string& used, const std::string& allowed) {
  return used.find_first_not_of(allowed) == std::string::npos;
}

// Why a generated problem breaks its kind's rules, or empty when it keeps them.
std::string Fault(const KindRules& rules, const Problem& problem) {
  const Reading reading = ReadExpression(problem.QuestionText);
  if (!reading.error.empty()) return "does not read: " + reading.error;
  if (reading.value != problem.Answer) return "reads as " + std::to_string(reading.value);
  if (problem.Answer < rules.lowest || problem.Answer > rules.highest) return "answer out of range";
  if (reading.operators.size() != rules.operator_count) return "wrong number of operators";
  if (!OnlyFrom(reading.operators, rules.operators)) return "operator of another kind";
  if (!OnlyFrom(reading.signs, rules.signs)) return "sign this kind never writes";
  if (reading.brackets && !rules.brackets) return "bracket in a kind without brackets";
  return "";
}

class EveryKind : public testing::TestWithParam<KindRules> {};

TEST_P(EveryKind, ReadsBackAsItsAnswerWithinItsRules) {
  const KindRules& rules = GetParam();
  const uint64_t seed = ClockSeed();
  Pcg32Random random;
  random.Seed(seed);
  Problem problem;
  for (int i = 0; i < kProblemsPerKind; ++i) {
    GenerateProblem(rules.kind, random, problem);
    const std::string fault = Fault(rules, problem);
    if (!fault.empty()) {
      ADD_FAILURE() << problem.QuestionText << " with answer " << problem.Answer << ": " << fault
                    << " (seed " << seed << ", problem " << i + 1 << ")";
      return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Generated, EveryKind, testing::ValuesIn(kRules),
                         [](const testing::TestParamInfo<KindRules>& info) {
                           return "Kind" + std::to_string(info.param.kind);
                         });

// Counts answers over many problems of one kind.
std::map<int32_t, int> CountAnswers(int kind, int problems, uint64_t seed) {
  Pcg32Random random;
  random.Seed(seed);
  Problem problem;
  std::map<int32_t, int> counts;
  for (int i = 0; i < problems; ++i) {
    GenerateProblem(kind, random, problem);
    ++counts[problem.Answer];
  }
  return counts;
}

// A share is off when it strays more than six standard deviations from its probability; a
// correct generator does that about once in five hundred million checks.
void ExpectShare(int count, int problems, double probability, const std::string& what) {
  const double expected = problems * probability;
  const double sigma = std::sqrt(problems * probability * (1 - probability));
  EXPECT_LE(std::abs(count - expected), 6 * sigma)
      << what << ": " << count << " of " << problems << ", expected about " << expected;
}

struct AnswerShare {
  int kind;
  std::vector<int32_t> answers;
  double probability;  // of each answer listed
};

// The sum of kinds 0 and 1 and the quotient of kind 11 are drawn first, so every answer is
// equally likely however many problems lead to it; kind 17 answers 0 only for a product of 55
// or more (8 of the 81 factor pairs) times a factor of 0 (one in two).
TEST(AnswerShares, MatchTheOrderOfTheDraws) {
  const std::vector<AnswerShare> rows = {
      {0, {2, 3, 4, 5, 6, 7, 8, 9}, 1.0 / 8},
      {1, {11, 12, 13, 14, 15, 16, 17, 18}, 1.0 / 8},
      {11, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 1.0 / 9},
      {17, {0}, 4.0 / 81},
  };
  constexpr int kProblems = 100000;
  const uint64_t seed = ClockSeed();
  for (const AnswerShare& row : rows) {
    const std::map<int32_t, int> counts = CountAnswers(row.kind, kProblems, seed);
    for (const int32_t answer : row.answers) {
      const auto found = counts.find(answer);
      ExpectShare(found == counts.end() ? 0 : found->second, kProblems, row.probability,
                  "kind " + std::to_string(row.kind) + " answer " + std::to_string(answer) +
                      " (seed " + std::to_string(seed) + ")");
    }
  }
}

}  // namespace
