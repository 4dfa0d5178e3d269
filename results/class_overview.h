// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "results/missed_problems.h"
#include "results/summary.h"

// The class as a whole, kind by kind, for the first page of the class's report: how many
// children did the kind, the class's mean, how the children's means fall into the bands, and the
// problems the class missed most. No toolkit is needed.
namespace results {

// The bands of a mean, best first, by the least mean of each times ten: 9.0 以上, 7.0～8.9,
// 5.0～6.9, 5.0 未満. The window's colours and the class page's counts share them.
constexpr std::array<int, 4> kBandFromTenths = {90, 70, 50, 0};
// The band (0 best to 3) of a mean times ten.
size_t BandIndex(int meanTenths);

constexpr size_t kMostMissedInClass = 3;

// A problem of one kind as the class missed it: the wrong answers to it of all the children,
// and how many children got it wrong.
struct ClassMiss {
  std::string problem;  // as shown, UTF-8
  int timesWrong = 0;
  int children = 0;
};

struct ClassKind {
  KindStats stats;             // every drill of the kind counted once, as the class row sums them
  int children = 0;            // children with at least one drill of the kind
  std::array<int, 4> bands{};  // children whose own mean of the kind is in each band
  // At most kMostMissedInClass: the most wrong answers first; of those as often wrong, the one
  // more children missed; then the one met first, children in the given order.
  std::vector<ClassMiss> mostMissed;
};

// The kinds that at least one child of the summary did, by kind number. missed holds each
// child's missed problems in the period, in any order of children; a kind's problems are
// counted across them.
std::vector<ClassKind> ClassOverview(const Summary& summary,
                                     const std::vector<const MissedProblems*>& missed);

}  // namespace results
