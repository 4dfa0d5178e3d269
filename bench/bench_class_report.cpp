// SPDX-License-Identifier: MIT
// The whole class's PDF against the thirty single reports it holds, side by side in one run: a
// class of thirty over a school year, 100 days of record files each (3 000 files in the
// folder, three drills a day). The class's PDF reads every child's files, sums the class page
// and paints 31 pages into one document; it may cost at most half as much again as saving each
// child's report alone, one after the other.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/class_files.h"
#include "bench/qt_bench_main.h"
#include "results/missed_problems.h"
#include "results/qt/report.h"

namespace {

// The class is thirty children with 100 record days each, which makes the 3 000 files that
// files_in_folder reports.
constexpr int kChildren = 30;
constexpr int kDays = 100;
// The class PDF's time may be at most 1.5 times the total time of the thirty single reports;
// kMostSeconds caps the class PDF's average time per iteration.
constexpr double kMostRatio = 1.5;
constexpr double kMostSeconds = 5.0;

struct ClassFolder {
  std::string folder;
  results::UsageLog log;
};

// The folder of record files and the usage log of the same drills.
ClassFolder MakeClassFolder() {
  // mkdtemp fills in the XXXXXX in place; the trailing slash lets file names be appended straight
  // onto the folder.
  char pattern[] = "/tmp/mirupa-bench-XXXXXX";
  ClassFolder made{std::string(mkdtemp(pattern)) + "/", {}};
  // The log is built as UTF-8 with CRLF line ends and is encoded to CP932 only at the end, before
  // it is parsed.
  std::string log = "名前,日付,出題種,正解数,時間\r\n";
  // A fixed seed makes every run write the same files and the same log.
  uint32_t random = 4242;
  const int64_t firstDay = results::DayNumber({2024, 4, 8});
  for (int child = 0; child < kChildren; ++child) {
    const std::string name = bench::kNames[static_cast<size_t>(child)];
    for (int day = 0; day < kDays; ++day) {
      // Record days are three days apart, so day 99 falls 297 days after the first day.
      const results::Date date = results::DateOfDay(firstDay + day * 3);
      const std::string dashed = std::to_string(date.year) + "-" +
                                 bench::TwoDigits(static_cast<uint32_t>(date.month)) + "-" +
                                 bench::TwoDigits(static_cast<uint32_t>(date.day));
      std::ofstream(made.folder + name + "," + dashed + ".txt", std::ios::binary)
          << bench::RecordFileBytes(name, dashed, random);
      // Each record day adds three log rows with a random kind and a correct count of 5 to 10; the
      // log date uses slashes where the file name uses dashes.
      for (int drill = 0; drill < 3; ++drill) {
        const int kind = static_cast<int>(bench::NextRandom(random) % kKindCount);
        std::string slashed = dashed;
        std::replace(slashed.begin(), slashed.end(), '-', '/');
        log += name + "," + slashed + ",Q" + results::KindLabel(kind) + "," +
               std::to_string(5 + bench::NextRandom(random) % 6) + ",0:01:00\r\n";
      }
    }
  }
  made.log = results::ParseUsageLog(EncodeCp932(log));
  return made;
}

void BM_WholeClassPdf(benchmark::State& state) {
  const ClassFolder made = MakeClassFolder();
  const results::Summary summary = results::Summarize(made.log, results::WholeLog());
  results::qt::ClassReportInput input{made.log,
                                      summary,
                                      summary.rows,
                                      results::WholeLog(),
                                      QString::fromUtf8("全部（2024/04/08～2025/02/01）"),
                                      QString::fromUtf8("6年1組"),
                                      QString::fromUtf8("2025/03/24"),
                                      {}};
  // Each call reads the child's record files again, so both the class PDF and every single report
  // pay for that reading.
  input.missedOf = [&](uint32_t child) {
    const results::RecordFiles files =
        results::ReadRecordFiles(made.folder, DecodeCp932(made.log.Name(child)));
    return results::FindMissedProblems(files, input.period, ~0u);
  };
  using Clock = std::chrono::steady_clock;
  Clock::duration whole{}, singles{};
  size_t bytes = 0;
  qsizetype pages = 0;
  // Only the class PDF's time is given to the benchmark as the iteration time; the single reports'
  // time is summed apart and used only in the ratio.
  for (auto _ : state) {
    const auto start = Clock::now();
    const std::optional<QByteArray> pdf =
        results::qt::ClassReportPdf(input, [](int) { return true; });
    // Inside the loop, made is this time point; after the loop the name refers to the folder
    // again.
    const auto made = Clock::now();
    for (const results::ChildRow& row : input.rows) {
      const QByteArray one =
          results::qt::ReportPdf(results::qt::ReportOfChild(input, row, input.missedOf(row.child)));
      benchmark::DoNotOptimize(one.data());
    }
    const auto done = Clock::now();
    whole += made - start;
    singles += done - made;
    bytes = pdf ? static_cast<size_t>(pdf->size()) : 0;
    // The text "/Type /Page" also matches inside "/Type /Pages". With 31 page objects and one page
    // tree there are 32 matches, minus 1, which gives 31.
    pages = pdf ? pdf->count("/Type /Page") - pdf->count("/Type /Pages") : 0;
    state.SetIterationTime(std::chrono::duration<double>(made - start).count());
  }
  std::filesystem::remove_all(made.folder);
  const double iterations = static_cast<double>(state.iterations());
  const double wholeSeconds = std::chrono::duration<double>(whole).count() / iterations;
  // The ratio is taken from the totals. For example, 6 s for the class PDFs against 5 s for the
  // singles gives 1.2, which is within 1.5.
  const double ratio =
      std::chrono::duration<double>(whole).count() / std::chrono::duration<double>(singles).count();
  state.counters["children"] = static_cast<double>(input.rows.size());
  state.counters["files_in_folder"] = kChildren * kDays;
  state.counters["pdf_kb"] = static_cast<double>(bytes) / 1e3;
  state.counters["pages"] = static_cast<double>(pages);
  state.counters["singles_ms"] =
      std::chrono::duration<double, std::milli>(singles).count() / iterations;
  state.counters["ratio_to_singles"] = ratio;
  if (ratio > kMostRatio) state.SetLabel("OVER 1.5 TIMES THE SINGLE REPORTS");
  if (wholeSeconds > kMostSeconds) state.SetLabel("OVER 5 SECONDS");
  // The run fails if the summary came back with fewer rows than the children written.
  if (input.rows.size() != static_cast<size_t>(kChildren)) state.SkipWithError("children lost");
}

// Three iterations are used because each one builds a whole class PDF and thirty single reports.
BENCHMARK(BM_WholeClassPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  return RunWindowBenchmarks(argc, argv);
}
