// SPDX-License-Identifier: MIT
#include "platform/cp932.h"

#include <cstdint>
#include <cstring>

// The usage log is converted whole at the end of every drill and grows to megabytes, so a
// conversion is table lookups. The tables come from glibc's iconv, asked once at build time
// (cp932_tablegen), so start-up pays nothing for them. iconv also stops at the first byte it
// cannot take, while a file written by another program may hold any bytes, and those must come
// back unchanged when the program rewrites the file: the tables escape them instead.

// Code points by byte, by pair ((lead - 0x80) * 256 + trail; 0 where the pair is no character),
// and code page 932 forms by code point (0xFFFF where there is none).
extern const uint16_t kCp932Single[256];
extern const uint16_t kCp932Pair[128 * 256];
extern const uint16_t kCp932Encode[0x10000];

namespace {

constexpr uint16_t kNoForm = 0xFFFF;

// Writes the UTF-8 form of a code point of the Basic Multilingual Plane; returns its length.
size_t PutUtf8(char* dst, uint32_t cp) {
  if (cp < 0x80) {
    dst[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp < 0x800) {
    dst[0] = static_cast<char>(0xC0 | (cp >> 6));
    dst[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  dst[0] = static_cast<char>(0xE0 | (cp >> 12));
  dst[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  dst[2] = static_cast<char>(0x80 | (cp & 0x3F));
  return 3;
}

bool IsContinuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

// The code point starting at text[i], advancing i past it. Bytes that are not UTF-8 give -1
// and are passed over one at a time. The surrogate range is let through because escaped bytes
// live there.
int32_t NextCodePoint(std::string_view text, size_t& i) {
  const auto at = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b = at(i);
  const size_t left = text.size() - i;
  if (b < 0x80) {
    ++i;
    return b;
  }
  if (b >= 0xC2 && b <= 0xDF && left >= 2 && IsContinuation(at(i + 1))) {
    i += 2;
    return (b & 0x1F) << 6 | (at(i - 1) & 0x3F);
  }
  if (b >= 0xE0 && b <= 0xEF && left >= 3 && IsContinuation(at(i + 1)) &&
      IsContinuation(at(i + 2)) && (b != 0xE0 || at(i + 1) >= 0xA0)) {
    i += 3;
    return (b & 0x0F) << 12 | (at(i - 2) & 0x3F) << 6 | (at(i - 1) & 0x3F);
  }
  if (b >= 0xF0 && b <= 0xF4 && left >= 4 && IsContinuation(at(i + 1)) &&
      IsContinuation(at(i + 2)) && IsContinuation(at(i + 3)) && (b != 0xF0 || at(i + 1) >= 0x90) &&
      (b != 0xF4 || at(i + 1) < 0x90)) {
    i += 4;
    return (b & 0x07) << 18 | (at(i - 3) & 0x3F) << 12 | (at(i - 2) & 0x3F) << 6 |
           (at(i - 1) & 0x3F);
  }
  ++i;
  return -1;
}

uint16_t FormOf(int32_t cp) {
  if (cp < 0 || cp > 0xFFFF) return kNoForm;
  return kCp932Encode[static_cast<uint32_t>(cp)];
}

}  // namespace

std::string DecodeCp932(std::string_view bytes) {
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t size = bytes.size();
  // Each byte read gives at most three bytes of UTF-8 (an escape); the slack lets every step
  // copy a full three bytes and keep only what the character needs.
  std::string out(size * 3 + 3, '\0');
  char* dst = out.data();
  size_t i = 0;
  while (i < size) {
    const unsigned char b = in[i];
    if (b >= 0x80 && i + 1 < size) {
      const uint16_t cp = kCp932Pair[(b - 0x80) * 256 + in[i + 1]];
      if (cp != 0) {
        dst += PutUtf8(dst, cp);
        i += 2;
        continue;
      }
    }
    // A lead byte without a trail that makes a character is escaped alone; the next byte is
    // read afresh, so one stray byte never swallows the character after it.
    dst += PutUtf8(dst, kCp932Single[b]);
    ++i;
  }
  out.resize(static_cast<size_t>(dst - out.data()));
  return out;
}

std::string EncodeCp932(std::string_view text) {
  // No character takes more bytes in code page 932 than in UTF-8.
  std::string out(text.size(), '\0');
  char* dst = out.data();
  size_t i = 0;
  while (i < text.size()) {
    const uint16_t form = FormOf(NextCodePoint(text, i));
    if (form == kNoForm) {
      *dst++ = '?';
    } else if (form < 0x100) {
      *dst++ = static_cast<char>(form);
    } else {
      *dst++ = static_cast<char>(form >> 8);
      *dst++ = static_cast<char>(form & 0xFF);
    }
  }
  out.resize(static_cast<size_t>(dst - out.data()));
  return out;
}

bool IsCp932Encodable(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    if (FormOf(NextCodePoint(text, i)) == kNoForm) return false;
  }
  return true;
}
