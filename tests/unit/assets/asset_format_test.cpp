// SPDX-License-Identifier: MIT
// Reads the committed files in assets/ with readers written here, not with the generator's own
// writers, and checks what the program and the desktop rely on.
#include <gtest/gtest.h>

#include <cstddef>  // jpeglib.h uses size_t and FILE without including their headers
#include <cstdio>

#include <jpeglib.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Opens the asset under ASSETS_DIR in binary mode and copies every byte. A file that cannot be
// opened gives a stream with no bytes, so the result is empty and the parsers below reject it as
// not their format.
Bytes ReadAsset(const std::string& name) {
  std::ifstream in(std::string(ASSETS_DIR) + "/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// These little- and big-endian readers do no bounds check, so callers must keep at + 1 (or at + 3)
// inside b. Bytes promote to int, so 16-bit values cannot overflow.
std::uint32_t Le16(const Bytes& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8);
}
// The top byte is widened to uint32 before the 24-bit shift, so a byte of 0x80 or more does not
// shift into the sign bit of an int.
std::uint32_t Le32(const Bytes& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}
std::uint32_t Be16(const Bytes& b, std::size_t at) {
  return (b[at] << 8) | b[at + 1];
}
std::uint32_t Be32(const Bytes& b, std::size_t at) {
  return (std::uint32_t(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}
// Four bytes as text, the form RIFF chunk IDs and PNG chunk types take; at + 4 must not pass the
// end.
std::string Id(const Bytes& b, std::size_t at) {
  return std::string(b.begin() + at, b.begin() + at + 4);
}

// ---- RIFF ----

struct Chunk {
  std::string id;
  std::size_t body = 0;  // offset of the first data byte
  // The length from the header, not counting the pad byte that follows an odd body.
  std::uint32_t size = 0;
};

// Walks the chunks from `from` to `end`; each odd-sized body is followed by one pad byte. The
// walk must land exactly on `end`.
std::vector<Chunk> WalkChunks(const Bytes& b, std::size_t from, std::size_t end,
                              std::string& error) {
  std::vector<Chunk> chunks;
  std::size_t at = from;
  // A header needs 8 bytes, the ID and then a little-endian size. With fewer left the walk stops,
  // and any leftover bytes then count as stray.
  while (at + 8 <= end) {
    Chunk c{Id(b, at), at + 8, Le32(b, at + 4)};
    // For example, a 5-byte body whose header starts at 12 has its body at 20 and the next header
    // at 20 + 5 + 1 = 26.
    const std::size_t next = c.body + c.size + (c.size % 2);
    // On overrun the chunks read so far are still returned with the error, so callers check the
    // error before trusting the list.
    if (next > end) {
      error = "chunk '" + c.id + "' runs past the end of its parent";
      return chunks;
    }
    chunks.push_back(c);
    at = next;
  }
  // error is only ever set, never cleared, so the caller's string should start empty.
  if (at != end) error = "stray bytes after the last chunk";
  return chunks;
}

struct Riff {
  std::vector<Chunk> chunks;
  std::string error;

  // Returns the first chunk with that ID. The pointer points into chunks, so it is valid only
  // while this Riff lives.
  const Chunk* Find(const std::string& id) const {
    for (const Chunk& c : chunks) {
      if (c.id == id) return &c;
    }
    return nullptr;
  }
  // IDs in file order, which the tests compare with each clip's expected order.
  std::vector<std::string> Order() const {
    std::vector<std::string> ids;
    for (const Chunk& c : chunks)
      ids.push_back(c.id);
    return ids;
  }
};

Riff ParseWave(const Bytes& b) {
  Riff r;
  // The size guard comes first so that Id never reads past a short file.
  if (b.size() < 12 || Id(b, 0) != "RIFF" || Id(b, 8) != "WAVE") {
    r.error = "not a RIFF/WAVE file";
  } else if (Le32(b, 4) != b.size() - 8) {
    r.error = "RIFF size " + std::to_string(Le32(b, 4)) + " but the file holds " +
              std::to_string(b.size() - 8) + " bytes after it";
  } else {
    // Top-level chunks start after the 12-byte RIFF header and must end exactly at the end of the
    // file.
    r.chunks = WalkChunks(b, 12, b.size(), r.error);
  }
  return r;
}

// One committed clip: its sample rate, its bits per sample, its expected length in seconds and its
// top-level chunk IDs in file order.
struct ClipCase {
  const char* file;
  std::uint32_t rate;
  std::uint32_t bits;
  double seconds;
  std::vector<std::string> order;
};

// Built once on the first call and shared by every clip test.
const std::vector<ClipCase>& Clips() {
  static const std::vector<ClipCase> cases = {
      {"P0.wav", 44100, 16, 0.677, {"fmt ", "data", "LIST"}},
      {"B0.wav", 44100, 16, 0.264, {"fmt ", "data", "LIST"}},
      {"CH.wav", 8000, 8, 1.329, {"fmt ", "data", "LIST"}},
      {"B1.wav", 8000, 8, 0.209, {"fmt ", "fact", "data"}},
      {"PU.wav", 8000, 8, 0.061, {"fmt ", "fact", "data"}},
  };
  return cases;
}

// Samples scaled to -1 .. 1: 16-bit ones are signed, 8-bit ones unsigned around 128.
std::vector<double> Samples(const Bytes& b, const Chunk& data, std::uint32_t bits) {
  std::vector<double> out;
  if (bits == 16) {
    // Pairs of bytes are read as signed little-endian values, and a stray odd last byte is
    // dropped. For example, 0xFFFF becomes -1 / 32768 and 0x8000 becomes exactly -1.
    for (std::size_t i = 0; i + 1 < data.size; i += 2) {
      out.push_back(std::int16_t(Le16(b, data.body + i)) / 32768.0);
    }
  } else {
    // 0 maps to -1, 128 maps to 0 and 255 maps to 127 / 128.
    for (std::size_t i = 0; i < data.size; ++i)
      out.push_back((b[data.body + i] - 128) / 128.0);
  }
  return out;
}

TEST(SoundClips, ChunksComeInOrderAndFillTheFile) {
  for (const ClipCase& c : Clips()) {
    SCOPED_TRACE(c.file);
    const Bytes b = ReadAsset(c.file);
    const Riff r = ParseWave(b);
    // An empty error means the RIFF size matched and the chunk walk filled the file exactly.
    ASSERT_EQ(r.error, "");
    // The expected order also fixes which clips carry fact and which carry LIST.
    EXPECT_EQ(r.Order(), c.order);
  }
}

TEST(SoundClips, FormatIsMonoPcmWithAnEighteenByteHeader) {
  for (const ClipCase& c : Clips()) {
    SCOPED_TRACE(c.file);
    const Bytes b = ReadAsset(c.file);
    const Riff r = ParseWave(b);
    ASSERT_EQ(r.error, "");
    const Chunk* fmt = r.Find("fmt ");
    ASSERT_NE(fmt, nullptr);
    // 18 bytes is the PCM header plus the two-byte cbSize field, which must then be zero.
    ASSERT_EQ(fmt->size, 18u);
    const std::size_t f = fmt->body;
    EXPECT_EQ(Le16(b, f), 1u) << "format tag";
    EXPECT_EQ(Le16(b, f + 2), 1u) << "channels";
    EXPECT_EQ(Le32(b, f + 4), c.rate);
    // 44100 Hz at 16 bits gives 88200 bytes a second and a block of 2; 8000 Hz at 8 bits gives
    // 8000 and 1. Mono is required above, so there is no channel factor.
    EXPECT_EQ(Le32(b, f + 8), c.rate * c.bits / 8) << "byte rate";
    EXPECT_EQ(Le16(b, f + 12), c.bits / 8) << "block align";
    EXPECT_EQ(Le16(b, f + 14), c.bits);
    EXPECT_EQ(Le16(b, f + 16), 0u) << "cbSize";
  }
}

TEST(SoundClips, FactHoldsTheFrameCount) {
  for (const ClipCase& c : Clips()) {
    SCOPED_TRACE(c.file);
    const Bytes b = ReadAsset(c.file);
    const Riff r = ParseWave(b);
    ASSERT_EQ(r.error, "");
    const Chunk* fact = r.Find("fact");
    if (fact == nullptr) continue;  // which clips have one is checked with the chunk order
    const Chunk* data = r.Find("data");
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(fact->size, 4u);
    // In mono, frames equal samples: the data size over bytes per sample. For example, 1000 data
    // bytes at 16 bits make 500 frames.
    EXPECT_EQ(Le32(b, fact->body), data->size / (c.bits / 8));
  }
}

TEST(SoundClips, InfoListNamesTheTool) {
  for (const ClipCase& c : Clips()) {
    SCOPED_TRACE(c.file);
    const Bytes b = ReadAsset(c.file);
    const Riff r = ParseWave(b);
    ASSERT_EQ(r.error, "");
    const Chunk* list = r.Find("LIST");
    if (list == nullptr) continue;
    // The LIST body starts with a four-byte list type, so it must hold at least that much.
    ASSERT_GE(list->size, 4u);
    EXPECT_EQ(Id(b, list->body), "INFO");
    std::string error;
    // The INFO entries are RIFF-style chunks of their own. They are walked from after the list
    // type to the end of the LIST body, and that walk must also come out exact.
    const std::vector<Chunk> entries =
        WalkChunks(b, list->body + 4, list->body + list->size, error);
    EXPECT_EQ(error, "");
    std::map<std::string, std::string> info;
    for (const Chunk& e : entries) {
      ASSERT_GT(e.size, 0u);
      EXPECT_EQ(b[e.body + e.size - 1], 0) << e.id << " is not NUL-terminated";
      // Stored without its terminating NUL, so the value compares as plain text.
      info[e.id] = std::string(b.begin() + e.body, b.begin() + e.body + e.size - 1);
    }
    // operator[] yields an empty string for a missing ISFT, so a clip without one fails here
    // rather than crashing.
    EXPECT_EQ(info["ISFT"], "make_assets");
  }
}

TEST(SoundClips, LengthLevelAndQuietEnds) {
  for (const ClipCase& c : Clips()) {
    SCOPED_TRACE(c.file);
    const Bytes b = ReadAsset(c.file);
    const Riff r = ParseWave(b);
    ASSERT_EQ(r.error, "");
    const Chunk* data = r.Find("data");
    ASSERT_NE(data, nullptr);
    const std::vector<double> s = Samples(b, *data, c.bits);
    ASSERT_FALSE(s.empty());
    const double seconds = double(s.size()) / c.rate;
    // The length must be within 5% of the listed one; for the 0.677 s clip that is about 0.643 to
    // 0.711 s.
    EXPECT_NEAR(seconds, c.seconds, 0.05 * c.seconds);
    double peak = 0;
    std::size_t lastHeard = 0;  // the last sample off silence; any 8-bit step counts
    for (std::size_t i = 0; i < s.size(); ++i) {
      peak = std::max(peak, std::fabs(s[i]));
      // 0.005 is below one 8-bit step of 1 / 128 (about 0.0078), so any 8-bit sample off 128
      // counts as heard.
      if (std::fabs(s[i]) > 0.005) lastHeard = i;
    }
    // The last audible sample must lie in the final quarter, so a silent tail longer than a
    // quarter of the clip fails.
    EXPECT_GE(double(lastHeard), 0.75 * double(s.size())) << "length padded out with silence";
    EXPECT_LE(peak, 0.82) << "too close to clipping";
    EXPECT_GE(peak, 0.2) << "too quiet to hear";
    // Both ends must be near zero so the clip does not pop when playback starts or stops.
    EXPECT_LE(std::fabs(s.front()), 0.02) << "starts with a click";
    EXPECT_LE(std::fabs(s.back()), 0.02) << "ends with a click";
  }
}

// Crossings of the zero line per second, a rough measure of pitch for these near-pure tones.
double Crossings(const std::vector<double>& s, int rate, double from, double to) {
  // A pure tone of f Hz crosses zero 2f times a second, so 440 Hz gives about 880. A zero sample
  // counts as non-negative.
  int count = 0;
  const std::size_t a = std::size_t(from * rate);
  // The end of the window is clamped to the samples but the start is not; a start at or past the
  // end simply counts nothing. The division still uses the requested span.
  const std::size_t z = std::min(s.size(), std::size_t(to * rate));
  for (std::size_t i = a + 1; i < z; ++i) {
    if ((s[i - 1] < 0) != (s[i] < 0)) ++count;
  }
  return count / (to - from);
}

TEST(SoundClips, PitchMovesTheWayTheCueMeans) {
  struct Case {
    const char* file;
    double early0, early1, late0, late1;  // seconds
    bool rises;
  };
  const Case cases[] = {
      {"P0.wav", 0.02, 0.10, 0.18, 0.30, true},   // right answer: second note higher
      {"CH.wav", 0.05, 0.24, 0.60, 0.90, true},   // chime: goes up
      {"B1.wav", 0.01, 0.08, 0.13, 0.19, false},  // drill over without full score: goes down
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Bytes b = ReadAsset(c.file);
    const Riff r = ParseWave(b);
    ASSERT_EQ(r.error, "");
    const Chunk* fmt = r.Find("fmt ");
    const Chunk* data = r.Find("data");
    ASSERT_TRUE(fmt && data);
    // Rate and bit depth come from the fmt chunk itself rather than from Clips().
    const int rate = int(Le32(b, fmt->body + 4));
    const std::vector<double> s = Samples(b, *data, Le16(b, fmt->body + 14));
    const double early = Crossings(s, rate, c.early0, c.early1);
    const double late = Crossings(s, rate, c.late0, c.late1);
    if (c.rises) {
      // A rise needs the late rate more than 10% above the early one. A fall needs it more than
      // 10% below; an early rate of 1000 needs a late rate under about 909.
      EXPECT_GT(late, early * 1.1);
    } else {
      EXPECT_LT(late, early / 1.1);
    }
  }
}

// ---- JPEG ----

struct Segment {
  std::uint8_t marker = 0;
  std::size_t body = 0;  // after the length field; 0 for markers without one
  std::size_t size = 0;  // body bytes
};

// Markers in file order, stepping over segment bodies and entropy-coded data. Stops at EOI.
std::vector<Segment> Markers(const Bytes& b, std::string& error) {
  // Each Segment records the marker byte and, for segments that have a length, where the body
  // starts and how long it is.
  std::vector<Segment> out;
  if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) {
    error = "no SOI";
    return out;
  }
  // SOI is recorded as a segment without a body.
  out.push_back({0xD8, 0, 0});
  std::size_t at = 2;
  // Set after SOS. The entropy-coded data follows the SOS header without a length, so it is
  // scanned byte by byte until a real marker appears.
  bool inScan = false;
  while (at + 1 < b.size()) {
    if (inScan) {
      // Entropy-coded data: FF 00 is a stuffed byte and FF D0..D7 a restart marker.
      if (b[at] != 0xFF || b[at + 1] == 0x00 || (b[at + 1] >= 0xD0 && b[at + 1] <= 0xD7)) {
        ++at;
        continue;
      }
      // Any other FF xx ends the scan data and is handled as a marker below.
      inScan = false;
    }
    if (b[at] != 0xFF) {
      error = "expected a marker at " + std::to_string(at);
      return out;
    }
    const std::uint8_t m = b[at + 1];
    if (m == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    // EOI must be the last two bytes of the file.
    if (m == 0xD9) {
      out.push_back({m, 0, 0});
      if (at + 2 != b.size()) error = "bytes after EOI";
      return out;
    }
    // Too few bytes for a length field ends the loop, which then reports no EOI.
    if (at + 4 > b.size()) break;
    // Every marker that reaches here is treated as having a length. The length counts its own two
    // bytes but not the marker: a length of 17 gives a 15-byte body at at + 4, and the next marker
    // at at + 19.
    const std::size_t len = Be16(b, at + 2);
    if (len < 2 || at + 2 + len > b.size()) {
      error = "segment runs past the end";
      return out;
    }
    out.push_back({m, at + 4, len - 2});
    at += 2 + len;
    if (m == 0xDA) inScan = true;
  }
  error = "no EOI";
  return out;
}

struct Picture {
  int width = 0;
  int height = 0;
  Bytes rgb;
  // Pixels are row-major with three bytes each, and there is no bounds check, so x and y must lie
  // inside the picture.
  const std::uint8_t* At(int x, int y) const { return &rgb[(std::size_t(y) * width + x) * 3]; }
};

Picture DecodeJpeg(const Bytes& file) {
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr jerr{};
  // With jpeg_std_error, a fatal decode error goes to libjpeg's default error_exit, which ends the
  // process instead of returning.
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(&cinfo, TRUE);
  // The output colour space takes effect only when set after reading the header and before
  // starting decompression.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  Picture p{int(cinfo.output_width), int(cinfo.output_height), {}};
  p.rgb.resize(std::size_t(p.width) * p.height * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    // Each scanline is decoded straight into its row of p.rgb, one row per call, until
    // output_scanline reaches the height.
    JSAMPROW row = &p.rgb[std::size_t(cinfo.output_scanline) * p.width * 3];
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return p;
}

// Where the program shows each face.
constexpr int kWindowW = 70;
constexpr int kWindowH = 75;
// Columns start 76 px apart, at 3, 79, 155 and 231, so the last 70-px window ends at 301 inside
// the 304-px sheet.
int WindowX(int column) {
  return 3 + 76 * column;
}
// Rows start at 4 and 89; with a height of 75 they end at 79 and 164 of the 172-px sheet.
int WindowY(int row) {
  return row == 0 ? 4 : 89;
}
// Tests the point against all eight windows, four columns by two rows, with the right and bottom
// edges excluded.
bool InAnyWindow(int x, int y) {
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 2; ++row) {
      if (x >= WindowX(column) && x < WindowX(column) + kWindowW && y >= WindowY(row) &&
          y < WindowY(row) + kWindowH) {
        return true;
      }
    }
  }
  return false;
}

// The flat RGB colour of the sheet around the faces.
constexpr std::array<int, 3> kGround = {255, 248, 200};
constexpr int kJpegSlack = 12;  // per channel, for quantisation noise on the flat ground

// The largest per-channel gap, so one channel off by more than the slack is enough. For example,
// (255,248,200) against (250,250,190) gives 10.
int Distance(const std::uint8_t* a, const std::uint8_t* b) {
  return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

int FromGround(const std::uint8_t* p) {
  // kGround is copied into bytes so it can go through the same Distance.
  const std::uint8_t g[3] = {std::uint8_t(kGround[0]), std::uint8_t(kGround[1]),
                             std::uint8_t(kGround[2])};
  return Distance(p, g);
}

// A part of a window, in the window's own pixels; the ends are not included.
struct Area {
  int x0, y0, x1, y1;
};
// Covers the whole 70 × 75 window.
constexpr Area kWholeWindow{0, 0, kWindowW, kWindowH};

// Pixels of the same area of two windows that differ clearly, beyond what JPEG noise does.
int ClearlyDifferent(const Picture& p, int c1, int r1, int c2, int r2,
                     const Area& area = kWholeWindow) {
  // Compares the pixels at the same offset in both windows. A gap over 60 in any channel counts,
  // which is far beyond the 12 allowed for noise on the ground.
  int count = 0;
  for (int y = area.y0; y < area.y1; ++y) {
    for (int x = area.x0; x < area.x1; ++x) {
      if (Distance(p.At(WindowX(c1) + x, WindowY(r1) + y), p.At(WindowX(c2) + x, WindowY(r2) + y)) >
          60) {
        ++count;
      }
    }
  }
  return count;
}

// Pixels of an area of one window as dark as the eyes and brows.
int DarkPixels(const Picture& p, int column, int row, const Area& area) {
  int count = 0;
  for (int y = area.y0; y < area.y1; ++y) {
    for (int x = area.x0; x < area.x1; ++x) {
      const std::uint8_t* px = p.At(WindowX(column) + x, WindowY(row) + y);
      // Dark means every channel is below 128, so a strong colour with one bright channel does not
      // count.
      if (std::max({px[0], px[1], px[2]}) < 128) ++count;
    }
  }
  return count;
}

// The band across both eyes, below the brows and above the cheeks, and the mouth, in every face.
constexpr Area kEyes{15, 44, 55, 56};
// kEyes covers 40 × 12 = 480 pixels and kMouth covers 18 × 12 = 216, both inside kWholeWindow.
constexpr Area kMouth{26, 56, 44, 68};

TEST(MascotSheet, IsBaselineYCbCrOfTheSheetSize) {
  const Bytes b = ReadAsset("mascot.jpg");
  std::string error;
  // Checks the header segments rather than the decoded pixels.
  const std::vector<Segment> segments = Markers(b, error);
  ASSERT_EQ(error, "");
  int sof0 = 0;
  bool jfif = false;
  for (const Segment& s : segments) {
    // SOF1 to SOF15 mark extended, progressive, lossless or arithmetic frames. C4, C8 and CC fall
    // in that range but are not frame markers.
    const bool otherFrame = s.marker >= 0xC1 && s.marker <= 0xCF && s.marker != 0xC4 &&
                            s.marker != 0xC8 && s.marker != 0xCC;
    EXPECT_FALSE(otherFrame) << "frame marker FF" << std::hex << int(s.marker);
    // The APP0 identifier is five bytes including its NUL, so the string is built with an explicit
    // length.
    if (s.marker == 0xE0 && s.size >= 5 &&
        std::string(b.begin() + s.body, b.begin() + s.body + 5) == std::string("JFIF\0", 5)) {
      jfif = true;
    }
    if (s.marker != 0xC0) continue;
    ++sof0;
    // The SOF0 body holds precision (1), height (2), width (2) and component count (1), then three
    // bytes per component: 15 bytes for three components.
    ASSERT_GE(s.size, 6u + 3 * 3);
    EXPECT_EQ(b[s.body], 8) << "sample precision";
    EXPECT_EQ(Be16(b, s.body + 1), 172u) << "height";
    EXPECT_EQ(Be16(b, s.body + 3), 304u) << "width";
    EXPECT_EQ(b[s.body + 5], 3) << "components";
    // Component IDs 1, 2 and 3, read at the first byte of each three-byte component entry.
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(b[s.body + 6 + 3 * i], i + 1) << "component id";
  }
  // Exactly one frame.
  EXPECT_EQ(sof0, 1);
  EXPECT_TRUE(jfif) << "without JFIF three components need not mean YCbCr";
}

TEST(MascotSheet, GroundIsPlainOutsideTheWindows) {
  const Picture p = DecodeJpeg(ReadAsset("mascot.jpg"));
  ASSERT_EQ(p.width, 304);
  ASSERT_EQ(p.height, 172);
  // Keeps only the worst pixel and its position, so a failure names one place to look.
  int worst = 0;
  int wx = 0;
  int wy = 0;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      // Only pixels in the margins and in the gutters between windows are measured.
      if (InAnyWindow(x, y)) continue;
      const int d = FromGround(p.At(x, y));
      if (d > worst) {
        worst = d;
        wx = x;
        wy = y;
      }
    }
  }
  EXPECT_LE(worst, kJpegSlack) << "at " << wx << "," << wy;
}

TEST(MascotSheet, EveryWindowHoldsAFace) {
  const Picture p = DecodeJpeg(ReadAsset("mascot.jpg"));
  ASSERT_EQ(p.width, 304);
  ASSERT_EQ(p.height, 172);
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 2; ++row) {
      SCOPED_TRACE("column " + std::to_string(column) + " row " + std::to_string(row));
      // The middle 40 × 40 of the window: mostly skin, eyes and mouth, hardly any ground.
      int marked = 0;
      // Rows 20 to 59 and columns 15 to 54 of each window.
      for (int y = 20; y < 60; ++y) {
        for (int x = 15; x < 55; ++x) {
          if (FromGround(p.At(WindowX(column) + x, WindowY(row) + y)) > kJpegSlack) ++marked;
        }
      }
      // More than 1200 of the 1600 pixels, three quarters, must stand off the ground.
      EXPECT_GT(marked, 40 * 40 * 3 / 4);
    }
  }
}

