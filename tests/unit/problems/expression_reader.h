// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "problems/evaluate.h"

// The tests read question texts with the program's own strict reader (problems/evaluate.h): what
// a text says when read as a child reads it, and why it does not read.
using Reading = QuestionReading;

inline Reading ReadExpression(std::string_view text) {
  return ReadQuestion(text);
}
