// SPDX-License-Identifier: MIT
// The end of a drill against the bare file work it needs, side by side in one run: writing the
// record file, reading and rewriting the usage log, reading the record back for the work page.
// The program goes through its line buffer, its folder lock and its checks; the bare side only
// converts the same bytes to and from code page 932 and replaces the files the same safe way.
// The program may cost more, but never twice as much, even after a year of use.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/main_window.h"
#include "bench/qt_bench_main.h"
#include "platform/application.h"
#include "platform/cp932.h"
#include "platform/textfile.h"
#include "tests/support/fake_services.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int kLogRows = 100000;
constexpr int kRecordBlocks = 5000;
constexpr double kMostRatio = 2.0;

// A year's usage log and a record file of many drills, as the program writes them.
std::string UsageLogBytes() {
  std::string text = "名前,日付,出題種,正解数,時間\r\n";
  for (int i = 0; i < kLogRows; ++i) {
    text += "たなか" + std::to_string(i % 40) + ",2012/04/09,Q" + std::to_string(i % 29) +
            " たし算(1桁)," + std::to_string(i % 11) + ",0:01:23\r\n";
  }
  return EncodeCp932(text);
}

std::string RecordBytes() {
  std::string text = "Aさん,2012-04-09\r\n";
  for (int i = 0; i < kRecordBlocks; ++i) {
    if (i > 0) text += "=============================\r\n";
    text +=
        "開始 2012/04/09 9:05:07\r\n3+4=8\r\n12-5=6\r\n使用時間 0:01:23\r\n"
        "0 たし算(1桁) : 全10問中 8問正解\r\n";
  }
  return EncodeCp932(text);
}

void BM_EndOfDrill(benchmark::State& state) {
  TempFolder folder;
  FakeServices services;
  services.executablePath = folder.File("mirupa");
  services.now = {2012, 4, 9, 9, 5, 7, 0};
  SetServices(&services);
  UnitVars vars;
  TForm1 form(vars);
  form.ComboBox1.SetText("Aさん");
  form.Panel5.SetCaption("0 たし算(1桁)");
  vars.CorrectCount = 8;
  vars.ElapsedTime = 83.0 / 86400;

  const std::string log = UsageLogBytes();
  const std::string record = RecordBytes();
  const std::string logPath = folder.File("使用状況.csv");
  const std::string recordPath = folder.File("Aさん,2012-04-09.txt");
  const std::string bareLogPath = folder.File("bare.csv");
  const std::string bareRecordPath = folder.File("bare.txt");

  using Clock = std::chrono::steady_clock;
  Clock::duration program{};
  Clock::duration bare{};
  for (auto _ : state) {
    state.PauseTiming();
    ReplaceFileBytes(logPath, log);
    ReplaceFileBytes(recordPath, record);
    ReplaceFileBytes(bareLogPath, log);
    form.BeginRecord();
    form.Memo1.Lines().Add("3+4=8");
    // The bare side writes what the program writes: the record grown by this drill's block.
    const std::string grownRecord =
        form.Memo1.Text() + "使用時間 0:01:23\r\n0 たし算(1桁) : 全10問中 8問正解\r\n";
    state.ResumeTiming();

    const auto start = Clock::now();
    form.FinishRecord();
    form.AppendUsageLog();
    form.Memo1.Lines().LoadFromFile(vars.RecordPath);
    benchmark::DoNotOptimize(form.Memo1.Lines().Count());
    const auto programmed = Clock::now();

    ReplaceFileBytes(bareRecordPath, EncodeCp932(grownRecord));
    std::string text = ReadTextFile(bareLogPath);
    text += "Aさん,2012/04/09,Q0 たし算(1桁),8,0:01:23\r\n";
    ReplaceFileBytes(bareLogPath, EncodeCp932(text));
    const std::string shown = ReadTextFile(bareRecordPath);
    benchmark::DoNotOptimize(shown.size());
    const auto done = Clock::now();

    program += programmed - start;
    bare += done - programmed;
    state.SetIterationTime(std::chrono::duration<double>(programmed - start).count());
  }
  const double ratio =
      std::chrono::duration<double>(program).count() / std::chrono::duration<double>(bare).count();
  state.counters["bare_ms"] = std::chrono::duration<double, std::milli>(bare).count() /
                              static_cast<double>(state.iterations());
  state.counters["ratio_to_bare"] = ratio;
  if (ratio > kMostRatio) state.SetLabel("OVER TWICE THE BARE FILE WORK");
  SetServices(nullptr);
}

BENCHMARK(BM_EndOfDrill)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  return RunWindowBenchmarks(argc, argv);
}
