// SPDX-License-Identifier: MIT
#include "problems/random_source.h"

namespace {
// Pcg32Random advances a 64-bit linear congruential state and makes each output from the old state
// by an xorshift and a rotation taken from its top five bits; Below scales that output into 0 ..
// n-1.
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kIncrement = 1442695040888963407ULL;
}  // namespace

void Pcg32Random::Seed(uint64_t seed) {
  state_ = 0;
  Next();
  state_ += seed;
  Next();
}

uint32_t Pcg32Random::Next() {
  uint64_t old = state_;
  state_ = old * kMultiplier + kIncrement;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int32_t Pcg32Random::Below(int32_t n) {
  uint32_t x = Next();
  // The draw comes before this check, so n <= 0 still advances the source, as the interface
  // requires.
  if (n <= 0) return 0;
  // Lemire's multiply-and-shift; the rare rejected values keep the draw exactly uniform.
  auto bound = static_cast<uint32_t>(n);
  uint64_t m = uint64_t{x} * bound;
  auto low = static_cast<uint32_t>(m);
  if (low < bound) {
    uint32_t threshold = (0u - bound) % bound;
    while (low < threshold) {
      x = Next();
      m = uint64_t{x} * bound;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int32_t>(m >> 32);
}
