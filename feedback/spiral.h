// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>

// The spiral flower, shared by the strip's mark for a right answer and the reward's figure: a
// curve that winds three times out from its centre (clockwise on the screen), its radius
// growing as sin(t/12) up to 0.8 of half, the last turn carrying the petals as a bulge of up to
// 0.2 of half. Visits its 1 081 points, one a degree, as offsets from the centre, each rounded
// to the nearest integer with ties to the even one.
template <typename Visit>
void ForEachSpiralPoint(int half, int petals, Visit visit) {
  for (int i = 0; i <= 1080; ++i) {
    const double t = i * M_PI / 180.0;
    double r = std::sin(t / 12.0) * half * 0.8;
    if (i > 720) r += std::fabs(std::sin(petals * t / 2.0)) * half * 0.2;
    const double a = t + 7.0 * M_PI / 12.0;
    visit(i, static_cast<int>(std::nearbyint(std::cos(a) * r)),
          static_cast<int>(std::nearbyint(std::sin(a) * r)));
  }
}