TEST(MascotSheet, RowsAnimateAndColumnsDiffer) {
  const Picture p = DecodeJpeg(ReadAsset("mascot.jpg"));
  ASSERT_EQ(p.width, 304);
  ASSERT_EQ(p.height, 172);
  for (int column = 0; column < 4; ++column) {
    // The two rows of a column are one mood's two drawings and must differ in more than 15 pixels.
    // Different moods in the same row must differ in more than 60.
    EXPECT_GT(ClearlyDifferent(p, column, 0, column, 1), 15) << "column " << column << " is still";
    // Each pair of columns is compared once, since other starts after column.
    for (int other = column + 1; other < 4; ++other) {
      for (int row = 0; row < 2; ++row) {
        EXPECT_GT(ClearlyDifferent(p, column, row, other, row), 60)
            << "columns " << column << " and " << other << ", row " << row;
      }
    }
  }
}

// The timer shows a mood's two drawings in turn, 400 ms each. Eyes that are open in one drawing
// and shut in the other would flicker like endless blinking, so no mood may lose much of the
// dark of its eyes between its rows.
TEST(MascotSheet, NoFaceBlinksBetweenItsTwoDrawings) {
  const Picture p = DecodeJpeg(ReadAsset("mascot.jpg"));
  ASSERT_EQ(p.width, 304);
  ASSERT_EQ(p.height, 172);
  // The mood names serve only the trace; the checks rely on the column order.
  const char* const moods[4] = {"joyful", "gloomy", "angry", "calm"};
  for (int column = 0; column < 4; ++column) {
    SCOPED_TRACE(moods[column]);
    const int first = DarkPixels(p, column, 0, kEyes);
    const int second = DarkPixels(p, column, 1, kEyes);
    // 40 or fewer dark pixels in the band means no eyes were found in the first drawing.
    EXPECT_GT(first, 40) << "no eyes found";
    // Each count must be at least four fifths of the other; with 100 dark pixels in the first
    // drawing, the second may have 80 to 125.
    EXPECT_GE(second * 5, first * 4) << first << " dark pixels, then " << second;
    EXPECT_GE(first * 5, second * 4) << first << " dark pixels, then " << second;
  }
}

