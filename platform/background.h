// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>

// Work that would keep the window from painting (reading many files) done on a thread of its
// own, its answer handed back to the window's thread. A runner answers only its latest request:
// an answer to an earlier one that comes late is dropped, and so is every answer once the runner
// is gone. The work must touch nothing of the window; what it returns runs on the window's thread
// inside Dispatch, like any event.
class BackgroundRunner {
 public:
  using Answer = std::function<void()>;
  using Work = std::function<Answer()>;

  BackgroundRunner();
  // Waits for work under way to end; its answer is dropped.
  ~BackgroundRunner();
  BackgroundRunner(const BackgroundRunner&) = delete;
  BackgroundRunner& operator=(const BackgroundRunner&) = delete;

  // Queues work in place of any request not yet begun.
  void Run(Work work);
  // Drops the answers of every request made so far.
  void Cancel();
  // Waits until the requests made so far are done and delivers the answer of the latest one, so
  // that a test can see it at once. Only on the window's thread.
  void WaitUntilIdle();

 private:
  struct State;
  std::shared_ptr<State> state_;
};
