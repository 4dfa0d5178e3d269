// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/services.h"

// Services that show nothing and play nothing, but remember what would have been shown and
// played; the clock, the seed, the executable's path and the clipboard are the test's to set.
class FakeServices : public Services {
 public:
  struct Shown {
    std::string title, text;
  };
  std::vector<Shown> messages;
  std::vector<Shown> errors;
  std::vector<std::string> cues;
  // All of the above in the order they came: "message " or "error " and the text, "cue " and the
  // name. A test's fixture may add what it watches itself (a window or a page coming on show).
  std::vector<std::string> events;
  DateTime now;
  // The steady clock. Left alone it moves a minute on at every reading, so that no two presses
  // ever fall within a double click; a test that times presses sets steadyStep to 0 and moves
  // steadyMilliseconds itself.
  int64_t steadyMilliseconds = 0;
  int64_t steadyStep = 60000;
  uint64_t seed = 12345;
  std::string executablePath = "/tmp/mirupa";
  std::string clipboard;

  // Runs while a message is "on screen", to look at the window behind it.
  std::function<void()> whileMessageShows;
  // Runs whenever the program reads the clock, to look at the world at that moment.
  std::function<void()> whenClockRead;
  // The busy state: whether it is on and the notice last shown (empty for none); each change
  // is noted among the events ("busy", "busy notice " and the text, "busy end").
  bool busy = false;
  std::string busyNotice;
  // Runs at every call of ShowBusy, while the program waits.
  std::function<void()> whileBusy;

  void ShowMessage(const std::string& title, const std::string& text) override {
    messages.push_back({title, text});
    events.push_back("message " + text);
    if (whileMessageShows) whileMessageShows();
  }
  void ShowError(const std::string& title, const std::string& text) override {
    errors.push_back({title, text});
    events.push_back("error " + text);
  }
  void PlayWave(const std::string& name, const unsigned char*, size_t) override {
    cues.push_back(name);
    events.push_back("cue " + name);
  }
  DateTime Now() override {
    if (whenClockRead) whenClockRead();
    return now;
  }
  int64_t SteadyMilliseconds() override {
    const int64_t read = steadyMilliseconds;
    steadyMilliseconds += steadyStep;
    return read;
  }
  uint64_t ClockSeed() override { return seed; }
  std::string ExecutablePath() override { return executablePath; }
  std::string ClipboardText() override { return clipboard; }
  void ShowBusy(const std::string& notice) override {
    if (!busy) events.emplace_back("busy");
    if (notice != busyNotice && !notice.empty()) events.push_back("busy notice " + notice);
    busy = true;
    busyNotice = notice;
    if (whileBusy) whileBusy();
  }
  void EndBusy() override {
    busy = false;
    busyNotice.clear();
    events.emplace_back("busy end");
  }
};
