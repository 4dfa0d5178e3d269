// SPDX-License-Identifier: MIT
// Writes a mono PCM clip as a RIFF/WAVE file: "fmt " of 18 bytes (cbSize 0), an optional "fact"
// chunk before the samples and an optional LIST/INFO chunk after them.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace make_assets {

struct Clip {
  int rate = 44100;
  int bits = 16;               // 16 (signed) or 8 (unsigned, silence at 128)
  std::vector<float> samples;  // -1 .. 1
  bool fact = false;           // a "fact" chunk between "fmt " and "data"
  std::vector<std::pair<std::string, std::string>> info;  // LIST/INFO entries after "data"
};

namespace wave {

inline void Put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}

inline void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out.push_back(std::uint8_t(v >> (8 * i)));
}

inline void PutId(std::vector<std::uint8_t>& out, const char* id) {
  for (int i = 0; i < 4; ++i)
    out.push_back(std::uint8_t(id[i]));
}

// A chunk with its header and, if the body is odd-sized, the pad byte RIFF asks for.
inline void PutChunk(std::vector<std::uint8_t>& out, const char* id,
                     const std::vector<std::uint8_t>& body) {
  PutId(out, id);
  Put32(out, std::uint32_t(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  if (body.size() % 2 != 0) out.push_back(0);
}

}  // namespace wave

inline std::vector<std::uint8_t> WaveFile(const Clip& clip) {
  using namespace wave;
  const unsigned block = unsigned(clip.bits / 8);

  std::vector<std::uint8_t> fmt;
  Put16(fmt, 1);  // WAVE_FORMAT_PCM
  Put16(fmt, 1);  // mono
  Put32(fmt, std::uint32_t(clip.rate));
  Put32(fmt, std::uint32_t(clip.rate) * block);
  Put16(fmt, block);
  Put16(fmt, unsigned(clip.bits));
  Put16(fmt, 0);  // cbSize: no extra format bytes

  std::vector<std::uint8_t> data;
  for (float s : clip.samples) {
    const float v = std::clamp(s, -1.0f, 1.0f);
    if (clip.bits == 16) {
      Put16(data, unsigned(std::uint16_t(std::int16_t(std::lround(v * 32767.0f)))));
    } else {
      data.push_back(std::uint8_t(std::clamp(128L + std::lround(v * 127.0f), 0L, 255L)));
    }
  }

  std::vector<std::uint8_t> body;
  PutId(body, "WAVE");
  PutChunk(body, "fmt ", fmt);
  if (clip.fact) {
    std::vector<std::uint8_t> fact;
    Put32(fact, std::uint32_t(clip.samples.size()));
    PutChunk(body, "fact", fact);
  }
  PutChunk(body, "data", data);
  if (!clip.info.empty()) {
    std::vector<std::uint8_t> list;
    PutId(list, "INFO");
    for (const auto& [id, text] : clip.info) {
      std::vector<std::uint8_t> z(text.begin(), text.end());
      z.push_back(0);  // INFO strings are NUL-terminated
      PutChunk(list, id.c_str(), z);
    }
    PutChunk(body, "LIST", list);
  }

  std::vector<std::uint8_t> file;
  PutId(file, "RIFF");
  Put32(file, std::uint32_t(body.size()));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

}  // namespace make_assets
