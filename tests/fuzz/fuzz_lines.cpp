// SPDX-License-Identifier: MIT
// Splitting a text into lines and normalising its line breaks agree with each other for any
// bytes: CR LF, a lone CR and a lone LF are each one break, a last line without a break counts,
// a final break adds no line and the empty text has no lines.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/textfile.h"
#include "tests/fuzz/check.h"

namespace {

// The breaks of the text, counted on the bytes themselves.
size_t CountBreaks(std::string_view s) {
  size_t breaks = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\n' || (s[i] == '\r' && (i + 1 == s.size() || s[i + 1] != '\n'))) ++breaks;
  }
  return breaks;
}

std::string WithoutBreaks(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c != '\r' && c != '\n') out += c;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = SplitLines(text);
  const std::string lf = WithLineBreaks(text, "\n");
  const std::string crlf = WithLineBreaks(text, "\r\n");

  for (const std::string& line : lines) {
    Require(line.find_first_of("\r\n") == std::string::npos, "a line holds no CR or LF", text);
  }

  // Every line followed by LF is the LF-normalised text, with a break added after a last line
  // that had none; the empty text has no lines.
  std::string joined;
  for (const std::string& line : lines)
    joined += line + "\n";
  std::string terminated = lf;
  if (!terminated.empty() && terminated.back() != '\n') terminated += '\n';
  Require(joined == terminated, "lines each followed by LF equal the LF-normalised text", text);

  // The normalised texts, checked against the bytes themselves: one break for each break, the
  // rest kept in order.
  Require(lf.find('\r') == std::string::npos, "LF-normalised text holds no CR", text);
  size_t lfCount = 0;
  for (char c : lf)
    lfCount += c == '\n';
  Require(lfCount == CountBreaks(text), "each break becomes one LF", text);
  Require(WithoutBreaks(lf) == WithoutBreaks(text), "all but the breaks is kept in order", text);

  std::string lfToCrlf;
  for (char c : lf)
    lfToCrlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  Require(crlf == lfToCrlf, "CR LF normalising puts CR LF where LF normalising puts LF", text);

  // Normalising is settled after once, and changes no line.
  Require(WithLineBreaks(lf, "\n") == lf, "LF-normalised text stays as it is", text);
  Require(SplitLines(crlf) == lines, "the CR LF-normalised text has the same lines", text);
  return 0;
}
