// SPDX-License-Identifier: MIT
// The cue player against a stand-in server library: what reaches the server, in what order,
// and that a newer cue, the end of the program or a missing server never leaves it hanging.
#include "platform/sound_player.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

namespace {

// Little-endian, low byte first, as the RIFF header fields need. For example, 16 becomes
// "\x10\0\0\0".
std::string U32(uint32_t v) {
  return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}
std::string U16(uint16_t v) {
  return {char(v), char(v >> 8)};
}

// A PCM wave image of the given format whose sound bytes are `data`.
std::string Wave(uint32_t rate, uint16_t channels, uint16_t bits, const std::string& data) {
  // Bytes per frame. For example, 2 channels of 16 bits give 4.
  const uint16_t frame = static_cast<uint16_t>(channels * bits / 8);
  std::string body = "WAVE";
  // A 16-byte PCM fmt chunk: format 1, channels, rate, bytes per second (rate × frame), block size
  // (one frame), and bits per sample.
  body += "fmt " + U32(16) + U16(1) + U16(channels) + U32(rate) + U32(rate * frame) + U16(frame) +
          U16(bits);
  body += "data" + U32(static_cast<uint32_t>(data.size())) + data;
  // The RIFF size counts every byte after the size field itself.
  return "RIFF" + U32(static_cast<uint32_t>(body.size())) + body;
}

// Sound bytes that differ from one to the next, so a byte out of place shows.
std::string Pattern(size_t size) {
  std::string s(size, '\0');
  for (size_t i = 0; i < size; ++i)
    s[i] = static_cast<char>(i * 7 + i / 251);
  return s;
}

const unsigned char* Bytes(const std::string& s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

class SoundPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Opening the same path the player loads gives the same library instance, so the test reads
    // the events and streams that the player's calls produced.
    library_ = dlopen(FAKE_PULSE_LIBRARY, RTLD_NOW);
    ASSERT_NE(library_, nullptr) << dlerror();
    events_ = reinterpret_cast<const char* (*)()>(dlsym(library_, "FakePulseEvents"));
    stream_ =
        reinterpret_cast<const char* (*)(size_t, size_t*)>(dlsym(library_, "FakePulseStream"));
    reset_ = reinterpret_cast<void (*)(int)>(dlsym(library_, "FakePulseReset"));
    ASSERT_TRUE(events_ && stream_ && reset_);
    reset_(0);
  }
  void TearDown() override {
    if (library_) dlclose(library_);
  }

