/*
 * Makes sounds for the audio tests, captures what the library plays and guards against calls that
 * hang. Ds2TestWav and Ds2TestOgg build files in memory; Ds2TestUseWaveWriter sends OpenAL Soft's
 * output to a wave file, which Ds2TestReadHeard turns back into float samples. Ds2TestPump drives
 * Ds2Update until a condition holds, and the fixture opens and closes the device around each test.
 */
#include "Ds2TestAudio.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <thread>

#include "Src/Ds2Device.h"
#include "Src/Ds2Sample.h"
#include "support/TestSupport.h"
#include "tools/datagen/DgOgg.h"

namespace {

void Put32(std::vector<unsigned char> &v, uint32_t x) {
  for (int i = 0; i < 4; i++)
    v.push_back((x >> (8 * i)) & 255);
}

void Put16(std::vector<unsigned char> &v, uint16_t x) {
  v.push_back(x & 255);
  v.push_back(x >> 8);
}

uint32_t Get32(const std::string &s, size_t at) {
  // The uint8_t casts stop a negative char from spreading its sign bits, and the top byte is
  // widened to uint32_t so that its shift cannot overflow an int. The caller must make sure four
  // bytes are there.
  return uint8_t(s[at]) | uint8_t(s[at + 1]) << 8 | uint8_t(s[at + 2]) << 16 | uint32_t(uint8_t(s[at + 3])) << 24;
}

uint16_t Get16(const std::string &s, size_t at) { return uint16_t(uint8_t(s[at]) | uint8_t(s[at + 1]) << 8); }

}  // namespace

std::vector<unsigned char> Ds2TestWav(int channels, int bits, int rate, int frames) {
  int frameBytes = channels * bits / 8;
  uint32_t bytes = uint32_t(frames * frameBytes);
  std::vector<unsigned char> v;
  v.insert(v.end(), {'R', 'I', 'F', 'F'});
  // The RIFF length leaves out its own 8-byte header: 4 for WAVE, 24 for the fmt chunk and 8 for
  // the data header make 36. For 100 stereo 16-bit frames, 400 data bytes give 436.
  Put32(v, 36 + bytes);
  v.insert(v.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(v, 16);
  Put16(v, 1);
  Put16(v, uint16_t(channels));
  Put32(v, uint32_t(rate));
  Put32(v, uint32_t(rate * frameBytes));
  Put16(v, uint16_t(frameBytes));
  Put16(v, uint16_t(bits));
  v.insert(v.end(), {'d', 'a', 't', 'a'});
  Put32(v, bytes);
  for (int f = 0; f < frames; f++) {
    // A square wave of 50 frames high and 50 low at half of full scale. 8-bit samples are unsigned
    // around 128, hence 192 and 64; 16-bit ones are signed.
    bool high = (f / 50) % 2 == 0;
    for (int c = 0; c < channels; c++) {
      if (bits == 8)
        v.push_back(high ? 192 : 64);
      else
        Put16(v, uint16_t(high ? 16384 : -16384));
    }
  }
  return v;
}

std::string Ds2TestOgg(int channels, int rate, int frames, float frequency) {
  std::vector<float> samples(frames > 0 ? size_t(frames) * size_t(channels) : 0);
  for (int i = 0; i < frames; i++)
    for (int c = 0; c < channels; c++)
      samples[size_t(i * channels + c)] = 0.5f * std::sin(6.2831853f * frequency * float(i) / float(rate));
  // Equal channel and frame counts give equal serials, so links to be chained need to differ in
  // them: 2 channels and 1000 frames give 16838.
  const int serial = channels * 7919 + frames;  // links of a chain differ
  return DgOggEncode(samples.data(), frames, channels, rate, 0.4f, serial);
}

// Walks the chunks up to the data chunk and appends its samples to out without clearing it first.
// The fmt chunk has to come before the data; otherwise format is still 0 and the result is false.
bool Ds2TestReadHeard(const std::string &path, Ds2Heard *out) {
  std::string s = TmbReadFile(path);
  if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0)
    return false;
  int format = 0, bits = 0;
  for (size_t at = 12; at + 8 <= s.size();) {
    uint32_t length = Get32(s, at + 4);
    size_t body = at + 8;
    if (s.compare(at, 4, "fmt ") == 0 && body + 16 <= s.size()) {
      format = Get16(s, body);
      out->channels = Get16(s, body + 2);
      out->rate = int(Get32(s, body + 4));
      bits = Get16(s, body + 14);
      // 0xFFFE marks the extensible header, whose real format tag is the first two bytes of the
      // sub-format at offset 24.
      if (format == 0xFFFE && body + 26 <= s.size())
        format = Get16(s, body + 24);
    } else if (s.compare(at, 4, "data") == 0) {
      // The writer may not have patched the length: take what is there.
      size_t end = (length == 0 || body + length > s.size()) ? s.size() : body + length;
      // A sample cut off at the end of the file is dropped.
      for (size_t p = body; p + bits / 8 <= end; p += bits / 8) {
        if (format == 3 && bits == 32) {
          float f;
          uint32_t u = Get32(s, p);
          memcpy(&f, &u, 4);
          out->samples.push_back(f);
        } else if (format == 1 && bits == 16) {
          out->samples.push_back(float(int16_t(Get16(s, p))) / 32768.0f);
        } else {
          return false;
        }
      }
      return out->channels > 0;
    }
    // RIFF chunks are padded to an even size: a body of 5 bytes is followed by one pad byte.
    at = body + length + (length & 1);
  }
  return false;
}

