// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

// A property that failed: says which and what the input held, then aborts, so that libFuzzer
// keeps the input as a crash file.
[[noreturn]] inline void Fail(const char* what, std::string_view detail = {}) {
  std::fprintf(stderr, "\n== property failed: %s\n", what);
  if (!detail.empty()) {
    std::fprintf(stderr, "== detail (%zu bytes):", detail.size());
    for (unsigned char b : detail)
      std::fprintf(stderr, " %02X", b);
    std::fprintf(stderr, "\n");
  }
  std::abort();
}

inline void Require(bool holds, const char* what, std::string_view detail = {}) {
  if (!holds) Fail(what, detail);
}
