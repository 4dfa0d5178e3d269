// SPDX-License-Identifier: MIT
#include "platform/intconv.h"

#include <limits>

#include "platform/errors.h"

namespace {

// Returns -1 for any character that is not a hexadecimal digit; both letter cases count.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Up to eight hexadecimal digits, read as the 32 bits of the value ("$FFFFFFFF" is -1).
bool ParseHex(std::string_view digits, int32_t& out) {
  // More than eight digits cannot fit 32 bits, so they are refused before any arithmetic; a bare
  // "$" or "0x" leaves no digits and is refused too.
  if (digits.empty() || digits.size() > 8) return false;
  uint32_t value = 0;
  for (char c : digits) {
    int d = HexDigit(c);
    if (d < 0) return false;
    // With at most eight digits the value stays within 0xFFFFFFFF, so the unsigned sum cannot
    // wrap.
    value = value * 16 + static_cast<uint32_t>(d);
  }
  out = static_cast<int32_t>(value);
  return true;
}

bool ParseDecimal(std::string_view digits, bool negative, int32_t& out) {
  if (digits.empty()) return false;
  // A negative value may go one further than a positive one: the limit is 2147483648 after "-" and
  // 2147483647 otherwise, held in 64 bits so the negation fits.
  const int64_t limit = negative ? -int64_t{std::numeric_limits<int32_t>::min()}
                                 : int64_t{std::numeric_limits<int32_t>::max()};
  int64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
    // The check after each digit keeps the value far inside 64 bits. "-2147483648" passes, while
    // "2147483648" fails.
    if (value > limit) return false;
  }
  out = static_cast<int32_t>(negative ? -value : value);
  return true;
}

bool Parse(std::string_view s, int32_t& out) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ')
    ++i;
  // Only leading spaces are skipped; a trailing space fails the digit check.
  s.remove_prefix(i);
  if (s.empty()) return false;
  // A sign always means decimal, so "-$10" fails on the "$".
  if (s[0] == '-' || s[0] == '+') return ParseDecimal(s.substr(1), s[0] == '-', out);
  if (s[0] == '$' || s[0] == 'x' || s[0] == 'X') return ParseHex(s.substr(1), out);
  // A lone "0" has no second character and falls through to decimal.
  if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
    return ParseHex(s.substr(2), out);
  return ParseDecimal(s, false, out);
}

}  // namespace

int32_t StrToInt(std::string_view text) {
  int32_t value = 0;
  if (!Parse(text, value)) throw EConvertError(std::string(text));
  return value;
}

std::string IntToStr(int64_t value) {
  return std::to_string(value);
}
