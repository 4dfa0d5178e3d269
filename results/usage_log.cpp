// SPDX-License-Identifier: MIT
// The usage log read straight from its bytes, and the sums of the teacher's results window.
// In code page 932 the bytes of ',', the digits, '/', ':', CR and LF are never the second byte
// of a two-byte character, so the rows are split byte by byte and never decoded.
#include "results/usage_log.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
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

constexpr std::string_view kSummaryHeader = "名前,出題種,回数,最新,最高,平均,合計時間";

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

int TwoDigits(const char* p) {
  return DigitOf(p[0]) * 10 + DigitOf(p[1]);
}

// The latest time a drill may have taken: its seconds fit the 32 bits of Drill::seconds.
constexpr int64_t kMostSeconds = std::numeric_limits<int32_t>::max();

// Reads the fields of the row [begin, end) into the drill, and the end of its name into nameEnd.
// False when the row is unreadable. The fields are read from the right, each back to the comma
// before it: the time and the right answers by their forms, the kind's label by a search, the
// date by its length; whatever is left before the date's comma is the name.
bool ReadRow(const char* begin, const char* end, Drill& drill, const char*& nameEnd) {
  // The time: hours, then two-digit minutes and seconds, each after a ":".
  if (end - begin < 7) return false;
  const char* minutes = end - 5;
  if (minutes[-1] != ':' || minutes[2] != ':' || !IsDigit(minutes[0]) || !IsDigit(minutes[1]) ||
      !IsDigit(minutes[3]) || !IsDigit(minutes[4])) {
    return false;
  }
  const int m = TwoDigits(minutes);
  const int s = TwoDigits(minutes + 3);
  if (m >= 60 || s >= 60) return false;
  const char* const hoursEnd = minutes - 1;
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
  if (kindNumber >= kKinds) return false;
  drill.kind = static_cast<int8_t>(kindNumber);

  // The date: 2012/04/09, ten bytes after a comma. A comma among the ten is no digit.
  if (kindComma - begin < 11 || kindComma[-11] != ',') return false;
  const char* const date = kindComma - 10;
  for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (!IsDigit(date[i])) return false;
  }
  if (date[4] != '/' || date[7] != '/') return false;
  drill.date.year = TwoDigits(date) * 100 + TwoDigits(date + 2);
  drill.date.month = TwoDigits(date + 5);
  drill.date.day = TwoDigits(date + 8);

  // The name: all before the date's comma, commas and all.
  nameEnd = date - 1;
  return nameEnd != begin;
}

// Gives back a vector's spare room when it is a good part of it.
template <typename T>
void TrimSpare(std::vector<T>& items) {
  if (items.capacity() - items.size() > items.size() / 8 + 16) items.shrink_to_fit();
}

Date LastDayOf(int year, int month) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return {year, month, 31};
  int days = kDays[static_cast<size_t>(month - 1)];
  if (month == 2 && year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) days = 29;
  return {year, month, days};
}

Period MonthPeriod(int year, int month) {
  return {{year, month, 1}, LastDayOf(year, month)};
}

void AppendTwoDigits(std::string& out, int64_t value) {
  out += static_cast<char>('0' + value / 10);
  out += static_cast<char>('0' + value % 10);
}

// The name as a field of the summary file: enclosed in double quotes, each doubled, when it
// holds a comma or a double quote. Neither byte is ever the second byte of a character.
void AppendNameField(std::string& out, std::string_view name) {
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
    if (lineEnd == line) continue;
    if (wasFirst && std::string_view(line, static_cast<size_t>(lineEnd - line)) == header) {
      continue;
    }
    Drill drill;
    const char* nameEnd = nullptr;
    if (!ReadRow(line, lineEnd, drill, nameEnd)) {
      ++log.unreadable;
      continue;
    }
    const std::string_view name(line, static_cast<size_t>(nameEnd - line));
    const auto [known, added] = children.try_emplace(name, static_cast<uint32_t>(log.names.size()));
    if (added) log.names.push_back({static_cast<size_t>(line - data), name.size()});
    drill.child = known->second;
    log.drills.push_back(drill);
  }
  TrimSpare(log.drills);
  TrimSpare(log.names);
  return log;
}

UsageLog ReadUsageLog(const std::string& path) {
  if (!FileExists(path)) return {};
  return ParseUsageLog(ReadFileBytes(path));
}

Period WholeLog() {
  return {};
}

Period MonthOf(Date today) {
  return MonthPeriod(today.year, today.month);
}

Period MonthBefore(Date today) {
  if (today.month <= 1) return MonthPeriod(today.year - 1, 12);
  return MonthPeriod(today.year, today.month - 1);
}

Period SchoolYearOf(Date today) {
  const int start = today.month >= 4 ? today.year : today.year - 1;
  return {{start, 4, 1}, {start + 1, 3, 31}};
}

int MeanTenths(const KindStats& stats) {
  if (stats.drills <= 0) return 0;
  // Half up: floor(10 * total / drills + 1/2), in integers.
  return static_cast<int>((stats.totalRight * 20 + stats.drills) / (2 * int64_t{stats.drills}));
}

std::string MeanText(const KindStats& stats) {
  const int tenths = MeanTenths(stats);
  std::string text = std::to_string(tenths / 10);
  text += '.';
  text += static_cast<char>('0' + tenths % 10);
  return text;
}

const KindStats* Summary::Find(const ChildRow& row, int kind) const {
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
    kindsTried[drill.child] |= uint32_t{1} << drill.kind;
    ++summary.drills;
  }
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
    for (uint32_t left = tried; left != 0; left &= left - 1) {
      KindStats stats;
      stats.kind = static_cast<int8_t>(std::countr_zero(left));
      summary.kinds.push_back(stats);
    }
  }
  for (const Drill& drill : log.drills) {
    if (!period.Holds(drill.date)) continue;
    ChildRow& row = summary.rows[rowOf[drill.child]];
    const uint32_t before = kindsTried[drill.child] & ((uint32_t{1} << drill.kind) - 1);
    KindStats& stats = summary.kinds[row.firstKind + static_cast<uint32_t>(std::popcount(before))];
    ++row.drills;
    row.seconds += drill.seconds;
    ++stats.drills;
    stats.latest = drill.right;
    stats.best = std::max<int>(stats.best, drill.right);
    stats.totalRight += drill.right;
    stats.seconds += drill.seconds;
    stats.last = drill.date;
  }
  return summary;
}

std::string DurationText(int64_t seconds) {
  std::string text;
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

static_assert(kKinds == kKindCount);

const std::string& KindLabel(int kind) {
  static const std::vector<std::string> kLabels(std::begin(kKindLabels), std::end(kKindLabels));
  static const std::string kNone;
  return kind >= 0 && kind < kKinds ? kLabels[static_cast<size_t>(kind)] : kNone;
}

std::string SummaryCsv(const UsageLog& log, const Summary& summary) {
  static const std::array<std::string, kKinds> kLabelBytes = [] {
    std::array<std::string, kKinds> bytes;
    for (int kind = 0; kind < kKinds; ++kind)
      bytes[static_cast<size_t>(kind)] = EncodeCp932(KindLabel(kind));
    return bytes;
  }();
  std::string out = EncodeCp932(kSummaryHeader);
  out += "\r\n";
  for (const ChildRow& row : summary.rows) {
    const std::string_view name = log.Name(row.child);
    for (uint32_t i = 0; i < row.kindCount; ++i) {
      const KindStats& stats = summary.kinds[row.firstKind + i];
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
