// SPDX-License-Identifier: MIT
// Writes the code page 932 conversion tables as C++ source, at build time, from glibc's iconv.
// The program then starts without asking iconv anything: the tables are part of the program.
#include <iconv.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

// Code page 932 bytes of a character: a single byte below 0x100, or lead * 256 + trail.
constexpr uint16_t kNoForm = 0xFFFF;  // 0xFF is never a lead byte, so no character has this form

// A byte that is no character is kept as U+DC80..U+DCFF, as Python's surrogateescape does.
constexpr uint32_t kEscapeBase = 0xDC00;

// Code points; a pair that is no character holds 0, as no pair reads as U+0000.
struct Tables {
  std::array<uint16_t, 256> single{};  // by byte; an invalid byte 0x80.. holds its escape
  std::vector<uint16_t> pair = std::vector<uint16_t>(128 * 256);  // by (lead - 0x80) * 256 + trail
  std::vector<uint16_t> encode = std::vector<uint16_t>(0x10000, kNoForm);  // by code point
};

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
      t.single[b] = static_cast<uint16_t>(cp);
    } else if (b >= 0x80) {
      t.single[b] = static_cast<uint16_t>(kEscapeBase + b);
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
        t.pair[(lead - 0x80) * 256 + trail] = static_cast<uint16_t>(cp);
      }
    }
  }
  return t;
}

}  // namespace

namespace {
void WriteArray(std::FILE* out, const char* name, const uint16_t* values, size_t count) {
  std::fprintf(out, "extern const uint16_t %s[%zu];\nconst uint16_t %s[%zu] = {\n", name, count,
               name, count);
  for (size_t i = 0; i < count; ++i)
    std::fprintf(out, "0x%X,%s", values[i], i % 16 == 15 ? "\n" : "");
  std::fprintf(out, "};\n");
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: cp932_tablegen OUTPUT.cpp\n");
    return 2;
  }
  try {
    const Tables t = BuildTables();
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) return 1;
    std::fprintf(
        out, "// Written by cp932_tablegen from glibc's CP932 converter.\n#include <cstdint>\n");
    WriteArray(out, "kCp932Single", t.single.data(), t.single.size());
    WriteArray(out, "kCp932Pair", t.pair.data(), t.pair.size());
    WriteArray(out, "kCp932Encode", t.encode.data(), t.encode.size());
    return std::fclose(out) == 0 ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cp932_tablegen: %s\n", e.what());
    return 1;
  }
}
