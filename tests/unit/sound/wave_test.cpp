// SPDX-License-Identifier: MIT
// Reading the program's sound clips for playback, and refusing images that are not plain PCM.
#include "platform/wave.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// Reads the named asset whole, in binary mode so no byte is changed on the way in.
std::string Clip(const std::string& name) {
  std::ifstream in(std::string(ASSETS_DIR) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::optional<WaveSound> Read(const std::string& bytes) {
  return ReadWave(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

TEST(Wave, TheProgramsClipsArePlayable) {
  const struct {
    const char* file;
    int rate, bits;
  } clips[] = {{"P0.wav", 44100, 16},
               {"B0.wav", 44100, 16},
               {"CH.wav", 8000, 8},
               {"B1.wav", 8000, 8},
               {"PU.wav", 8000, 8}};
  for (const auto& c : clips) {
    const std::string bytes = Clip(c.file);
    const std::optional<WaveSound> wave = Read(bytes);
    ASSERT_TRUE(wave) << c.file;
    EXPECT_EQ(wave->sampleRate, c.rate);
    EXPECT_EQ(wave->bitsPerSample, c.bits);
    EXPECT_EQ(wave->channels, 1);
    // The data chunk's 8-byte header (the "data" id, then a 32-bit size) ends where dataOffset
    // points, so the id starts 8 bytes before it.
    EXPECT_EQ(bytes.compare(wave->dataOffset - 8, 4, "data"), 0) << c.file;
    // The data chunk must end inside the file that was read.
    EXPECT_LE(wave->dataOffset + wave->dataSize, bytes.size());
    // Every clip has more than 400 bytes of samples; at 8000 Hz, 8-bit mono, that is more than
    // 0.05 s of sound.
    EXPECT_GT(wave->dataSize, 400u);
  }
}

// Little-endian, as RIFF stores numbers: 0x12345678 becomes the bytes 78 56 34 12.
std::string U32(uint32_t v) {
  return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}
std::string U16(uint16_t v) {
  return {char(v), char(v >> 8)};
}

// A small image: RIFF, a format chunk, whatever comes before the data, then the data chunk.
std::string Image(uint16_t format, uint16_t bits, const std::string& before, uint32_t dataSize,
                  const std::string& data) {
  std::string body = "WAVE";
  // An 18-byte format body: 16 bytes of the usual fields, then a 2-byte extension size of zero.
  // Byte rate and block align assume one channel, so 24 bits gives block align 3 and byte rate
  // 24000.
  body += "fmt " + U32(18) + U16(format) + U16(1) + U32(8000) + U32(8000 * bits / 8) +
          U16(bits / 8) + U16(bits) + U16(0);
  body += before + "data" + U32(dataSize) + data;
  // The RIFF size counts every byte after the size field, which is exactly the body.
  return "RIFF" + U32(static_cast<uint32_t>(body.size())) + body;
}

TEST(Wave, ImagesThatCannotBePlayedAreRefused) {
  // With no chunk before the data, the 12-byte RIFF header and the 26-byte format chunk put "data"
  // at byte 38. So substr(0, 38) stops just before the data chunk, and substr(0, 24) stops after
  // the channel count, before the sample rate.
  const std::string plain = Image(1, 8, "", 1, "\x80");
  const struct {
    const char* name;
    std::string bytes;
    bool playable;
    size_t dataSize;
  } cases[] = {
      {"plain", Image(1, 8, "", 4, "\x80\x80\x80\x80"), true, 4},
      {"odd chunk before the data, padded", Image(1, 16, "abcd" + U32(3) + "xyz" + '\0', 2, U16(0)),
       true, 2},
      {"data longer than the image", Image(1, 8, "", 1000, "\x80\x80"), true, 2},
      {"compressed", Image(2, 16, "", 2, U16(0)), false, 0},
      {"24-bit", Image(1, 24, "", 3, U16(0) + '\0'), false, 0},
      {"empty", "", false, 0},
      {"not RIFF", "RIFX" + plain.substr(4), false, 0},
      {"cut in the format", plain.substr(0, 24), false, 0},
      {"no data chunk", plain.substr(0, 38), false, 0},
  };
  for (const auto& c : cases) {
    const std::optional<WaveSound> wave = Read(c.bytes);
    EXPECT_EQ(wave.has_value(), c.playable) << c.name;
    if (wave) {
      EXPECT_EQ(wave->dataSize, c.dataSize) << c.name;
    }
  }
}

}  // namespace
