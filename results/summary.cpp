// SPDX-License-Identifier: MIT
// The sums of the teacher's results window, from the drills as read (results/usage_log.cpp).
#include "results/summary.h"

#include <algorithm>
#include <array>
#include <bit>
#include <iterator>

#include "platform/cp932.h"
#include "problems/problem.h"

namespace results {
namespace {

// The header in UTF-8; SummaryCsv converts it to code page 932 on each call before writing it.
constexpr std::string_view kSummaryHeader = "名前,出題種,回数,最新,最高,平均,合計時間";

Date LastDayOf(int year, int month) {
  // Days of each month in a common year; February gets 29 below in leap years.
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // A month outside 1 to 12 gets 31 as its last day rather than reading past the table.
  if (month < 1 || month > 12) return {year, month, 31};
  int days = kDays[static_cast<size_t>(month - 1)];
  // Leap years are those divisible by 4, except centuries not divisible by 400: 2000 gives 29,
  // 1900 gives 28.
  if (month == 2 && year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) days = 29;
  return {year, month, days};
}

Period MonthPeriod(int year, int month) {
  return {{year, month, 1}, LastDayOf(year, month)};
}

// Expects 0 to 99 and writes a leading zero, so 7 becomes "07"; minutes and seconds stay within
// that.
void AppendTwoDigits(std::string& out, int64_t value) {
  out += static_cast<char>('0' + value / 10);
  out += static_cast<char>('0' + value % 10);
}

// The name as a field of the summary file: enclosed in double quotes, each doubled, when it
// holds a comma or a double quote. Neither byte is ever the second byte of a character.
void AppendNameField(std::string& out, std::string_view name) {
  // A name with neither byte is copied as it is; a"b,c would become "a""b,c".
  if (name.find_first_of(",\"") == std::string_view::npos) {
    out += name;
    return;
  }
  out += '"';
  for (const char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace

// The default Period runs from 0/0/0 to 9999/99/99, which holds every date a row can be read with,
// since each part is bounded by its count of digits.
Period WholeLog() {
  return {};
}

Period MonthOf(Date today) {
  return MonthPeriod(today.year, today.month);
}

Period MonthBefore(Date today) {
  // In January the month before is December of the previous year.
  if (today.month <= 1) return MonthPeriod(today.year - 1, 12);
  return MonthPeriod(today.year, today.month - 1);
}

Period SchoolYearOf(Date today) {
  // A day in March 2013 belongs to the year from 2012-04-01; a day in April 2013 to the year from
  // 2013-04-01 to 2014-03-31.
  const int start = today.month >= 4 ? today.year : today.year - 1;
  return {{start, 4, 1}, {start + 1, 3, 31}};
}

int MeanTenths(const KindStats& stats) {
  // No drills gives 0 rather than a division by zero.
  if (stats.drills <= 0) return 0;
  // Half up: floor(10 * total / drills + 1/2), in integers.
  return static_cast<int>((stats.totalRight * 20 + stats.drills) / (2 * int64_t{stats.drills}));
}

std::string MeanText(const KindStats& stats) {
  const int tenths = MeanTenths(stats);
  // Tenths is never negative, since right answers are 0 to 10, so 73 becomes "7" and "3".
  std::string text = std::to_string(tenths / 10);
  text += '.';
  text += static_cast<char>('0' + tenths % 10);
  return text;
}

const KindStats* Summary::Find(const ChildRow& row, int kind) const {
  // Only the row's own slice of kinds is searched, at most kindCount entries.
  const auto first = kinds.begin() + row.firstKind;
  const auto last = first + row.kindCount;
  const auto found = std::find_if(first, last, [&](const KindStats& k) { return k.kind == kind; });
  return found == last ? nullptr : &*found;
}

Summary Summarize(const UsageLog& log, const Period& period) {
  Summary summary;
  // First the kinds each child tried, then one entry for each, then the drills into them.
  std::vector<uint32_t> kindsTried(log.names.size(), 0);
  for (const Drill& drill : log.drills) {
    if (!period.Holds(drill.date)) continue;
    // Each kind is one bit of a 32-bit mask, so this relies on kind numbers below 32.
    kindsTried[drill.child] |= uint32_t{1} << drill.kind;
    ++summary.drills;
  }
  // A child without drills in the period keeps 0 here, but it is never looked up, since the second
  // pass visits only drills in the period.
  std::vector<uint32_t> rowOf(log.names.size(), 0);
  for (uint32_t child = 0; child < log.names.size(); ++child) {
    const uint32_t tried = kindsTried[child];
    if (tried == 0) continue;
    rowOf[child] = static_cast<uint32_t>(summary.rows.size());
    ChildRow row;
    row.child = child;
    row.firstKind = static_cast<uint32_t>(summary.kinds.size());
    row.kindCount = static_cast<uint32_t>(std::popcount(tried));
    summary.rows.push_back(row);
    // Clearing the lowest set bit each step pushes the kinds in increasing order: tried 0b10100
    // gives kind 2, then kind 4.
    for (uint32_t left = tried; left != 0; left &= left - 1) {
      KindStats stats;
      stats.kind = static_cast<int8_t>(std::countr_zero(left));
      summary.kinds.push_back(stats);
    }
  }
  for (const Drill& drill : log.drills) {
    if (!period.Holds(drill.date)) continue;
    ChildRow& row = summary.rows[rowOf[drill.child]];
    // The entry's place is the count of tried kinds below this one: with tried 0b10100 and kind 4,
    // before is 0b00100, so the child's second entry.
    const uint32_t before = kindsTried[drill.child] & ((uint32_t{1} << drill.kind) - 1);
    KindStats& stats = summary.kinds[row.firstKind + static_cast<uint32_t>(std::popcount(before))];
    ++row.drills;
    row.seconds += drill.seconds;
    ++stats.drills;
    // Latest and last follow the log's order, not the latest date.
    stats.latest = drill.right;
    stats.best = std::max<int>(stats.best, drill.right);
    stats.totalRight += drill.right;
    stats.seconds += drill.seconds;
    stats.last = drill.date;
  }
  return summary;
}

std::vector<KindStats> ClassKinds(const Summary& summary) {
  // One entry for every kind, so untried kinds keep 0 drills; best is the highest of all children.
  std::vector<KindStats> kinds(kKindCount);
  for (int kind = 0; kind < kKindCount; ++kind)
    kinds[static_cast<size_t>(kind)].kind = static_cast<int8_t>(kind);
  for (const KindStats& stats : summary.kinds) {
    KindStats& all = kinds[static_cast<size_t>(stats.kind)];
    all.drills += stats.drills;
    all.totalRight += stats.totalRight;
    all.seconds += stats.seconds;
    all.best = std::max(all.best, stats.best);
  }
  return kinds;
}

int64_t DayNumber(const Date& date) {
  const int month = std::clamp<int>(date.month, 1, 12);
  // Years are counted from March, so 29 February falls at the end of a year. For example,
  // 1970-01-01 gives y 1969, era 4, yoe 369, doy 306, doe 135080, and 584388 + 135080 - 719468 =
  // 0.
  const int64_t y = date.year - (month <= 2);
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy =
      (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + std::clamp<int>(date.day, 1, 99) - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The inverse of DayNumber for real dates: day 0 gives doe 135080, yoe 369, doy 306, mp 10, and so
// 1970-01-01. An out-of-calendar date does not come back as written.
Date DateOfDay(int64_t day) {
  day += 719468;
  const int64_t era = (day >= 0 ? day : day - 146096) / 146097;
  const int64_t doe = day - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

Date WeekOf(const Date& date) {
  const int64_t day = DayNumber(date);
  // 1970-01-01 was a Thursday, three days after a Monday.
  const int64_t sinceMonday = ((day + 3) % 7 + 7) % 7;
  return DateOfDay(day - sinceMonday);
}

std::vector<KindTrend> WeeklyMeans(const UsageLog& log, uint32_t child, const Period& period,
                                   uint32_t kinds) {
  std::array<std::vector<Week>, kKindCount> weeks;
  for (const Drill& drill : log.drills) {
    if (drill.child != child || !period.Holds(drill.date)) continue;
    if ((kinds >> drill.kind & 1u) == 0) continue;
    std::vector<Week>& of = weeks[static_cast<size_t>(drill.kind)];
    const Date monday = WeekOf(drill.date);
    // A log is mostly in date order: the week is nearly always the last one.
    auto week =
        std::find_if(of.rbegin(), of.rend(), [&](const Week& w) { return w.monday == monday; });
    // A new week goes to the end, so weeks stay in log order until the sort below.
    if (week == of.rend()) {
      of.push_back({monday, 0, 0});
      week = of.rbegin();
    }
    ++week->drills;
    week->totalRight += drill.right;
  }
  std::vector<KindTrend> trends;
  for (int kind = 0; kind < kKindCount; ++kind) {
    std::vector<Week>& of = weeks[static_cast<size_t>(kind)];
    if (of.empty()) continue;
    // A log out of date order can append an earlier week after a later one.
    std::sort(of.begin(), of.end(),
              [](const Week& a, const Week& b) { return a.monday < b.monday; });
    trends.push_back({kind, std::move(of)});
  }
  return trends;
}

std::string DurationText(int64_t seconds) {
  std::string text;
  // Converting to unsigned before negating keeps even the most negative value from overflowing.
  // For example, -3725 gives "-1:02:05".
  uint64_t magnitude = static_cast<uint64_t>(seconds);
  if (seconds < 0) {
    text += '-';
    magnitude = 0 - magnitude;
  }
  text += std::to_string(magnitude / 3600);
  text += ':';
  AppendTwoDigits(text, static_cast<int64_t>(magnitude / 60 % 60));
  text += ':';
  AppendTwoDigits(text, static_cast<int64_t>(magnitude % 60));
  return text;
}

std::string SummaryCsv(const UsageLog& log, const Summary& summary) {
  // Each label is encoded once, on the first call, and reused by later calls.
  static const std::array<std::string, kKindCount> kLabelBytes = [] {
    std::array<std::string, kKindCount> bytes;
    for (int kind = 0; kind < kKindCount; ++kind)
      bytes[static_cast<size_t>(kind)] = EncodeCp932(KindLabel(kind));
    return bytes;
  }();
  std::string out = EncodeCp932(kSummaryHeader);
  out += "\r\n";
  for (const ChildRow& row : summary.rows) {
    const std::string_view name = log.Name(row.child);
    for (uint32_t i = 0; i < row.kindCount; ++i) {
      const KindStats& stats = summary.kinds[row.firstKind + i];
      // The name is the log's own bytes, already in code page 932, and is repeated on each of the
      // child's lines.
      AppendNameField(out, name);
      out += ',';
      out += kLabelBytes[static_cast<size_t>(stats.kind)];
      out += ',';
      out += std::to_string(stats.drills);
      out += ',';
      out += std::to_string(stats.latest);
      out += ',';
      out += std::to_string(stats.best);
      out += ',';
      out += MeanText(stats);
      out += ',';
      out += DurationText(stats.seconds);
      out += "\r\n";
    }
  }
  return out;
}

}  // namespace results
