// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The usage log "使用状況.csv" read and summed up for the teacher: who did which kind how well.
// Everything here works on the file's bytes (code page 932) as they are: a name is its bytes,
// and two names are one child only when their bytes are equal. No toolkit is needed.
namespace results {

constexpr int kKinds = 29;

// A calendar date as the log writes it (2012/04/09). Only its form is checked when a row is
// read, so the parts are the digits as written (0 to 9999, 0 to 99). The parts are ints packed
// into 32 bits, so that a drill takes 16 bytes.
struct Date {
  int year : 16 = 0;
  int month : 8 = 0;
  int day : 8 = 0;
  auto operator<=>(const Date&) const = default;
};

// One readable row of the log: one finished drill.
struct Drill {
  uint32_t child = 0;  // index into UsageLog::names
  Date date;
  int8_t kind = 0;      // 0 to 28
  int8_t right = 0;     // 0 to 10
  int32_t seconds = 0;  // time used
};
static_assert(sizeof(Drill) == 16, "a log of a million drills should take 16 MB beside its bytes");

// The log as read. `bytes` holds the whole file; each name is a place in it.
struct UsageLog {
  struct NamePlace {
    size_t offset = 0, size = 0;
  };
  std::string bytes;
  std::vector<NamePlace> names;  // each child once, in order of its first row
  std::vector<Drill> drills;     // the readable rows, in the log's order
  size_t unreadable = 0;         // lines that are neither empty, the first line's header nor a row

  // The child's name as it stands in the file.
  std::string_view Name(uint32_t child) const {
    return std::string_view(bytes).substr(names[child].offset, names[child].size);
  }
};

// Reads the log from the file's bytes (taken over). Lines end at CR LF, a lone CR or a lone LF;
// a first line that is exactly the header is skipped, and so are empty lines. A row is read
// from the right, since a name may hold commas: the last four fields are date, kind, right
// answers and time, and the fields before them, joined by commas, are the name. A row whose
// fields do not have their forms counts as unreadable.
UsageLog ParseUsageLog(std::string bytes);

// Reads the file at the path, or gives an empty log when there is none. Throws EFOpenError
// (platform/errors.h) with the path when it is there but cannot be read.
UsageLog ReadUsageLog(const std::string& path);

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

// A time span in seconds as hours (no leading zero, no limit), two-digit minutes and seconds.
std::string DurationText(int64_t seconds);

// The kind's label as on the start page ("10 かけ算"), in UTF-8.
const std::string& KindLabel(int kind);

// The summary file "成績一覧.csv", as bytes in code page 932: the line
// "名前,出題種,回数,最新,最高,平均,合計時間", then one line per child and kind with at least one
// drill, children in the summary's order, kinds by number; CR LF after every line.
std::string SummaryCsv(const UsageLog& log, const Summary& summary);

}  // namespace results
