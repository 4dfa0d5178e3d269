// SPDX-License-Identifier: MIT
// The cost of each problem kind against the cost of its own random draws, measured side by
// side in one run. A kind may cost more than its draws, but never 20 times as much: the drill
// makes a new problem after every answer, and the sample file makes 290 at once.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "problems/generators.h"
#include "problems/random_source.h"

namespace {

constexpr int kProblemsPerBatch = 1024;
constexpr double kMostRatio = 20.0;

// Passes draws through to the real source and notes the range of each.
class CountingRandom : public RandomSource {
 public:
  CountingRandom(RandomSource& inner, std::vector<int32_t>& ranges)
      : inner_(inner), ranges_(ranges) {}
  int32_t Below(int32_t n) override {
    ranges_.push_back(n);
    return inner_.Below(n);
  }

 private:
  RandomSource& inner_;
  std::vector<int32_t>& ranges_;
};

void BM_Kind(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  Pcg32Random source;
  source.Seed(20110307);
  // The draws of one batch of this kind, recorded once and replayed bare below.
  std::vector<int32_t> ranges;
  ranges.reserve(kProblemsPerBatch * 16);
  {
    CountingRandom counting(source, ranges);
    Problem problem;
    for (int i = 0; i < kProblemsPerBatch; ++i)
      GenerateProblem(kind, counting, problem);
  }
  // Through the base class, as the generators see it, so that neither side is devirtualised.
  RandomSource* random = &source;
  benchmark::DoNotOptimize(random);

  using Clock = std::chrono::steady_clock;
  Problem problem;
  Clock::duration generating{};
  Clock::duration drawing{};
  for (auto _ : state) {
    const auto start = Clock::now();
    for (int i = 0; i < kProblemsPerBatch; ++i) {
      GenerateProblem(kind, *random, problem);
      benchmark::DoNotOptimize(problem);
    }
    const auto generated = Clock::now();
    int32_t sum = 0;
    for (const int32_t n : ranges)
      sum += random->Below(n);
    benchmark::DoNotOptimize(sum);
    const auto drawn = Clock::now();
    generating += generated - start;
    drawing += drawn - generated;
    state.SetIterationTime(std::chrono::duration<double>(generated - start).count());
  }

  const double problems = static_cast<double>(state.iterations()) * kProblemsPerBatch;
  const double ratio = std::chrono::duration<double>(generating).count() /
                       std::chrono::duration<double>(drawing).count();
  state.SetItemsProcessed(state.iterations() * kProblemsPerBatch);
  state.counters["draws_per_problem"] = static_cast<double>(ranges.size()) / kProblemsPerBatch;
  state.counters["bare_draws_ns"] =
      std::chrono::duration<double, std::nano>(drawing).count() / problems;
  state.counters["ratio_to_draws"] = ratio;
  if (ratio > kMostRatio) state.SetLabel("OVER 20 TIMES ITS DRAWS");
}

BENCHMARK(BM_Kind)->DenseRange(0, kKindCount - 1)->UseManualTime()->MinTime(0.2);

}  // namespace

BENCHMARK_MAIN();
