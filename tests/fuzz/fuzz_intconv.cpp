// SPDX-License-Identifier: MIT
// StrToInt on any text: it either gives a value or throws EConvertError, the value's decimal
// text reads back as the same value, and the plain decimal and hexadecimal forms agree with the
// C library's own reading of them.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/errors.h"
#include "platform/intconv.h"
#include "tests/fuzz/check.h"

namespace {

std::optional<int32_t> TryStrToInt(std::string_view text) {
  try {
    return StrToInt(text);
  } catch (const EConvertError&) {
    return std::nullopt;
  }
}

bool AllOf(std::string_view s, bool (*pred)(char)) {
  for (char c : s) {
    if (!pred(c)) return false;
  }
  return true;
}
bool IsDecimal(char c) {
  return c >= '0' && c <= '9';
}
bool IsHex(char c) {
  return IsDecimal(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Sign and digits only: at most 18 digits, so strtoll reads them without overflow.
void CheckDecimal(std::string_view text, std::optional<int32_t> got) {
  std::string_view digits = text;
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
  if (digits.empty() || digits.size() > 18 || !AllOf(digits, IsDecimal)) return;
  const std::string copy(text);
  errno = 0;
  char* end = nullptr;
  const long long expected = std::strtoll(copy.c_str(), &end, 10);
  Require(errno == 0 && *end == '\0', "strtoll reads a sign and 18 digits", text);
  const bool inRange = expected >= INT32_MIN && expected <= INT32_MAX;
  Require(got.has_value() == inRange, "decimal text is taken exactly when it fits 32 bits", text);
  if (got) Require(*got == expected, "decimal value is strtoll's", text);
}

// "$", "x", "X", "0x" or "0X" and hexadecimal digits: up to eight digits are the 32 bits of the
// value, more are refused.
void CheckHex(std::string_view text, std::optional<int32_t> got) {
  std::string_view digits = text;
  if (digits.starts_with("0x") || digits.starts_with("0X")) {
    digits.remove_prefix(2);
  } else if (!digits.empty() && (digits[0] == '$' || digits[0] == 'x' || digits[0] == 'X')) {
    digits.remove_prefix(1);
  } else {
    return;
  }
  if (digits.empty() || !AllOf(digits, IsHex)) return;
  if (digits.size() > 8) {
    Require(!got, "more than eight hexadecimal digits are refused", text);
    return;
  }
  const std::string copy(digits);
  const unsigned long bits = std::strtoul(copy.c_str(), nullptr, 16);
  Require(got.has_value(), "up to eight hexadecimal digits are taken", text);
  Require(*got == static_cast<int32_t>(static_cast<uint32_t>(bits)),
          "hexadecimal value is the 32 bits strtoul reads", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<int32_t> got = TryStrToInt(text);

  if (got) {
    const std::string printed = IntToStr(*got);
    const std::optional<int32_t> back = TryStrToInt(printed);
    Require(back.has_value() && *back == *got, "IntToStr's text reads back as the value", text);
  }

  // Leading spaces change nothing.
  const std::optional<int32_t> spaced = TryStrToInt("  " + std::string(text));
  Require(spaced == got, "leading spaces are passed over", text);

  CheckDecimal(text, got);
  CheckHex(text, got);
  return 0;
}
