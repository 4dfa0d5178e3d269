// SPDX-License-Identifier: MIT
// The end of a drill on a usage log of 1 000 rows against the same end on a log of 1 000 000
// rows (about 47 MB, two years of a school), side by side in one run: writing the record file,
// adding the usage log's row, reading the record back for the work page. The row is appended, so
// the end must cost the same whatever the log's size (within 1.2 times), and write the same few
// bytes to the log.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "bench/qt_bench_main.h"
#include "platform/application.h"
#include "platform/cp932.h"
#include "platform/textfile.h"
#include "tests/support/fake_services.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int kSmallLog = 1000, kBigLog = 1000000;
constexpr int kRecordBlocks = 50;  // a month of one child's drills in a monthly record file
constexpr double kMostRatio = 1.2;

std::string UsageLogBytes(int rows) {
  std::string text = EncodeCp932("名前,日付,出題種,正解数,時間\r\n");
  const std::string tail = EncodeCp932(" たし算(1桁),");
  for (int i = 0; i < rows; ++i) {
    text += EncodeCp932("たなか" + std::to_string(i % 40)) + ",2012/04/09,Q" +
            std::to_string(i % 29) + tail + std::to_string(i % 11) + ",0:01:23\r\n";
  }
  return text;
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

// The bytes this process has handed to write() so far (the kernel's count, /proc/self/io).
long long BytesWritten() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long long value = 0;
  while (io >> key >> value) {
    if (key == "wchar:") return value;
  }
  return 0;
}

// One copy of the program in a folder of its own whose usage log has the rows.
struct Copy {
  explicit Copy(int rows) {
    services.executablePath = folder.File("mirupa");
    services.now = {2012, 4, 9, 9, 5, 7, 0};
    SetServices(&services);
    form = std::make_unique<TForm1>(vars);
    form->ComboBox1.SetText("Aさん");
    form->Panel5.SetCaption("0 たし算(1桁)");
    vars.CorrectCount = 8;
    vars.ElapsedTime = 83.0 / 86400;
    ReplaceFileBytes(folder.File("使用状況.csv"), UsageLogBytes(rows));
  }
  TempFolder folder;
  FakeServices services;
  UnitVars vars;
  std::unique_ptr<TForm1> form;
};

void BM_EndOfDrill(benchmark::State& state) {
  Copy small(kSmallLog), big(kBigLog);
  const std::string record = RecordBytes();
  using Clock = std::chrono::steady_clock;
  Clock::duration spent[2]{};
  long long written[2]{};
  for (auto _ : state) {
    int i = 0;
    for (Copy* copy : {&small, &big}) {
      state.PauseTiming();
      SetServices(&copy->services);
      ReplaceFileBytes(copy->folder.File("Aさん,2012-04-09.txt"), record);
      copy->form->BeginRecord();
      copy->form->Memo1.Lines().Add("3+4=8");
      const long long before = BytesWritten();
      state.ResumeTiming();

      const auto start = Clock::now();
      copy->form->WriteDrillRecords();
      copy->form->Memo1.Lines().LoadFromFile(copy->vars.RecordPath);
      benchmark::DoNotOptimize(copy->form->Memo1.Lines().Count());
      spent[i] += Clock::now() - start;
      written[i] += BytesWritten() - before;
      ++i;
    }
  }
  const auto perDrill = [&](Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count() /
           static_cast<double>(state.iterations());
  };
  const double ratio = perDrill(spent[1]) / perDrill(spent[0]);
  state.counters["small_log_ms"] = perDrill(spent[0]);
  state.counters["big_log_ms"] = perDrill(spent[1]);
  state.counters["big_over_small"] = ratio;
  state.counters["small_bytes_written"] =
      static_cast<double>(written[0]) / static_cast<double>(state.iterations());
  state.counters["big_bytes_written"] =
      static_cast<double>(written[1]) / static_cast<double>(state.iterations());
  if (ratio > kMostRatio) state.SetLabel("THE LOG'S SIZE SHOWS IN THE DRILL'S END");
  SetServices(nullptr);
}

BENCHMARK(BM_EndOfDrill)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  return RunWindowBenchmarks(argc, argv);
}
