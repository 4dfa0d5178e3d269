// SPDX-License-Identifier: MIT
#include "problems/generators.h"

#include <array>

#include "problems/kinds.h"

void GenerateProblem(int kind, RandomSource& random, Problem& problem) {
  using Generator = void (*)(RandomSource&, Problem&);
  // Entry n is the generator for kind n, so the order of this table is the kind numbering.
  static constexpr std::array<Generator, kKindCount> kGenerators = {
      Kind0,  Kind1,  Kind2,  Kind3,  Kind4,  Kind5,  Kind6,  Kind7,  Kind8,  Kind9,
      Kind10, Kind11, Kind12, Kind13, Kind14, Kind15, Kind16, Kind17, Kind18, Kind19,
      Kind20, Kind21, Kind22, Kind23, Kind24, Kind25, Kind26, Kind27, Kind28,
  };
  // A kind outside the table returns before indexing it, leaving problem unchanged.
  if (kind < 0 || kind >= kKindCount) return;
  kGenerators[static_cast<size_t>(kind)](random, problem);
}
