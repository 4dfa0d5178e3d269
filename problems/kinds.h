// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

#include "problems/problem.h"
#include "problems/random_source.h"

// The generator of each problem kind. Each one draws from the source and overwrites both the
// text and the answer of the problem; a kind that extends another kind's problem runs that
// kind's generator first. The draws of every generator are part of its contract: a scripted
// source in the tests checks each one.

// Two-term kinds: the first two school years' sums and differences, the multiplication table
// and its division.
void Kind0(RandomSource& random, Problem& problem);   // one-digit sum below ten
void Kind1(RandomSource& random, Problem& problem);   // one-digit addends with a carry
void Kind2(RandomSource& random, Problem& problem);   // any two one-digit addends
void Kind3(RandomSource& random, Problem& problem);   // a carry, with tens on one addend
void Kind4(RandomSource& random, Problem& problem);   // one-digit difference
void Kind5(RandomSource& random, Problem& problem);   // a teen minus a digit, with a borrow
void Kind6(RandomSource& random, Problem& problem);   // kind 4 or kind 5
void Kind7(RandomSource& random, Problem& problem);   // a borrow, with tens on the minuend
void Kind8(RandomSource& random, Problem& problem);   // kind 2 or kind 6
void Kind9(RandomSource& random, Problem& problem);   // kind 3 or kind 7
void Kind10(RandomSource& random, Problem& problem);  // the multiplication table
void Kind11(RandomSource& random, Problem& problem);  // its exact division
void Kind12(RandomSource& random, Problem& problem);  // kind 10 or kind 11
void Kind13(RandomSource& random, Problem& problem);  // kind 3, 7, 10 or 11

// Three-term kinds: answers never below zero.
void Kind14(RandomSource& random, Problem& problem);  // three addends
void Kind15(RandomSource& random, Problem& problem);  // a number minus two numbers
void Kind16(RandomSource& random, Problem& problem);  // a sum minus, or a difference plus
void Kind17(RandomSource& random, Problem& problem);  // three factors
void Kind18(RandomSource& random, Problem& problem);  // two exact divisions in a row
void Kind19(RandomSource& random, Problem& problem);  // a product divided, or a quotient times
void Kind20(RandomSource& random, Problem& problem);  // a product or quotient with + or -

// Middle-school kinds: signed numbers, brackets, answers that may be negative or zero.
void Kind21(RandomSource& random, Problem& problem);  // a difference of digits, maybe negative
void Kind22(RandomSource& random, Problem& problem);  // kind 2 or kind 21
void Kind23(RandomSource& random, Problem& problem);  // one operation on two signed numbers
void Kind24(RandomSource& random, Problem& problem);  // the same with written plus signs
void Kind25(RandomSource& random, Problem& problem);  // a signed product and a signed number
void Kind26(RandomSource& random, Problem& problem);  // a bracketed pair and a number
void Kind27(RandomSource& random, Problem& problem);  // three signed numbers, two operators
void Kind28(RandomSource& random, Problem& problem);  // kind 25, 26 or 27

// Kind 17's third factor for the product of the first two (1 to 81): the larger the product,
// the smaller the factor, so that the answer stays near a hundred.
int32_t DrawThirdFactor(RandomSource& random, int32_t product);

// A divisor of n (1 to 119) drawn uniformly from 1 and the divisors up to n div 2 + 1; n
// itself is a candidate only for 1 and 2.
int32_t PickDivisor(RandomSource& random, int32_t n);

// For x from 12 to 100: a factor of x from 2 to x div 2, or 0 without a draw when x is prime.
int32_t PickFactor(RandomSource& random, int32_t x);

// A bracketed expression and its value, as "(b op c),v": b plain (maybe negative), c from 1
// to 18, op one of + - × ÷.
std::string MakeSignedPair(RandomSource& random);

// A number as it stands after an operator: bracketed when negative, else plain.
std::string SignedText(int32_t n);

// The two halves of kind 26: the bracketed pair before a number, or after it.
void BracketThenNumber(RandomSource& random, Problem& problem);
void NumberThenBracket(RandomSource& random, Problem& problem);
