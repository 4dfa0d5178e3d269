// SPDX-License-Identifier: MIT
// make_assets <output-folder> [--preview <folder>]
//
// Writes the program's sound clips, the mascot sprite sheet, the icons (pictures at every size a
// desktop asks for, and a scalable one of the same drawing), the desktop entry and the metainfo
// that software centres read.
// Everything is computed, nothing is read, so the same build writes the same bytes every time.
// With --preview it also writes enlarged PNGs of the sheet (decoded back from the JPEG) and of
// the icons, for looking at while drawing.

#include <cstddef>  // jpeglib.h uses size_t and FILE without including their headers
#include <cstdio>

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <numbers>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "canvas.h"
#include "face.h"
#include "png_file.h"
#include "wave.h"

namespace make_assets {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr double kTwoPi = 2 * std::numbers::pi;
const std::string kTool = "make_assets";

// ---- Sound ----

std::vector<float> Render(int rate, double seconds, const std::function<double(double)>& wave) {
  std::vector<float> out(std::size_t(std::lround(seconds * rate)));
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = float(wave(double(i) / rate));
  return out;
}

// A smooth rise over `attack` seconds from `start`, then an exponential decay.
double Strike(double t, double start, double attack, double decay) {
  const double u = t - start;
  if (u < 0) return 0;
  const double rise = u < attack ? 0.5 - 0.5 * std::cos(std::numbers::pi * u / attack) : 1.0;
  return rise * std::exp(-u / decay);
}

// Scales the clip to the given peak and rounds off both ends with raised-cosine fades, so the
// speaker never jumps at the start or the end.
void Finish(std::vector<float>& s, int rate, double peak, double fadeIn, double fadeOut) {
  float top = 0;
  for (float v : s)
    top = std::max(top, std::fabs(v));
  if (top > 0) {
    for (float& v : s)
      v = float(v * peak / top);
  }
  const std::size_t in = std::size_t(fadeIn * rate);
  const std::size_t out = std::size_t(fadeOut * rate);
  for (std::size_t i = 0; i < in && i < s.size(); ++i) {
    s[i] *= float(0.5 - 0.5 * std::cos(std::numbers::pi * double(i) / double(in)));
  }
  for (std::size_t i = 0; i < out && i < s.size(); ++i) {
    s[s.size() - 1 - i] *= float(0.5 - 0.5 * std::cos(std::numbers::pi * double(i) / double(out)));
  }
}

// Right answer: two bright notes going up (B5 then E6), each a pure tone with a touch of
// overtones that fade quickly, like a struck glass. The second note is left to ring out.
Clip RightAnswer() {
  Clip c{44100, 16, {}, false, {{"INAM", "right answer"}, {"ISFT", kTool}}};
  const auto note = [](double t, double start, double f, double decay) {
    const double u = t - start;
    if (u < 0) return 0.0;
    const double body = std::sin(kTwoPi * f * u) +
                        0.30 * std::exp(-u / 0.05) * std::sin(kTwoPi * 2 * f * u) +
                        0.10 * std::exp(-u / 0.03) * std::sin(kTwoPi * 3 * f * u);
    return Strike(t, start, 0.004, decay) * body;
  };
  constexpr double kSecond = 0.115;
  c.samples = Render(c.rate, 0.677, [&](double t) {
    const double damp = t < kSecond ? 1.0 : std::exp(-(t - kSecond) / 0.03);
    return damp * note(t, 0, 987.77, 0.14) + 1.1 * note(t, kSecond, 1318.51, 0.2);
  });
  Finish(c.samples, c.rate, 0.75, 0.004, 0.06);
  return c;
}

// Wrong answer: a low, slightly sagging buzz of two voices a little apart, built from a handful
// of harmonics so it hums rather than rasps.
Clip WrongAnswer() {
  Clip c{44100, 16, {}, false, {{"INAM", "wrong answer"}, {"ISFT", kTool}}};
  constexpr double kLength = 0.264;
  double phase1 = 0;
  double phase2 = 0;
  c.samples = Render(c.rate, kLength, [&](double t) {
    const double f = 150 - 14 * t / kLength;
    phase1 += f / c.rate;
    phase2 += f * 1.012 / c.rate;
    double v = 0;
    for (int n = 1; n <= 9; ++n) {
      const double weight = 1.0 / std::pow(n, 1.4);
      v += weight * (std::sin(kTwoPi * n * phase1) + 0.6 * std::sin(kTwoPi * n * phase2));
    }
    const double rise = std::min(1.0, t / 0.012);
    const double fall = std::clamp((kLength - t) / 0.05, 0.0, 1.0);
    return rise * fall * v;
  });
  Finish(c.samples, c.rate, 0.72, 0.005, 0.02);
  return c;
}

// Start-up and full score: three bell strokes going up (C5, E5, G5). Each stroke is a few
// partials, the higher ones dying away sooner, as in a small bell.
Clip Chime() {
  Clip c{8000, 8, {}, false, {{"INAM", "chime"}, {"ISFT", kTool}}};
  struct Partial {
    double ratio, level, decay;
  };
  constexpr Partial kBell[] = {{0.5, 0.12, 0.9},
                               {1.0, 1.0, 0.55},
                               {2.0, 0.45, 0.30},
                               {2.76, 0.16, 0.18},
                               {4.07, 0.08, 0.10}};
  struct Stroke {
    double start, freq, level;
  };
  constexpr Stroke kStrokes[] = {{0.0, 523.25, 0.9}, {0.26, 659.26, 0.9}, {0.52, 783.99, 1.0}};
  c.samples = Render(c.rate, 1.329, [&](double t) {
    double v = 0;
    for (const Stroke& s : kStrokes) {
      const double u = t - s.start;
      if (u < 0) continue;
      for (const Partial& p : kBell) {
        const double f = s.freq * p.ratio;
        if (f > 3600) continue;  // keep clear of the 4 kHz limit of an 8 kHz clip
        v += s.level * p.level * Strike(t, s.start, 0.002, p.decay) * std::sin(kTwoPi * f * u);
      }
    }
    return v;
  });
  Finish(c.samples, c.rate, 0.75, 0.003, 0.08);
  return c;
}

// End of a drill without a full score: a gentle tone sliding quickly down an octave.
Clip FallingTone() {
  Clip c{8000, 8, {}, true, {}};
  constexpr double kLength = 0.209;
  double phase = 0;
  c.samples = Render(c.rate, kLength, [&](double t) {
    const double f = 622.25 * std::pow(0.5, t / kLength);
    phase += f / c.rate;
    const double v = std::sin(kTwoPi * phase) + 0.25 * std::sin(kTwoPi * 2 * phase) +
                     0.08 * std::sin(kTwoPi * 3 * phase);
    const double fall = std::clamp((kLength - t) / 0.05, 0.0, 1.0);
    return Strike(t, 0, 0.008, 0.3) * (0.5 - 0.5 * std::cos(std::numbers::pi * fall)) * v;
  });
  Finish(c.samples, c.rate, 0.72, 0.005, 0.02);
  return c;
}

// Key click: a very short, quickly damped tick over a lower body that dies a little later,
// kept quiet.
Clip KeyClick() {
  Clip c{8000, 8, {}, true, {}};
  c.samples = Render(c.rate, 0.061, [](double t) {
    return std::exp(-t / 0.006) * std::sin(kTwoPi * 1400 * t) +
           0.6 * std::exp(-t / 0.013) * std::sin(kTwoPi * 700 * t);
  });
  Finish(c.samples, c.rate, 0.5, 0.0015, 0.005);
  return c;
}

// ---- Pictures ----

constexpr int kSheetWidth = 304;
constexpr int kSheetHeight = 172;
constexpr int kWindowWidth = 70;
constexpr int kWindowHeight = 75;
constexpr int kMargin = 2;  // kept clear inside every window
constexpr Rgba kGround{255, 248, 200};
constexpr Mood kColumns[4] = {Mood::kJoyful, Mood::kGloomy, Mood::kAngry, Mood::kCalm};

int WindowX(int column) {
  return 3 + 76 * column;
}
int WindowY(int row) {
  return row == 0 ? 4 : 89;
}

// One face alone on a clear 70 × 75 picture; refuses a drawing that spills into the margin.
Bytes FacePicture(Mood mood, int frame) {
  Canvas cv(kWindowWidth, kWindowHeight, {0, 0, 0, 0});
  DrawFace(cv, mood, frame);
  Bytes rgba = cv.Rgba8();
  for (int y = 0; y < kWindowHeight; ++y) {
    for (int x = 0; x < kWindowWidth; ++x) {
      const bool inner =
          x >= kMargin && x < kWindowWidth - kMargin && y >= kMargin && y < kWindowHeight - kMargin;
      if (!inner && rgba[(std::size_t(y) * kWindowWidth + x) * 4 + 3] != 0) {
        throw std::runtime_error("a face reaches the edge of its window at " + std::to_string(x) +
                                 "," + std::to_string(y));
      }
    }
  }
  return rgba;
}

Bytes SheetPixels() {
  Bytes rgb;
  for (int i = 0; i < kSheetWidth * kSheetHeight; ++i) {
    rgb.insert(rgb.end(),
               {std::uint8_t(kGround.r), std::uint8_t(kGround.g), std::uint8_t(kGround.b)});
  }
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 2; ++row) {
      const Bytes face = FacePicture(kColumns[column], row);
      for (int y = 0; y < kWindowHeight; ++y) {
        for (int x = 0; x < kWindowWidth; ++x) {
          const std::uint8_t* s = &face[(std::size_t(y) * kWindowWidth + x) * 4];
          std::uint8_t* d =
              &rgb[(std::size_t(WindowY(row) + y) * kSheetWidth + WindowX(column) + x) * 3];
          const int a = s[3];
          for (int k = 0; k < 3; ++k)
            d[k] = std::uint8_t((s[k] * a + d[k] * (255 - a) + 127) / 255);
        }
      }
    }
  }
  return rgb;
}

