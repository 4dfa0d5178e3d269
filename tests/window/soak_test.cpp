// SPDX-License-Identifier: MIT
// A year in a classroom in a few minutes: 2 000 drills in a row on one window, with the clock
// moving on. Every drill leaves its row and its block on disk, and memory does not creep.
#include <filesystem>
#include <fstream>

#include "platform/textfile.h"
#include "tests/window/drill_fixture.h"

namespace {

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

TEST_F(DrillTest, TwoThousandDrillsKeepEveryLineAndTheirMemory) {
  constexpr int kDrills = 2000;
  constexpr int kChildren = 25;
  TForm1& f = Create();
  ShowActive();
  long after100 = 0;
  for (int d = 0; d < kDrills; ++d) {
    // A drill every twenty minutes of school time, day after day.
    const int minutes = d * 20;
    SetClock(2012, 4, 1 + minutes / (24 * 60) % 28, minutes / 60 % 24, minutes % 60, 0);
    Start("こども" + std::to_string(d % kChildren), f.RadioGroup1, d % 14);
    ASSERT_EQ(f.Notebook1.ActivePage(), "dsp") << d;
    // Never a full score, so no reward window: one wrong answer, at a place that moves.
    for (int q = 1; q <= 10; ++q) {
      if (q == 1 + d % 10) {
        AnswerWrong();
      } else {
        AnswerRight();
      }
    }
    ASSERT_EQ(f.Notebook1.ActivePage(), "work") << d;
    QTest::keyClick(f.Button3.Widget(), Qt::Key_Return);
    ASSERT_EQ(f.Notebook1.ActivePage(), "kidou") << d;
    // Between drills the event loop runs, as it does while a child reads the record.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // What the fake services keep for inspection is the test's, not the program's.
    services.cues.clear();
    services.messages.clear();
    services.events.clear();
    if (d + 1 == 100) after100 = ResidentKb();
  }
  const long afterAll = ResidentKb();
  EXPECT_TRUE(services.errors.empty());

  const std::vector<std::string> log = SplitLines(ReadText("使用状況.csv"));
  ASSERT_EQ(log.size(), 1u + kDrills);
  int blocks = 0, rows = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    const std::string name = entry.path().filename().string();
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".txt") != 0) continue;
    for (const std::string& line : SplitLines(ReadText(name)))
      blocks += line.rfind("開始 ", 0) == 0;
  }
  for (size_t i = 1; i < log.size(); ++i)
    rows += log[i].find(",9,") != std::string::npos;
  EXPECT_EQ(blocks, kDrills);
  EXPECT_EQ(rows, kDrills);
  RecordProperty("resident_kb_after_100", static_cast<int>(after100));
  RecordProperty("resident_kb_after_2000", static_cast<int>(afterAll));
#ifndef __SANITIZE_ADDRESS__
  // AddressSanitizer holds freed memory back on purpose, so only a plain build can tell.
  EXPECT_LE(afterAll, after100 + after100 / 10)
      << "after 100 drills " << after100 << " kB, after " << kDrills << " " << afterAll << " kB";
#endif
}

}  // namespace
