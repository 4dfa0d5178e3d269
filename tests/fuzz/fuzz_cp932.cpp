// SPDX-License-Identifier: MIT
// Any bytes read as code page 932 and written back are the very bytes that were read, and the
// text in between is UTF-8 that the rest of the program can hold.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/cp932.h"
#include "tests/fuzz/check.h"

namespace {

// Well-formed UTF-8 (shortest forms only) of characters of the Basic Multilingual Plane, the
// only plane code page 932 reaches. The one exception to plain UTF-8 is on purpose: a byte that
// is no character is kept as U+DC80..U+DCFF, and only bytes 0x80..0xFF are ever kept so.
bool IsProgramText(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = at(i);
    uint32_t cp;
    size_t n;
    if (b < 0x80) {
      cp = b;
      n = 1;
    } else if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1Fu;
      n = 2;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0Fu;
      n = 3;
    } else {
      return false;  // four-byte forms lie outside the plane; stray continuation bytes
    }
    if (i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k) {
      if ((at(i + k) & 0xC0) != 0x80) return false;
      cp = cp << 6 | (at(i + k) & 0x3Fu);
    }
    if ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800)) return false;  // overlong
    if (cp >= 0xD800 && cp < 0xE000 && !(cp >= 0xDC80 && cp <= 0xDCFF)) return false;
    i += n;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string text = DecodeCp932(bytes);
  Require(IsProgramText(text), "decoded text is UTF-8 with escapes only for bytes 0x80..0xFF",
          bytes);
  Require(IsCp932Encodable(text), "every decoded character has a code page 932 form", bytes);
  Require(EncodeCp932(text) == bytes, "decoding then encoding gives back the bytes", bytes);
  return 0;
}