// Baseline JPEG, YCbCr without chroma subsampling so the thin lines of the faces keep their
// colour.
Bytes JpegFile(int width, int height, const Bytes& rgb, int quality) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr jerr{};
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* mem = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &mem, &size);
  cinfo.image_width = JDIMENSION(width);
  cinfo.image_height = JDIMENSION(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  for (int i = 0; i < 3; ++i) {
    cinfo.comp_info[i].h_samp_factor = 1;
    cinfo.comp_info[i].v_samp_factor = 1;
  }
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPLE*>(&rgb[std::size_t(cinfo.next_scanline) * width * 3]);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  Bytes out(mem, mem + size);
  jpeg_destroy_compress(&cinfo);
  std::free(mem);
  return out;
}

Bytes DecodeJpeg(const Bytes& file, int& width, int& height) {
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr jerr{};
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  width = int(cinfo.output_width);
  height = int(cinfo.output_height);
  Bytes rgb(std::size_t(width) * height * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = &rgb[std::size_t(cinfo.output_scanline) * width * 3];
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return rgb;
}

// The calm face, filling the square with a pixel to spare, on a clear ground.
float IconScale(int size) {
  return (size - 2.0f) / 68.5f;
}
constexpr Point kIconMiddle{35, 37.2f};  // in drawing units, at the icon's middle

Bytes IconPixels(int size, Detail detail) {
  Canvas cv(size, size, {0, 0, 0, 0});
  const float scale = IconScale(size);
  cv.Place({size / 2.0f - kIconMiddle.x * scale, size / 2.0f - kIconMiddle.y * scale}, scale);
  DrawFace(cv, Mood::kCalm, 0, detail);
  return cv.Rgba8();
}

// The sizes of the pictures: the two smallest leave out what would blur away.
struct IconSize {
  int size;
  Detail detail;
};
constexpr IconSize kIconSizes[] = {{16, Detail::kTiny}, {24, Detail::kTiny}, {32, Detail::kFull},
                                   {48, Detail::kFull}, {64, Detail::kFull}, {128, Detail::kFull},
                                   {256, Detail::kFull}};

// The same face as the largest picture, as shapes in drawing units: the view box frames it as
// that picture does.
std::string IconSvg() {
  constexpr int kSize = 256;
  const float scale = IconScale(kSize);
  const float side = kSize / scale;
  std::string shapes;
  Canvas cv(1, 1, {0, 0, 0, 0});  // only the shapes are kept
  cv.RecordOutlines(&shapes);
  DrawFace(cv, Mood::kCalm, 0, Detail::kFull);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         std::to_string(kSize) + "\" height=\"" + std::to_string(kSize) + "\" viewBox=\"" +
         SvgNumber(kIconMiddle.x - side / 2) + " " + SvgNumber(kIconMiddle.y - side / 2) + " " +
         SvgNumber(side) + " " + SvgNumber(side) + "\">\n" + shapes + "</svg>\n";
}

// ---- Desktop entry and metainfo ----

// The names a desktop shows: English by default, Japanese for a Japanese desktop.
const std::string kNameEn = "Mirupa";
const std::string kNameJa = "ミルパ";
const std::string kSummaryEn = "Arithmetic practice for schoolchildren";
const std::string kSummaryJa = "さんすうの計算れんしゅう";

const std::string kDesktopEntry =
    "[Desktop Entry]\n"
    "Type=Application\n"
    "Name=" +
    kNameEn +
    "\n"
    "Name[ja]=" +
    kNameJa +
    "\n"
    "GenericName=Arithmetic Drill\n"
    "GenericName[ja]=計算ドリル\n"
    "Comment=" +
    kSummaryEn +
    "\n"
    "Comment[ja]=" +
    kSummaryJa +
    "\n"
    "Keywords=arithmetic;math;drill;addition;subtraction;"
    "multiplication;division;school;\n"
    "Keywords[ja]=さんすう;算数;けいさん;計算;ドリル;たしざん;"
    "ひきざん;かけざん;わりざん;\n"
    "Exec=mirupa\n"
    "Icon=mirupa\n"
    "Terminal=false\n"
    "Categories=Education;Math;\n";

// The id is the reverse domain name of the maintainers' address; the content rating says there
// is nothing in it a child should be kept from.
const std::string kMetainfo =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<component type=\"desktop-application\">\n"
    "  <id>org.example.mirupa</id>\n"
    "  <metadata_license>MIT</metadata_license>\n"
    "  <project_license>MIT</project_license>\n"
    "  <name>" +
    kNameEn +
    "</name>\n"
    "  <name xml:lang=\"ja\">" +
    kNameJa +
    "</name>\n"
    "  <summary>" +
    kSummaryEn +
    "</summary>\n"
    "  <summary xml:lang=\"ja\">" +
    kSummaryJa +
    "</summary>\n"
    "  <developer_name>The Mirupa developers</developer_name>\n"
    "  <developer_name xml:lang=\"ja\">ミルパの開発者</developer_name>\n"
    "  <description>\n"
    "    <p>Mirupa is an arithmetic drill for Japanese schoolchildren. A child types or picks a "
    "name, chooses one of 29 problem kinds and answers ten problems, on the keyboard or on an "
    "on-screen keypad; every answer is judged at once with a sound, a mark in a progress strip "
    "and a mascot's face.</p>\n"
    "    <p xml:lang=\"ja\">ミルパは小学生のための計算ドリルです。名前を入れるか選び、29 "
    "種類の問題から一つを選んで、10 問をキーボードか画面のキーで答えます。答えはすぐに音と"
    "しるしとマスコットの顔で判定されます。</p>\n"
    "    <p>The records, the names list and the settings are plain text files in one folder: "
    "~/ミルパ, or a folder shared by a classroom's computers given with --folder.</p>\n"
    "    <p xml:lang=\"ja\">記録、名前の一覧と設定は一つのフォルダのテキストファイルです。"
    "ふだんはホームの「ミルパ」フォルダ、--folder で教室のコンピュータが共有するフォルダも"
    "使えます。</p>\n"
    "  </description>\n"
    "  <launchable type=\"desktop-id\">mirupa.desktop</launchable>\n"
    "  <categories>\n"
    "    <category>Education</category>\n"
    "    <category>Math</category>\n"
    "  </categories>\n"
    "  <content_rating type=\"oars-1.1\"/>\n"
    "  <provides>\n"
    "    <binary>mirupa</binary>\n"
    "  </provides>\n"
    "  <releases>\n"
    "    <release version=\"1.0\" date=\"2026-12-17\"/>\n"
    "  </releases>\n"
    "</component>\n";

Bytes TextBytes(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

// ---- Output ----

void Write(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Nearest-neighbour enlargement of an RGBA picture, laid over a grey checkerboard so clear
// parts show.
Bytes Enlarge(const Bytes& rgba, int width, int height, int factor) {
  Bytes out;
  for (int y = 0; y < height * factor; ++y) {
    for (int x = 0; x < width * factor; ++x) {
      const std::uint8_t* s = &rgba[(std::size_t(y / factor) * width + x / factor) * 4];
      const int check = ((x / 8 + y / 8) % 2 == 0) ? 150 : 190;
      for (int k = 0; k < 3; ++k)
        out.push_back(std::uint8_t((s[k] * s[3] + check * (255 - s[3])) / 255));
      out.push_back(255);
    }
  }
  return out;
}

void WritePreviews(const fs::path& folder, const Bytes& jpeg,
                   const std::vector<std::pair<int, Bytes>>& icons) {
  fs::create_directories(folder);
  int w = 0;
  int h = 0;
  const Bytes rgb = DecodeJpeg(jpeg, w, h);
  Bytes rgba;
  for (std::size_t i = 0; i < rgb.size(); i += 3)
    rgba.insert(rgba.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 255});
  Write(folder / "mascot_preview.png", PngFile(w * 3, h * 3, Enlarge(rgba, w, h, 3)));
  for (const auto& [size, pixels] : icons) {
    const int factor = std::max(1, 192 / size);
    Write(folder / ("icon" + std::to_string(size) + "_preview.png"),
          PngFile(size * factor, size * factor, Enlarge(pixels, size, size, factor)));
  }
}

int Run(int argc, char** argv) {
  fs::path outFolder;
  fs::path previewFolder;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--preview" && i + 1 < argc) {
      previewFolder = argv[++i];
    } else if (outFolder.empty() && !arg.starts_with("-")) {
      outFolder = arg;
    } else {
      outFolder.clear();
      break;
    }
  }
  if (outFolder.empty()) {
    std::cerr << "usage: make_assets <output-folder> [--preview <folder>]\n";
    return 2;
  }
  fs::create_directories(outFolder);

  Write(outFolder / "P0.wav", WaveFile(RightAnswer()));
  Write(outFolder / "B0.wav", WaveFile(WrongAnswer()));
  Write(outFolder / "CH.wav", WaveFile(Chime()));
  Write(outFolder / "B1.wav", WaveFile(FallingTone()));
  Write(outFolder / "PU.wav", WaveFile(KeyClick()));

  const Bytes jpeg = JpegFile(kSheetWidth, kSheetHeight, SheetPixels(), 90);
  Write(outFolder / "mascot.jpg", jpeg);

  std::vector<std::pair<int, Bytes>> icons;
  for (const IconSize& icon : kIconSizes) {
    icons.emplace_back(icon.size, IconPixels(icon.size, icon.detail));
    Write(outFolder / ("icon" + std::to_string(icon.size) + ".png"),
          PngFile(icon.size, icon.size, icons.back().second));
  }
  Write(outFolder / "icon.svg", TextBytes(IconSvg()));

  Write(outFolder / "mirupa.desktop", TextBytes(kDesktopEntry));
  Write(outFolder / "org.example.mirupa.metainfo.xml", TextBytes(kMetainfo));

  if (!previewFolder.empty()) WritePreviews(previewFolder, jpeg, icons);
  return 0;
}

}  // namespace
}  // namespace make_assets

int main(int argc, char** argv) {
  try {
    return make_assets::Run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "make_assets: " << e.what() << "\n";
    return 1;
  }
}
