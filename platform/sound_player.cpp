// SPDX-License-Identifier: MIT
#include "platform/sound_player.h"

#include <dlfcn.h>
#include <pulse/simple.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "platform/wave.h"

// The few calls of the server's simple client interface, looked up in the library loaded at
// run time; the program itself does not link it.
struct SoundPlayer::Api {
  void* handle = nullptr;
  decltype(&pa_simple_new) open = nullptr;
  decltype(&pa_simple_write) write = nullptr;
  decltype(&pa_simple_flush) flush = nullptr;
  decltype(&pa_simple_get_latency) latency = nullptr;
  decltype(&pa_simple_free) close = nullptr;

  bool Load(const std::string& library) {
    handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return false;
    open = reinterpret_cast<decltype(open)>(dlsym(handle, "pa_simple_new"));
    write = reinterpret_cast<decltype(write)>(dlsym(handle, "pa_simple_write"));
    flush = reinterpret_cast<decltype(flush)>(dlsym(handle, "pa_simple_flush"));
    latency = reinterpret_cast<decltype(latency)>(dlsym(handle, "pa_simple_get_latency"));
    close = reinterpret_cast<decltype(close)>(dlsym(handle, "pa_simple_free"));
    return open && write && flush && latency && close;
  }
};

namespace {
// The server's buffer holds this much sound ahead of what is heard; writes are made in smaller
// pieces so that a newer cue is noticed within one piece.
constexpr int kBufferMs = 60;
constexpr int kPieceMs = 20;

size_t BytesFor(int ms, int sampleRate, size_t frameBytes) {
  return std::max<size_t>(1, static_cast<size_t>(sampleRate) * static_cast<size_t>(ms) / 1000) *
         frameBytes;
}
}  // namespace

SoundPlayer::SoundPlayer(std::string library) : library_(std::move(library)) {}

SoundPlayer::~SoundPlayer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void SoundPlayer::Play(const unsigned char* data, size_t size) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_ = {data, size};
    hasPending_ = true;
    if (started_ && !thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_all();
}

void SoundPlayer::Start() {
  std::lock_guard<std::mutex> lock(mutex_);
  started_ = true;
  // The thread and the library wait for the first cue.
  if (hasPending_ && !thread_.joinable()) thread_ = std::thread([this] { Run(); });
}

bool SoundPlayer::Interrupted() {
  std::lock_guard<std::mutex> lock(mutex_);
  return hasPending_ || quit_;
}

void SoundPlayer::Run() {
  Api api;
  const bool loaded = api.Load(library_);
  for (;;) {
    Request request;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return hasPending_ || quit_; });
      if (quit_) break;
      request = pending_;
      hasPending_ = false;
    }
    // Without the library there is no sound at all; the requests are taken and dropped.
    if (loaded) PlayOne(api, request);
  }
  // The library stays loaded: the server's client may leave threads of its own behind.
}

void SoundPlayer::PlayOne(const Api& api, const Request& request) {
  const std::optional<WaveSound> wave = ReadWave(request.data, request.size);
  if (!wave || wave->sampleRate <= 0 || wave->channels <= 0 ||
      wave->channels > static_cast<int>(PA_CHANNELS_MAX))
    return;
  pa_sample_spec spec;
  spec.format = wave->bitsPerSample == 8 ? PA_SAMPLE_U8 : PA_SAMPLE_S16LE;
  spec.rate = static_cast<uint32_t>(wave->sampleRate);
  spec.channels = static_cast<uint8_t>(wave->channels);
  const size_t frameBytes = static_cast<size_t>(wave->channels) * (wave->bitsPerSample / 8);
  const unsigned char* sound = request.data + wave->dataOffset;
  // A partial frame at the end is not sound the server could take.
  const size_t total = wave->dataSize / frameBytes * frameBytes;
  if (total == 0) return;

  const size_t buffer = BytesFor(kBufferMs, wave->sampleRate, frameBytes);
  pa_buffer_attr attr;
  attr.maxlength = static_cast<uint32_t>(-1);
  attr.tlength = static_cast<uint32_t>(buffer);
  // Playback starts once the buffer is full, or once the whole of a shorter cue is in it.
  attr.prebuf = static_cast<uint32_t>(std::min(buffer, total));
  attr.minreq = static_cast<uint32_t>(-1);
  attr.fragsize = static_cast<uint32_t>(-1);
  int error = 0;
  pa_simple* stream = api.open(nullptr, "mirupa", PA_STREAM_PLAYBACK, nullptr, "cue", &spec,
                               nullptr, &attr, &error);
  if (!stream) return;  // No server, or it refused: this cue is silent.

  bool interrupted = false;
  const size_t piece = BytesFor(kPieceMs, wave->sampleRate, frameBytes);
  for (size_t done = 0; done < total; done += piece) {
    if (Interrupted()) {
      interrupted = true;
      break;
    }
    if (api.write(stream, sound + done, std::min(piece, total - done), &error) < 0) {
      interrupted = true;
      break;
    }
  }
  if (!interrupted) {
    // Everything is with the server: wait until it has been heard, unless a newer cue comes.
    const pa_usec_t left = api.latency(stream, &error);
    if (left != static_cast<pa_usec_t>(-1)) {
      std::unique_lock<std::mutex> lock(mutex_);
      interrupted = wake_.wait_for(lock, std::chrono::microseconds(left),
                                   [this] { return hasPending_ || quit_; });
    }
  }
  // What is still buffered of an interrupted cue is thrown away, not played out.
  if (interrupted) api.flush(stream, &error);
  api.close(stream);
}
