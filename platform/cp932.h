// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// Shift-JIS as code page 932, the character set of every file the program reads and writes.
// Inside the program text is UTF-8. A byte that is not valid code page 932 (or a sequence that
// would not come back as the same bytes) is kept as an escaped code point U+DC80..U+DCFF, so
// that reading a file and writing it back gives the very bytes that were read.

// File bytes to program text.
std::string DecodeCp932(std::string_view bytes);

// Program text to file bytes. A character that code page 932 cannot hold becomes "?". A few
// look-alikes that have no bytes of their own are written as the code page's sign (U+2212 MINUS
// SIGN as 81 7C, U+301C WAVE DASH as 81 60), so they read back as U+FF0D and U+FF5E.
std::string EncodeCp932(std::string_view text);

// Whether every character of the text has a code page 932 form (escaped bytes and look-alikes
// included).
bool IsCp932Encodable(std::string_view text);