// The calm face waits with the child for the first answer of every drill, so it keeps still
// but for a small move of the mouth: its two drawings differ there and nowhere else.
TEST(MascotSheet, CalmFaceMovesOnlyItsMouth) {
  const Picture p = DecodeJpeg(ReadAsset("mascot.jpg"));
  ASSERT_EQ(p.width, 304);
  ASSERT_EQ(p.height, 172);
  constexpr int kCalm = 3;
  const int eyes = ClearlyDifferent(p, kCalm, 0, kCalm, 1, kEyes);
  const int mouth = ClearlyDifferent(p, kCalm, 0, kCalm, 1, kMouth);
  const int everywhere = ClearlyDifferent(p, kCalm, 0, kCalm, 1);
  EXPECT_EQ(eyes, 0);
  // kMouth lies inside the whole window, so equal counts mean no clearly different pixel outside
  // the mouth.
  EXPECT_EQ(everywhere, mouth) << "the drawings differ outside the mouth";
  EXPECT_GT(mouth, 15) << "the mouth does not move";
}

// ---- PNG ----

std::uint32_t Crc32(const Bytes& b, std::size_t from, std::size_t to) {
  // The table is built once on first use; 0xEDB88320 is the reflected CRC-32 polynomial that PNG
  // and zlib use.
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k)
        c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  // Starts from all ones and inverts at the end, covering bytes from `from` up to but not
  // including `to`.
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = from; i < to; ++i)
    c = table[(c ^ b[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

struct PngChunk {
  std::string type;
  std::size_t body = 0;
  std::uint32_t size = 0;
  // Whether the stored CRC matches. A mismatch is recorded rather than stopping the walk.
  bool crcOk = false;
};

std::vector<PngChunk> PngChunks(const Bytes& b, std::string& error) {
  static const Bytes kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<PngChunk> out;
  if (b.size() < 8 || !std::equal(kSignature.begin(), kSignature.end(), b.begin())) {
    error = "no PNG signature";
    return out;
  }
  std::size_t at = 8;
  // Each chunk takes 12 bytes around its data: length, type, then the data, then the CRC. An empty
  // IEND is exactly 12 bytes.
  while (at + 12 <= b.size()) {
    PngChunk c{Id(b, at + 4), at + 8, Be32(b, at), false};
    if (c.body + c.size + 4 > b.size()) {
      error = "chunk " + c.type + " runs past the end";
      return out;
    }
    // The CRC covers the type and the data, not the length field.
    c.crcOk = Crc32(b, at + 4, c.body + c.size) == Be32(b, c.body + c.size);
    out.push_back(c);
    at = c.body + c.size + 4;
  }
  // Fewer than 12 bytes left after the last chunk count as stray.
  if (at != b.size()) error = "stray bytes after the last chunk";
  return out;
}

// Picks whichever of left, up and upper-left is nearest to left + up - upper-left, with ties going
// to left, then up. For 10, 20, 15 this gives p = 15 and distances 5, 5, 0, so the result is 15.
std::uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a);
  const int pb = std::abs(p - b);
  const int pc = std::abs(p - c);
  return std::uint8_t(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// The RGBA pixels of an 8-bit, non-interlaced RGBA PNG.
Bytes PngPixels(const Bytes& b, const std::vector<PngChunk>& chunks, int width, int height) {
  Bytes packed;
  // All IDAT chunks are joined in file order into one zlib stream.
  for (const PngChunk& c : chunks) {
    if (c.type == "IDAT")
      packed.insert(packed.end(), b.begin() + c.body, b.begin() + c.body + c.size);
  }
  const std::size_t stride = std::size_t(width) * 4;
  // Each row is one filter-type byte followed by width × 4 bytes, so a 16-px icon inflates to 65 ×
  // 16 = 1040 bytes.
  Bytes raw((stride + 1) * height);
  uLongf rawSize = raw.size();
  // Anything but an exact inflate to that size returns an empty result, which callers catch by its
  // size.
  if (uncompress(raw.data(), &rawSize, packed.data(), uLong(packed.size())) != Z_OK ||
      rawSize != raw.size()) {
    return {};
  }
  Bytes px(stride * height);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t filter = raw[y * (stride + 1)];
    for (std::size_t i = 0; i < stride; ++i) {
      // The neighbours come from output already reconstructed; a is the same channel one pixel (4
      // bytes) to the left. Neighbours outside the picture count as zero.
      const int a = i >= 4 ? px[y * stride + i - 4] : 0;
      const int up = y > 0 ? px[(y - 1) * stride + i] : 0;
      const int ul = (y > 0 && i >= 4) ? px[(y - 1) * stride + i - 4] : 0;
      const int v = raw[y * (stride + 1) + 1 + i];
      int out = 0;
      switch (filter) {
        case 0:
          out = v;
          break;
        case 1:
          out = v + a;
          break;
        case 2:
          out = v + up;
          break;
        case 3:
          // The average of the two neighbours uses floor division.
          out = v + (a + up) / 2;
          break;
        case 4:
          out = v + Paeth(a, up, ul);
          break;
        // An unknown filter type gives an empty result.
        default:
          return {};
      }
      // Sums wrap modulo 256, as PNG filter arithmetic requires.
      px[y * stride + i] = std::uint8_t(out);
    }
  }
  return px;
}

// Every size a desktop's icon theme asks for; the program itself shows the 16 and 48 px ones.
const std::pair<const char*, unsigned> kIconFiles[] = {
    {"icon16.png", 16}, {"icon24.png", 24},   {"icon32.png", 32},   {"icon48.png", 48},
    {"icon64.png", 64}, {"icon128.png", 128}, {"icon256.png", 256},
};

TEST(Icons, AreRgbaPngsWithSoundChunks) {
  for (const auto& [file, size] : kIconFiles) {
    SCOPED_TRACE(file);
    const Bytes b = ReadAsset(file);
    std::string error;
    const std::vector<PngChunk> chunks = PngChunks(b, error);
    ASSERT_EQ(error, "");
    // At least IHDR, one IDAT and IEND.
    ASSERT_GE(chunks.size(), 3u);
    for (const PngChunk& c : chunks)
      EXPECT_TRUE(c.crcOk) << c.type << " CRC";
    ASSERT_EQ(chunks.front().type, "IHDR");
    // The IHDR body holds width (4), height (4), bit depth, colour type, compression, filter and
    // interlace, 13 bytes in all; interlace is at offset 12.
    ASSERT_EQ(chunks.front().size, 13u);
    const std::size_t h = chunks.front().body;
    EXPECT_EQ(Be32(b, h), size) << "width";
    EXPECT_EQ(Be32(b, h + 4), size) << "height";
    EXPECT_EQ(b[h + 8], 8) << "bit depth";
    // Colour type 6 is truecolour with alpha.
    EXPECT_EQ(b[h + 9], 6) << "colour type";
    EXPECT_EQ(b[h + 12], 0) << "interlace";
    EXPECT_EQ(chunks.back().type, "IEND");
    EXPECT_EQ(chunks.back().size, 0u);
  }
}

TEST(Icons, FaceStandsOnAClearGround) {
  for (const auto& [file, unsignedSize] : kIconFiles) {
    SCOPED_TRACE(file);
    const int size = int(unsignedSize);
    const Bytes b = ReadAsset(file);
    std::string error;
    const std::vector<PngChunk> chunks = PngChunks(b, error);
    ASSERT_EQ(error, "");
    const Bytes px = PngPixels(b, chunks, size, size);
    ASSERT_EQ(px.size(), std::size_t(size) * size * 4) << "IDAT does not inflate to the picture";
    // Alpha is the fourth byte of each RGBA pixel.
    const auto alpha = [&](int x, int y) { return px[(std::size_t(y) * size + x) * 4 + 3]; };
    // All four corners must be fully transparent.
    for (int x : {0, size - 1}) {
      for (int y : {0, size - 1})
        EXPECT_EQ(alpha(x, y), 0) << "corner " << x << "," << y;
    }
    // For the 16-px icon these two points are (8, 8) and (8, 10).
    EXPECT_EQ(alpha(size / 2, size / 2), 255) << "middle";
    EXPECT_EQ(alpha(size / 2, size * 2 / 3), 255) << "below the middle";
  }
}

// ---- Desktop entry ----

TEST(DesktopEntry, HasTheKeysALauncherNeeds) {
  const Bytes b = ReadAsset("mirupa.desktop");
  ASSERT_FALSE(b.empty());
  EXPECT_EQ(b.back(), '\n');
  std::istringstream in(std::string(b.begin(), b.end()));
  std::string line;
  std::string group;
  std::map<std::string, std::string> keys;
  std::set<std::string> repeated;
  while (std::getline(in, line)) {
    // Blank lines and lines starting with '#' are skipped as comments.
    if (line.empty() || line[0] == '#') continue;
    if (line.front() == '[') {
      // Only the first group header is kept; keys after any later header still go into the same
      // map.
      if (group.empty()) group = line;
      continue;
    }
    const std::size_t eq = line.find('=');
    ASSERT_NE(eq, std::string::npos) << "line without '=': " << line;
    const std::string key = line.substr(0, eq);
    // A key seen twice is noted, and its last value is kept.
    if (keys.count(key)) repeated.insert(key);
    keys[key] = line.substr(eq + 1);
  }
  EXPECT_EQ(group, "[Desktop Entry]");
  EXPECT_TRUE(repeated.empty());
  // An English default, for every desktop, and the program's own name on a Japanese one.
  const std::map<std::string, std::string> wanted = {
      {"Type", "Application"},
      {"Name", "Mirupa"},
      {"Name[ja]", "ミルパ"},
      {"Exec", "mirupa"},
      {"Icon", "mirupa"},
      {"Terminal", "false"},
      {"Categories", "Education;Math;"},
  };
  for (const auto& [key, value] : wanted)
    EXPECT_EQ(keys[key], value) << key;
  for (const char* key : {"GenericName", "Comment", "Keywords"}) {
    EXPECT_FALSE(keys[key].empty()) << key;
    EXPECT_FALSE(keys[std::string(key) + "[ja]"].empty()) << key << "[ja]";
    // Each localised key must be set and must differ from its default, so it is not a copy of the
    // default text.
    EXPECT_NE(keys[key], keys[std::string(key) + "[ja]"]) << key;
  }
}

}  // namespace
