// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "results/summary.h"

// What the axis of a chart of weekly means says, and where its lines break; no drawing here, so
// the same choices serve the window's charts and the report's.
namespace results {

// A label under the axis: the day it marks, its text, and a year written under the text. A kept
// label is drawn even where others crowd it.
struct AxisLabel {
  int64_t day = 0;
  std::string text;
  std::string year;
  bool kept = false;
};

// The labels under a chart of the days first to last (both included). A span of two months or
// more gets a label on the first of each month in it, "5月"; the first label and each January
// have the year under them, "2013年", and are kept. A shorter span gets its dates: its first day
// with the year, "2012/4/1", and its last day, "4/30", both kept, and each Monday between, "4/9".
std::vector<AxisLabel> AxisLabels(int64_t firstDay, int64_t lastDay);
// Whether the days first to last span two months or more (1 April to 31 May does, to 30 May
// does not): the axis then names months, else dates.
bool SpansTwoMonths(int64_t firstDay, int64_t lastDay);

// A label's place along the axis, in pixels.
struct LabelPlace {
  double left = 0, right = 0;
  bool kept = false;
};
// Which labels are drawn: the kept ones first, then the others in order where they overlap
// none drawn, each at least gap apart from its neighbours.
std::vector<bool> LabelsWithRoom(const std::vector<LabelPlace>& places, double gap);

// The stretches of weeks without a week missing between them, each as [first, end) into weeks:
// a line is drawn through a stretch and broken between two.
struct WeekRun {
  size_t first = 0, end = 0;
};
std::vector<WeekRun> WeekRuns(const std::vector<Week>& weeks);

}  // namespace results
