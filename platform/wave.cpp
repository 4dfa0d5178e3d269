// SPDX-License-Identifier: MIT
#include "platform/wave.h"

#include <cstdint>
#include <cstring>

namespace {
// RIFF fields are little-endian; p[3] is widened first so that shifting it by 24 cannot overflow a
// signed int.
uint32_t Read32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Read16(const unsigned char* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
}  // namespace

std::optional<WaveSound> ReadWave(const unsigned char* data, size_t size) {
  if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 ||
      std::memcmp(data + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  WaveSound sound;
  bool haveFormat = false;
  size_t at = 12;
  // Each chunk is an 8-byte header (four-letter id, 32-bit length) and its body; the loop ends
  // once no full header remains.
  while (at + 8 <= size) {
    const unsigned char* chunk = data + at;
    const size_t length = Read32(chunk + 4);
    const size_t body = at + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // The format body holds the format tag, channels, sample rate, byte rate, block align and,
      // at offset 14, bits per sample.
      if (length < 16 || body + 16 > size) return std::nullopt;
      if (Read16(data + body) != 1) return std::nullopt;  // PCM only
      sound.channels = Read16(data + body + 2);
      sound.sampleRate = static_cast<int>(Read32(data + body + 4));
      sound.bitsPerSample = Read16(data + body + 14);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat || sound.channels < 1 || sound.sampleRate < 1 ||
          (sound.bitsPerSample != 8 && sound.bitsPerSample != 16)) {
        return std::nullopt;
      }
      sound.dataOffset = body;
      // Example: a data chunk claiming 1000 bytes with 600 left after its header gives dataSize
      // 600.
      sound.dataSize = length <= size - body ? length : size - body;
      return sound;
    }
    // Chunks are padded to an even length.
    const size_t next = body + length + (length & 1);
    // If the next offset would not move forward, the walk stops instead of looping or going back.
    if (next <= at) break;
    at = next;
  }
  return std::nullopt;
}
