// SPDX-License-Identifier: MIT
#include "platform/cp932.h"

#include <iconv.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

// The usage log is converted whole at the end of every drill and grows to megabytes, so iconv is
// asked only once, to fill lookup tables; after that a conversion is table lookups. iconv also
// stops at the first byte it cannot take, while a file written by another program may hold any
// bytes, and those must come back unchanged when the program rewrites the file.

namespace {

// One character of program text in UTF-8. Code page 932 holds only characters of the Basic
// Multilingual Plane, so three bytes always suffice.
struct Utf8Char {
  uint8_t size = 0;  // 0: the bytes are no character on their own
  char bytes[3] = {};
};

// Code page 932 bytes of a character: a single byte below 0x100, or lead * 256 + trail.
constexpr uint16_t kNoForm = 0xFFFF;  // 0xFF is never a lead byte, so no character has this form

// A byte that is no character is kept as U+DC80..U+DCFF, as Python's surrogateescape does.
constexpr uint32_t kEscapeBase = 0xDC00;

struct Tables {
  std::array<Utf8Char, 256> single;  // by byte; an invalid byte 0x80.. holds its escape
  std::vector<Utf8Char> pair = std::vector<Utf8Char>(128 * 256);  // by (lead - 0x80) * 256 + trail
  std::vector<uint16_t> encode = std::vector<uint16_t>(0x10000, kNoForm);  // by code point
};

Utf8Char ToUtf8(uint32_t cp) {
  Utf8Char c;
  if (cp < 0x80) {
    c.size = 1;
    c.bytes[0] = static_cast<char>(cp);
  } else if (cp < 0x800) {
    c.size = 2;
    c.bytes[0] = static_cast<char>(0xC0 | (cp >> 6));
    c.bytes[1] = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    c.size = 3;
    c.bytes[0] = static_cast<char>(0xE0 | (cp >> 12));
    c.bytes[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    c.bytes[2] = static_cast<char>(0x80 | (cp & 0x3F));
  }
  return c;
}

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error("iconv cannot convert between CP932 and UTF-32LE");
    }
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // The output when iconv takes the whole input; empty when it refuses any of it.
  std::vector<unsigned char> Convert(const unsigned char* in, size_t size) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // forget whatever the last refusal left
    char* in_ptr = reinterpret_cast<char*>(const_cast<unsigned char*>(in));
    size_t in_left = size;
    std::array<char, 16> out;
    char* out_ptr = out.data();
    size_t out_left = out.size();
    if (iconv(cd_, &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<size_t>(-1) ||
        in_left != 0) {
      return {};
    }
    return std::vector<unsigned char>(out.data(), out_ptr);
  }

 private:
  iconv_t cd_;
};

// The code point when the bytes are exactly one character of the Basic Multilingual Plane.
int32_t DecodeOne(Converter& decoder, const unsigned char* bytes, size_t size) {
  const std::vector<unsigned char> utf32 = decoder.Convert(bytes, size);
  if (utf32.size() != 4 || utf32[2] != 0 || utf32[3] != 0) return -1;
  return utf32[0] | (utf32[1] << 8);
}

uint16_t EncodeOne(Converter& encoder, uint32_t cp) {
  const unsigned char utf32[4] = {static_cast<unsigned char>(cp & 0xFF),
                                  static_cast<unsigned char>(cp >> 8), 0, 0};
  const std::vector<unsigned char> bytes = encoder.Convert(utf32, 4);
  if (bytes.size() == 1) return bytes[0];
  if (bytes.size() == 2 && bytes[0] >= 0x80) return static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
  return kNoForm;
}

Tables BuildTables() {
  Converter decoder("UTF-32LE", "CP932");
  Converter encoder("CP932", "UTF-32LE");
  Tables t;

  // Every character iconv can write. This also takes its one-way forms (U+2212 MINUS SIGN is
  // written as 81 7C, which reads back as U+FF0D): a name typed with such a character is saved
  // as its look-alike rather than as "?".
  for (uint32_t cp = 0; cp < 0x10000; ++cp) {
    if (cp >= 0xD800 && cp < 0xE000) continue;
    t.encode[cp] = EncodeOne(encoder, cp);
  }
  for (uint32_t b = 0x80; b < 0x100; ++b)
    t.encode[kEscapeBase + b] = static_cast<uint16_t>(b);

  // A byte sequence is read as a character only when writing that character gives the very same
  // bytes. The NEC and IBM rows hold duplicates (ED 40 and FA 5C are one kanji, 87 90 and 81 E0
  // one sign); reading the non-canonical one as the character would silently change the file on
  // its next save, so such bytes are escaped like any invalid byte.
  auto round_trips = [&](int32_t cp, uint16_t form) {
    return cp >= 0 && t.encode[static_cast<uint32_t>(cp)] == form;
  };
  for (uint32_t b = 0; b < 0x100; ++b) {
    const unsigned char byte = static_cast<unsigned char>(b);
    const int32_t cp = DecodeOne(decoder, &byte, 1);
    if (round_trips(cp, static_cast<uint16_t>(b))) {
      t.single[b] = ToUtf8(static_cast<uint32_t>(cp));
    } else if (b >= 0x80) {
      t.single[b] = ToUtf8(kEscapeBase + b);
    } else {
      // There is no escape for ASCII; a converter without it would corrupt every file.
      throw std::runtime_error("iconv's CP932 converter does not keep ASCII");
    }
  }
  for (uint32_t lead = 0x80; lead < 0x100; ++lead) {
    for (uint32_t trail = 0; trail < 0x100; ++trail) {
      const unsigned char bytes[2] = {static_cast<unsigned char>(lead),
                                      static_cast<unsigned char>(trail)};
      const int32_t cp = DecodeOne(decoder, bytes, 2);
      if (round_trips(cp, static_cast<uint16_t>(lead << 8 | trail))) {
        t.pair[(lead - 0x80) * 256 + trail] = ToUtf8(static_cast<uint32_t>(cp));
      }
    }
  }
  return t;
}

const Tables& GetTables() {
  static const Tables tables = BuildTables();
  return tables;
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

uint16_t FormOf(const Tables& t, int32_t cp) {
  if (cp < 0 || cp > 0xFFFF) return kNoForm;
  return t.encode[static_cast<uint32_t>(cp)];
}

}  // namespace

std::string DecodeCp932(std::string_view bytes) {
  const Tables& t = GetTables();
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
      const Utf8Char& c = t.pair[(b - 0x80) * 256 + in[i + 1]];
      if (c.size != 0) {
        std::memcpy(dst, c.bytes, 3);
        dst += c.size;
        i += 2;
        continue;
      }
    }
    // A lead byte without a trail that makes a character is escaped alone; the next byte is
    // read afresh, so one stray byte never swallows the character after it.
    const Utf8Char& c = t.single[b];
    std::memcpy(dst, c.bytes, 3);
    dst += c.size;
    ++i;
  }
  out.resize(static_cast<size_t>(dst - out.data()));
  return out;
}

std::string EncodeCp932(std::string_view text) {
  const Tables& t = GetTables();
  // No character takes more bytes in code page 932 than in UTF-8.
  std::string out(text.size(), '\0');
  char* dst = out.data();
  size_t i = 0;
  while (i < text.size()) {
    const uint16_t form = FormOf(t, NextCodePoint(text, i));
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
  const Tables& t = GetTables();
  size_t i = 0;
  while (i < text.size()) {
    if (FormOf(t, NextCodePoint(text, i)) == kNoForm) return false;
  }
  return true;
}
