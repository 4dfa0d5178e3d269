// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A calendar date and time of day, as the clock gives it.
struct DateTime {
  int Year = 2000, Month = 1, Day = 1;
  int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

// Everything the program asks of the world outside its window: message boxes, sound, the
// clock, the clipboard and where the executable lies. The program runs on the Qt services;
// tests put a recording fake in their place and read what would have been shown or played.
class Services {
 public:
  virtual ~Services() = default;

  // A plain modal message window with one "OK" button and no icon; a CR starts a new line.
  virtual void ShowMessage(const std::string& title, const std::string& text) = 0;
  // The error box: modal, error icon, one "OK" button. The text is shown as given.
  virtual void ShowError(const std::string& title, const std::string& text) = 0;
  // Starts playing a WAVE image held in memory and returns at once; a cue still playing stops.
  // The bytes stay valid for the life of the program.
  virtual void PlayWave(const std::string& name, const unsigned char* data, size_t size) = 0;
  virtual DateTime Now() = 0;
  // A steady clock in milliseconds, which never goes back (the time of day may): it times a
  // press against the one before it.
  virtual int64_t SteadyMilliseconds() = 0;
  // A value from the clock that seeds the random source at every reset.
  virtual uint64_t ClockSeed() = 0;
  // Full path of the running executable.
  virtual std::string ExecutablePath() = 0;
  // The clipboard's text, empty when it holds none.
  virtual std::string ClipboardText() = 0;
  // The program waits for something outside it (another copy's lock on the folder): a busy
  // pointer over its windows and, when notice is not empty, a note over the active window that
  // says so. Called again and again while the wait lasts; EndBusy when it is over.
  virtual void ShowBusy(const std::string& notice) = 0;
  virtual void EndBusy() = 0;
};
