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

// The toolkit's own font database asks fontconfig for the same configuration later and finds it
// loaded; should the configuration fail here, it simply tries again then.
FontPreload::FontPreload() : thread_([] { FcInit(); }) {
  // While the toolkit starts, the reading takes only what the toolkit and the display server
  // leave of the processor.
  SetPolicy(thread_, SCHED_IDLE);
}

FontPreload::~FontPreload() {
  Wait();
}

void FontPreload::Wait() {
  if (!thread_.joinable()) return;
  // Now the window waits for it: back to an ordinary share, so a busy machine cannot starve it.
  SetPolicy(thread_, SCHED_OTHER);
  thread_.join();
}
