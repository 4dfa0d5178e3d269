// SPDX-License-Identifier: MIT
#include "platform/background.h"

#include <QCoreApplication>
#include <QObject>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/application.h"

struct BackgroundRunner::State {
  std::mutex mutex;
  std::condition_variable changed;
  Work pending;
  uint64_t pendingRequest = 0;
  uint64_t latest = 0;   // the request whose answer is wanted
  bool working = false;  // a request is being worked on
  bool stopping = false;
  // Answers are posted to this object, so that they run on its thread, the window's, and are
  // dropped with it when the runner goes.
  std::unique_ptr<QObject> receiver = std::make_unique<QObject>();
  std::thread worker;

  void Deliver(uint64_t request, const Answer& answer) {
    // Still on the worker thread: the runner may be going, so only post under the lock, and
    // only to a receiver that is still there.
    std::lock_guard<std::mutex> lock(mutex);
    if (stopping || request != latest) return;
    QMetaObject::invokeMethod(
        receiver.get(),
        [this, request, answer] {
          {
            std::lock_guard<std::mutex> inner(mutex);
            if (request != latest) return;  // a newer request came meanwhile
          }
          Dispatch(answer);
        },
        Qt::QueuedConnection);
  }

  void Loop() {
    for (;;) {
      Work work;
      uint64_t request = 0;
      {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return stopping || pending; });
        if (stopping) return;
        work = std::move(pending);
        pending = nullptr;
        request = pendingRequest;
        working = true;
      }
      Answer answer;
      try {
        answer = work();
      } catch (...) {
        // The failure is shown on the window's thread, where the error box may open.
        answer = [failure = std::current_exception()] { std::rethrow_exception(failure); };
      }
      Deliver(request, answer);
      {
        std::lock_guard<std::mutex> lock(mutex);
        working = false;
      }
      changed.notify_all();
    }
  }
};

BackgroundRunner::BackgroundRunner() : state_(std::make_shared<State>()) {
  state_->worker = std::thread([state = state_.get()] { state->Loop(); });
}

BackgroundRunner::~BackgroundRunner() {
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->stopping = true;
  }
  state_->changed.notify_all();
  state_->worker.join();
}

void BackgroundRunner::Run(Work work) {
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->pending = std::move(work);
    state_->pendingRequest = ++state_->latest;
  }
  state_->changed.notify_all();
}

void BackgroundRunner::Cancel() {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->pending = nullptr;
  ++state_->latest;
}

void BackgroundRunner::WaitUntilIdle() {
  {
    std::unique_lock<std::mutex> lock(state_->mutex);
    state_->changed.wait(lock, [this] { return !state_->pending && !state_->working; });
  }
  QCoreApplication::sendPostedEvents(state_->receiver.get());
}
