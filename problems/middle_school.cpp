// SPDX-License-Identifier: MIT
// Kinds 21 to 28: signed numbers as the first middle-school year meets them. Answers may be
// negative or zero; a negative number after an operator is bracketed.
#include <array>
#include <cstdlib>

#include "platform/intconv.h"
#include "problems/kinds.h"
#include "problems/notation.h"
#include "problems/text_helpers.h"

namespace {

// Ample: 72, the fullest list among the values a signed pair can reach, needs six places.
constexpr int32_t kMaxFactors = 22;

// A number from -9 to 9, 0 included.
int32_t DrawSignedDigit(RandomSource& random) {
  return random.Below(19) - 9;
}

// The one operation of kinds 23 and 24, before it is written.
struct SignedOperation {
  int32_t first;
  std::string_view op;
  int32_t second;
  int32_t answer;
};

SignedOperation DrawSignedOperation(RandomSource& random) {
  const int32_t a = DrawSignedDigit(random);
  int32_t b = DrawSignedDigit(random);
  switch (random.Below(4)) {
    case 0:
      return {a, kWidePlus, b, a + b};
    case 1:
      return {a, kWideMinus, b, a - b};
    case 2:
      return {a, kTimes, b, a * b};
    default:
      // A divisor drawn as 0 becomes -1, and the dividend is made from it so the division is
      // exact with the answer a.
      if (b == 0) b = -1;
      return {a * b, kDivide, b, a};
  }
}

// A positive number with its plus sign written out, as kind 24 shows it.
void AppendExplicitPlus(std::string& text, int32_t n, bool bracketed) {
  text += bracketed ? "(+" : "+";
  AppendNumber(text, n);
  if (bracketed) text += ')';
}

// The bracketed expression of a signed pair and its value, read back from the pair's text.
struct BracketedPair {
  std::string expression;
  int32_t value;
};

BracketedPair DrawBracketedPair(RandomSource& random) {
  const std::string pair = MakeSignedPair(random);
  return {SplitAt(pair, ",", "-"), StrToInt(SplitAt(pair, ",", "+"))};
}

// The nearest whole number to the square root of x (x at least 0). No square of a half lies
// on a whole number, so there is never a tie.
int32_t RoundedSquareRoot(int32_t x) {
  int32_t root = 0;
  while ((2 * root + 1) * (2 * root + 1) < 4 * x)
    ++root;
  return root;
}

}  // namespace

void Kind21(RandomSource& random, Problem& problem) {
  const int32_t a = random.Below(10);
  const int32_t b = random.Below(10);
  WriteTwo(problem, a, kMinus, b, a - b);
}

void Kind22(RandomSource& random, Problem& problem) {
  if (random.Below(2) == 0) {
    Kind2(random, problem);
  } else {
    Kind21(random, problem);
  }
}

void Kind23(RandomSource& random, Problem& problem) {
  const SignedOperation operation = DrawSignedOperation(random);
  std::string& text = problem.QuestionText;
  text.clear();
  AppendNumber(text, operation.first);
  text += operation.op;
  AppendSigned(text, operation.second);
  problem.Answer = operation.answer;
}

void Kind24(RandomSource& random, Problem& problem) {
  const SignedOperation operation = DrawSignedOperation(random);
  // The second operand's sign is drawn before the first operand's, so it is written aside.
  std::string second;
  if (operation.second <= 0) {
    AppendSigned(second, operation.second);
  } else if (random.Below(2) == 0) {
    AppendNumber(second, operation.second);
  } else {
    AppendExplicitPlus(second, operation.second, true);
  }
  std::string& text = problem.QuestionText;
  text.clear();
  const bool plain = random.Below(2) == 0;
  if (plain || operation.first == 0) {
    // A leading negative number needs no bracket: no operator stands before it.
    AppendNumber(text, operation.first);
  } else if (operation.first < 0) {
    AppendSigned(text, operation.first);
  } else {
    AppendExplicitPlus(text, operation.first, random.Below(2) == 1);
  }
  text += operation.op;
  text += second;
  problem.Answer = operation.answer;
}

void Kind25(RandomSource& random, Problem& problem) {
  if (random.Below(2) == 0) {
    Kind10(random, problem);
  } else {
    Kind11(random, problem);
  }
  std::string& text = problem.QuestionText;
  if (random.Below(2) == 0) {
    text.insert(0, 1, '-');
    problem.Answer = -problem.Answer;
  }
  const int32_t head = problem.Answer;
  int32_t n = DrawSignedDigit(random);
  // A number of 0 would leave the head alone; 1 takes its place, and so comes twice as often.
  if (n == 0) n = 1;
  if (random.Below(3) == 0) {
    // The number's own sign serves as the operator: 3×4-5 rather than 3×4+(-5).
    if (n > 0) text += kPlus;
    AppendNumber(text, n);
  } else {
    PrependTerm(problem, n, head > 0 ? kPlus : std::string_view());
  }
  problem.Answer = head + n;
}

std::string MakeSignedPair(RandomSource& random) {
  int32_t b = 0;
  int32_t c = 0;
  int32_t value = 0;
  std::string_view op;
  switch (random.Below(4)) {
    case 0:
      op = kPlus;
      b = DrawSignedDigit(random);
      // A positive b keeps the sum at most 10; for b = 9 the draw is R(0), so c is 1.
      c = b > 0 ? random.Below(9 - b) + 1 : random.Below(9) + 1;
      value = b + c;
      break;
    case 1:
      op = kMinus;
      b = DrawSignedDigit(random);
      // A negative b may lose up to 9 - b, so the difference goes as low as -9-18.
      c = b < 0 ? random.Below(9 - b) + 1 : random.Below(9) + 1;
      value = b - c;
      break;
    case 2:
      op = kTimes;
      b = DrawSignedDigit(random);
      c = random.Below(8) + 2;
      value = b * c;
      break;
    default:
      op = kDivide;
      c = random.Below(8) + 2;
      value = DrawSignedDigit(random);
      b = c * value;
      break;
  }
  std::string pair = "(";
  AppendNumber(pair, b);
  pair += op;
  AppendNumber(pair, c);
  pair += "),";
  AppendNumber(pair, value);
  return pair;
}

