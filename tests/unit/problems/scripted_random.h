// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "problems/generators.h"
#include "problems/problem.h"
#include "problems/random_source.h"

// One scripted draw: the range n that the generator must ask for with R(n), and the value the
// draw returns.
struct Draw {
  int32_t n;
  int32_t value;
};

// A random source that plays back a script and fails the running test on any draw the script
// does not foresee: another range, a draw too many, or (through ExpectAllDrawn) one too few.
class ScriptedRandom : public RandomSource {
 public:
  explicit ScriptedRandom(std::vector<Draw> script) : script_(std::move(script)) {
    for (size_t i = 0; i < script_.size(); ++i) {
      const Draw& draw = script_[i];
      const int32_t highest = draw.n > 0 ? draw.n - 1 : 0;
      if (draw.value < 0 || draw.value > highest) {
        ADD_FAILURE() << "the script's draw " << i + 1 << " returns " << draw.value << ", which R("
                      << draw.n << ") cannot give";
      }
    }
  }

  int32_t Below(int32_t n) override {
    const size_t index = next_++;
    if (index >= script_.size()) {
      ADD_FAILURE() << "draw " << index + 1 << " asks for R(" << n << ") but the script has only "
                    << script_.size() << " draws";
      return 0;
    }
    const Draw& draw = script_[index];
    if (draw.n != n) {
      ADD_FAILURE() << "draw " << index + 1 << " asks for R(" << n
                    << ") where the script expects R(" << draw.n << ")";
    }
    return draw.value;
  }

  void ExpectAllDrawn() const {
    if (next_ < script_.size()) {
      ADD_FAILURE() << "only " << next_ << " of the script's " << script_.size()
                    << " draws were made";
    }
  }

 private:
  std::vector<Draw> script_;
  size_t next_ = 0;
};

// Anything that draws and writes a problem: a kind, or a helper whose result is put into the
// problem by a small adapter in the table.
using Generator = std::function<void(RandomSource&, Problem&)>;

// One row of a generator table: the draws it must ask for, with the values they return, and
// the problem it must write.
struct ScriptedCase {
  std::string name;
  Generator run;
  std::vector<Draw> draws;
  std::string text;
  int32_t answer;
};

// The generator of a kind, reached through the dispatch as the drill reaches it.
inline Generator Kind(int kind) {
  return [kind](RandomSource& random, Problem& problem) { GenerateProblem(kind, random, problem); };
}

inline void PrintTo(const ScriptedCase& row, std::ostream* out) {
  *out << row.name;
}

inline std::string RowName(const testing::TestParamInfo<ScriptedCase>& info) {
  return info.param.name;
}

inline void ExpectScriptedCase(const ScriptedCase& row) {
  ScriptedRandom random(row.draws);
  // A leftover problem, so that a generator that forgets to write a field is caught.
  Problem problem{"9×9", -1234};
  row.run(random, problem);
  random.ExpectAllDrawn();
  EXPECT_EQ(problem.QuestionText, row.text);
  EXPECT_EQ(problem.Answer, row.answer);
}
