// SPDX-License-Identifier: MIT
// Kinds 0 to 13 drawn from a script: every draw they ask for, and the problem they write.
#include <gtest/gtest.h>

#include <vector>

#include "scripted_random.h"

namespace {

// Draw values are offsets, not the numbers written. Kind 0 adds 2 to its R(8) sum and 1 to the
// addend's draw, whose range shrinks with the sum, so {8, 7}, {8, 7} writes 8+1 and a sum of 2
// asks only R(1). A kind that mixes others first asks R(2) or R(4) for one of them, in the order
// the row names show, then makes exactly that kind's draws; Kind8_PicksKind6ThenKind4 nests two
// picks.
const std::vector<ScriptedCase> kTwoTermCases = {
    // The sum is drawn first; a sum of 2 leaves R(1) for the first addend.
    {"Kind0_SumTwoIsOnePlusOne", Kind(0), {{8, 0}, {1, 0}}, "1+1", 2},
    {"Kind0_SumNineLargestFirstAddend", Kind(0), {{8, 7}, {8, 7}}, "8+1", 9},
    {"Kind1_SumEighteenIsNinePlusNine", Kind(1), {{8, 7}, {1, 0}}, "9+9", 18},
    {"Kind1_SumElevenSmallestSecond", Kind(1), {{8, 0}, {8, 0}}, "9+2", 11},
    {"Kind1_SumElevenLargestSecond", Kind(1), {{8, 0}, {8, 7}}, "2+9", 11},
    {"Kind2_FirstAddendDrawnFirst", Kind(2), {{9, 0}, {9, 8}}, "1+9", 10},
    {"Kind3_TensOnSecondAddend", Kind(3), {{8, 0}, {8, 3}, {8, 7}, {2, 0}}, "6+75", 81},
    {"Kind3_SeventyOnFirstAddend", Kind(3), {{8, 7}, {1, 0}, {8, 7}, {2, 1}}, "79+9", 88},
    {"Kind3_NoTensLooksLikeKind1", Kind(3), {{8, 4}, {4, 2}, {8, 0}, {2, 1}}, "7+8", 15},
    {"Kind4_SmallestMinuend", Kind(4), {{8, 0}, {1, 0}}, "2-1", 1},
    {"Kind4_LargestSubtrahend", Kind(4), {{8, 7}, {8, 7}}, "9-8", 1},
    {"Kind5_ElevenMinusTwo", Kind(5), {{8, 0}, {8, 0}}, "11-2", 9},
    {"Kind5_SmallestAnswer", Kind(5), {{8, 0}, {8, 7}}, "11-9", 2},
    {"Kind5_EighteenMinusNine", Kind(5), {{8, 7}, {1, 0}}, "18-9", 9},
    {"Kind6_PicksKind4", Kind(6), {{2, 0}, {8, 5}, {6, 2}}, "7-3", 4},
    {"Kind6_PicksKind5", Kind(6), {{2, 1}, {8, 3}, {5, 4}}, "14-9", 5},
    {"Kind7_LargestMinuend", Kind(7), {{8, 7}, {1, 0}, {8, 7}}, "88-9", 79},
    {"Kind7_NoTensLooksLikeKind5", Kind(7), {{8, 1}, {7, 0}, {8, 0}}, "12-3", 9},
    {"Kind8_PicksKind2", Kind(8), {{2, 0}, {9, 4}, {9, 5}}, "5+6", 11},
    {"Kind8_PicksKind6ThenKind4", Kind(8), {{2, 1}, {2, 0}, {8, 3}, {4, 1}}, "5-2", 3},
    {"Kind8_PicksKind6ThenKind5", Kind(8), {{2, 1}, {2, 1}, {8, 0}, {8, 7}}, "11-9", 2},
    {"Kind9_PicksKind3", Kind(9), {{2, 0}, {8, 2}, {6, 1}, {8, 3}, {2, 0}}, "8+35", 43},
    {"Kind9_PicksKind7", Kind(9), {{2, 1}, {8, 5}, {3, 2}, {8, 4}}, "56-9", 47},
    {"Kind10_FirstFactorDrawnFirst", Kind(10), {{9, 2}, {9, 8}}, "3×9", 27},
    // The quotient is drawn before the divisor.
    {"Kind11_DivisorOne", Kind(11), {{9, 6}, {9, 0}}, "7÷1", 7},
    {"Kind11_NumberByItself", Kind(11), {{9, 0}, {9, 4}}, "5÷5", 1},
    {"Kind11_Largest", Kind(11), {{9, 8}, {9, 8}}, "81÷9", 9},
    {"Kind12_PicksKind10", Kind(12), {{2, 0}, {9, 5}, {9, 6}}, "6×7", 42},
    {"Kind12_PicksKind11", Kind(12), {{2, 1}, {9, 3}, {9, 5}}, "24÷6", 4},
    {"Kind13_PicksKind3", Kind(13), {{4, 0}, {8, 7}, {1, 0}, {8, 1}, {2, 0}}, "9+19", 28},
    {"Kind13_PicksKind7", Kind(13), {{4, 1}, {8, 0}, {8, 0}, {8, 2}}, "31-2", 29},
    {"Kind13_PicksKind10", Kind(13), {{4, 2}, {9, 8}, {9, 8}}, "9×9", 81},
    {"Kind13_PicksKind11", Kind(13), {{4, 3}, {9, 1}, {9, 2}}, "6÷3", 2},
};

// Shares ScriptedCase and ExpectScriptedCase with the three-term table through scripted_random.h;
// the fixture itself holds no state.
class TwoTermKinds : public testing::TestWithParam<ScriptedCase> {};

// Each row runs on its own ScriptedRandom, so a wrong draw in one row cannot shift the script of
// the next.
TEST_P(TwoTermKinds, MakeExactlyTheirDrawsAndWriteTheProblem) {
  ExpectScriptedCase(GetParam());
}

// Test names come from RowName, so every name in kTwoTermCases must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, TwoTermKinds, testing::ValuesIn(kTwoTermCases), RowName);

}  // namespace
