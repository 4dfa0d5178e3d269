// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Text to integer, wherever the program reads a number (typed answers, the keypad, the
// settings file): optional leading spaces, an optional "+" or "-", then decimal digits and
// nothing else, within the 32-bit range; without a sign, up to eight hexadecimal digits after
// "$", "x", "X", "0x" or "0X" (taken as the 32 bits of the value). Anything else throws
// EConvertError with the text.
int32_t StrToInt(std::string_view text);

// Decimal text of a number: "-" before a negative value, no leading zeros.
std::string IntToStr(int64_t value);
