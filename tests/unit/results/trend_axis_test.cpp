// SPDX-License-Identifier: MIT
// A chart's axis over different periods, which labels find room, and where its lines break.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results/trend_axis.h"

namespace {

using results::Date;
using results::DayNumber;

// The labels as "text(year)@M/D", a kept one marked with "!".
std::string Describe(const std::vector<results::AxisLabel>& labels) {
  // Describe turns a whole label list into one string so that each case can be checked with a
  // single EXPECT_EQ. Labels are joined by single spaces, with none before the first.
  std::string out;
  for (const results::AxisLabel& label : labels) {
    // Only the month and day of the label's position are printed. The year shows only through the
    // label's own year field, so a wrongly placed year would appear as a missing or extra "(…)".
    const Date d = results::DateOfDay(label.day);
    // An empty year prints nothing, so only the labels that carry a year show the bracketed part.
    const std::string year = label.year.empty() ? "" : "(" + label.year + ")";
    out += (out.empty() ? "" : " ") + label.text + year + (label.kept ? "!" : "") + "@" +
           std::to_string(d.month) + "/" + std::to_string(d.day);
  }
  return out;
}

// Spans of two whole months or more get one label per month, at its first day or at the span's
// start when that falls mid-month (10/15). A partial leading month is dropped when it is too short
// (4/25 to 7/20 starts at 5/1). Shorter spans list dates: the first and last days are kept, with
// Mondays between. The year is written on the first label and again at the first label in January.
TEST(AxisLabels, NameEveryMonthOrTheDatesOfAShortSpan) {
  const struct {
    const char* what;
    Date first, last;
    const char* labels;
  } cases[] = {
      {"a school year: the year at its start and at January",
       {2012, 4, 1},
       {2013, 3, 31},
       "4月(2012年)!@4/1 5月@5/1 6月@6/1 7月@7/1 8月@8/1 9月@9/1 10月@10/1 11月@11/1 12月@12/1 "
       "1月(2013年)!@1/1 2月@2/1 3月@3/1"},
      {"across January from the middle of a month: its first month named at its start",
       {2012, 10, 15},
       {2013, 2, 10},
       "10月(2012年)!@10/15 11月@11/1 12月@12/1 1月(2013年)!@1/1 2月@2/1"},
      {"a few days of a month before the next: the next one carries the year",
       {2012, 4, 25},
       {2012, 7, 20},
       "5月(2012年)!@5/1 6月@6/1 7月@7/1"},
      {"exactly two months", {2012, 4, 1}, {2012, 5, 31}, "4月(2012年)!@4/1 5月@5/1"},
      {"a day short of two months: the dates",
       {2012, 4, 1},
       {2012, 5, 30},
       "2012/4/1!@4/1 4/2@4/2 4/9@4/9 4/16@4/16 4/23@4/23 4/30@4/30 5/7@5/7 5/14@5/14 "
       "5/21@5/21 5/28@5/28 5/30!@5/30"},
      {"先月 in March: its first and last day kept, its Mondays between",
       {2013, 3, 1},
       {2013, 3, 31},
       "2013/3/1!@3/1 3/4@3/4 3/11@3/11 3/18@3/18 3/25@3/25 3/31!@3/31"},
      {"a short span across a new year: the year again at the first date of January",
       {2012, 12, 20},
       {2013, 1, 10},
       "2012/12/20!@12/20 12/24@12/24 12/31@12/31 2013/1/7@1/7 1/10!@1/10"},
      {"one day", {2012, 4, 2}, {2012, 4, 2}, "2012/4/2!@4/2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // DayNumber converts each Date to the day count that AxisLabels takes; both ends of the span
    // are inclusive.
    EXPECT_EQ(Describe(results::AxisLabels(DayNumber(c.first), DayNumber(c.last))), c.labels);
  }
  // A span whose last day comes before its first day yields no labels at all.
  EXPECT_TRUE(results::AxisLabels(DayNumber({2012, 4, 2}), DayNumber({2012, 4, 1})).empty());
}

// The cases show the order of choice. Kept places are placed first, and each one that overlaps an
// earlier kept place is dropped. The others are then shown only where they keep the gap from every
// shown label. For example, {0,10} and {12,22} are 2 apart, which is under the gap of 4, so the
// second one goes.
TEST(LabelsWithRoom, KeptLabelsFirstThenOthersWhereTheyFit) {
  using P = results::LabelPlace;
  const struct {
    const char* what;
    std::vector<P> places;
    std::vector<bool> shown;
  } cases[] = {
      {"apart: all", {{0, 10}, {20, 30}, {40, 50}}, {true, true, true}},
      {"closer than the gap: the later one goes",
       {{0, 10}, {12, 22}, {40, 50}},
       {true, false, true}},
      {"a kept one wins over an earlier one it overlaps",
       {{0, 30, true}, {25, 40}, {38, 60, true}},
       {true, false, true}},
      {"two kept ones that overlap: the first", {{0, 30, true}, {20, 50, true}}, {true, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The 4 is the gap required between neighbours. The result holds one bool per place, in input
    // order.
    EXPECT_EQ(results::LabelsWithRoom(c.places, 4), c.shown);
  }
}

// A run is a half-open index range [first, end) of weeks that follow one another seven days apart.
// For example, 7/16 to 9/3 breaks the run, giving {0,2} and {2,4}. 12/31 to 1/7 does not break it,
// so a change of year does not end a run.
TEST(WeekRuns, TheLineBreaksWhereAWeekHasNoDrill) {
  // Every week built here has the same two trailing numbers; only its starting date varies between
  // weeks.
  const auto week = [](int month, int day) { return results::Week{{2012, month, day}, 1, 5}; };
  const struct {
    const char* what;
    std::vector<results::Week> weeks;
    std::vector<std::pair<size_t, size_t>> runs;
  } cases[] = {
      {"no weeks", {}, {}},
      {"one week", {week(4, 2)}, {{0, 1}}},
      {"week after week", {week(4, 2), week(4, 9), week(4, 16)}, {{0, 3}}},
      {"the summer holiday", {week(7, 9), week(7, 16), week(9, 3), week(9, 10)}, {{0, 2}, {2, 4}}},
      {"one week missing, and a week alone between gaps",
       {week(4, 2), week(4, 16), week(5, 7), week(5, 14)},
       {{0, 1}, {1, 2}, {2, 4}}},
      {"across a new year", {{{2012, 12, 31}, 1, 5}, {{2013, 1, 7}, 1, 5}}, {{0, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::pair<size_t, size_t>> runs;
    // Each WeekRun becomes a plain pair so that the whole list compares in one EXPECT_EQ.
    for (const results::WeekRun& run : results::WeekRuns(c.weeks))
      runs.emplace_back(run.first, run.end);
    EXPECT_EQ(runs, c.runs);
  }
}

}  // namespace
