// SPDX-License-Identifier: MIT
// The usage log read straight from its bytes.
// In code page 932 the bytes of ',', the digits, '/', ':', CR and LF are never the second byte
// of a two-byte character, so the rows are split byte by byte and never decoded.
#include "results/usage_log.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <iterator>
#include <limits>
#include <unordered_map>
#include <utility>

#include "platform/cp932.h"
#include "platform/errors.h"
#include "platform/textfile.h"
#include "problems/problem.h"
#include "results/log_format.h"

namespace results {
namespace {

const std::string& LogHeaderBytes() {
  static const std::string bytes = EncodeCp932(kUsageLogHeader);
  return bytes;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int DigitOf(char c) {
  return c - '0';
}

// The latest time a drill may have taken: its seconds fit the 32 bits of Drill::seconds.
constexpr int64_t kMostSeconds = std::numeric_limits<int32_t>::max();

// The run of at most `most` digits that ends at `end` and begins after `begin`: its start, or
// nullptr when there is no digit or the run is longer.
const char* DigitsBefore(const char* begin, const char* end, int most) {
  const char* p = end;
  while (p > begin && IsDigit(p[-1]) && end - p < most + 1)
    --p;
  if (p == end || end - p > most || (p > begin && IsDigit(p[-1]))) return nullptr;
  return p;
}

int NumberOf(const char* begin, const char* end) {
  int value = 0;
  for (const char* p = begin; p < end; ++p)
    value = value * 10 + DigitOf(*p);
  return value;
}

// Reads the fields of the row [begin, end) into the drill, and the end of its name into nameEnd.
// False when the row is unreadable. The fields are read from the right, each back to the comma
// before it: the time and the right answers by their forms, the kind's label by a search, the
// date by its parts; whatever is left before the date's comma is the name. Minutes, seconds,
// months and days may lack their leading zero, as a spreadsheet writes them back (2012/4/9,
// 0:1:23).
bool ReadRow(const char* begin, const char* end, Drill& drill, const char*& nameEnd) {
  // The time: hours, then minutes and seconds of one or two digits, each after a ":".
  const char* const secondsBegin = DigitsBefore(begin, end, 2);
  if (secondsBegin == nullptr || secondsBegin - begin < 2 || secondsBegin[-1] != ':') return false;
  const char* const minutesEnd = secondsBegin - 1;
  const char* const minutesBegin = DigitsBefore(begin, minutesEnd, 2);
  if (minutesBegin == nullptr || minutesBegin - begin < 2 || minutesBegin[-1] != ':') return false;
  const int m = NumberOf(minutesBegin, minutesEnd);
  const int s = NumberOf(secondsBegin, end);
  if (m >= 60 || s >= 60) return false;
  const char* const hoursEnd = minutesBegin - 1;
  const char* hoursBegin = hoursEnd;
  while (hoursBegin > begin && IsDigit(hoursBegin[-1]))
    --hoursBegin;
  if (hoursBegin == hoursEnd || hoursBegin == begin || hoursBegin[-1] != ',') return false;
  int64_t hours = 0;
  for (const char* h = hoursBegin; h < hoursEnd; ++h) {
    // Past this the seconds no longer fit; the rest of the digits change nothing.
    if (hours <= kMostSeconds) hours = hours * 10 + DigitOf(*h);
  }
  const int64_t seconds = hours * 3600 + m * 60 + s;
  if (seconds > kMostSeconds) return false;
  drill.seconds = static_cast<int32_t>(seconds);

  // The right answers: "0" to "10".
  const char* const rightEnd = hoursBegin - 1;
  const char* rightComma;
  if (rightEnd - begin >= 2 && rightEnd[-2] == ',' && IsDigit(rightEnd[-1])) {
    drill.right = static_cast<int8_t>(DigitOf(rightEnd[-1]));
    rightComma = rightEnd - 2;
  } else if (rightEnd - begin >= 3 && rightEnd[-3] == ',' && rightEnd[-2] == '1' &&
             rightEnd[-1] == '0') {
    drill.right = 10;
    rightComma = rightEnd - 3;
  } else {
    return false;
  }

  // The kind: "Q", its number in one or two digits and a space; the label after it is not read.
  const void* found = memrchr(begin, ',', static_cast<size_t>(rightComma - begin));
  if (found == nullptr) return false;
  const char* const kindComma = static_cast<const char*>(found);
  const char* const kind = kindComma + 1;
  const ptrdiff_t kindSize = rightComma - kind;
  if (kindSize < 3 || kind[0] != 'Q' || !IsDigit(kind[1])) return false;
  int kindNumber = DigitOf(kind[1]);
  if (kind[2] != ' ') {
    if (kindSize < 4 || !IsDigit(kind[2]) || kind[3] != ' ') return false;
    kindNumber = kindNumber * 10 + DigitOf(kind[2]);
  }
  if (kindNumber >= kKindCount) return false;
  drill.kind = static_cast<int8_t>(kindNumber);

  // The date: a four-digit year, then the month and the day in one or two digits, joined by
  // "/", after a comma.
  const char* const dayBegin = DigitsBefore(begin, kindComma, 2);
  if (dayBegin == nullptr || dayBegin - begin < 2 || dayBegin[-1] != '/') return false;
  const char* const monthEnd = dayBegin - 1;
  const char* const monthBegin = DigitsBefore(begin, monthEnd, 2);
  if (monthBegin == nullptr || monthBegin - begin < 2 || monthBegin[-1] != '/') return false;
  const char* const yearEnd = monthBegin - 1;
  const char* const yearBegin = DigitsBefore(begin, yearEnd, 4);
  if (yearBegin == nullptr || yearEnd - yearBegin != 4 || yearBegin - begin < 2 ||
      yearBegin[-1] != ',') {
    return false;
  }
  drill.date.year = NumberOf(yearBegin, yearEnd);
  drill.date.month = NumberOf(monthBegin, monthEnd);
  drill.date.day = NumberOf(dayBegin, kindComma);

  // The name: all before the date's comma, commas and all.
  nameEnd = yearBegin - 1;
  return nameEnd != begin;
}

// A line as a spreadsheet writes it, each field that needs it in double quotes with its own
// quotes doubled, put back into the form the program writes: the fields unquoted, joined by
// commas. False when a field that opens with a quote does not close as a quoted field does
// (then the line is read as it stands). The bytes of '"' and ',' are never the second byte of a
// character.
bool Unquote(const char* begin, const char* end, std::string& out) {
  out.clear();
  const char* p = begin;
  while (true) {
    if (p < end && *p == '"') {
      ++p;
      while (true) {
        if (p == end) return false;
        if (*p == '"') {
          if (p + 1 < end && p[1] == '"') {
            out += '"';
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        out += *p++;
      }
      if (p < end && *p != ',') return false;
    } else {
      const char* const comma =
          static_cast<const char*>(std::memchr(p, ',', static_cast<size_t>(end - p)));
      const char* const fieldEnd = comma != nullptr ? comma : end;
      out.append(p, fieldEnd);
      p = fieldEnd;
    }
    if (p == end) return true;
    out += ',';  // the comma after the field
    ++p;
  }
}

// Gives back a vector's spare room when it is a good part of it.
template <typename T>
void TrimSpare(std::vector<T>& items) {
  if (items.capacity() - items.size() > items.size() / 8 + 16) items.shrink_to_fit();
}

}  // namespace

UsageLog ParseUsageLog(std::string bytes) {
  UsageLog log;
  log.bytes = std::move(bytes);
  const char* const data = log.bytes.data();
  const char* const end = data + log.bytes.size();
  // Room for one drill a line break, so the list is not copied while it grows; a log of lone CRs
  // grows it, and TrimSpare gives back what is left over.
  log.drills.reserve(static_cast<size_t>(std::count(data, end, '\n')) + 1);

  const std::string& header = LogHeaderBytes();
  // Each name seen so far, a view into the bytes, with its child's index; only while reading.
  std::unordered_map<std::string_view, uint32_t> children;
  // The next LF at or after a place, or the end. It is kept from line to line, so a log whose
  // lines end in lone CRs is not searched to its end at every line.
  const auto nextLf = [end](const char* from) {
    const void* found = std::memchr(from, '\n', static_cast<size_t>(end - from));
    return found != nullptr ? static_cast<const char*>(found) : end;
  };
  const char* p = data;
  const char* lf = nextLf(data);
  bool firstLine = true;
  size_t lineNumber = 0;
  // The current line unquoted, and the names that only such lines gave: they are the map's
  // keys, so each is held where it does not move.
  std::string unquoted;
  std::string unquotedNames;
  std::deque<std::string> heldNames;
  while (p < end) {
    if (lf < p) lf = nextLf(p);
    const char* lineEnd = lf;
    const char* next = lf < end ? lf + 1 : end;
    if (const void* cr = std::memchr(p, '\r', static_cast<size_t>(lf - p))) {
      lineEnd = static_cast<const char*>(cr);
      next = lineEnd + 1;
      if (next == lf && lf < end) ++next;  // CR LF
    }
    const char* line = p;
    p = next;

    const bool wasFirst = std::exchange(firstLine, false);
    ++lineNumber;
    if (lineEnd == line) continue;
    // A line with a double quote may be one a spreadsheet wrote: read unquoted, if it is.
    const char* rowBegin = line;
    const char* rowEnd = lineEnd;
    const bool quoted = std::memchr(line, '"', static_cast<size_t>(lineEnd - line)) != nullptr &&
                        Unquote(line, lineEnd, unquoted);
    if (quoted) {
      rowBegin = unquoted.data();
      rowEnd = rowBegin + unquoted.size();
    }
    if (wasFirst && std::string_view(rowBegin, static_cast<size_t>(rowEnd - rowBegin)) == header) {
      continue;
    }
    Drill drill;
    const char* nameEnd = nullptr;
    if (!ReadRow(rowBegin, rowEnd, drill, nameEnd)) {
      if (log.unreadable++ == 0) log.firstUnreadableLine = lineNumber;
      continue;
    }
    std::string_view name(rowBegin, static_cast<size_t>(nameEnd - rowBegin));
    auto known = children.find(name);
    if (known == children.end()) {
      UsageLog::NamePlace place{static_cast<size_t>(line - data), name.size(), false};
      if (quoted) {
        // The name is not in the file as it reads: kept apart, and in the log after the
        // reading, where no view into it is held any more.
        place = {unquotedNames.size(), name.size(), true};
        unquotedNames.append(name);
        name = heldNames.emplace_back(name);
      }
      known = children.emplace(name, static_cast<uint32_t>(log.names.size())).first;
      log.names.push_back(place);
    }
    drill.child = known->second;
    log.drills.push_back(drill);
  }
  log.unquotedNames = std::move(unquotedNames);
  TrimSpare(log.drills);
  TrimSpare(log.names);
  return log;
}

const std::string& KindLabel(int kind) {
  static const std::vector<std::string> kLabels(std::begin(kKindLabels), std::end(kKindLabels));
  static const std::string kNone;
  return kind >= 0 && kind < kKindCount ? kLabels[static_cast<size_t>(kind)] : kNone;
}

UsageLog ReadUsageLog(const std::string& path) {
  if (!FileExists(path)) return {};
  return ParseUsageLog(ReadFileBytes(path));
}

}  // namespace results
