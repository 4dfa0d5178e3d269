// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "problems/problem.h"

// The usage log "使用状況.csv" read and summed up for the teacher: who did which kind how well.
// Everything here works on the file's bytes (code page 932) as they are: a name is its bytes,
// and two names are one child only when their bytes are equal. No toolkit is needed.
namespace results {

// A calendar date as the log writes it (2012/04/09, or 2012/4/9 from a spreadsheet). Only its
// form is checked when a row is read, so the parts are the digits as written (0 to 9999, 0 to
// 99). The parts are ints packed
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
  // Where a name is: in the file's bytes, or (a name that only quoted fields gave) in
  // unquotedNames.
  struct NamePlace {
    size_t offset = 0, size = 0;
    bool unquoted = false;
  };
  std::string bytes;
  std::string unquotedNames;
  std::vector<NamePlace> names;  // each child once, in order of its first row
  std::vector<Drill> drills;     // the readable rows, in the log's order
  size_t unreadable = 0;         // lines that are neither empty, the first line's header nor a row
  size_t firstUnreadableLine = 0;  // the first of them, counted from 1; 0 when there is none

  // The child's name as it stands in the file, unquoted.
  std::string_view Name(uint32_t child) const {
    const NamePlace& place = names[child];
    return std::string_view(place.unquoted ? unquotedNames : bytes)
        .substr(place.offset, place.size);
  }
};

// The kind's label as on the start page ("10 かけ算"), in UTF-8.
const std::string& KindLabel(int kind);

// Reads the log from the file's bytes (taken over). Lines end at CR LF, a lone CR or a lone LF;
// a first line that is exactly the header is skipped, and so are empty lines. A row is read
// from the right, since a name may hold commas: the last four fields are date, kind, right
// answers and time, and the fields before them, joined by commas, are the name. A line that a
// spreadsheet saved is read too: fields in double quotes (quotes inside doubled) are unquoted
// first, and months, days, minutes and seconds may lack their leading zero. A row whose fields
// do not have their forms counts as unreadable.
UsageLog ParseUsageLog(std::string bytes);

// Reads the file at the path, or gives an empty log when there is none. Throws EFOpenError
// (platform/errors.h) with the path when it is there but cannot be read.
UsageLog ReadUsageLog(const std::string& path);

}  // namespace results
