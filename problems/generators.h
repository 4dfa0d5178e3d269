// SPDX-License-Identifier: MIT
#pragma once

#include "problems/problem.h"
#include "problems/random_source.h"

// Runs the generator of one problem kind (0 to 28): it draws from the source and writes a new
// problem. A kind outside 0 to 28 changes nothing.
void GenerateProblem(int kind, RandomSource& random, Problem& problem);
