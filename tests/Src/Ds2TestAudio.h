// Sound fixtures made at test time: WAV images, Ogg Vorbis files encoded
// with libvorbisenc, and a reader for what OpenAL Soft's wave writer heard.
#pragma once

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/TestSupport.h"

class DS2SAMPLE;

// A PCM WAV image of a square wave (amplitude half of full scale).
std::vector<unsigned char> Ds2TestWav(int channels, int bits, int rate, int frames);
// An Ogg Vorbis file of a sine wave; frames 0 gives a stream without audio.
std::string Ds2TestOgg(int channels, int rate, int frames, float frequency);

// What the wave writer recorded, as interleaved floats.
struct Ds2Heard {
  int channels = 0;
  int rate = 0;
  std::vector<float> samples;
};
bool Ds2TestReadHeard(const std::string &path, Ds2Heard *out);
// Points OpenAL Soft at its wave writer; call before the device opens, in a
// process that has not touched OpenAL yet.
bool Ds2TestUseWaveWriter(const std::string &confPath, const std::string &wavPath);

// Calls Ds2Update about every millisecond until done() holds or the time is
// up; true when done() held.
bool Ds2TestPump(const std::function<bool()> &done, int milliseconds = 3000);
void Ds2TestSleep(int milliseconds);

// Ends the test program when a call under test does not return in time, so a
// spinning loop fails the test instead of hanging it.
class Ds2TestWatchdog {
public:
  explicit Ds2TestWatchdog(int milliseconds);
  ~Ds2TestWatchdog();

private:
  std::mutex lock_;
  std::condition_variable done_;
  bool finished_ = false;
  std::thread thread_;
};

// An open sound layer (OpenAL's null output in the test environment) and a
// scratch folder for fixture files.
class Ds2Fixture : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  std::string WriteWav(const std::string &name, int frames, int channels = 1, int bits = 16, int rate = 44100);
  // Loads a mono 16-bit 44.1 kHz square wave of that many frames.
  DS2SAMPLE *LoadWav(const std::string &name, int frames);

  TmbTempDir dir;
  int voices = 32;  // pool size SetUp opens with
};
