// SPDX-License-Identifier: MIT
// Kinds 14 to 20 and their helpers drawn from a script: every draw they ask for, and the
// problem they write.
#include <gtest/gtest.h>

#include <vector>

#include "problems/kinds.h"
#include "scripted_random.h"

namespace {

// Kind 17's third factor for a given first product, which a test can choose freely: 11 and
// 55 sit on thresholds that no product of two digits reaches.
Generator ThirdFactor(int32_t product) {
  // The returned generator makes only the draws DrawThirdFactor asks for, so each row scripts a
  // single R(n). The rows show that range narrowing as the product grows, from R(8) at 11 and 12
  // down to R(2) from 34 upward.
  return [product](RandomSource& random, Problem& problem) {
    // The whole problem is replaced, so the text becomes empty (which the row's "" checks) and
    // Answer holds the factor. Below 55 the factor is the draw plus one (product 12 with value 0
    // gives 1); from 55 on it is the draw itself (55 with value 0 gives 0, 81 with value 1 gives
    // 1).
    problem = {"", DrawThirdFactor(random, product)};
  };
}

// Wraps PickDivisor the same way, with one scripted draw that indexes the divisors of n in
// increasing order. So 72 asks R(11) and value 5 gives 8 (1, 2, 3, 4, 6, 8), and 48 asks R(9) and
// value 8 gives 24. For 4, 48, 72 and 81, n itself is not among the choices.
Generator Divisor(int32_t n) {
  return [n](RandomSource& random, Problem& problem) { problem = {"", PickDivisor(random, n)}; };
}

// Each row lists, in order, the draws the generator must make, then the text and answer it must
// write; a draw's value is an offset into its range, not the number written. Kind 14 adds 1 to its
// first two draws and 2 to its third, so {9, 2}, {9, 3}, {8, 7} writes 3+4+9. In kinds 15 and 18
// the last R(3) picks which of P, Q and T is left as the answer. Kinds 16, 19 and 20 first ask
// R(2) or R(4) for their form.
const std::vector<ScriptedCase> kThreeTermCases = {
    {"Kind14_ThreeAddends", Kind(14), {{9, 2}, {9, 3}, {8, 7}}, "3+4+9", 16},
    {"Kind14_Smallest", Kind(14), {{9, 0}, {9, 0}, {8, 0}}, "1+1+2", 4},
    // P = 4, Q = 7, T = 9 make the minuend 20.
    {"Kind15_LeavesP", Kind(15), {{9, 3}, {8, 5}, {7, 6}, {3, 0}}, "20-9-7", 4},
    {"Kind15_LeavesQ", Kind(15), {{9, 3}, {8, 5}, {7, 6}, {3, 1}}, "20-4-9", 7},
    {"Kind15_LeavesT", Kind(15), {{9, 3}, {8, 5}, {7, 6}, {3, 2}}, "20-4-7", 9},
    {"Kind16_SubtractsZero", Kind(16), {{2, 0}, {9, 2}, {9, 3}, {7, 0}}, "3+4-0", 7},
    {"Kind16_SubtractsAllButOne", Kind(16), {{2, 0}, {9, 8}, {9, 8}, {18, 17}}, "9+9-17", 1},
    {"Kind16_Kind4ThenAdds", Kind(16), {{2, 1}, {2, 0}, {8, 0}, {1, 0}, {9, 0}}, "2-1+1", 2},
    {"Kind16_Kind5ThenAdds", Kind(16), {{2, 1}, {2, 1}, {8, 0}, {8, 0}, {9, 8}}, "11-2+9", 18},
    {"Kind17_ProductOne", Kind(17), {{9, 0}, {9, 0}, {8, 7}}, "1×1×9", 9},
    {"Kind17_ProductTen", Kind(17), {{9, 1}, {9, 4}, {8, 0}}, "2×5×2", 20},
    {"Kind17_ProductTwelveLargest", Kind(17), {{9, 2}, {9, 3}, {8, 7}}, "3×4×8", 96},
    {"Kind17_ProductTwelveSmallest", Kind(17), {{9, 2}, {9, 3}, {8, 0}}, "3×4×1", 12},
    {"Kind17_ProductFiftyFour", Kind(17), {{9, 5}, {9, 8}, {2, 1}}, "6×9×2", 108},
    {"Kind17_ProductFiftySixTimesZero", Kind(17), {{9, 6}, {9, 7}, {2, 0}}, "7×8×0", 0},
    {"Kind17_ProductEightyOneTimesZero", Kind(17), {{9, 8}, {9, 8}, {2, 0}}, "9×9×0", 0},
    {"Kind17_ProductEightyOneTimesOne", Kind(17), {{9, 8}, {9, 8}, {2, 1}}, "9×9×1", 81},
    // Every threshold of the third factor, from both sides.
    {"ThirdFactor_P11", ThirdFactor(11), {{8, 7}}, "", 9},
    {"ThirdFactor_P12", ThirdFactor(12), {{8, 0}}, "", 1},
    {"ThirdFactor_P13", ThirdFactor(13), {{7, 6}}, "", 7},
    {"ThirdFactor_P14", ThirdFactor(14), {{7, 0}}, "", 1},
    {"ThirdFactor_P15", ThirdFactor(15), {{6, 5}}, "", 6},
    {"ThirdFactor_P16", ThirdFactor(16), {{6, 0}}, "", 1},
    {"ThirdFactor_P17", ThirdFactor(17), {{5, 4}}, "", 5},
    {"ThirdFactor_P19", ThirdFactor(19), {{5, 0}}, "", 1},
    {"ThirdFactor_P20", ThirdFactor(20), {{4, 3}}, "", 4},
    {"ThirdFactor_P25", ThirdFactor(25), {{4, 0}}, "", 1},
    {"ThirdFactor_P26", ThirdFactor(26), {{3, 2}}, "", 3},
    {"ThirdFactor_P33", ThirdFactor(33), {{3, 0}}, "", 1},
    {"ThirdFactor_P34", ThirdFactor(34), {{2, 1}}, "", 2},
    {"ThirdFactor_P54", ThirdFactor(54), {{2, 0}}, "", 1},
    {"ThirdFactor_P55", ThirdFactor(55), {{2, 0}}, "", 0},
    {"ThirdFactor_P81", ThirdFactor(81), {{2, 1}}, "", 1},
    // P = 5, Q = 9, T = 3 make the dividend 135.
    {"Kind18_LeavesP", Kind(18), {{5, 4}, {8, 7}, {3, 2}, {3, 0}}, "135÷3÷9", 5},
    {"Kind18_LeavesQ", Kind(18), {{5, 4}, {8, 7}, {3, 2}, {3, 1}}, "135÷5÷3", 9},
    {"Kind18_LeavesT", Kind(18), {{5, 4}, {8, 7}, {3, 2}, {3, 2}}, "135÷5÷9", 3},
    {"Kind19_Product72LastOfElevenDivisors",
     Kind(19),
     {{2, 0}, {9, 7}, {9, 8}, {11, 10}},
     "8×9÷36",
     2},
    {"Kind19_Product72DividedByOne", Kind(19), {{2, 0}, {9, 7}, {9, 8}, {11, 0}}, "8×9÷1", 72},
    {"Kind19_PrimeProductOnlyOne", Kind(19), {{2, 0}, {9, 0}, {9, 6}, {1, 0}}, "1×7÷1", 7},
    {"Kind19_ProductTwoDividedByItself", Kind(19), {{2, 0}, {9, 0}, {9, 1}, {2, 1}}, "1×2÷2", 1},
    {"Kind19_QuotientTimes", Kind(19), {{2, 1}, {9, 2}, {9, 3}, {9, 8}}, "12÷4×9", 27},
    {"PickDivisor_One", Divisor(1), {{1, 0}}, "", 1},
    {"PickDivisor_FourStopsBelowItself", Divisor(4), {{2, 1}}, "", 2},
    {"PickDivisor_FortyEightHasNine", Divisor(48), {{9, 8}}, "", 24},
    {"PickDivisor_SeventyTwoInIncreasingOrder", Divisor(72), {{11, 5}}, "", 8},
    {"PickDivisor_EightyOne", Divisor(81), {{4, 3}}, "", 27},
    {"Kind20_ProductPlusLargest",
     Kind(20),
     {{4, 0}, {9, 8}, {9, 8}, {10, 9}, {2, 0}},
     "9×9+10",
     91},
    {"Kind20_NumberPlusProduct", Kind(20), {{4, 0}, {9, 2}, {9, 3}, {10, 0}, {2, 1}}, "1+3×4", 13},
    {"Kind20_ProductTenTakenFromNumber", Kind(20), {{4, 1}, {9, 1}, {9, 4}, {10, 4}}, "15-2×5", 5},
    {"Kind20_ProductFortyTakenFromNumber",
     Kind(20),
     {{4, 1}, {9, 4}, {9, 7}, {10, 4}},
     "45-5×8",
     5},
    {"Kind20_ProductNineTakenFromNumber", Kind(20), {{4, 1}, {9, 2}, {9, 2}, {10, 0}}, "10-3×3", 1},
    {"Kind20_ProductTwelveMinusNumber", Kind(20), {{4, 1}, {9, 2}, {9, 3}, {10, 9}}, "3×4-10", 2},
    {"Kind20_Product81MinusNumber", Kind(20), {{4, 1}, {9, 8}, {9, 8}, {10, 9}}, "9×9-10", 71},
    {"Kind20_QuotientPlus", Kind(20), {{4, 2}, {9, 6}, {9, 1}, {9, 8}, {2, 0}}, "14÷2+9", 16},
    {"Kind20_NumberPlusQuotient", Kind(20), {{4, 2}, {9, 6}, {9, 1}, {9, 8}, {2, 1}}, "9+14÷2", 16},
    {"Kind20_QuotientOneMinusOne", Kind(20), {{4, 3}, {9, 0}, {9, 4}, {2, 0}, {1, 0}}, "5÷5-1", 0},
    {"Kind20_QuotientMinusItself", Kind(20), {{4, 3}, {9, 7}, {9, 1}, {2, 0}, {8, 7}}, "16÷2-8", 0},
    {"Kind20_QuotientTakenFromNumber",
     Kind(20),
     {{4, 3}, {9, 3}, {9, 1}, {2, 1}, {9, 8}},
     "13-8÷2",
     9},
};

// Value-parameterised over the table; it holds no state, since ExpectScriptedCase builds a fresh
// ScriptedRandom for every row.
class ThreeTermKinds : public testing::TestWithParam<ScriptedCase> {};

// The row fails on a draw of another range, a draw past the script's end, a draw never made, or a
// text or answer that differs. Every check adds a nonfatal failure, so several faults in one row
// are reported together.
TEST_P(ThreeTermKinds, MakeExactlyTheirDrawsAndWriteTheProblem) {
  ExpectScriptedCase(GetParam());
}

// RowName turns each row's name into the test's name, so the names in kThreeTermCases must be
// unique and use only letters, digits and underscores, as googletest requires.
INSTANTIATE_TEST_SUITE_P(Table, ThreeTermKinds, testing::ValuesIn(kThreeTermCases), RowName);

}  // namespace
