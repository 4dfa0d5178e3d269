// SPDX-License-Identifier: MIT
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

// Plays the program's cues through the sound server (PulseAudio, or PipeWire speaking its
// protocol), one at a time, on a thread of its own: Play returns at once and the window never
// waits for the sound. The server's client library is loaded by name on that thread when the
// first cue asks for it, so the program starts without it and runs silent where there is none.
class SoundPlayer {
 public:
  explicit SoundPlayer(std::string library = "libpulse-simple.so.0");
  ~SoundPlayer();  // Stops the cue playing and ends the thread.
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // Starts playing the PCM WAVE image; a cue still playing stops. The bytes must stay valid
  // for the life of the player. An image that is not a playable wave is ignored. Before
  // Start(), the latest cue waits and plays then.
  void Play(const unsigned char* data, size_t size);
  // Lets the sound begin: the program calls it once its window is on screen, so that loading
  // the sound server's library never competes with showing the window.
  void Start();

 private:
  struct Api;
  struct Request {
    const unsigned char* data = nullptr;
    size_t size = 0;
  };
  void Run();
  void PlayOne(const Api& api, const Request& request);
  // True when a newer cue or the end of the player interrupts the one playing.
  bool Interrupted();

  std::string library_;
  std::mutex mutex_;
  std::condition_variable wake_;
  Request pending_;
  bool hasPending_ = false;
  bool quit_ = false;
  bool started_ = false;
  std::thread thread_;
};
