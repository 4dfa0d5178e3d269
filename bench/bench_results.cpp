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

#include "bench/class_files.h"
#include "platform/cp932.h"
#include "results/missed_problems.h"
#include "results/nigate.h"
#include "results/summary.h"

namespace {

using bench::kNames;
using bench::NextRandom;
using bench::RecordFileBytes;
using bench::TwoDigits;

constexpr int kRows = 1000000;
constexpr double kMostRatio = 2.0;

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
