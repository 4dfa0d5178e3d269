// SPDX-License-Identifier: MIT
#pragma once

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
  DateTime now;
  uint64_t seed = 12345;
  std::string executablePath = "/tmp/mirupa";
  std::string clipboard;

  // Runs while a message is "on screen", to look at the window behind it.
  std::function<void()> whileMessageShows;

  void ShowMessage(const std::string& title, const std::string& text) override {
    messages.push_back({title, text});
    if (whileMessageShows) whileMessageShows();
  }
  void ShowError(const std::string& title, const std::string& text) override {
    errors.push_back({title, text});
  }
  void PlayWave(const std::string& name, const unsigned char*, size_t) override {
    cues.push_back(name);
  }
  DateTime Now() override { return now; }
  uint64_t ClockSeed() override { return seed; }
  std::string ExecutablePath() override { return executablePath; }
  std::string ClipboardText() override { return clipboard; }
};
