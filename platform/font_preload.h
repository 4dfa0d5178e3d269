// SPDX-License-Identifier: MIT
#pragma once

#include <thread>

// Reads the system's font configuration on a thread of its own while the toolkit starts up, so
// that the first text of the main window does not wait for it. Wait() before the first window
// is built; the destructor waits too.
class FontPreload {
 public:
  FontPreload();
  ~FontPreload();
  FontPreload(const FontPreload&) = delete;
  FontPreload& operator=(const FontPreload&) = delete;

  void Wait();

 private:
  std::thread thread_;
};
