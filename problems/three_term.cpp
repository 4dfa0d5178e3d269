// SPDX-License-Identifier: MIT
// Kinds 14 to 20: three numbers and two operators, read with the usual precedence, and never
// an answer below zero.
#include <array>

#include "problems/kinds.h"
#include "problems/notation.h"

namespace {

// 72 has the most candidates among the products of two digits, eleven; no number below 120
// has more.
constexpr int32_t kMaxDivisors = 11;

// Writes "first op second op third".
void WriteThree(Problem& problem, int32_t first, std::string_view op, int32_t second, int32_t third,
                int32_t answer) {
  WriteTwo(problem, first, op, second, answer);
  AppendTerm(problem, op, third);
}

// Writes the whole with two of its three parts p, q and t taken away by op, one draw choosing
// which part is left as the answer. Because the two taken away are parts of the whole, each
// step of the child's working stays positive and every division comes out even.
void WriteTwoPartsTakenAway(RandomSource& random, Problem& problem, int32_t whole,
                            std::string_view op, int32_t p, int32_t q, int32_t t) {
  switch (random.Below(3)) {
    case 0:
      WriteThree(problem, whole, op, t, q, p);
      break;
    case 1:
      WriteThree(problem, whole, op, p, t, q);
      break;
    default:
      WriteThree(problem, whole, op, p, q, t);
      break;
  }
}

}  // namespace

void Kind14(RandomSource& random, Problem& problem) {
  Kind2(random, problem);
  const int32_t third = random.Below(8) + 2;
  AppendTerm(problem, kPlus, third);
  problem.Answer += third;
}

void Kind15(RandomSource& random, Problem& problem) {
  const int32_t p = random.Below(9) + 1;
  const int32_t q = random.Below(8) + 2;
  const int32_t t = random.Below(7) + 3;
  WriteTwoPartsTakenAway(random, problem, p + q + t, kMinus, p, q, t);
}

void Kind16(RandomSource& random, Problem& problem) {
  if (random.Below(2) == 0) {
    Kind2(random, problem);
    const int32_t sum = problem.Answer;
    // Taking away up to sum - 1 leaves at least 1; taking away 0 is a fair question too.
    const int32_t taken = random.Below(sum);
    AppendTerm(problem, kMinus, taken);
    problem.Answer = sum - taken;
  } else {
    Kind6(random, problem);
    const int32_t added = random.Below(9) + 1;
    AppendTerm(problem, kPlus, added);
    problem.Answer += added;
  }
}

int32_t DrawThirdFactor(RandomSource& random, int32_t product) {
  if (product <= 11) return random.Below(8) + 2;
  if (product == 12) return random.Below(8) + 1;
  if (product <= 14) return random.Below(7) + 1;
  if (product <= 16) return random.Below(6) + 1;
  if (product <= 19) return random.Below(5) + 1;
  if (product <= 25) return random.Below(4) + 1;
  if (product <= 33) return random.Below(3) + 1;
  if (product <= 54) return random.Below(2) + 1;
  // From 55 up the factor is only 0 or 1: the one place a child meets a product of 0 here.
  return random.Below(2);
}

void Kind17(RandomSource& random, Problem& problem) {
  Kind10(random, problem);
  const int32_t product = problem.Answer;
  const int32_t third = DrawThirdFactor(random, product);
  AppendTerm(problem, kTimes, third);
  problem.Answer = product * third;
}

void Kind18(RandomSource& random, Problem& problem) {
  const int32_t p = random.Below(5) + 1;
  const int32_t q = random.Below(8) + 2;
  const int32_t t = random.Below(3) + 1;
  WriteTwoPartsTakenAway(random, problem, p * q * t, kDivide, p, q, t);
}

int32_t PickDivisor(RandomSource& random, int32_t n) {
  std::array<int32_t, kMaxDivisors> candidates{};
  int32_t count = 0;
  for (int32_t j = 1; j <= n / 2 + 1; ++j) {
    if (n % j == 0 && count < kMaxDivisors) candidates[count++] = j;
  }
  return candidates[random.Below(count)];
}

void Kind19(RandomSource& random, Problem& problem) {
  if (random.Below(2) == 0) {
    Kind10(random, problem);
    const int32_t product = problem.Answer;
    const int32_t divisor = PickDivisor(random, product);
    AppendTerm(problem, kDivide, divisor);
    problem.Answer = product / divisor;
  } else {
    Kind11(random, problem);
    const int32_t factor = random.Below(9) + 1;
    AppendTerm(problem, kTimes, factor);
    problem.Answer *= factor;
  }
}

void Kind20(RandomSource& random, Problem& problem) {
  switch (random.Below(4)) {
    case 0: {
      Kind10(random, problem);
      const int32_t added = random.Below(10) + 1;
      if (random.Below(2) == 0) {
        AppendTerm(problem, kPlus, added);
      } else {
        PrependTerm(problem, added, kPlus);
      }
      problem.Answer += added;
      break;
    }
    case 1: {
      Kind10(random, problem);
      const int32_t product = problem.Answer;
      const int32_t m = random.Below(10) + 1;
      if (product >= 10 && product % 10 != 0) {
        AppendTerm(problem, kMinus, m);
        problem.Answer = product - m;
      } else {
        // A small or round product is taken away from a larger number instead: the child
        // works out N-x×y, and the answer is m again.
        PrependTerm(problem, product + m, kMinus);
        problem.Answer = m;
      }
      break;
    }
    case 2: {
      Kind11(random, problem);
      const int32_t added = random.Below(9) + 1;
      if (random.Below(2) == 0) {
        AppendTerm(problem, kPlus, added);
      } else {
        PrependTerm(problem, added, kPlus);
      }
      problem.Answer += added;
      break;
    }
    default: {
      Kind11(random, problem);
      const int32_t quotient = problem.Answer;
      if (random.Below(2) == 0) {
        // At most the quotient itself is taken away, so the answer can be 0 but never less.
        const int32_t taken = random.Below(quotient) + 1;
        AppendTerm(problem, kMinus, taken);
        problem.Answer = quotient - taken;
      } else {
        const int32_t answer = random.Below(9) + 1;
        PrependTerm(problem, quotient + answer, kMinus);
        problem.Answer = answer;
      }
      break;
    }
  }
}