std::string SignedText(int32_t n) {
  std::string text;
  AppendSigned(text, n);
  return text;
}

int32_t PickFactor(RandomSource& random, int32_t x) {
  std::array<int32_t, kMaxFactors> cofactors{};
  int32_t count = 0;
  const int32_t limit = RoundedSquareRoot(x) + 1;
  for (int32_t a = 2; a <= limit; ++a) {
    if (x % a == 0 && count < kMaxFactors) cofactors[count++] = x / a;
  }
  if (count == 0) return 0;
  const int32_t w = cofactors[random.Below(count)];
  return random.Below(3) == 0 ? x / w : w;
}

void BracketThenNumber(RandomSource& random, Problem& problem) {
  const BracketedPair pair = DrawBracketedPair(random);
  const int32_t v = pair.value;
  std::string& text = problem.QuestionText;
  text = pair.expression;
  if (std::abs(v) <= 11) {
    int32_t n = DrawSignedDigit(random);
    if (random.Below(3) == 0) {
      if (n >= 0) text += kPlus;
      AppendNumber(text, n);
      problem.Answer = v + n;
    } else {
      // Multiplying by 0 would wipe out the bracket the child just worked out.
      if (n == 0) n = -1;
      text += kTimes;
      AppendSigned(text, n);
      problem.Answer = v * n;
    }
    return;
  }
  int32_t f = PickFactor(random, std::abs(v));
  if (f == 0) {
    // A prime value has nothing to divide by, so a number is added or taken away instead.
    int32_t n = DrawSignedDigit(random);
    if (n == 0) n = -2;
    if (n > 0) text += kPlus;
    AppendNumber(text, n);
    problem.Answer = v + n;
  } else {
    if (random.Below(2) == 1) f = -f;
    text += kDivide;
    AppendSigned(text, f);
    problem.Answer = v / f;
  }
}

void NumberThenBracket(RandomSource& random, Problem& problem) {
  const BracketedPair pair = DrawBracketedPair(random);
  const int32_t v = pair.value;
  const int32_t n = DrawSignedDigit(random);
  int32_t shown = n;
  std::string_view op;
  int32_t answer = 0;
  if (v == 0) {
    // A bracket worth 0 never divides.
    switch (random.Below(3)) {
      case 0:
        op = kPlus;
        answer = n + v;
        break;
      case 1:
        op = kMinus;
        answer = n - v;
        break;
      default:
        op = kTimes;
        answer = n * v;
        break;
    }
  } else if (std::abs(v) <= 11) {
    switch (random.Below(6)) {
      case 0:
        op = kPlus;
        answer = n + v;
        break;
      case 1:
        op = kMinus;
        answer = n - v;
        break;
      case 2:
        op = kTimes;
        answer = n * v;
        break;
      default:
        // Half of these divide: the number shown is made from the bracket so the division
        // is exact.
        op = kDivide;
        shown = n * v;
        answer = n;
        break;
    }
  } else if (random.Below(2) == 0) {
    op = kPlus;
    answer = n + v;
  } else {
    op = kMinus;
    answer = n - v;
  }
  std::string& text = problem.QuestionText;
  text.clear();
  AppendNumber(text, shown);
  text += op;
  text += pair.expression;
  problem.Answer = answer;
}

void Kind26(RandomSource& random, Problem& problem) {
  if (random.Below(2) == 0) {
    BracketThenNumber(random, problem);
  } else {
    NumberThenBracket(random, problem);
  }
}

void Kind27(RandomSource& random, Problem& problem) {
  int32_t a = random.Below(9) + 1;
  if (random.Below(4) == 1) a = -a;
  int32_t b = random.Below(9) + 1;
  if (random.Below(2) == 1) b = -b;
  int32_t c = random.Below(9) + 1;
  if (random.Below(3) == 1) c = -c;
  const bool add = random.Below(2) == 1;
  const bool multiply = random.Below(2) == 1;
  const std::string_view additive = add ? kPlus : kMinus;
  const std::string_view multiplicative = multiply ? kTimes : kDivide;
  std::string& text = problem.QuestionText;
  text.clear();
  // A division shows the product of the two numbers it joins, so it always comes out exact.
  if (random.Below(2) == 0) {
    const int32_t second = multiply ? b : b * c;
    const int32_t part = multiply ? b * c : b;
    AppendSigned(text, a);
    text += additive;
    AppendSigned(text, second);
    text += multiplicative;
    AppendSigned(text, c);
    problem.Answer = add ? a + part : a - part;
  } else {
    const int32_t first = multiply ? a : a * b;
    const int32_t part = multiply ? a * b : a;
    AppendSigned(text, first);
    text += multiplicative;
    AppendSigned(text, b);
    text += additive;
    AppendSigned(text, c);
    problem.Answer = add ? part + c : part - c;
  }
}

void Kind28(RandomSource& random, Problem& problem) {
  switch (random.Below(3)) {
    case 0:
      Kind25(random, problem);
      break;
    case 1:
      Kind26(random, problem);
      break;
    default:
      Kind27(random, problem);
      break;
  }
}
