// SPDX-License-Identifier: MIT
#include "drill/record_text.h"

#include <cmath>
#include <cstdio>

#include "platform/cp932.h"
#include "problems/text_helpers.h"

namespace {
// Times are kept as fractions of a day; this turns such a fraction into milliseconds and back.
constexpr double kMillisecondsPerDay = 86400000.0;

// Each pattern here formats three ints into at most a few dozen characters; snprintf cuts off
// anything past the 48-byte buffer.
std::string Format(const char* pattern, int a, int b, int c) {
  char text[48];
  std::snprintf(text, sizeof text, pattern, a, b, c);
  return text;
}

// The code points of a UTF-8 text; false when the bytes are not UTF-8.
template <typename Visit>
bool ForEachCodePoint(std::string_view text, Visit visit) {
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length, e.g. 0xE3 has top bits 1110, so (0xE3 >> 4) == 14
    // and three bytes are read.
    size_t length = lead < 0x80         ? 1
                    : (lead >> 5) == 6  ? 2
                    : (lead >> 4) == 14 ? 3
                    : (lead >> 3) == 30 ? 4
                                        : 0;
    if (length == 0 || i + length > text.size()) return false;
    // For a multi-byte lead, 0x7F >> length keeps only its payload bits, e.g. four bits for length
    // 3.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      // Every following byte must have the form 10xxxxxx.
      if ((next >> 6) != 2) return false;
      c = (c << 6) | (next & 0x3F);
    }
    visit(c);
    i += length;
  }
  return true;
}
}  // namespace

std::string DateText(const DateTime& when) {
  return Format("%04d/%02d/%02d", when.Year, when.Month, when.Day);
}

std::string TimeText(const DateTime& when) {
  return Format("%d:%02d:%02d", when.Hour, when.Minute, when.Second);
}

double TimeOfDay(const DateTime& when) {
  const double ms =
      ((when.Hour * 60.0 + when.Minute) * 60.0 + when.Second) * 1000.0 + when.Millisecond;
  return ms / kMillisecondsPerDay;
}

double ElapsedBetween(double start, double end) {
  double span = end - start;
  // Example: start 0.99, end 0.01 gives -0.98, plus 1.0 makes 0.02.
  if (span < 0) span += 1.0;
  return span;
}

std::string SpanText(double span) {
  const long long ms = std::llround(span * kMillisecondsPerDay);
  const long long seconds = ms / 1000;
  // Example: 0.5 day is 43200000 ms, so 43200 s reads 12:00:00.
  const int hours = static_cast<int>(seconds / 3600 % 24);
  return Format("%d:%02d:%02d", hours, static_cast<int>(seconds / 60 % 60),
                static_cast<int>(seconds % 60));
}

std::string FileDateOf(std::string_view dateText) {
  // Each call replaces one "/", so "2012/04/09" becomes "2012-04-09".
  return ReplaceFirst(ReplaceFirst(dateText, "/", "-"), "/", "-");
}

bool NameFormsRecordFile(std::string_view name, size_t fileNameBytes, size_t nameMax) {
  if (name == "." || name == ".." || fileNameBytes > nameMax) return false;
  bool usable = true;
  const bool utf8 = ForEachCodePoint(name, [&](char32_t c) {
    // Rejects C0 controls, DEL and the C1 range, as well as path and drive separators.
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == '/' || c == '\\' || c == ':') usable = false;
    // Bytes of a names file that were no Shift-JIS come in as these; they are no character.
    if (c >= 0xDC80 && c <= 0xDCFF) usable = false;
  });
  return utf8 && usable && IsCp932Encodable(name);
}

std::string NameAsStored(std::string_view name) {
  // A name the code page cannot hold has no stored form, so it is returned unchanged.
  if (!IsCp932Encodable(name)) return std::string(name);
  return DecodeCp932(EncodeCp932(name));
}
