// SPDX-License-Identifier: MIT
#include "platform/font_preload.h"

#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sched.h>

namespace {
void SetPolicy(std::thread& thread, int policy) {
  sched_param param{};
  param.sched_priority = 0;
  // Best effort: where the policy cannot be changed the reading simply runs as it is.
  pthread_setschedparam(thread.native_handle(), policy, &param);
}
}  // namespace

FontPreload::FontPreload() : thread_([this] { Read(); }) {
  // While the toolkit starts, the reading takes only what the toolkit and the display server
  // leave of the processor.
  SetPolicy(thread_, SCHED_IDLE);
}

FontPreload::~FontPreload() {
  Wait();
}

void FontPreload::Read() {
  {
    // Read alongside the loading of the display plugin, the configuration slowed the toolkit
    // by more than it gained (both map and touch memory at a great rate); alongside the rest of
    // the start-up, where the toolkit mostly waits for the display server, it costs little.
    std::unique_lock lock(mutex_);
    needed_.wait_for(lock, kHeadStart, [this] { return waiting_; });
  }
  // The toolkit's own font database asks fontconfig for the same configuration later and finds
  // it loaded; should the configuration fail here, it simply tries again then.
  FcInit();
}

void FontPreload::Wait() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    waiting_ = true;
  }
  needed_.notify_one();
  // Now the window waits for it: back to an ordinary share, so a busy machine cannot starve it.
  SetPolicy(thread_, SCHED_OTHER);
  thread_.join();
}
