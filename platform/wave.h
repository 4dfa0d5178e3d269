// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>

// Where the sound of a PCM WAVE file image lies and how it is to be played.
struct WaveSound {
  int sampleRate = 0;
  int channels = 0;
  int bitsPerSample = 0;  // 8 (unsigned) or 16 (signed)
  size_t dataOffset = 0;
  size_t dataSize = 0;
};

// Reads the chunks of a RIFF/WAVE image; nothing when it is not uncompressed PCM of 8 or 16 bits
// with its format chunk before its sound data. A data chunk that claims more bytes than the image
// holds is cut to what is there; chunks after the data (metadata) are ignored.
std::optional<WaveSound> ReadWave(const unsigned char* data, size_t size);
