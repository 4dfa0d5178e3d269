// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "results/usage_log.h"

// The usage log summed up for the teacher: each child's drills per kind over a period, the
// class's means and a child's weekly means. Bytes in, bytes out, as the reading.
namespace results {

// The days a summary covers, both ends included.
struct Period {
  Date from{0, 0, 0}, to{9999, 99, 99};
  bool Holds(const Date& date) const { return from <= date && date <= to; }
};
Period WholeLog();
// The calendar month of the day, the month before it, and the school year (1 April to 31 March)
// that holds it.
Period MonthOf(Date today);
Period MonthBefore(Date today);
Period SchoolYearOf(Date today);

// One child's drills of one kind within the period.
struct KindStats {
  int8_t kind = 0;
  int drills = 0;
  int latest = 0;  // right answers of the last drill, in the log's order
  int best = 0;
  int64_t totalRight = 0;
  int64_t seconds = 0;
  Date last;  // date of the last drill
};

// "7.3": the mean of the right answers with exactly one decimal, rounded half up.
std::string MeanText(const KindStats& stats);
// The mean times ten, rounded half up (73 for 7.25), for colouring and sorting.
int MeanTenths(const KindStats& stats);

// One child with at least one drill in the period. Its kinds are kindCount entries of
// Summary::kinds from firstKind on, by kind number: a log of a million different names still
// costs one entry per child and kind tried, not 29.
struct ChildRow {
  uint32_t child = 0;  // index into UsageLog::names
  int drills = 0;
  int64_t seconds = 0;
  uint32_t firstKind = 0, kindCount = 0;
};

struct Summary {
  std::vector<ChildRow> rows;    // in order of each child's first row in the log
  std::vector<KindStats> kinds;  // the rows' kinds, row after row
  size_t drills = 0;             // drills in the period
  // The child's drills of the kind, or nullptr when it never tried the kind in the period.
  const KindStats* Find(const ChildRow& row, int kind) const;
};
Summary Summarize(const UsageLog& log, const Period& period);

// The whole class's drills of each kind in the summary, every drill counted once (so a child
// who did more drills weighs more); latest and last are left empty.
std::vector<KindStats> ClassKinds(const Summary& summary);

// Days counted from 1970-01-01, so that dates keep their order and a day between them. A month
// or day outside the calendar (the log's form allows 2024/13/45) still gets a place in order.
int64_t DayNumber(const Date& date);
Date DateOfDay(int64_t day);
// The Monday of the date's week.
Date WeekOf(const Date& date);

// One week of a child's drills of one kind: the Monday that begins it, the drills, their right
// answers in all.
struct Week {
  Date monday;
  int drills = 0;
  int64_t totalRight = 0;
};
struct KindTrend {
  int kind = 0;
  std::vector<Week> weeks;  // only weeks with drills, in order
};
// The child's drills in the period, week by week, for each kind in the set (bit k for kind k)
// that the child tried, by kind number.
std::vector<KindTrend> WeeklyMeans(const UsageLog& log, uint32_t child, const Period& period,
                                   uint32_t kinds);

// A time span in seconds as hours (no leading zero, no limit), two-digit minutes and seconds.
std::string DurationText(int64_t seconds);

// The summary file "成績一覧.csv", as bytes in code page 932: the line
// "名前,出題種,回数,最新,最高,平均,合計時間", then one line per child and kind with at least one
// drill, children in the summary's order, kinds by number; CR LF after every line.
std::string SummaryCsv(const UsageLog& log, const Summary& summary);

}  // namespace results
