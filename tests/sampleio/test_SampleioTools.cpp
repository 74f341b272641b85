// Agreement with independent programs: files made by sox and libsndfile read
// correctly, and the files we write read back in those programs with the
// same rate, frames, samples and exactly one forward loop.
#include <gtest/gtest.h>

#include <regex>

#include "SampleioTestKit.h"
#include "support/TestSupport.h"

namespace {

// Runs a command that must succeed and returns its output.
std::string Tool(const std::string &command) {
  std::string output;
  int status = RunTool(command, &output);
  // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value; the
  // caller goes on with whatever output there was.
  EXPECT_EQ(status, 0) << command << "\n" << output;
  return output;
}

// Gives the first capture group of the first match as a number, so the pattern needs a group of
// digits. No match gives -1, which equals none of the values expected here and so fails the
// comparison.
long NumberAfter(const std::string &text, const std::string &pattern) {
  std::smatch m;
  if (!std::regex_search(text, m, std::regex(pattern)))
    return -1;
  return std::stol(m[1]);
}

// The samples as sox decodes them: signed, little-endian, interleaved.
Bytes SoxSamples(const std::string &path, int bits, TmbTempDir *dir) {
  // Raw output has no header, so the file's bytes are the samples alone, and the width, sign and
  // byte order must be spelled out in the command.
  std::string raw = dir->File("decoded.raw");
  Tool("sox " + Quoted(path) + " -t raw -e signed-integer -b " + std::to_string(bits) + " -L " + Quoted(raw));
  return TmbReadFile(raw);
}

struct ForeignCase {
  const char *name;
  // The recipes name no container, so the tools choose AIFF or WAVE by this extension.
  const char *fileName;
  int bits;
  // Makes the file at "OUT"; "SRC" is a scratch file for two-step recipes.
  const char *recipe;
};

std::string Substitute(std::string text, const std::string &key, const std::string &value) {
  // Each replacement is followed by a search from the front, so value must not contain key or the
  // loop would not end.
  for (size_t at; (at = text.find(key)) != std::string::npos;)
    text.replace(at, key.size(), value);
  return text;
}

class SampleioForeign : public testing::TestWithParam<ForeignCase> {};

void PrintTo(const ForeignCase &c, std::ostream *os) { *os << c.name; }

TEST_P(SampleioForeign, ReadsAsSoxDecodesIt) {
  const ForeignCase &c = GetParam();
  TmbTempDir dir;
  std::string path = dir.File(c.fileName);
  // The paths are quoted as they go in, because the finished recipe is run as a command line.
  std::string recipe = Substitute(Substitute(c.recipe, "OUT", Quoted(path)), "SRC", Quoted(dir.File("src.wav")));
  Tool(recipe);

  SoundInfo info;
  Bytes samples;
  ASSERT_EQ(ReadWholeSound(path, &info, &samples), SAMPLEIO_OK);
  EXPECT_EQ(info.sampleRate, std::stol(Tool("soxi -r " + Quoted(path))));
  EXPECT_EQ(info.channels, std::stol(Tool("soxi -c " + Quoted(path))));
  // soxi -s counts samples per channel, which is what numFrames holds.
  EXPECT_EQ(info.numFrames, std::stol(Tool("soxi -s " + Quoted(path))));
  EXPECT_EQ(info.bitsPerSample, c.bits);
  // Without this, an empty sound would pass, as both sides would agree on zero frames and no
  // samples.
  EXPECT_GT(info.numFrames, 0);
  EXPECT_EQ(info.loopEnd, 0);
  EXPECT_EQ(samples, SoxSamples(path, c.bits, &dir));
}

// The arguments become text and join the neighbouring literals into one command. -D turns dither
// off, and -n gives synth a null input; lengths such as 101s are in samples, so 8-bit mono has an
// odd number of data bytes.
#define SOX_TONE(rate, channels) "sox -D -r " #rate " -c " #channels " -n "
INSTANTIATE_TEST_SUITE_P(
    Files, SampleioForeign,
    testing::Values(
        ForeignCase{"SoxAiff16Stereo", "a.aiff", 16, SOX_TONE(22050, 2) "-b 16 OUT synth 101s sine 440"},
        ForeignCase{"SoxAiff8MonoOddFrames", "a.aiff", 8, SOX_TONE(8000, 1) "-b 8 OUT synth 101s sine 300"},
        ForeignCase{"SoxWave8MonoOddFrames", "a.wav", 8, SOX_TONE(8000, 1) "-b 8 -e unsigned OUT synth 101s sine 300"},
        ForeignCase{"SoxWave16Stereo", "a.wav", 16, SOX_TONE(44100, 2) "-b 16 OUT synth 100s sine 500"},
        ForeignCase{"SndfileAiff8Mono", "a.aiff", 8,
                    SOX_TONE(11025, 1) "-b 16 SRC synth 101s sine 300 && sndfile-convert -pcms8 SRC OUT"},
        ForeignCase{"SndfileAiff16Stereo", "a.aiff", 16,
                    SOX_TONE(32000, 2) "-b 16 SRC synth 77s sine 300 && sndfile-convert -pcm16 SRC OUT"},
        ForeignCase{"SndfileWave8Stereo", "a.wav", 8,
                    SOX_TONE(8000, 2) "-b 16 SRC synth 33s sine 300 && sndfile-convert -pcmu8 SRC OUT"},
        ForeignCase{"SndfileWave16Mono", "a.wav", 16,
                    SOX_TONE(16000, 1) "-b 16 SRC synth 99s sine 300 && sndfile-convert -pcm16 SRC OUT"}),
    [](const testing::TestParamInfo<ForeignCase> &p) { return std::string(p.param.name); });
#undef SOX_TONE

struct OwnCase {
  const char *name;
  // Chooses the writer and the extension, and whether the loop is checked.
  bool aiff;
  int bits;
  int channels;
};

class SampleioOwnFileInTools : public testing::TestWithParam<OwnCase> {};

void PrintTo(const OwnCase &c, std::ostream *os) { *os << c.name; }

TEST_P(SampleioOwnFileInTools, ToolsSeeSameSoundAndOneForwardLoop) {
  const OwnCase &c = GetParam();
  const int frames = 1001;
  // The size is in bytes: 1001 for 8-bit mono, which is odd and needs a pad, and 4004 for 16-bit
  // stereo.
  SoundInfo info{c.channels, c.bits, 22050, frames, 100, 900, frames * c.channels * c.bits / 8};
  Bytes samples = TestSamples((size_t)info.dataSize, 7);
  TmbTempDir dir;
  std::string path = dir.File(c.aiff ? "own.aiff" : "own.wav");
  ASSERT_EQ((c.aiff ? writeAiffFile : writeWaveFile)(path.c_str(), &info, samples.data()), SAMPLEIO_OK);

  EXPECT_EQ(std::stol(Tool("soxi -r " + Quoted(path))), 22050);
  EXPECT_EQ(std::stol(Tool("soxi -s " + Quoted(path))), frames);
  EXPECT_EQ(std::stol(Tool("soxi -c " + Quoted(path))), c.channels);
  // sox decodes to signed samples, so 8-bit WAVE, stored unsigned, must still equal the caller's
  // buffer.
  EXPECT_EQ(SoxSamples(path, c.bits, &dir), samples);

  std::string layout = Tool("sndfile-info " + Quoted(path));
  // The leading newline ties the label to the start of a line, so the same words further along a
  // line do not match.
  EXPECT_EQ(NumberAfter(layout, R"(\nSample Rate\s*:\s*(\d+))"), 22050) << layout;
  EXPECT_EQ(NumberAfter(layout, R"(\nFrames\s*:\s*(\d+))"), frames) << layout;
  // A size libsndfile disagrees with shows as "(should be N)".
  EXPECT_EQ(layout.find("(should be"), std::string::npos) << layout;
  // WAVE files are written without the loop, so only AIFF has one to look for.
  if (!c.aiff)
    return;
  std::string instrument = Tool("sndfile-info --instrument " + Quoted(path));
  EXPECT_EQ(NumberAfter(instrument, R"(Loop points\s*:\s*(\d+))"), 1) << instrument;
  EXPECT_EQ(NumberAfter(instrument, R"(Mode\s*:\s*fwd\s+Start\s*:\s*(\d+))"), 100) << instrument;
  // Start is matched again so that End is taken from the same forward loop; a loop of another mode
  // would give -1.
  EXPECT_EQ(NumberAfter(instrument, R"(Mode\s*:\s*fwd\s+Start\s*:\s*\d+\s+End\s*:\s*(\d+))"), 900) << instrument;
}

INSTANTIATE_TEST_SUITE_P(Files, SampleioOwnFileInTools,
                         testing::Values(OwnCase{"Aiff8Mono", true, 8, 1}, OwnCase{"Aiff16Stereo", true, 16, 2},
                                         OwnCase{"Aiff8Stereo", true, 8, 2}, OwnCase{"Wave8Mono", false, 8, 1},
                                         OwnCase{"Wave16Stereo", false, 16, 2}),
                         [](const testing::TestParamInfo<OwnCase> &p) { return std::string(p.param.name); });

} // namespace
