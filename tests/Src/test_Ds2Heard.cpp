// What a listener hears, recorded by OpenAL Soft's wave writer. OpenAL picks
// its output once per process, so each case runs in a fresh process of its
// own (a death-test child) and reports through its exit code and stderr.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <AL/alext.h>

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

// OpenAL Soft's loopback device in place of an output: the test pulls what
// is heard itself.
ALCdevice *gLoopback = nullptr;
LPALCRENDERSAMPLESSOFT gRenderSamples = nullptr;

ALCdevice *OpenLoopback(const ALCint **attributes) {
  static const ALCint kStereoFloat[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                        ALC_FLOAT_SOFT, ALC_FREQUENCY, 44100, 0};
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  gRenderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  gLoopback = open && gRenderSamples ? open(nullptr) : nullptr;
  *attributes = kStereoFloat;
  return gLoopback;
}

// Half a second of music looped for over a second, through two 0.37 s
// buffers: no silence from the first sound to the last. What is heard is
// pulled 10 ms at a time with the game's update between pulls, so the
// stream is judged by what it queued against what was played, as a game
// that keeps its frames hears it: however busy the machine, no race with a
// mixer of its own pace decides (a feeder starved for 0.37 s is heard on a
// real device, whatever the stream does).
bool HearStreamWithoutGaps() {
  Ds2SetDeviceOpener(OpenLoopback);
  if (Ds2Init("", 4) != 0)
    return Fail("no loopback device");
  TmbTempDir dir;
  TmbWriteFile(dir.File("music.ogg"), Ds2TestOgg(1, 44100, 22050, 441.0f));
  DS2STREAM *stream = new DS2STREAM(dir.File("music.ogg").c_str());
  bool open = stream->IsOpen();
  stream->Play();
  Ds2Heard heard;
  heard.channels = 2;
  heard.rate = 44100;
  std::vector<float> pulled(441 * 2);
  for (int pull = 0; pull < 150; pull++) {
    Ds2Update();
    gRenderSamples(gLoopback, pulled.data(), 441);
    heard.samples.insert(heard.samples.end(), pulled.begin(), pulled.end());
  }
  Ds2Shutdown();
  delete stream;
  if (!open)
    return Fail("the stream did not open");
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
