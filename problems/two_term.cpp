// SPDX-License-Identifier: MIT
// Kinds 0 to 13: two numbers and one operator, never a negative number or a zero operand.
#include "problems/kinds.h"
#include "problems/notation.h"

void Kind0(RandomSource& random, Problem& problem) {
  // The sum comes first, so 2 (only 1+1) is asked as often as 9 (eight ways).
  const int32_t sum = random.Below(8) + 2;
  const int32_t first = random.Below(sum - 1) + 1;
  WriteTwo(problem, first, kPlus, sum - first, sum);
}

void Kind1(RandomSource& random, Problem& problem) {
  const int32_t sum = random.Below(8) + 11;
  // Both addends lie between sum - 9 and 9: one digit each, and the units always carry.
  const int32_t second = random.Below(19 - sum) + sum - 9;
  WriteTwo(problem, sum - second, kPlus, second, sum);
}

void Kind2(RandomSource& random, Problem& problem) {
  const int32_t first = random.Below(9) + 1;
  const int32_t second = random.Below(9) + 1;
  WriteTwo(problem, first, kPlus, second, first + second);
}

void Kind3(RandomSource& random, Problem& problem) {
  const int32_t units = random.Below(8) + 11;
  int32_t second = random.Below(19 - units) + units - 9;
  int32_t first = units - second;
  const int32_t tens = random.Below(8) * 10;
  // The tens go to one addend only, so the carry the child must see stays in the units.
  if (random.Below(2) == 0) {
    second += tens;
  } else {
    first += tens;
  }
  WriteTwo(problem, first, kPlus, second, units + tens);
}

void Kind4(RandomSource& random, Problem& problem) {
  const int32_t minuend = random.Below(8) + 2;
  const int32_t subtrahend = random.Below(minuend - 1) + 1;
  WriteTwo(problem, minuend, kMinus, subtrahend, minuend - subtrahend);
}

void Kind5(RandomSource& random, Problem& problem) {
  const int32_t minuend = random.Below(8) + 11;
  // At least one more than the minuend's units digit: the child always has to borrow.
  const int32_t subtrahend = random.Below(19 - minuend) + minuend - 9;
  WriteTwo(problem, minuend, kMinus, subtrahend, minuend - subtrahend);
}

void Kind6(RandomSource& random, Problem& problem) {
  if (random.Below(2) == 0) {
    Kind4(random, problem);
  } else {
    Kind5(random, problem);
  }
}

void Kind7(RandomSource& random, Problem& problem) {
  const int32_t units = random.Below(8) + 11;
  const int32_t subtrahend = random.Below(19 - units) + units - 9;
  const int32_t tens = random.Below(8) * 10;
  WriteTwo(problem, units + tens, kMinus, subtrahend, units - subtrahend + tens);
}

void Kind8(RandomSource& random, Problem& problem) {
  if (random.Below(2) == 0) {
    Kind2(random, problem);
  } else {
    Kind6(random, problem);
  }
}

void Kind9(RandomSource& random, Problem& problem) {
  if (random.Below(2) == 0) {
    Kind3(random, problem);
  } else {
    Kind7(random, problem);
  }
}

void Kind10(RandomSource& random, Problem& problem) {
  const int32_t first = random.Below(9) + 1;
  const int32_t second = random.Below(9) + 1;
  WriteTwo(problem, first, kTimes, second, first * second);
}

void Kind11(RandomSource& random, Problem& problem) {
  // The quotient comes first, so every answer from 1 to 9 is asked equally often.
  const int32_t quotient = random.Below(9) + 1;
  const int32_t divisor = random.Below(9) + 1;
  WriteTwo(problem, quotient * divisor, kDivide, divisor, quotient);
}

void Kind12(RandomSource& random, Problem& problem) {
  if (random.Below(2) == 0) {
    Kind10(random, problem);
  } else {
    Kind11(random, problem);
  }
}

void Kind13(RandomSource& random, Problem& problem) {
  // The mix takes the harder kinds only: with tens, or from the table.
  switch (random.Below(4)) {
    case 0:
      Kind3(random, problem);
      break;
    case 1:
      Kind7(random, problem);
      break;
    case 2:
      Kind10(random, problem);
      break;
    default:
      Kind11(random, problem);
      break;
  }
}
