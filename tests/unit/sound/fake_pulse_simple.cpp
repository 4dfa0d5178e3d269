// SPDX-License-Identifier: MIT
// A stand-in for the sound server's simple client library: it takes the sound as fast as a real
// server would play it, and notes every call for the test to read.
#include <pulse/simple.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct pa_simple {
  pa_sample_spec spec;
  size_t index;
};

namespace {
std::mutex mutex;
std::vector<std::string> events;
std::vector<std::string> streams;  // the bytes written to each stream opened, in order
bool refuse = false;
std::string snapshot;

void Note(const std::string& event) {
  std::lock_guard<std::mutex> lock(mutex);
  events.push_back(event);
}

size_t BytesPerSecond(const pa_sample_spec& spec) {
  return spec.rate * spec.channels * (spec.format == PA_SAMPLE_U8 ? 1u : 2u);
}
}  // namespace

extern "C" {

pa_simple* pa_simple_new(const char*, const char* name, pa_stream_direction_t dir, const char*,
                         const char* stream_name, const pa_sample_spec* ss, const pa_channel_map*,
                         const pa_buffer_attr* attr, int* error) {
  std::lock_guard<std::mutex> lock(mutex);
  if (refuse) {
    events.push_back("refused");
    if (error) *error = 1;
    return nullptr;
  }
  std::string e = "open " + std::string(name) + " " + stream_name +
                  (dir == PA_STREAM_PLAYBACK ? " playback " : " other ") +
                  std::to_string(ss->rate) + " " + std::to_string(ss->channels) +
                  (ss->format == PA_SAMPLE_U8      ? " u8"
                   : ss->format == PA_SAMPLE_S16LE ? " s16le"
                                                   : " ?") +
                  " tlength " + std::to_string(attr->tlength) + " prebuf " +
                  std::to_string(attr->prebuf);
  events.push_back(e);
  streams.emplace_back();
  return new pa_simple{*ss, streams.size() - 1};
}

int pa_simple_write(pa_simple* s, const void* data, size_t bytes, int*) {
  {
    std::lock_guard<std::mutex> lock(mutex);
    streams[s->index].append(static_cast<const char*>(data), bytes);
  }
  // A real server takes the sound at the pace it plays it.
  std::this_thread::sleep_for(std::chrono::microseconds(bytes * 1000000 / BytesPerSecond(s->spec)));
  return 0;
}

pa_usec_t pa_simple_get_latency(pa_simple*, int*) {
  return 30000;
}

int pa_simple_flush(pa_simple*, int*) {
  Note("flush");
  return 0;
}

int pa_simple_drain(pa_simple*, int*) {
  Note("drain");
  return 0;
}

void pa_simple_free(pa_simple* s) {
  {
    std::lock_guard<std::mutex> lock(mutex);
    events.push_back("close " + std::to_string(streams[s->index].size()));
  }
  delete s;
}

// For the test: everything noted so far, one event a line.
const char* FakePulseEvents() {
  std::lock_guard<std::mutex> lock(mutex);
  snapshot.clear();
  for (const std::string& e : events)
    snapshot += e + "\n";
  return snapshot.c_str();
}

// For the test: the bytes written to the stream opened as number index (from 0).
const char* FakePulseStream(size_t index, size_t* size) {
  std::lock_guard<std::mutex> lock(mutex);
  if (index >= streams.size()) {
    *size = 0;
    return "";
  }
  *size = streams[index].size();
  return streams[index].data();
}

void FakePulseReset(int refuseStreams) {
  std::lock_guard<std::mutex> lock(mutex);
  events.clear();
  streams.clear();
  refuse = refuseStreams != 0;
}
}