bool Ds2TestUseWaveWriter(const std::string &confPath, const std::string &wavPath) {
  if (!TmbWriteFile(confPath, "[general]\ndrivers=wave\n[wave]\nfile=" + wavPath + "\n"))
    return false;
  // OpenAL Soft reads these when it initialises, so call this before the process first uses it.
  // The settings stay for the rest of the process.
  return setenv("ALSOFT_CONF", confPath.c_str(), 1) == 0 && setenv("ALSOFT_DRIVERS", "wave", 1) == 0;
}

bool Ds2TestPump(const std::function<bool()> &done, int milliseconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < until) {
    Ds2Update();
    if (done())
      return true;
    Ds2TestSleep(1);
  }
  // One last check after the deadline, without another update; with 0 milliseconds it is the only
  // one.
  return done();
}

void Ds2TestSleep(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

Ds2TestWatchdog::Ds2TestWatchdog(int milliseconds) {
  thread_ = std::thread([this, milliseconds] {
    std::unique_lock<std::mutex> hold(lock_);
    // wait_for gives back the predicate's value, so false means that time ran out first. A stuck
    // call cannot be unwound from another thread, so the whole process is aborted.
    if (!done_.wait_for(hold, std::chrono::milliseconds(milliseconds), [this] { return finished_; })) {
      fprintf(stderr, "call under test did not return within %d ms\n", milliseconds);
      std::abort();
    }
  });
}

Ds2TestWatchdog::~Ds2TestWatchdog() {
  {
    // Setting the flag under the lock keeps the wake-up from falling between the thread's test of
    // the flag and its wait. The join is needed because destroying a joinable std::thread
    // terminates the program.
    std::lock_guard<std::mutex> hold(lock_);
    finished_ = true;
  }
  done_.notify_one();
  thread_.join();
}

// voices is read here, so a derived test has to set it before SetUp runs. If the assertion fails,
// the test body is skipped but TearDown still runs.
void Ds2Fixture::SetUp() { ASSERT_EQ(Ds2Init("", voices), 0); }

void Ds2Fixture::TearDown() { Ds2Shutdown(); }

std::string Ds2Fixture::WriteWav(const std::string &name, int frames, int channels, int bits, int rate) {
  std::string path = dir.File(name);
  // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value.
  EXPECT_TRUE(TmbWriteFile(path, Ds2TestWav(channels, bits, rate, frames)));
  return path;
}

DS2SAMPLE *Ds2Fixture::LoadWav(const std::string &name, int frames) {
  return Ds2LoadSample(WriteWav(name, frames).c_str());
}
