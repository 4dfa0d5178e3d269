// SPDX-License-Identifier: MIT
// The results window's reading of the usage log against the bare decoding of the same bytes,
// side by side in one run: a log of a million rows (a class of forty over two years, every
// kind) read and summed up, against converting its bytes from code page 932 once. The reading
// may cost more than the conversion, but never twice as much; beside the file's bytes it keeps
// 16 bytes for each drill.
//
// Choosing a child reads that child's record files from the program folder for the problems
// missed: 400 files of one child (two school years of daily files, three drills a day, some
// with a まちがいなおし) in a folder that holds those of a class of thirty, 12 000 files, against
// reading the same 400 files' bytes bare.
//
// The にがて button looks up, for a name, how many of the child's missed problems are due: in the
// same folder, the child's 400 files (each day also with a にがて session) listed, read and
// replayed into the boxes, against reading the same files bare. It may cost ten times the bare
// reading, no more.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/cp932.h"
#include "results/missed_problems.h"
#include "results/nigate.h"
#include "results/record_format.h"
#include "results/summary.h"

namespace {

constexpr int kRows = 1000000;
constexpr double kMostRatio = 2.0;

// A class as a teacher types it into the names list: family and given name, some with a space.
constexpr std::array<const char*, 40> kNames = {
    "さとう はると",   "すずき ゆい",     "たかはし そうた", "たなか めい",     "いとう ゆうと",
    "わたなべ りこ",   "やまもと はるき", "なかむら あおい", "こばやし れん",   "かとう ひなた",
    "よしだ みお",     "やまだ たいが",   "ささき ゆな",     "やまぐち こはる", "まつもと りく",
    "いのうえ さくら", "きむら ゆうま",   "はやし えま",     "しみず かいと",   "やまざき ののか",
    "森 陽菜",         "池田 蓮",         "橋本 結衣",       "阿部 大翔",       "石川 凛",
    "山下 湊",         "中島 美桜",       "石井 悠真",       "小川 心春",       "前田 陽翔",
    "岡田 杏",         "長谷川 朝陽",     "藤田 紬",         "後藤 蒼",         "近藤 澪",
    "村上 樹",         "遠藤 芽依",       "青木 律",         "坂本 詩",         "斉藤 碧"};

uint32_t NextRandom(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

std::string TwoDigits(uint32_t n) {
  return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

// The log as the program writes it: the header, then one row a drill, CR LF after each.
std::string UsageLogBytes() {
  std::string text = "名前,日付,出題種,正解数,時間\r\n";
  text.reserve(static_cast<size_t>(kRows) * 60);
  uint32_t state = 12345;
  for (int i = 0; i < kRows; ++i) {
    // Two school years, day after day: about 1 370 drills a day.
    const int dayIndex = static_cast<int>(static_cast<int64_t>(i) * 730 / kRows);
    const uint32_t year = 2024 + static_cast<uint32_t>(dayIndex / 365);
    const uint32_t dayOfYear = static_cast<uint32_t>(dayIndex % 365);
    const uint32_t month = 1 + dayOfYear / 31 % 12;
    const uint32_t day = 1 + dayOfYear % 28;
    const int kind = static_cast<int>(NextRandom(state) % kKindCount);
    const uint32_t right = NextRandom(state) % 11;
    const uint32_t seconds = 20 + NextRandom(state) % 400;
    text += kNames[NextRandom(state) % kNames.size()];
    text += ',' + std::to_string(year) + '/' + TwoDigits(month) + '/' + TwoDigits(day);
    text += ",Q" + results::KindLabel(kind) + ',' + std::to_string(right);
    text += ",0:" + TwoDigits(seconds / 60) + ':' + TwoDigits(seconds % 60) + "\r\n";
  }
  return EncodeCp932(text);
}

void BM_ReadAndSum(benchmark::State& state) {
  const std::string bytes = UsageLogBytes();
  using Clock = std::chrono::steady_clock;
  Clock::duration reading{};
  Clock::duration decoding{};
  size_t extraBytes = 0;
  size_t drills = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::string copy = bytes;
    state.ResumeTiming();

    const auto start = Clock::now();
    const results::UsageLog log = results::ParseUsageLog(std::move(copy));
    const results::Summary summary = results::Summarize(log, results::WholeLog());
    benchmark::DoNotOptimize(summary.kinds.data());
    const auto read = Clock::now();

    const std::string text = DecodeCp932(bytes);
    benchmark::DoNotOptimize(text.data());
    const auto done = Clock::now();

    reading += read - start;
    decoding += done - read;
    drills = log.drills.size();
    extraBytes = log.drills.capacity() * sizeof(results::Drill) +
                 log.names.capacity() * sizeof(results::UsageLog::NamePlace);
    state.SetIterationTime(std::chrono::duration<double>(read - start).count());
  }
  const double ratio = std::chrono::duration<double>(reading).count() /
                       std::chrono::duration<double>(decoding).count();
  state.counters["log_mb"] = static_cast<double>(bytes.size()) / 1e6;
  state.counters["decode_ms"] = std::chrono::duration<double, std::milli>(decoding).count() /
                                static_cast<double>(state.iterations());
  state.counters["ratio_to_decode"] = ratio;
  state.counters["bytes_per_drill"] = static_cast<double>(extraBytes) / static_cast<double>(drills);
  if (ratio > kMostRatio) state.SetLabel("OVER TWICE THE DECODING");
  if (drills != static_cast<size_t>(kRows)) state.SkipWithError("rows went unread");
}

BENCHMARK(BM_ReadAndSum)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

constexpr int kFilesPerChild = 400;
constexpr int kChildren = 30;

// A day's record file as the program writes it: three drills, each with its wrong answers, the
// second redone in a まちがいなおし, and with nigate a にがて session of problems of the day
// before.
std::string RecordFileBytes(const std::string& name, const std::string& date, uint32_t& state,
                            bool nigate) {
  std::string slashed = date;
  for (char& c : slashed)
    if (c == '-') c = '/';
  std::string text = name + "," + date + "\r\n";
  for (int drill = 0; drill < 3; ++drill) {
    if (drill > 0) text += "=============================\r\n";
    const int kind = static_cast<int>(NextRandom(state) % kKindCount);
    const uint32_t wrong = NextRandom(state) % 5;
    text += "開始 " + slashed + " " + std::to_string(9 + drill) + ":00:00\r\n";
    for (uint32_t i = 0; i < wrong; ++i) {
      const uint32_t a = NextRandom(state) % 10, b = NextRandom(state) % 10;
      text +=
          std::to_string(a) + "+" + std::to_string(b) + "=" + std::to_string(a + b + 1) + "\r\n";
    }
    text += "使用時間 0:01:00\r\n";
    text += results::KindLabel(kind) + " : 全10問中 " + std::to_string(10 - wrong) + "問正解\r\n";
    if (drill == 1 && wrong > 0) {
      text += "なおし 開始 " + slashed + " " + std::to_string(9 + drill) + ":03:00\r\n";
      text += "1+1=3\r\n";
      text += "なおし 使用時間 0:00:20\r\n";
      text += results::KindLabel(kind) + " : なおし " + std::to_string(wrong) + "問中 " +
              std::to_string(wrong - 1) + "問正解\r\n";
    }
  }
  if (nigate) {
    text += std::string(results::kRecordSeparator) + "\r\n";
    text += results::NigateStartLine(slashed, "15:00:00") + "\r\n";
    int right = 0;
    for (int i = 0; i < 10; ++i) {
      const uint32_t a = NextRandom(state) % 10, b = NextRandom(state) % 10;
      const bool isRight = NextRandom(state) % 4 != 0;
      right += isRight ? 1 : 0;
      text += results::NigateAnswerLine(isRight, 10, std::to_string(a) + "×" + std::to_string(b),
                                        std::to_string(a * b + (isRight ? 0 : 1))) +
              "\r\n";
    }
    text += results::NigateTimeLine("0:01:10") + "\r\n";
    text += results::NigateSummaryLine(10, right) + "\r\n";
  }
  return EncodeCp932(text);
}

// A class's folder: kChildren children with kFilesPerChild daily files each. The first child's
// files' paths go to childFiles. Returns the folder, with a trailing "/".
std::string MakeClassFolder(bool nigate, std::vector<std::string>& childFiles) {
  char pattern[] = "/tmp/mirupa-bench-XXXXXX";
  const std::string folder = std::string(mkdtemp(pattern)) + "/";
  uint32_t random = 777;
  for (int child = 0; child < kChildren; ++child) {
    const std::string name = kNames[static_cast<size_t>(child)];
    for (int day = 0; day < kFilesPerChild; ++day) {
      const std::string date = std::to_string(2024 + day / 200) + "-" +
                               TwoDigits(static_cast<uint32_t>(1 + day % 200 / 20)) + "-" +
                               TwoDigits(static_cast<uint32_t>(1 + day % 20));
      const std::string fileName = name + "," + date + ".txt";
      std::ofstream(folder + fileName, std::ios::binary)
          << RecordFileBytes(name, date, random, nigate);
      if (child == 0) childFiles.push_back(folder + fileName);
    }
  }
  return folder;
}

// The files' bytes read bare, as the baseline: their number of bytes.
size_t ReadBare(const std::vector<std::string>& paths) {
  size_t bytes = 0;
  char buffer[65536];
  for (const std::string& path : paths) {
    const int fd = open(path.c_str(), O_RDONLY);
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
      bytes += static_cast<size_t>(n);
    close(fd);
  }
  return bytes;
}

void BM_ChooseAChild(benchmark::State& state) {
  std::vector<std::string> childFiles;
  const std::string folder = MakeClassFolder(false, childFiles);
  using Clock = std::chrono::steady_clock;
  Clock::duration choosing{};
  Clock::duration reading{};
  size_t problems = 0, bytes = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    const results::RecordFiles files = results::ReadRecordFiles(folder, kNames[0]);
    const results::MissedProblems missed =
        results::FindMissedProblems(files, results::WholeLog(), ~0u);
    benchmark::DoNotOptimize(missed.problems.data());
    const auto chosen = Clock::now();

    bytes = ReadBare(childFiles);
    const auto done = Clock::now();

    choosing += chosen - start;
    reading += done - chosen;
    problems = missed.problems.size();
    if (files.files.size() != static_cast<size_t>(kFilesPerChild)) {
      state.SkipWithError("the child's files went unread");
    }
    state.SetIterationTime(std::chrono::duration<double>(chosen - start).count());
  }
  std::filesystem::remove_all(folder);
  state.counters["files_in_folder"] = kChildren * kFilesPerChild;
  state.counters["child_kb"] = static_cast<double>(bytes) / 1e3;
  state.counters["problems"] = static_cast<double>(problems);
  state.counters["bare_read_ms"] = std::chrono::duration<double, std::milli>(reading).count() /
                                   static_cast<double>(state.iterations());
  state.counters["ratio_to_bare_read"] = std::chrono::duration<double>(choosing).count() /
                                         std::chrono::duration<double>(reading).count();
}

BENCHMARK(BM_ChooseAChild)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

constexpr double kMostNigateRatio = 10.0;

void BM_NigateLookup(benchmark::State& state) {
  std::vector<std::string> childFiles;
  const std::string folder = MakeClassFolder(true, childFiles);
  // The day after the last file's.
  const int64_t today = results::DayNumber({2025, 10, 21});
  using Clock = std::chrono::steady_clock;
  Clock::duration lookingUp{};
  Clock::duration reading{};
  size_t bytes = 0;
  int due = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    due = results::DueCount(folder, kNames[0], today);
    benchmark::DoNotOptimize(due);
    const auto counted = Clock::now();
    bytes = ReadBare(childFiles);
    const auto done = Clock::now();
    lookingUp += counted - start;
    reading += done - counted;
    state.SetIterationTime(std::chrono::duration<double>(counted - start).count());
  }
  std::filesystem::remove_all(folder);
  const double ratio = std::chrono::duration<double>(lookingUp).count() /
                       std::chrono::duration<double>(reading).count();
  state.counters["files_in_folder"] = kChildren * kFilesPerChild;
  state.counters["child_kb"] = static_cast<double>(bytes) / 1e3;
  state.counters["due"] = due;
  state.counters["bare_read_ms"] = std::chrono::duration<double, std::milli>(reading).count() /
                                   static_cast<double>(state.iterations());
  state.counters["ratio_to_bare_read"] = ratio;
  if (ratio > kMostNigateRatio) state.SetLabel("OVER TEN TIMES THE BARE READ");
  if (due == 0) state.SkipWithError("nothing due: the files went unread");
}

BENCHMARK(BM_NigateLookup)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
