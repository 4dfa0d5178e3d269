// SPDX-License-Identifier: MIT
// One answer as the child gives it: the judging, the strip's mark, the cue's request and the
// next question, measured in the process. The figure that matters is its share of one frame of
// a 60 Hz screen (16.7 ms): it must stay under a twentieth, so typing never feels slow.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/main_window.h"
#include "bench/qt_bench_main.h"
#include "platform/application.h"
#include "tests/support/fake_services.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

void Answer(benchmark::State& state, bool right) {
  TempFolder folder;
  FakeServices services;
  services.executablePath = folder.File("mirupa");
  SetServices(&services);
  UnitVars vars;
  TForm1 form(vars);
  // On show, as for the child: the marks are drawn on a picture on screen.
  form.Show();
  form.ComboBox1.SetText("Aさん");
  form.RadioGroup4.SetItemIndex(7);  // the kind with the most work per problem
  form.Button2Click(&form.Button2);
  using Clock = std::chrono::steady_clock;
  Clock::duration spent{};
  for (auto _ : state) {
    // Stay inside the drill: the end of a drill is measured on its own (bench_records).
    if (vars.QuestionNo >= 9) vars.QuestionNo = 1;
    if (form.Memo1.Lines().Count() > 1000) form.Memo1.Lines().Clear();
    services.cues.clear();
    const std::string typed = std::to_string(right ? vars.Current.Answer : vars.Current.Answer + 1);
    const auto start = Clock::now();
    form.SubmitAnswer(typed, TForm1::AnswerSource::Keyboard);
    const auto end = Clock::now();
    spent += end - start;
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  const double ms = std::chrono::duration<double, std::milli>(spent).count() /
                    static_cast<double>(state.iterations());
  state.counters["frame_share"] = ms / kFrameMs;
  if (ms / kFrameMs > 1.0 / 20) state.SetLabel("OVER A TWENTIETH OF A FRAME");
  SetServices(nullptr);
}

void BM_RightAnswer(benchmark::State& state) {
  Answer(state, true);
}
void BM_WrongAnswer(benchmark::State& state) {
  Answer(state, false);
}

BENCHMARK(BM_RightAnswer)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_WrongAnswer)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  return RunWindowBenchmarks(argc, argv);
}
