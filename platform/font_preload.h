// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Reads the system's font configuration on a thread of its own while the toolkit starts up, so
// that the first text of the main window does not wait for it. Wait() before the first window
// is built; the destructor waits too.
class FontPreload {
 public:
  // The toolkit's first few milliseconds go to loading its display plugin and the libraries it
  // brings (some twenty); the reading waits this long, or until Wait(), before it starts.
  static constexpr std::chrono::microseconds kHeadStart{3000};

  FontPreload();
  ~FontPreload();
  FontPreload(const FontPreload&) = delete;
  FontPreload& operator=(const FontPreload&) = delete;

  void Wait();

 private:
  void Read();

  std::mutex mutex_;
  std::condition_variable needed_;
  bool waiting_ = false;  // Wait() has been called: read at once
  std::thread thread_;    // last: it starts once the fields above exist
};
