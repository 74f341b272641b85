// What a listener hears, recorded by OpenAL Soft's wave writer. OpenAL picks
// its output once per process, so each case runs in a fresh process of its
// own (a death-test child) and reports through its exit code and stderr.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Ds2TestAudio.h"
#include "Src/Ds2Device.h"
#include "Src/Ds2Sample.h"
#include "Src/Ds2Stream.h"
#include "Src/Ds2Tone.h"
#include "Src/Ds2Voice.h"
#include "Src/SlLog.h"

namespace {

bool Fail(const char *format, ...) {
  va_list args;
  va_start(args, format);
  vfprintf(stderr, format, args);
  va_end(args);
  fputc('\n', stderr);
  return false;
}

bool FrameIsLoud(const Ds2Heard &h, size_t frame, float threshold) {
  for (int c = 0; c < h.channels; c++)
    if (std::fabs(h.samples[frame * h.channels + c]) > threshold)
      return true;
  return false;
}

int LoudFrames(const Ds2Heard &h) {
  int n = 0;
  for (size_t f = 0; f < h.samples.size() / h.channels; f++)
    n += FrameIsLoud(h, f, 0.05f);
  return n;
}

bool OpenWithWaveWriter(const TmbTempDir &dir) {
  if (!Ds2TestUseWaveWriter(dir.File("alsoft.conf"), dir.File("heard.wav")))
    return Fail("could not configure the wave writer");
  if (Ds2Init("", 4) != 0)
    return Fail("no device");
  return true;
}

bool ReadHeard(const TmbTempDir &dir, Ds2Heard *heard) {
  if (!Ds2TestReadHeard(dir.File("heard.wav"), heard) || heard->samples.empty())
    return Fail("nothing recorded");
  if (heard->rate != 44100)
    return Fail("recorded at %d Hz", heard->rate);
  return true;
}

// Three plays of a 50 ms sound, separated by the restarts of the loop count.
bool HearCountedLoop() {
  TmbTempDir dir;
  if (!OpenWithWaveWriter(dir))
    return false;
  const int frames = 2205;
  TmbWriteFile(dir.File("burst.wav"), Ds2TestWav(1, 16, 44100, frames));
  DS2SAMPLE *s = Ds2LoadSample(dir.File("burst.wav").c_str());
  DS2VOICE *v = s ? Ds2Play2d(0, s, 3, 1.0f, 0, 1.0f) : nullptr;
  bool done = v && Ds2TestPump([v] { return v->sample == nullptr; });
  Ds2Shutdown();
  if (s)
    s->Release();
  if (!done)
    return Fail("the voice never finished");
  Ds2Heard heard;
  if (!ReadHeard(dir, &heard))
    return false;
  int loud = LoudFrames(heard);
  if (std::abs(loud - 3 * frames) > frames / 4)
    return Fail("heard %d loud frames, expected about %d", loud, 3 * frames);
  return true;
}

// Seconds of sound the wave writer has put in its file so far. It writes
// as it mixes, at the device's pace, which a loaded machine slows down.
double SecondsRecorded(const std::string &path) {
  FILE *f = fopen(path.c_str(), "rb");
  if (!f)
    return 0;
  unsigned char h[44];
  const bool header = fread(h, 1, sizeof h, f) == sizeof h && fseek(f, 0, SEEK_END) == 0;
  const long size = header ? ftell(f) : 0;
  fclose(f);
  if (!header)
    return 0;
  const int channels = h[22] | h[23] << 8, bits = h[34] | h[35] << 8;
  const long rate = h[24] | h[25] << 8 | h[26] << 16 | (long)h[27] << 24;
  if (channels < 1 || bits < 8 || rate < 1)
    return 0;
  return double(size - (long)sizeof h) / (channels * bits / 8) / rate;
}

// Seconds recorded since the first loud frame; 0 before it. A loaded
// machine may start the music a good part of a second into the recording.
double SecondsSinceFirstSound(const std::string &path) {
  Ds2Heard heard;
  if (!Ds2TestReadHeard(path, &heard) || heard.rate <= 0)
    return 0;
  const size_t frames = heard.samples.size() / heard.channels;
  for (size_t f = 0; f < frames; f++)
    if (FrameIsLoud(heard, f, 0.05f))
      return double(frames - f) / heard.rate;
  return 0;
}

// Half a second of music looped for over a second, through two 0.37 s
// buffers: no silence from the first sound to the last.
bool HearStreamWithoutGaps() {
  TmbTempDir dir;
  if (!OpenWithWaveWriter(dir))
    return false;
  TmbWriteFile(dir.File("music.ogg"), Ds2TestOgg(1, 44100, 22050, 441.0f));
  DS2STREAM *stream = new DS2STREAM(dir.File("music.ogg").c_str());
  bool open = stream->IsOpen();
  stream->Play();
  const std::string heardPath = dir.File("heard.wav");
  // The header's length first: the whole recording is read only once it is long enough.
  Ds2TestPump([&] { return SecondsRecorded(heardPath) > 1.4 && SecondsSinceFirstSound(heardPath) > 1.2; }, 30000);
  Ds2Shutdown();
  delete stream;
  if (!open)
    return Fail("the stream did not open");
  Ds2Heard heard;
  if (!ReadHeard(dir, &heard))
    return false;
  size_t frames = heard.samples.size() / heard.channels;
  size_t first = 0, last = 0;
  for (size_t f = 0; f < frames; f++)
    if (FrameIsLoud(heard, f, 0.05f)) {
      if (!first)
        first = f;
      last = f;
    }
  if (last - first < 44100)
    return Fail("heard only %zu frames of music", last - first);
  size_t quiet = 0, longest = 0;
  for (size_t f = first; f <= last; f++) {
    quiet = FrameIsLoud(heard, f, 0.02f) ? 0 : quiet + 1;
    longest = quiet > longest ? quiet : longest;
  }
  if (longest > 100)
    return Fail("a gap of %zu silent frames", longest);
  return true;
}

// A 441 Hz beep of 200 ms: the call returns while it sounds, and the
// recording holds that long a tone of that pitch.
bool HearBeep() {
  TmbTempDir dir;
  if (!OpenWithWaveWriter(dir))
    return false;
  SlBeep(441, 200);
  const bool sounding = Ds2ToneIsPlaying();
  const bool ended = Ds2TestPump([] { return !Ds2ToneIsPlaying(); }, 10000);
  Ds2Shutdown();
  if (!sounding)
    return Fail("the beep was not sounding when the call returned");
  if (!ended)
    return Fail("the beep never ended");
  Ds2Heard heard;
  if (!ReadHeard(dir, &heard))
    return false;
  const size_t frames = heard.samples.size() / heard.channels;
  size_t first = frames, last = 0, crossings = 0;
  for (size_t f = 0; f < frames; f++)
    if (FrameIsLoud(heard, f, 0.02f)) {
      first = f < first ? f : first;
      last = f;
    }
  if (first >= last)
    return Fail("nothing loud was heard");
  for (size_t f = first + 1; f <= last; f++)
    crossings += (heard.samples[(f - 1) * heard.channels] < 0) != (heard.samples[f * heard.channels] < 0);
  const double seconds = double(last - first) / heard.rate;
  const double pitch = crossings / 2.0 / seconds;
  if (std::fabs(seconds - 0.2) > 0.02)
    return Fail("heard %.3f s of tone", seconds);
  if (std::fabs(pitch - 441) > 10)
    return Fail("heard %.1f Hz", pitch);
  return true;
}

bool RunWithoutDevice() {
  setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
  if (Ds2Init("", 32) != -1 || Ds2IsEnabled())
    return Fail("a device opened");
  if (Ds2GetNumVoices() != 0)
    return Fail("voices were made");
  SlBeep(440, 100);
  if (Ds2PlayTone(440, 100) != -1 || Ds2ToneIsPlaying())
    return Fail("a tone sounded without a device");
  return true;
}

class Ds2HeardTest : public ::testing::Test {
protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(Ds2HeardTest, CountedLoopIsHeardThatManyTimes) {
  EXPECT_EXIT(std::exit(HearCountedLoop() ? 0 : 1), testing::ExitedWithCode(0), "");
}

TEST_F(Ds2HeardTest, StreamedMusicHasNoGaps) {
  EXPECT_EXIT(std::exit(HearStreamWithoutGaps() ? 0 : 1), testing::ExitedWithCode(0), "");
}

TEST_F(Ds2HeardTest, BeepIsATonePlayedWithoutWaiting) {
  EXPECT_EXIT(std::exit(HearBeep() ? 0 : 1), testing::ExitedWithCode(0), "");
}

TEST_F(Ds2HeardTest, NoDeviceLeavesTheLayerDisabled) {
  EXPECT_EXIT(std::exit(RunWithoutDevice() ? 0 : 1), testing::ExitedWithCode(0), "");
}

}  // namespace
