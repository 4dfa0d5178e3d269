// SPDX-License-Identifier: MIT
// Writes 8-bit RGBA pictures as PNG: IHDR, one IDAT compressed with zlib, IEND.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace make_assets {

namespace png {

inline void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 3; i >= 0; --i)
    out.push_back(std::uint8_t(v >> (8 * i)));
}

// Length, type, data and a CRC over type and data.
inline void PutChunk(std::vector<std::uint8_t>& out, const char* type,
                     const std::vector<std::uint8_t>& data) {
  Put32(out, std::uint32_t(data.size()));
  const std::size_t start = out.size();
  for (int i = 0; i < 4; ++i)
    out.push_back(std::uint8_t(type[i]));
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), &out[start], uInt(out.size() - start));
  Put32(out, std::uint32_t(crc));
}

}  // namespace png

inline std::vector<std::uint8_t> PngFile(int width, int height,
                                         const std::vector<std::uint8_t>& rgba) {
  using namespace png;
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

  std::vector<std::uint8_t> ihdr;
  Put32(ihdr, std::uint32_t(width));
  Put32(ihdr, std::uint32_t(height));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no row filters, no interlace
  PutChunk(out, "IHDR", ihdr);

  // Every row starts with filter type 0 (none); at these sizes filtering would buy nothing.
  std::vector<std::uint8_t> raw;
  const std::size_t stride = std::size_t(width) * 4;
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), rgba.begin() + std::ptrdiff_t(y * stride),
               rgba.begin() + std::ptrdiff_t((y + 1) * stride));
  }
  uLongf packedSize = compressBound(uLong(raw.size()));
  std::vector<std::uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 9) != Z_OK) {
    throw std::runtime_error("zlib could not compress the picture");
  }
  packed.resize(packedSize);
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", {});
  return out;
}

}  // namespace make_assets
