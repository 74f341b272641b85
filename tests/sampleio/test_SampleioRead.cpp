// The readers on hand-made files: chunk order and padding, loops, sizes that
// disagree with the data, and files that must be refused.
#include <gtest/gtest.h>

#include "SampleioTestKit.h"
#include "support/TestSupport.h"

namespace {

// Feeds byte-exact AIFF and WAVE files to the readers and checks the result code, the record and
// the delivered samples. Small helpers build chunks, FormAiff and RiffWave wrap them, and a table
// pairs each file with what a read must give; the parameterised test writes the bytes to a
// temporary folder and reads them back. Records start out poisoned, so that a refused file can be
// seen to have changed nothing. A second table sends only sample rates through getSoundInfo, and a
// last test calls getSoundSamples without a buffer.
struct ReadCase {
  const char *name;
  Bytes file;
  int result;
  SoundInfo info;   // when result is 0
  Bytes samples;    // as delivered
};

Bytes Comm(uint16_t channels, uint32_t frames, uint16_t bits) {
  return ChunkBe("COMM", CommBody(channels, frames, bits, Rate44100()));
}
Bytes Ssnd(const Bytes &samples, uint32_t offset = 0) { return ChunkBe("SSND", SsndBody(samples, offset)); }
// The ids name markers in the MARK chunk; they are not frame positions. In the table, mode 1 gives
// a loop, while 0 and 2 give none.
Bytes Inst(uint16_t mode, uint16_t beginId, uint16_t endId) { return ChunkBe("INST", InstBody(mode, beginId, endId)); }
Bytes Mark(const std::vector<TestMarker> &markers) { return ChunkBe("MARK", MarkBody(markers)); }
// The rate is fixed at 8000, so WAVE cases expect 8000 where the AIFF ones built with Comm expect
// 44100.
Bytes Fmt(uint16_t channels, uint16_t bits) { return ChunkLe("fmt ", FmtBody(channels, 8000, bits)); }

// A looped 8-bit file with three frames as an earlier writer made it: rate
// 44100 unnormalised, no pad after the odd sample data, marker ids 0 and 1.
Bytes EarlierLibraryAiff() {
  // Exponent 0x401E less the bias 16383 is 31, which makes the upper 32 mantissa bits the whole
  // part: 0x0000AC44 is 44100. The length is given because the literal holds zero bytes.
  Bytes rate("\x40\x1E\0\0\xAC\x44\0\0\0\0", 10);
  Bytes inst = Bytes("\x40\0\0\x7F\0\x7F", 6) + Be16(0) + Be16(1) + Be16(0) + Be16(1) + Be16(1) + Be16(0) + Be16(0);
  // The length byte stands in a literal of its own because the hex escape would otherwise swallow
  // the "be" of "beg" and the "e" of "end". Nine bytes of counted name are odd, hence the extra
  // zero byte.
  Bytes mark = Be16(2) + Be16(0) + Be32(1) + "\x08" "beg loop" + Bytes(1, '\0') + Be16(1) + Be32(3) +
               "\x08" "end loop" + Bytes(1, '\0');
  // Without a pad, INST starts at an odd place; a reader that skipped a pad byte regardless would
  // miss it and lose the loop.
  return FormAiff(ChunkBe("COMM", CommBody(1, 3, 8, rate)) + ChunkBeUnpadded("SSND", SsndBody("xyz")) +
                  ChunkBe("INST", inst) + ChunkBe("MARK", mark));
}

// These bytes make four frames of 8-bit mono, two of 16-bit mono or one of 16-bit stereo, which is
// where the frame counts in the table come from.
const Bytes kFour = "abcd";
const SoundInfo kMono8x4{1, 8, 44100, 4, 0, 0, 4};
// Loop 1 to 3 comes from the positions of the markers below, not from their ids 5 and 7.
const SoundInfo kMono8x4Loop{1, 8, 44100, 4, 1, 3, 4};
const std::vector<TestMarker> kMarkers{{5, 1}, {7, 3}};
// With the later position first, a reader that paired markers by file order instead of by INST id
// would get 3 to 1.
const std::vector<TestMarker> kMarkersReversed{{7, 3}, {5, 1}};

// Sizes follow the bytes present: 100 declared 8-bit frames over four bytes become 4, and five
// bytes of 16-bit mono become 2 frames and 4 bytes. Samples come out signed and little-endian, so
// AIFF words 01 02 03 04 give 02 01 04 03 and WAVE bytes 80 81 7F give 00 01 FF. A marker at 9 in
// a sound of 4 frames costs the loop, not the read.
std::vector<ReadCase> ReadCases() {
  return {
      {"AiffCommentChunkBeforeComm", FormAiff(ChunkBe("COMT", Be16(0)) + Comm(1, 4, 8) + Ssnd(kFour)), 0, kMono8x4, kFour},
      {"AiffOddChunkPadded", FormAiff(ChunkBe("ANNO", "odd") + Comm(1, 4, 8) + Ssnd(kFour)), 0, kMono8x4, kFour},
      {"AiffSsndBeforeComm", FormAiff(Ssnd(kFour) + Comm(1, 4, 8)), 0, kMono8x4, kFour},
      {"AiffSsndOffsetApplied", FormAiff(Comm(1, 4, 8) + Ssnd(kFour, 4)), 0, kMono8x4, kFour},
      {"Aiff16BitToLittleEndian", FormAiff(Comm(1, 2, 16) + Ssnd("\x01\x02\x03\x04")), 0, {1, 16, 44100, 2, 0, 0, 4},
       "\x02\x01\x04\x03"},
      {"AiffLoopByInstIds", FormAiff(Comm(1, 4, 8) + Ssnd(kFour) + Inst(1, 5, 7) + Mark(kMarkersReversed)), 0,
       kMono8x4Loop, kFour},
      {"AiffLoopMarkBeforeInst", FormAiff(Mark(kMarkersReversed) + Comm(1, 4, 8) + Inst(1, 5, 7) + Ssnd(kFour)), 0,
       kMono8x4Loop, kFour},
      {"AiffLoopUnknownIdsFallBack", FormAiff(Comm(1, 4, 8) + Ssnd(kFour) + Inst(1, 8, 9) + Mark(kMarkers)), 0,
       kMono8x4Loop, kFour},
      {"AiffLoopMarkersWithoutInst", FormAiff(Comm(1, 4, 8) + Ssnd(kFour) + Mark(kMarkers)), 0, kMono8x4Loop, kFour},
      {"AiffSustainModeNoneNoLoop", FormAiff(Mark(kMarkers) + Inst(0, 5, 7) + Comm(1, 4, 8) + Ssnd(kFour)), 0, kMono8x4,
       kFour},
      {"AiffSustainBackwardForwardNoLoop", FormAiff(Comm(1, 4, 8) + Ssnd(kFour) + Inst(2, 5, 7) + Mark(kMarkers)), 0,
       kMono8x4, kFour},
      {"AiffLoopBeyondDataDropped", FormAiff(Comm(1, 4, 8) + Ssnd(kFour) + Mark({{1, 1}, {2, 9}})), 0, kMono8x4, kFour},
      {"AiffEarlierLibraryFile", EarlierLibraryAiff(), 0, {1, 8, 44100, 3, 1, 3, 3}, "xyz"},
      {"AiffFramesCutToData", FormAiff(Comm(1, 100, 8) + Ssnd(kFour)), 0, kMono8x4, kFour},
      {"Aiff24BitFramesWithoutData", FormAiff(Comm(1, 2, 24) + Ssnd("abcdef")), 0, {1, 24, 44100, 2, 0, 0, 0}, ""},
      {"AiffNoFramesNoSsnd", FormAiff(Comm(1, 0, 8)), 0, {1, 8, 44100, 0, 0, 0, 0}, ""},
      {"WaveOddListChunkPadded", RiffWave(Fmt(1, 8) + ChunkLe("LIST", "odd") + ChunkLe("data", "\x80\x81\x7F")), 0,
       {1, 8, 8000, 3, 0, 0, 3}, Bytes("\0\x01\xFF", 3)},
      {"WaveUnpaddedOddChunk", RiffWave(Fmt(1, 8) + "junk" + Le32(3) + "odd" + ChunkLe("data", "\x80\x80")), 0,
       {1, 8, 8000, 2, 0, 0, 2}, Bytes(2, '\0')},
      {"WaveDataBeforeFmt", RiffWave(ChunkLe("data", kFour) + Fmt(2, 16)), 0, {2, 16, 8000, 1, 0, 0, 4}, kFour},
      {"WaveExtensibleFmt",
       RiffWave(ChunkLe("fmt ", Le16(0xFFFE) + FmtBody(1, 8000, 16).substr(2) + Le16(22) + Bytes(22, '\0')) +
                ChunkLe("data", kFour)),
       0, {1, 16, 8000, 2, 0, 0, 4}, kFour},
      {"WaveDataLongerThanFile", RiffWave(Fmt(1, 16)) + "data" + Le32(100) + "abcde", 0, {1, 16, 8000, 2, 0, 0, 4},
       kFour},
      {"AifcRefused", FormAiff(Comm(1, 4, 8) + Ssnd(kFour), "AIFC"), 1, {}, ""},
      {"TextRefused", "This is not a sound file at all.", 1, {}, ""},
      {"EmptyRefused", "", 1, {}, ""},
      {"RiffOtherThanWaveRefused", "RIFF" + Le32(4) + "AVI ", 1, {}, ""},
      {"AiffWithoutCommRefused", FormAiff(Ssnd(kFour)), 1, {}, ""},
      {"AiffShortCommRefused", FormAiff(ChunkBe("COMM", Be16(1) + Be32(4) + Be16(8)) + Ssnd(kFour)), 1, {}, ""},
      {"AiffFramesWithoutSsndRefused", FormAiff(Comm(1, 4, 8)), 1, {}, ""},
      {"WaveWithoutDataRefused", RiffWave(Fmt(1, 8)), 1, {}, ""},
      {"WaveWithoutFmtRefused", RiffWave(ChunkLe("data", kFour)), 1, {}, ""},
      {"WaveShortFmtRefused", RiffWave(ChunkLe("fmt ", FmtBody(1, 8000, 8).substr(0, 14)) + ChunkLe("data", kFour)),
       1, {}, ""},
  };
}

// GoogleTest finds this by argument type and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const ReadCase &c, std::ostream *os) { *os << c.name; }

class SampleioRead : public testing::TestWithParam<ReadCase> {};

TEST_P(SampleioRead, GivesRecordAndSamples) {
  const ReadCase &c = GetParam();
  TmbTempDir dir;
  std::string path = dir.File("input");
  ASSERT_TRUE(TmbWriteFile(path, c.file));
  SoundInfo info = PoisonedRecord();
  Bytes samples;
  int result = ReadWholeSound(path, &info, &samples);
  ASSERT_EQ(result, c.result);
  // Refused cases end here, so the empty record and samples in their table rows are never
  // compared.
  if (result != 0) {
    EXPECT_TRUE(SameRecord(info, PoisonedRecord())) << "a failed read must leave the record alone";
    return;
  }
  EXPECT_TRUE(SameRecord(info, c.info)) << info.channels << " " << info.bitsPerSample << " " << info.sampleRate
                                        << " " << info.numFrames << " " << info.loopStart << " " << info.loopEnd
                                        << " " << info.dataSize;
  EXPECT_EQ(samples, c.samples);
}

// GoogleTest builds test names from these strings, so each must be unique in the table and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Files, SampleioRead, testing::ValuesIn(ReadCases()),
                         [](const testing::TestParamInfo<ReadCase> &p) { return std::string(p.param.name); });

