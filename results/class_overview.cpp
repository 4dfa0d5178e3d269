// SPDX-License-Identifier: MIT
#include "results/class_overview.h"

#include <algorithm>
#include <map>
#include <utility>

namespace results {

// Scans the bands best first and returns the first whose least mean the value reaches; for
// example, 75 passes 90, stops at 70 and gives band 1.
size_t BandIndex(int meanTenths) {
  for (size_t band = 0; band < kBandFromTenths.size(); ++band)
    if (meanTenths >= kBandFromTenths[band]) return band;
  // Reached only for a mean below 0, which goes to the last band, 3.
  return kBandFromTenths.size() - 1;
}

std::vector<ClassKind> ClassOverview(const Summary& summary,
                                     const std::vector<const MissedProblems*>& missed) {
  const std::vector<KindStats> all = ClassKinds(summary);
  std::vector<ClassKind> kinds(all.size());
  for (size_t k = 0; k < all.size(); ++k)
    kinds[k].stats = all[k];
  // Each row of summary.kinds adds one child, and that child's band, at the slot of its kind
  // number.
  for (const KindStats& stats : summary.kinds) {
    ClassKind& kind = kinds[static_cast<size_t>(stats.kind)];
    ++kind.children;
    ++kind.bands[BandIndex(MeanTenths(stats))];
  }

  // Each kind's problems in the order first met, with their sums.
  std::vector<std::vector<ClassMiss>> misses(kinds.size());
  // Maps a problem's text to its index in misses, so that repeats sum into one entry while misses
  // keeps the order first met.
  std::vector<std::map<std::string, size_t, std::less<>>> places(kinds.size());
  for (const MissedProblems* child : missed) {
    for (const MissedProblem& problem : child->problems) {
      if (problem.kind < 0 || static_cast<size_t>(problem.kind) >= kinds.size()) continue;
      const auto kind = static_cast<size_t>(problem.kind);
      auto [place, fresh] = places[kind].try_emplace(problem.problem, misses[kind].size());
      if (fresh) misses[kind].push_back({problem.problem, 0, 0});
      ClassMiss& miss = misses[kind][place->second];
      miss.timesWrong += problem.timesWrong;
      // FindMissedProblems lists each kind and problem pair once per child, so this counts
      // children.
      ++miss.children;
    }
  }

  std::vector<ClassKind> tried;
  for (size_t k = 0; k < kinds.size(); ++k) {
    // Kinds no child did are dropped, so an index in the result is no longer a kind number.
    if (kinds[k].children == 0) continue;
    std::vector<ClassMiss>& list = misses[k];
    // Stable, so ties keep their first-met order; for example, (5 wrong, 2 children) comes before
    // (5, 1).
    std::stable_sort(list.begin(), list.end(), [](const ClassMiss& a, const ClassMiss& b) {
      return std::pair(a.timesWrong, a.children) > std::pair(b.timesWrong, b.children);
    });
    if (list.size() > kMostMissedInClass) list.resize(kMostMissedInClass);
    kinds[k].mostMissed = std::move(list);
    tried.push_back(std::move(kinds[k]));
  }
  return tried;
}

}  // namespace results
