// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "results/missed_problems.h"

// にがて: the problems a child missed come back, spaced over days, until they are learned. The
// state of every problem is read from the child's record files alone (the misses of drills,
// まちがいなおし and にがて sessions, and the right answers of にがて sessions), so every copy of
// the program on the folder sees the same.
//
// A miss puts a problem in box 0. In a にがて session a right answer moves it up a box and a
// wrong one puts it back in box 0; box 1 is due a day after the right answer, box 2 three days
// after, box 3 seven days after, and a right answer in box 3 makes it learned. A problem in box
// 0 is due while its last miss is at most 30 days old.
namespace results {

inline constexpr int kLearnedBox = 4;
// How long a miss that was never put right stays due.
inline constexpr int64_t kMissStaysDays = 30;

struct NigateProblem {
  int kind = 0;          // 0..28
  std::string question;  // as its record line shows it, without "="
  int32_t answer = 0;
  int box = 0;  // 0..3, or kLearnedBox
  // The DayNumber (results/summary.h) of the day it is due: for box 0 the day of its last miss.
  int64_t dueDay = 0;
  int misses = 0;
  int64_t lastMissDay = 0;
};

struct NigateState {
  // By kind, then question.
  std::vector<NigateProblem> problems;
  // Lines left out: lines of no known form, and answers whose question does not read.
  int unreadable = 0;
  size_t unreadableFiles = 0;
};

NigateState ReadNigateState(const RecordFiles& files);

// Whether a problem is due on the day.
bool IsDue(const NigateProblem& problem, int64_t today);

// The problems due on the day, in the order they are asked: box 0 first, then the longest
// overdue, then the most misses, then the latest miss.
std::vector<NigateProblem> DueNigate(const NigateState& state, int64_t today);

// The number of problems due on the day for the child of the name, from the child's record
// files in the folder (its path ends with a separator).
int DueCount(const std::string& folder, std::string_view nameUtf8, int64_t today);

// The state of the problem, or nullptr when it was never missed or its question does not read.
const NigateProblem* FindNigate(const NigateState& state, int kind, std::string_view question);

// Leaves out of the list the problems that are learned: a report names what is still to learn.
void LeaveOutLearned(MissedProblems& missed, const NigateState& state);

// The problem's state as the results window shows it: "おぼえた", "つぎ 12/21" or "れんしゅう中".
std::string NigateStateText(const NigateProblem& problem);

}  // namespace results