// Rates as ten extended bytes: normalised or not, whole or fractional.
struct RateCase {
  const char *name;
  Bytes rate80;
  int result;
  // Compared only when result is 0; in refused rows it is a filler.
  int32_t rate;
};

void PrintTo(const RateCase &c, std::ostream *os) { *os << c.name; }

class SampleioRate : public testing::TestWithParam<RateCase> {};

TEST_P(SampleioRate, DecodesExtendedRate) {
  const RateCase &c = GetParam();
  TmbTempDir dir;
  std::string path = dir.File("rate.aiff");
  // With zero frames no SSND chunk is needed, so the rate bytes alone decide between success and
  // refusal.
  ASSERT_TRUE(TmbWriteFile(path, FormAiff(ChunkBe("COMM", CommBody(1, 0, 16, c.rate80)))));
  SoundInfo info = PoisonedRecord();
  ASSERT_EQ(getSoundInfo(path.c_str(), &info), c.result);
  if (c.result == 0) {
    EXPECT_EQ(info.sampleRate, c.rate);
  }
}

// The value is the mantissa, taken as 1.x, times two to the exponent less 16383. For 8000, 0x400B
// gives 12 and 0xFA/0x80 is 1.953125, times 4096. 0xAC46 with exponent 13 is 44102/4 = 11025.5,
// which must give 11026. 0xFFFFFFFE with exponent 30 is exactly INT32_MAX, and TooLarge is 2^31,
// one above it.
INSTANTIATE_TEST_SUITE_P(
    Values, SampleioRate,
    testing::Values(RateCase{"Normalised44100", Rate44100(), 0, 44100},
                    RateCase{"Unnormalised44100", Bytes("\x40\x1E\0\0\xAC\x44\0\0\0\0", 10), 0, 44100},
                    RateCase{"Normalised8000", Bytes("\x40\x0B\xFA\0\0\0\0\0\0\0", 10), 0, 8000},
                    RateCase{"FractionRoundsToNearest", Bytes("\x40\x0C\xAC\x46\0\0\0\0\0\0", 10), 0, 11026},
                    RateCase{"LargestWhole", Bytes("\x40\x1D\xFF\xFF\xFF\xFE\0\0\0\0", 10), 0, INT32_MAX},
                    RateCase{"Zero", Bytes(10, '\0'), 0, 0},
                    RateCase{"TinyRoundsToZero", Bytes("\x00\x01\x80\0\0\0\0\0\0\0", 10), 0, 0},
                    RateCase{"TooLarge", Bytes("\x40\x1E\x80\0\0\0\0\0\0\0", 10), 1, 0},
                    RateCase{"Huge", Bytes("\x40\x3E\x80\0\0\0\0\0\0\0", 10), 1, 0},
                    RateCase{"Negative", Bytes("\xC0\x0E\xAC\x44\0\0\0\0\0\0", 10), 1, 0},
                    RateCase{"Infinite", Bytes("\x7F\xFF\x80\0\0\0\0\0\0\0", 10), 1, 0},
                    RateCase{"NotANumber", Bytes("\x7F\xFF\xC0\0\0\0\0\0\0\0", 10), 1, 0}),
    [](const testing::TestParamInfo<RateCase> &p) { return std::string(p.param.name); });

// getSoundSamples with no buffer only fills the record.
TEST(SampleioReadRecordOnly, NullSamplesGivesRecord) {
  TmbTempDir dir;
  std::string path = dir.File("r.aiff");
  ASSERT_TRUE(TmbWriteFile(path, FormAiff(Comm(1, 4, 8) + Ssnd(kFour))));
  // The expected loop fields are zero, so starting from a zeroed record would hide a call that
  // never set them.
  SoundInfo info = PoisonedRecord();
  ASSERT_EQ(getSoundSamples(path.c_str(), &info, nullptr), SAMPLEIO_OK);
  EXPECT_TRUE(SameRecord(info, kMono8x4));
}

} // namespace