  std::string Events() { return events_(); }
  std::string Stream(size_t index) {
    size_t size = 0;
    const char* data = stream_(index, &size);
    return std::string(data, size);
  }
  // Waits until the events satisfy the condition; false after five seconds.
  bool WaitFor(const std::function<bool(const std::string&)>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
      if (done(Events())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  static size_t Count(const std::string& events, const std::string& what) {
    size_t n = 0;
    // The search restarts one byte past each match, so every occurrence is counted.
    for (size_t at = events.find(what); at != std::string::npos; at = events.find(what, at + 1))
      ++n;
    return n;
  }

  void* library_ = nullptr;
  const char* (*events_)() = nullptr;
  const char* (*stream_)(size_t, size_t*) = nullptr;
  void (*reset_)(int) = nullptr;
};

// tlength is 60 ms of whole frames. For example, 44100 Hz × 0.06 = 2646 frames of 2 bytes, which
// is 5292. prebuf is the smaller of tlength and the sound's whole-frame bytes. For example, 4003
// bytes in 4-byte frames give 4000.
TEST_F(SoundPlayerTest, EachFormatReachesTheServerWholeAndInOrder) {
  const struct {
    uint32_t rate;
    uint16_t channels, bits;
    size_t bytes;
    const char* open;
  } cases[] = {
      // 60 ms of buffer: 480 frames at 8000 Hz; a cue shorter than that starts once it is all in.
      {8000, 1, 8, 1000, "open mirupa cue playback 8000 1 u8 tlength 480 prebuf 480"},
      {8000, 1, 8, 301, "open mirupa cue playback 8000 1 u8 tlength 480 prebuf 301"},
      {44100, 1, 16, 8820, "open mirupa cue playback 44100 1 s16le tlength 5292 prebuf 5292"},
      {22050, 2, 16, 4000, "open mirupa cue playback 22050 2 s16le tlength 5292 prebuf 4000"},
      // A partial frame at the end is left out.
      {44100, 2, 16, 4003, "open mirupa cue playback 44100 2 s16le tlength 10584 prebuf 4000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.open);
    reset_(0);
    const std::string sound = Pattern(c.bytes);
    const std::string image = Wave(c.rate, c.channels, c.bits, sound);
    {
      SoundPlayer player(FAKE_PULSE_LIBRARY);
      player.Start();
      player.Play(Bytes(image), image.size());
      // The cue must finish and close on its own before the block's end destroys the player.
      ASSERT_TRUE(
          WaitFor([](const std::string& e) { return e.find("close") != std::string::npos; }));
    }
    const size_t frame = c.channels * c.bits / 8u;
    EXPECT_EQ(Events(),
              std::string(c.open) + "\nclose " + std::to_string(c.bytes / frame * frame) + "\n");
    EXPECT_EQ(Stream(0), sound.substr(0, c.bytes / frame * frame));
  }
}

TEST_F(SoundPlayerTest, ANewerCueStopsTheOnePlaying) {
  // 16000 one-byte frames at 8000 Hz.
  const std::string longSound = Pattern(16000);  // two seconds
  const std::string shortSound(400, '\x55');
  const std::string first = Wave(8000, 1, 8, longSound);
  const std::string second = Wave(8000, 1, 8, shortSound);
  SoundPlayer player(FAKE_PULSE_LIBRARY);
  player.Start();
  player.Play(Bytes(first), first.size());
  // Waits until 800 bytes (0.1 s) of the first cue have reached the server.
  ASSERT_TRUE(WaitFor([this](const std::string&) { return Stream(0).size() >= 800; }));
  player.Play(Bytes(second), second.size());
  ASSERT_TRUE(WaitFor([](const std::string& e) { return Count(e, "close") == 2; }));
  const std::string events = Events();
  // The first is cut short and what the server still holds of it is thrown away.
  const std::string played = Stream(0);
  EXPECT_LT(played.size(), longSound.size() / 2);
  EXPECT_EQ(played, longSound.substr(0, played.size()));
  // The flush comes before the first stream closes, and only then does the second stream open,
  // with its prebuf set to its own 400 bytes.
  EXPECT_EQ(events, "open mirupa cue playback 8000 1 u8 tlength 480 prebuf 480\nflush\nclose " +
                        std::to_string(played.size()) +
                        "\nopen mirupa cue playback 8000 1 u8 tlength 480 prebuf 400\nclose 400\n");
  EXPECT_EQ(Stream(1), shortSound);
}

TEST_F(SoundPlayerTest, BeforeStartOnlyTheLatestCueWaitsAndPlaysThen) {
  const std::string a = Wave(8000, 1, 8, std::string(300, 'a'));
  const std::string b = Wave(8000, 1, 8, std::string(200, 'b'));
  SoundPlayer player(FAKE_PULSE_LIBRARY);
  player.Play(Bytes(a), a.size());
  player.Play(Bytes(b), b.size());
  // During this pause nothing may reach the server: before Start, cues wait, and each newer one
  // replaces the one waiting.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(Events(), "");
  player.Start();
  ASSERT_TRUE(WaitFor([](const std::string& e) { return Count(e, "close") == 1; }));
  EXPECT_EQ(Stream(0), std::string(200, 'b'));
}

TEST_F(SoundPlayerTest, EndingThePlayerStopsTheCueAtOnce) {
  // 80000 one-byte frames at 8000 Hz.
  const std::string image = Wave(8000, 1, 8, Pattern(80000));  // ten seconds
  const auto start = std::chrono::steady_clock::now();
  {
    SoundPlayer player(FAKE_PULSE_LIBRARY);
    player.Start();
    player.Play(Bytes(image), image.size());
    ASSERT_TRUE(WaitFor([this](const std::string&) { return !Stream(0).empty(); }));
  }
  // Ending the player must flush and close within a second, even though almost ten seconds of
  // sound remain.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  const std::string events = Events();
  EXPECT_NE(events.find("flush\nclose "), std::string::npos) << events;
}

TEST_F(SoundPlayerTest, ARefusingServerLeavesTheCueSilentAndTheNextOneIsTriedAgain) {
  const std::string image = Wave(8000, 1, 8, std::string(100, 'x'));
  SoundPlayer player(FAKE_PULSE_LIBRARY);
  player.Start();
  // Refusal is switched on after Start, so the player meets it on this cue's open call.
  reset_(1);
  player.Play(Bytes(image), image.size());
  ASSERT_TRUE(WaitFor([](const std::string& e) { return e == "refused\n"; }));
  reset_(0);
  player.Play(Bytes(image), image.size());
  // Success here shows that the refusal left the player able to open the next stream.
  ASSERT_TRUE(WaitFor([](const std::string& e) { return Count(e, "close 100") == 1; }));
}

TEST_F(SoundPlayerTest, WhatIsNoPlayableWaveNeverReachesTheServer) {
  // A RIFF header whose form is "WAVX" instead of "WAVE".
  const std::string notWave = "RIFF\x04\0\0\0WAVX";
  const std::string noSound = Wave(8000, 1, 8, "");
  // 3 bytes against a 4-byte frame leave no whole frame to play.
  const std::string oddFrame = Wave(8000, 2, 16, "abc");  // less than one frame
  const std::string good = Wave(8000, 1, 8, "z");
  SoundPlayer player(FAKE_PULSE_LIBRARY);
  player.Start();
  for (const std::string* image : {&notWave, &noSound, &oddFrame}) {
    player.Play(Bytes(*image), image->size());
    // The pauses give the player time to take up each image on its own.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  player.Play(Bytes(good), good.size());
  ASSERT_TRUE(WaitFor([](const std::string& e) { return Count(e, "close") == 1; }));
  // Only the good cue opened a stream, so none of the three bad images reached the server.
  EXPECT_EQ(Count(Events(), "open"), 1u);
  EXPECT_EQ(Stream(0), "z");
}

TEST_F(SoundPlayerTest, WithoutTheLibraryTheProgramIsSilentAndEndsAtOnce) {
  const std::string image = Wave(8000, 1, 8, Pattern(8000));
  const auto start = std::chrono::steady_clock::now();
  {
    SoundPlayer player("libmirupa-no-such-sound-library.so.0");
    player.Start();
    for (int i = 0; i < 3; ++i)
      player.Play(Bytes(image), image.size());
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(Events(), "");
}

}  // namespace
