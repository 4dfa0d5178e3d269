// SPDX-License-Identifier: MIT
#include "results/trend_axis.h"

#include <algorithm>

namespace results {
namespace {

int MonthIndex(const Date& d) {
  return d.year * 12 + (d.month - 1);
}

Date MonthStart(int monthIndex) {
  return {monthIndex / 12, monthIndex % 12 + 1, 1};
}

// A month begun this few days before the span's end, or ended this few days after its start,
// is too little of the span for a label of its own at the edge.
constexpr int64_t kLeastDaysOfMonth = 10;

std::vector<AxisLabel> MonthLabels(int64_t firstDay, int64_t lastDay) {
  std::vector<AxisLabel> labels;
  const Date first = DateOfDay(firstDay);
  int month = MonthIndex(first);
  // The month the span starts in is named at the span's start when enough of it is there.
  if (first.day != 1 && DayNumber(MonthStart(month + 1)) - firstDay < kLeastDaysOfMonth) ++month;
  for (; month <= MonthIndex(DateOfDay(lastDay)); ++month) {
    const Date start = MonthStart(month);
    const int64_t day = std::max(DayNumber(start), firstDay);
    const bool withYear = labels.empty() || start.month == 1;
    labels.push_back({day, std::to_string(start.month) + "月",
                      withYear ? std::to_string(start.year) + "年" : std::string(), withYear});
  }
  return labels;
}

std::vector<AxisLabel> DateLabels(int64_t firstDay, int64_t lastDay) {
  std::vector<AxisLabel> labels;
  int lastYear = 0;
  const auto add = [&](int64_t day, bool kept) {
    const Date d = DateOfDay(day);
    std::string text = d.year != lastYear ? std::to_string(d.year) + "/" : std::string();
    lastYear = d.year;
    labels.push_back({day, text + std::to_string(d.month) + "/" + std::to_string(d.day), {}, kept});
  };
  add(firstDay, true);
  // The Mondays between: 1970-01-01 was a Thursday.
  for (int64_t day = firstDay + 1; day < lastDay; ++day)
    if (((day + 3) % 7 + 7) % 7 == 0) add(day, false);
  if (lastDay > firstDay) add(lastDay, true);
  return labels;
}

}  // namespace

bool SpansTwoMonths(int64_t firstDay, int64_t lastDay) {
  const Date first = DateOfDay(firstDay);
  const Date twoMonthsOn = MonthStart(MonthIndex(first) + 2);
  return lastDay + 1 >= DayNumber({twoMonthsOn.year, twoMonthsOn.month, first.day});
}

std::vector<AxisLabel> AxisLabels(int64_t firstDay, int64_t lastDay) {
  if (lastDay < firstDay) return {};
  return SpansTwoMonths(firstDay, lastDay) ? MonthLabels(firstDay, lastDay)
                                           : DateLabels(firstDay, lastDay);
}

std::vector<bool> LabelsWithRoom(const std::vector<LabelPlace>& places, double gap) {
  std::vector<bool> shown(places.size(), false);
  const auto fits = [&](size_t i) {
    for (size_t j = 0; j < places.size(); ++j) {
      if (!shown[j]) continue;
      if (places[i].left < places[j].right + gap && places[j].left < places[i].right + gap) {
        return false;
      }
    }
    return true;
  };
  for (const bool kept : {true, false})
    for (size_t i = 0; i < places.size(); ++i)
      if (places[i].kept == kept && fits(i)) shown[i] = true;
  return shown;
}

std::vector<WeekRun> WeekRuns(const std::vector<Week>& weeks) {
  std::vector<WeekRun> runs;
  for (size_t i = 0; i < weeks.size(); ++i) {
    if (i == 0 || DayNumber(weeks[i].monday) - DayNumber(weeks[i - 1].monday) > 7) {
      runs.push_back({i, i});
    }
    runs.back().end = i + 1;
  }
  return runs;
}

}  // namespace results
