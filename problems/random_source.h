// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// The one source of random draws: problem generators, the strip's flower mark and the reward
// window all take their numbers from it, so a test can script every draw.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // One draw: uniform over 0 .. n-1, and 0 for n <= 0. Every call advances the source.
  virtual int32_t Below(int32_t n) = 0;
};

// The program's source: a PCG32 generator. Until it is seeded it runs from a fixed state, so
// a start-up that never reached the seeding step repeats the same problems.
class Pcg32Random : public RandomSource {
 public:
  Pcg32Random() { Seed(0); }
  void Seed(uint64_t seed);
  int32_t Below(int32_t n) override;
  uint32_t Next();

 private:
  uint64_t state_ = 0;
};
