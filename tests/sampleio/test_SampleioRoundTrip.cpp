// Whatever the writers make, the readers give back unchanged, and writing
// never touches the caller's samples.
#include <gtest/gtest.h>

#include <tuple>

#include "SampleioTestKit.h"
#include "support/TestSupport.h"

enum class Kind { Wave, Aiff };

void PrintTo(Kind kind, std::ostream *os) { *os << (kind == Kind::Wave ? "WAVE" : "AIFF"); }

using RoundTripCase = std::tuple<Kind, int /*bits*/, int /*channels*/, int /*frames*/, bool /*looped*/>;

class SampleioRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(SampleioRoundTrip, ReadsBackWhatWasWritten) {
  auto [kind, bits, channels, frames, looped] = GetParam();
  SoundInfo info{channels, bits, 22050, frames, looped ? 2 : 0, looped ? frames - 1 : 0,
                 frames * channels * bits / 8};
  const Bytes samples = TestSamples((size_t)info.dataSize, (unsigned)(bits + channels + frames));
  Bytes callerBuffer = samples;
  const SoundInfo callerRecord = info;
  TmbTempDir dir;
  std::string path = dir.File("sound");
  auto write = kind == Kind::Wave ? writeWaveFile : writeAiffFile;

  ASSERT_EQ(write(path.c_str(), &info, callerBuffer.data()), SAMPLEIO_OK);
  EXPECT_EQ(callerBuffer, samples);
  EXPECT_TRUE(SameRecord(info, callerRecord));
  Bytes firstFile = TmbReadFile(path);
  Bytes stored = samples;  // as the file holds them: AIFF words big-endian, WAVE bytes unsigned
  for (size_t i = 0; i < stored.size(); ++i)
    stored[i] = bits == 8 ? (kind == Kind::Wave ? char(stored[i] ^ 0x80) : stored[i]) : samples[i ^ (kind == Kind::Aiff)];
  EXPECT_NE(firstFile.find(stored), std::string::npos) << "the samples in the file's own form";
  ASSERT_EQ(write(path.c_str(), &info, callerBuffer.data()), SAMPLEIO_OK);
  EXPECT_EQ(TmbReadFile(path), firstFile) << "writing twice from one buffer must give one file";
  EXPECT_EQ(firstFile.size() % 2, 0u) << "chunks are padded to even sizes";

  SoundInfo back;
  Bytes backSamples;
  ASSERT_EQ(ReadWholeSound(path, &back, &backSamples), SAMPLEIO_OK);
  SoundInfo expected = info;
  if (kind == Kind::Wave)
    expected.loopStart = expected.loopEnd = 0; // WAVE files carry no loop
  EXPECT_TRUE(SameRecord(back, expected))
      << back.channels << " " << back.bitsPerSample << " " << back.sampleRate << " " << back.numFrames << " "
      << back.loopStart << " " << back.loopEnd << " " << back.dataSize;
  EXPECT_EQ(backSamples, samples);
}

std::string RoundTripName(const testing::TestParamInfo<RoundTripCase> &p) {
  auto [kind, bits, channels, frames, looped] = p.param;
  return std::string(kind == Kind::Wave ? "Wave" : "Aiff") + std::to_string(bits) + "Bit" + std::to_string(channels) +
         "Ch" + std::to_string(frames) + "Frames" + (looped ? "Looped" : "Plain");
}

INSTANTIATE_TEST_SUITE_P(AllLayouts, SampleioRoundTrip,
                         testing::Combine(testing::Values(Kind::Wave, Kind::Aiff), testing::Values(8, 16),
                                          testing::Values(1, 2), testing::Values(5, 6), testing::Bool()),
                         RoundTripName);

// Long enough for several of the pieces the samples move in, and of a size
// that is no multiple of them.
INSTANTIATE_TEST_SUITE_P(LongSounds, SampleioRoundTrip,
                         testing::Combine(testing::Values(Kind::Wave, Kind::Aiff), testing::Values(8, 16),
                                          testing::Values(2), testing::Values(150001), testing::Values(false)),
                         RoundTripName);

// 16-bit AIFF samples swap in vector blocks aligned on the memory they land
// in: wherever the caller's buffer starts (even, odd, any place in a cache
// line), every word arrives whole, written and read.
TEST(SampleioAlignment, AiffWordsSurviveEveryBufferPlacement) {
  const int frames = 300;  // a head, several blocks and a tail of words
  SoundInfo info{1, 16, 22050, frames, 0, 0, frames * 2};
  const Bytes samples = TestSamples((size_t)info.dataSize, 7);
  TmbTempDir dir;
  std::string path = dir.File("placed.aiff");
  for (size_t at = 0; at < 66; ++at) {
    Bytes written(at + samples.size(), '\0');
    written.replace(at, samples.size(), samples);
    ASSERT_EQ(writeAiffFile(path.c_str(), &info, &written[at]), SAMPLEIO_OK) << at;
    Bytes read(at + samples.size(), '\0');
    SoundInfo back;
    ASSERT_EQ(getSoundSamples(path.c_str(), &back, &read[at]), SAMPLEIO_OK) << at;
    EXPECT_EQ(read.substr(at), samples) << at;
    EXPECT_EQ(written.substr(at), samples) << at;
  }
}
