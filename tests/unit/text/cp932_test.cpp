// SPDX-License-Identifier: MIT
#include "platform/cp932.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

namespace {

std::string Hex(std::string_view bytes) {
  std::string out;
  for (unsigned char b : bytes) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02X ", b);
    out += buf;
  }
  return out;
}

// The escaped code point U+DC80 + (byte - 0x80) as it stands in program text.
std::string Escaped(unsigned char byte) {
  const unsigned cp = 0xDC00u + byte;
  return {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
          static_cast<char>(0x80 | (cp & 0x3F))};
}

struct Pair {
  std::string text;
  std::string bytes;
};

TEST(Cp932, CharactersOfTheDrillAndItsFilesHaveTheirBytes) {
  const Pair cases[] = {
      {"～", "\x81\x60"},  // a wave dash reading as U+301C would not match typed text
      {"－", "\x81\x7C"},
      {"＋", "\x81\x7B"},
      {"×", "\x81\x7E"},
      {"÷", "\x81\x80"},
      {"｢", "\xA2"},
      {"｣", "\xA3"},
      {"ｱ", "\xB1"},
      {"\\", "\x5C"},
      {"~", "\x7E"},
      {"あ", "\x82\xA0"},
      {"ア", "\x83\x41"},
      {"ソ表", "\x83\x5C\x95\x5C"},  // trail byte 5C is no backslash
      {"漢字", "\x8A\xBF\x8E\x9A"},
      {"①", "\x87\x40"},
      {"髙", "\xFB\xFC"},
      {"纊", "\xFA\x5C"},
      {"12 ＋ 3 ＝", "12 \x81\x7B 3 \x81\x81"},
      {std::string("\0", 1), std::string("\0", 1)},
  };
  for (const Pair& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Hex(EncodeCp932(c.text)), Hex(c.bytes));
    EXPECT_EQ(DecodeCp932(c.bytes), c.text);
    EXPECT_TRUE(IsCp932Encodable(c.text));
  }
}

TEST(Cp932, BytesThatAreNoCharacterAreEscapedOneByOne) {
  const Pair cases[] = {
      {Escaped(0x80), "\x80"},
      {Escaped(0xA0), "\xA0"},
      {Escaped(0xFD) + Escaped(0xFE) + Escaped(0xFF), "\xFD\xFE\xFF"},
      {Escaped(0x81) + " a", "\x81\x20\x61"},             // a lead byte with an invalid trail
      {std::string("A").append(Escaped(0x82)), "A\x82"},  // a lead byte cut off at the end
      {Escaped(0x85) + "あ", "\x85\x82\xA0"},             // the byte after a bad lead starts afresh
      {Escaped(0x82) + "\n", "\x82\n"},
      // Duplicates that write back as other bytes (FA 5C, 81 E0) stay as they were.
      {Escaped(0xED) + "@", "\xED\x40"},
      {Escaped(0x87) + Escaped(0x90), "\x87\x90"},
  };
  for (const Pair& c : cases) {
    SCOPED_TRACE(Hex(c.bytes));
    EXPECT_EQ(Hex(DecodeCp932(c.bytes)), Hex(c.text));
    EXPECT_EQ(Hex(EncodeCp932(c.text)), Hex(c.bytes));
    EXPECT_TRUE(IsCp932Encodable(c.text));
  }
}

TEST(Cp932, CharactersWithoutAFormBecomeQuestionMarks) {
  const Pair cases[] = {
      {"é", "?"},
      {"a\u00A0b", "a?b"},
      {"😀", "?"},
      {"名前😀です", "\x96\xBC\x91\x4F?\x82\xC5\x82\xB7"},
      {"\xED\xB0\x80", "?"},  // a surrogate that is no escaped byte
      {"\xFF", "?"},          // text that is not UTF-8
      {"\xE3\x81", "??"},
      {"\xC0\xAF", "??"},  // an overlong "/"
  };
  for (const Pair& c : cases) {
    SCOPED_TRACE(Hex(c.text));
    EXPECT_EQ(Hex(EncodeCp932(c.text)), Hex(c.bytes));
    EXPECT_FALSE(IsCp932Encodable(c.text));
  }
  EXPECT_TRUE(IsCp932Encodable(""));
}

TEST(Cp932, LookAlikesAreWrittenAsTheCodePagesOwnSign) {
  // A name typed with the mathematical minus or the JIS wave dash is saved as its look-alike
  // rather than lost to "?".
  const Pair cases[] = {
      {"\u2212", "\x81\x7C"},
      {"\u301C", "\x81\x60"},
      {"\u00A5", "\x5C"},
  };
  for (const Pair& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Hex(EncodeCp932(c.text)), Hex(c.bytes));
    EXPECT_TRUE(IsCp932Encodable(c.text));
  }
}

TEST(Cp932, EveryTwoByteStringSurvivesReadingAndWriting) {
  std::string bytes(2, '\0');
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      bytes[0] = static_cast<char>(first);
      bytes[1] = static_cast<char>(second);
      const std::string text = DecodeCp932(bytes);
      ASSERT_EQ(Hex(EncodeCp932(text)), Hex(bytes));
      ASSERT_TRUE(IsCp932Encodable(text)) << Hex(bytes);
    }
  }
}

TEST(Cp932, RandomBytesSurviveReadingAndWriting) {
  std::mt19937 random(932);
  std::uniform_int_distribution<int> length(0, 40);
  std::uniform_int_distribution<int> byte(0, 255);
  // Mostly high bytes, so lead and trail bytes meet often.
  std::uniform_int_distribution<int> high(0x80, 0xFF);
  std::bernoulli_distribution pick_high(0.7);
  for (int run = 0; run < 20000; ++run) {
    std::string bytes(static_cast<size_t>(length(random)), '\0');
    for (char& b : bytes)
      b = static_cast<char>(pick_high(random) ? high(random) : byte(random));
    ASSERT_EQ(Hex(EncodeCp932(DecodeCp932(bytes))), Hex(bytes));
  }
}

}  // namespace
