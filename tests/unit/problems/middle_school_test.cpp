// SPDX-License-Identifier: MIT
// Kinds 21 to 28 and their helpers drawn from a script: every draw they ask for, and the
// problem or text they write. A signed digit R(19) - 9 is scripted as its value + 9.
#include <gtest/gtest.h>

#include <vector>

#include "problems/kinds.h"
#include "scripted_random.h"

namespace {

// Wraps MakeSignedPair so a table row can check the text it writes: the answer is fixed at 0, and
// the pair's value is read from its text after the comma. For example, "(9+1),10" comes from the
// draws {4,0}, {19,18} (a signed digit of 9) and {0,0}.
Generator Pair() {
  return [](RandomSource& random, Problem& problem) { problem = {MakeSignedPair(random), 0}; };
}

// Puts PickFactor's result for x in the answer and leaves the text empty, so a row's last column
// is the factor picked. For the prime 79 the script is empty and the answer is 0, because no draw
// is asked for.
Generator Factor(int32_t x) {
  return [x](RandomSource& random, Problem& problem) { problem = {"", PickFactor(random, x)}; };
}

// Makes no draw, which is why its rows have empty scripts. SignedText brackets a negative number,
// as in "(-3)", and writes zero and positive numbers plain.
Generator Signed(int32_t n) {
  return [n](RandomSource&, Problem& problem) { problem = {SignedText(n), 0}; };
}

// BracketThenNumber already has the generator's (RandomSource&, Problem&) form, so it is returned
// as it is. Its rows write a pair and then a number, as in "(3+4)+0".
Generator PairFirst() {
  return BracketThenNumber;
}
// NumberThenBracket is returned as it is, like BracketThenNumber. Its rows write a number and then
// a pair, as in "-5+(0×5)".
Generator NumberFirst() {
  return NumberThenBracket;
}

// Each row gives a name, a generator, the script of draws, and the text and answer expected. A
// draw is scripted as {n, value}, where n is the bound and value is the result. The draws are
// listed in the order the generator asks for them, so an extra or missing draw puts the script out
// of step. Kind21 draws {10,4} twice and writes "4-4" with answer 0. In Kind23, the draw {19,13}
// stands for 13-9=4 and {19,2} for 2-9=-7, which together give "4－(-7)" = 11. Kind22, Kind26 and
// Kind28 open with a draw that picks another kind, whose own draws then follow. For example,
// Kind28's {3,1} leads into the Kind26 script that writes "0-(4×3)".
const std::vector<ScriptedCase> kMiddleSchoolCases = {
    {"Kind21_EqualDigitsGiveZero", Kind(21), {{10, 4}, {10, 4}}, "4-4", 0},
    {"Kind21_ZeroMinusNine", Kind(21), {{10, 0}, {10, 9}}, "0-9", -9},
    {"Kind22_PicksKind2", Kind(22), {{2, 0}, {9, 2}, {9, 3}}, "3+4", 7},
    {"Kind22_PicksKind21", Kind(22), {{2, 1}, {10, 2}, {10, 7}}, "2-7", -5},

    {"Kind23_PlusZero", Kind(23), {{19, 13}, {19, 9}, {4, 0}}, "4＋0", 4},
    {"Kind23_MinusNegativeBracketed", Kind(23), {{19, 13}, {19, 2}, {4, 1}}, "4－(-7)", 11},
    {"Kind23_NegativeFirstPlain", Kind(23), {{19, 4}, {19, 6}, {4, 2}}, "-5×(-3)", 15},
    {"Kind23_DivisorDrawnZeroBecomesMinusOne", Kind(23), {{19, 14}, {19, 9}, {4, 3}}, "-5÷(-1)", 5},
    {"Kind23_ZeroDividend", Kind(23), {{19, 9}, {19, 6}, {4, 3}}, "0÷(-3)", 0},
    {"Kind23_ZeroDividendAndDivisorDrawnZero", Kind(23), {{19, 9}, {19, 9}, {4, 3}}, "0÷(-1)", 0},
    {"Kind23_NegativeDividendPositiveDivisor", Kind(23), {{19, 6}, {19, 13}, {4, 3}}, "-12÷4", -3},

    // Kind 24 draws a sign only for a positive second operand, then e, then a sign again only
    // for e = 1 with a positive first operand.
    {"Kind24_BothPlain", Kind(24), {{19, 13}, {19, 16}, {4, 1}, {2, 0}, {2, 0}}, "4－7", -3},
    {"Kind24_BothBracketedPlus",
     Kind(24),
     {{19, 13}, {19, 16}, {4, 1}, {2, 1}, {2, 1}, {2, 1}},
     "(+4)－(+7)",
     -3},
    {"Kind24_LeadingPlus", Kind(24), {{19, 15}, {19, 6}, {4, 2}, {2, 1}, {2, 0}}, "+6×(-3)", -18},
    {"Kind24_NegativeFirstBracketed",
     Kind(24),
     {{19, 6}, {19, 13}, {4, 3}, {2, 1}, {2, 1}},
     "(-12)÷(+4)",
     -3},
    {"Kind24_NegativeFirstPlain",
     Kind(24),
     {{19, 4}, {19, 12}, {4, 0}, {2, 0}, {2, 0}},
     "-5＋3",
     -2},
    {"Kind24_ZeroFirstStaysPlain", Kind(24), {{19, 9}, {19, 7}, {4, 2}, {2, 1}}, "0×(-2)", 0},
    {"Kind24_ZeroSecondNeverSigned",
     Kind(24),
     {{19, 13}, {19, 9}, {4, 0}, {2, 1}, {2, 0}},
     "+4＋0",
     4},
    {"Kind24_DivisorDrawnZero", Kind(24), {{19, 14}, {19, 9}, {4, 3}, {2, 1}}, "(-5)÷(-1)", 5},

    {"Kind25_ProductThenNumber",
     Kind(25),
     {{2, 0}, {9, 2}, {9, 3}, {2, 1}, {19, 14}, {3, 0}},
     "3×4+5",
     17},
    {"Kind25_NegatedQuotientThenNegative",
     Kind(25),
     {{2, 1}, {9, 3}, {9, 1}, {2, 0}, {19, 2}, {3, 0}},
     "-8÷2-7",
     -11},
    {"Kind25_NumberThenProduct",
     Kind(25),
     {{2, 0}, {9, 6}, {9, 2}, {2, 1}, {19, 15}, {3, 1}},
     "6+7×3",
     27},
    {"Kind25_NumberThenNegatedHead",
     Kind(25),
     {{2, 0}, {9, 1}, {9, 2}, {2, 0}, {19, 14}, {3, 1}},
     "5-2×3",
     -1},
    {"Kind25_NegativeNumberThenNegatedHead",
     Kind(25),
     {{2, 0}, {9, 1}, {9, 8}, {2, 0}, {19, 4}, {3, 2}},
     "-5-2×9",
     -23},
    {"Kind25_ZeroBecomesOneAfterHead",
     Kind(25),
     {{2, 0}, {9, 2}, {9, 3}, {2, 1}, {19, 9}, {3, 0}},
     "3×4+1",
     13},
    {"Kind25_ZeroBecomesOneBeforeHead",
     Kind(25),
     {{2, 0}, {9, 2}, {9, 3}, {2, 1}, {19, 9}, {3, 2}},
     "1+3×4",
     13},
    {"Kind25_AnswerZero", Kind(25), {{2, 0}, {9, 0}, {9, 2}, {2, 0}, {19, 12}, {3, 1}}, "3-1×3", 0},

    {"Pair_PlusNineMeetsRZero", Pair(), {{4, 0}, {19, 18}, {0, 0}}, "(9+1),10", 0},
    {"Pair_PlusOneLeavesRoomToTen", Pair(), {{4, 0}, {19, 10}, {8, 7}}, "(1+8),9", 0},
    {"Pair_PlusZero", Pair(), {{4, 0}, {19, 9}, {9, 0}}, "(0+1),1", 0},
    {"Pair_PlusNegativePlain", Pair(), {{4, 0}, {19, 6}, {9, 4}}, "(-3+5),2", 0},
    {"Pair_MinusNineTakesEighteen", Pair(), {{4, 1}, {19, 0}, {18, 17}}, "(-9-18),-27", 0},
    {"Pair_MinusOneTakesTen", Pair(), {{4, 1}, {19, 8}, {10, 9}}, "(-1-10),-11", 0},
    {"Pair_MinusZero", Pair(), {{4, 1}, {19, 9}, {9, 8}}, "(0-9),-9", 0},
    {"Pair_Times", Pair(), {{4, 2}, {19, 5}, {8, 5}}, "(-4×7),-28", 0},
    {"Pair_DivisorDrawnFirst", Pair(), {{4, 3}, {8, 1}, {19, 5}}, "(-12÷3),-4", 0},

    {"PairFirst_AddsZero", PairFirst(), {{4, 0}, {19, 12}, {6, 3}, {19, 9}, {3, 0}}, "(3+4)+0", 7},
    {"PairFirst_NegativeNumberWithoutPlus",
     PairFirst(),
     {{4, 0}, {19, 6}, {9, 4}, {19, 5}, {3, 0}},
     "(-3+5)-4",
     -2},
    {"PairFirst_TimesZeroBecomesMinusOne",
     PairFirst(),
     {{4, 1}, {19, 15}, {9, 8}, {19, 9}, {3, 1}},
     "(6-9)×(-1)",
     3},
    {"PairFirst_TimesPositivePlain",
     PairFirst(),
     {{4, 1}, {19, 15}, {9, 8}, {19, 13}, {3, 2}},
     "(6-9)×4",
     -12},
    {"PairFirst_ElevenStillAdds",
     PairFirst(),
     {{4, 1}, {19, 6}, {12, 7}, {19, 11}, {3, 0}},
     "(-3-8)+2",
     -9},
    {"PairFirst_TwelveDivides",
     PairFirst(),
     {{4, 2}, {19, 11}, {8, 4}, {3, 1}, {3, 0}, {2, 1}},
     "(2×6)÷(-3)",
     -4},
    {"PairFirst_NegativeValueNegativeFactor",
     PairFirst(),
     {{4, 2}, {19, 5}, {8, 5}, {2, 0}, {3, 1}, {2, 1}},
     "(-4×7)÷(-14)",
     2},
    {"PairFirst_EightyOne",
     PairFirst(),
     {{4, 2}, {19, 18}, {8, 7}, {2, 0}, {3, 0}, {2, 0}},
     "(9×9)÷3",
     27},
    // A prime value has no factor: PickFactor makes no draw and a number is added instead.
    {"PairFirst_PrimeZeroBecomesMinusTwo",
     PairFirst(),
     {{4, 1}, {19, 5}, {13, 8}, {19, 9}},
     "(-4-9)-2",
     -15},
    {"PairFirst_PrimeAddsPositive",
     PairFirst(),
     {{4, 1}, {19, 5}, {13, 8}, {19, 14}},
     "(-4-9)+5",
     -8},
    {"PairFirst_PrimeTwentyThree",
     PairFirst(),
     {{4, 1}, {19, 1}, {17, 14}, {19, 7}},
     "(-8-15)-2",
     -25},

    {"NumberFirst_ZeroPairAdds",
     NumberFirst(),
     {{4, 2}, {19, 9}, {8, 3}, {19, 4}, {3, 0}},
     "-5+(0×5)",
     -5},
    {"NumberFirst_ZeroPairSubtracts",
     NumberFirst(),
     {{4, 2}, {19, 9}, {8, 3}, {19, 4}, {3, 1}},
     "-5-(0×5)",
     -5},
    {"NumberFirst_ZeroPairMultipliesNeverDivides",
     NumberFirst(),
     {{4, 2}, {19, 9}, {8, 3}, {19, 4}, {3, 2}},
     "-5×(0×5)",
     0},
    {"NumberFirst_SmallAdds",
     NumberFirst(),
     {{4, 0}, {19, 11}, {7, 0}, {19, 12}, {6, 0}},
     "3+(2+1)",
     6},
    {"NumberFirst_SmallSubtracts",
     NumberFirst(),
     {{4, 0}, {19, 11}, {7, 0}, {19, 12}, {6, 1}},
     "3-(2+1)",
     0},
    {"NumberFirst_SmallMultiplies",
     NumberFirst(),
     {{4, 1}, {19, 11}, {9, 2}, {19, 4}, {6, 2}},
     "-5×(2-3)",
     5},
    {"NumberFirst_SmallDividesShowingProduct",
     NumberFirst(),
     {{4, 0}, {19, 11}, {7, 0}, {19, 5}, {6, 3}},
     "-12÷(2+1)",
     -4},
    {"NumberFirst_ElevenDivides",
     NumberFirst(),
     {{4, 1}, {19, 6}, {12, 7}, {19, 13}, {6, 5}},
     "-44÷(-3-8)",
     4},
    {"NumberFirst_TwelveSubtracts",
     NumberFirst(),
     {{4, 2}, {19, 13}, {8, 1}, {19, 9}, {2, 1}},
     "0-(4×3)",
     -12},
    {"NumberFirst_TwelveAdds",
     NumberFirst(),
     {{4, 2}, {19, 13}, {8, 1}, {19, 0}, {2, 0}},
     "-9+(4×3)",
     3},

    {"PickFactor_TwelveLargerFactor", Factor(12), {{3, 0}, {3, 1}}, "", 6},
    {"PickFactor_TwelvePartner", Factor(12), {{3, 0}, {3, 0}}, "", 2},
    {"PickFactor_SeventyTwoHasSix", Factor(72), {{6, 5}, {3, 1}}, "", 8},
    // The search runs to the rounded square root plus one: 3.87 rounds to 4 for 15, so 5 is
    // tried and 3 joins the list. For 12 the "plus one" lets 4 in and 3 with it.
    {"PickFactor_FifteenRoundsUp", Factor(15), {{2, 1}, {3, 1}}, "", 3},
    {"PickFactor_PrimeNoDraw", Factor(79), {}, "", 0},
    {"SignedText_NegativeBracketed", Signed(-3), {}, "(-3)", 0},
    {"SignedText_ZeroPlain", Signed(0), {}, "0", 0},
    {"SignedText_PositivePlain", Signed(5), {}, "5", 0},

    {"Kind26_PairFirst",
     Kind(26),
     {{2, 0}, {4, 0}, {19, 6}, {9, 4}, {19, 5}, {3, 0}},
     "(-3+5)-4",
     -2},
    {"Kind26_NumberFirst",
     Kind(26),
     {{2, 1}, {4, 2}, {19, 13}, {8, 1}, {19, 9}, {2, 1}},
     "0-(4×3)",
     -12},

    // a, then its sign R(4); b, then R(2); c, then R(3); p; q; f.
    {"Kind27_AdditiveFirstDivides",
     Kind(27),
     {{9, 2}, {4, 1}, {9, 3}, {2, 0}, {9, 1}, {3, 1}, {2, 0}, {2, 0}, {2, 0}},
     "(-3)-(-8)÷(-2)",
     -7},
    {"Kind27_MultiplicativeFirstTimes",
     Kind(27),
     {{9, 5}, {4, 0}, {9, 1}, {2, 1}, {9, 3}, {3, 1}, {2, 1}, {2, 1}, {2, 1}},
     "6×(-2)+(-4)",
     -16},
    {"Kind27_MultiplicativeFirstDivides",
     Kind(27),
     {{9, 2}, {4, 1}, {9, 3}, {2, 0}, {9, 4}, {3, 0}, {2, 0}, {2, 0}, {2, 1}},
     "(-12)÷4-5",
     -8},
    {"Kind27_Largest",
     Kind(27),
     {{9, 8}, {4, 0}, {9, 8}, {2, 1}, {9, 8}, {3, 1}, {2, 1}, {2, 1}, {2, 0}},
     "9+(-9)×(-9)",
     90},
    {"Kind27_OnlyOneNegates",
     Kind(27),
     {{9, 1}, {4, 3}, {9, 2}, {2, 0}, {9, 3}, {3, 2}, {2, 1}, {2, 1}, {2, 0}},
     "2+3×4",
     14},

    {"Kind28_PicksKind25",
     Kind(28),
     {{3, 0}, {2, 0}, {9, 2}, {9, 3}, {2, 1}, {19, 14}, {3, 0}},
     "3×4+5",
     17},
    {"Kind28_PicksKind26",
     Kind(28),
     {{3, 1}, {2, 1}, {4, 2}, {19, 13}, {8, 1}, {19, 9}, {2, 1}},
     "0-(4×3)",
     -12},
    {"Kind28_PicksKind27",
     Kind(28),
     {{3, 2}, {9, 2}, {4, 1}, {9, 3}, {2, 0}, {9, 1}, {3, 1}, {2, 0}, {2, 0}, {2, 0}},
     "(-3)-(-8)÷(-2)",
     -7},
};

// Holds no state of its own; each row of kMiddleSchoolCases becomes one test case.
class MiddleSchoolKinds : public testing::TestWithParam<ScriptedCase> {};

// ExpectScriptedCase, from scripted_random.h, does the checking for the row. The test's name says
// that the draws asked for, the text and the answer must all match the row.
TEST_P(MiddleSchoolKinds, MakeExactlyTheirDrawsAndWriteTheProblem) {
  ExpectScriptedCase(GetParam());
}

// RowName gives each instance its name from the table. GoogleTest needs those names to be unique
// and made of letters, digits and underscores, so a new row needs a fresh name such as
// "Kind24_ZeroSecondNeverSigned".
INSTANTIATE_TEST_SUITE_P(Table, MiddleSchoolKinds, testing::ValuesIn(kMiddleSchoolCases), RowName);

}  // namespace
