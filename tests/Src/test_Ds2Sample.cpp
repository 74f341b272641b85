/*
 * Loads WAV files and caller-filled blocks through DS2SAMPLE and checks what ends up in the OpenAL
 * buffer, on the shared list g_sampleList and in the log. A path goes through Ds2LoadSample, which
 * either finds a listed sample and adds a reference or reads the file; a raw block skips the file
 * and goes through CreateWithData and CreateBufferFromData. Damaged, shortened and randomly
 * altered images probe the header check from both ends. References taken by a test must be given
 * back before it ends, since the list outlives the local pointers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Ds2TestAudio.h"
#include "Src/Ds2Device.h"
#include "Src/Ds2Sample.h"
#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "support/LogRestore.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Walks the list by its next links, so a sample that a failed load left behind shows up here even
// though the caller got only null.
int CountSamples() {
  int n = 0;
  for (MANAGEDRES *r = g_sampleList; r; r = r->next)
    n++;
  return n;
}

// Writes x low byte first, the order WAV headers use: 19 becomes 19, 0, 0, 0. The vector is not
// grown, so at + 4 must not exceed its size.
void Set32(Bytes &b, size_t at, uint32_t x) {
  for (int i = 0; i < 4; i++)
    b[at + i] = (x >> (8 * i)) & 255;
}

// Same byte order as Set32, for the two-byte header fields; at + 2 must lie within the vector.
void Set16(Bytes &b, size_t at, uint16_t x) {
  b[at] = x & 255;
  b[at + 1] = x >> 8;
}

using Ds2SampleTest = Ds2Fixture;

TEST_F(Ds2SampleTest, SameFileTwiceIsOneSampleWithTwoReferences) {
  std::string path = WriteWav("Blast.wav", 441);
  DS2SAMPLE *first = Ds2LoadSample(path.c_str());
  ASSERT_NE(first, nullptr);
  DS2SAMPLE *second = Ds2LoadSample(path.c_str());
  EXPECT_EQ(second, first);
  // The second load shares the first one's object, so two owners now exist and two releases are
  // needed: the count returned goes 2, 1, 0, and only at 0 does the sample leave the list.
  EXPECT_EQ(first->GetRefCount(), 2);
  EXPECT_EQ(CountSamples(), 1);
  EXPECT_STREQ(first->name, "BLAST");
  // The stored name is upper case without the extension, yet a lower-case key finds it, so lookup
  // ignores case.
  EXPECT_EQ(MANAGEDRES::Find("blast", &g_sampleList), first);
  EXPECT_EQ(first->Release(), 1);
  EXPECT_EQ(first->Release(), 0);
  EXPECT_EQ(CountSamples(), 0);
}

TEST_F(Ds2SampleTest, EveryLoadLogsOneLine) {
  std::string log = dir.File("log.txt");
  TmbLogRestore logRestore;
  SlLogSetFile(log.c_str());
  SlLogSetOutputs(SLLOG_TOFILE);
  SlLogSetLevels(SLLOG_INFO);
  std::string good = WriteWav("Ping.wav", 10);
  std::string bad = dir.File("Bad.wav"), missing = dir.File("Missing.wav");
  ASSERT_TRUE(TmbWriteFile(bad, std::string("RIFF\0\0\0\0WAVE")));
  DS2SAMPLE *s = Ds2LoadSample(good.c_str());
  EXPECT_EQ(Ds2LoadSample(good.c_str()), s);
  EXPECT_EQ(Ds2LoadSample(missing.c_str()), nullptr);
  EXPECT_EQ(Ds2LoadSample(bad.c_str()), nullptr);
  const std::string head = "DS2SAMPLE::CreateFromWav(";
  // Compares the whole log, not a search within it, so an extra line or a different order of the
  // four outcomes fails too.
  EXPECT_EQ(TmbReadFile(log), head + good + ")... loaded.\r\n" + head + good + ")... already loaded.\r\n" + head +
                                  missing + ")... not found.\r\n" + head + bad +
                                  ")...  [not a playable WAV] load failed.\r\n");
  // Two releases, because the load that logged "already loaded" also took a reference.
  s->Release();
  s->Release();
}

TEST_F(Ds2SampleTest, BufferDescribesTheFile) {
  struct Case {
    int channels, bits, rate, frames;
  } cases[] = {{1, 16, 22050, 100}, {2, 8, 11025, 30}, {2, 16, 44100, 441}, {1, 8, 8000, 1}};
  for (const Case &c : cases) {
    // Channels and bits go into the file name (f116, f28, f216, f18), which keeps the cases from
    // being taken for the same sample.
    std::string path = WriteWav("f" + std::to_string(c.channels) + std::to_string(c.bits) + ".wav", c.frames,
                                c.channels, c.bits, c.rate);
    DS2SAMPLE *s = Ds2LoadSample(path.c_str());
    ASSERT_NE(s, nullptr) << path;
    EXPECT_EQ(s->channels, c.channels);
    EXPECT_EQ(s->bits, c.bits);
    EXPECT_EQ(s->rate, c.rate);
    // Frames times bytes per frame: 441 stereo 16-bit frames give 441 * 2 * 16 / 8 = 1764 bytes,
    // and the last case is a single byte.
    EXPECT_EQ(s->byteSize, c.frames * c.channels * c.bits / 8);
    EXPECT_TRUE(alIsBuffer(s->buffer));
    s->Release();
  }
}

// A later device reuses buffer names: a sample kept past shutdown must not
// delete someone else's buffer when it finally goes.
TEST_F(Ds2SampleTest, SampleOutlivingTheDeviceForgetsItsBuffer) {
  DS2SAMPLE *old = LoadWav("old.wav", 10);
  ASSERT_NE(old, nullptr);
  Ds2Shutdown();
  // Shutdown zeroes the buffer name in a sample that is still referenced; the Release further down
  // then has no stale name to delete.
  EXPECT_EQ(old->buffer, 0u);
  ASSERT_EQ(Ds2Init("", 4), 0);
  DS2SAMPLE *fresh = LoadWav("fresh.wav", 10);
  ASSERT_NE(fresh, nullptr);
  old->Release();
  EXPECT_TRUE(alIsBuffer(fresh->buffer));
  fresh->Release();
}

TEST_F(Ds2SampleTest, LongNameIsCutTo31Characters) {
  DS2SAMPLE *s = LoadWav("a_very_long_sound_effect_file_name_indeed.wav", 10);
  ASSERT_NE(s, nullptr);
  // The base name has 41 characters; the first 31 are kept, in upper case.
  EXPECT_STREQ(s->name, "A_VERY_LONG_SOUND_EFFECT_FILE_N");
  s->Release();
}

// Each case damages a good mono 16-bit image of 10 frames (fmt at 12, data
// header at 36, samples from 44).
TEST_F(Ds2SampleTest, DamagedWavGivesNullAndListsNothing) {
  // Each damage function edits a fresh image in place. The good image is 64 bytes long, 44 of
  // header and 20 of samples, so a data length of 19 still fits and is refused only because it
  // splits a 16-bit value. The huge lengths are there for bounds checks that add a length to a
  // position or hold it in a signed int, where 0xFFFFFFF0 reads as -16.
  struct Case {
    const char *what;
    void (*damage)(Bytes &);
  } cases[] = {
      {"empty", [](Bytes &b) { b.clear(); }},
      {"not RIFF", [](Bytes &b) { b[0] = 'X'; }},
      {"not WAVE", [](Bytes &b) { b[8] = 'X'; }},
      {"only the RIFF header", [](Bytes &b) { b.resize(12); }},
      {"cut inside fmt", [](Bytes &b) { b.resize(30); }},
      {"cut inside the data header", [](Bytes &b) { b.resize(40); }},
      {"cut inside the samples", [](Bytes &b) { b.resize(50); }},
      {"no data chunk", [](Bytes &b) { memcpy(&b[36], "junk", 4); }},
      {"data before fmt", [](Bytes &b) { memcpy(&b[12], "xxxx", 4); }},
      {"huge data length", [](Bytes &b) { Set32(b, 40, 0xFFFFFFF0u); }},
      {"huge fmt length", [](Bytes &b) { Set32(b, 16, 0x7FFFFFFFu); }},
      {"short fmt", [](Bytes &b) { Set32(b, 16, 8); }},
      {"no channels", [](Bytes &b) { Set16(b, 22, 0); }},
      {"three channels", [](Bytes &b) { Set16(b, 22, 3); }},
      {"rate zero", [](Bytes &b) { Set32(b, 24, 0); }},
      {"24-bit", [](Bytes &b) { Set16(b, 34, 24); }},
      {"float format", [](Bytes &b) { Set16(b, 20, 3); }},
      {"odd byte count for 16-bit", [](Bytes &b) { Set32(b, 40, 19); }},
      {"empty data", [](Bytes &b) { Set32(b, 40, 0); }},
  };
  for (const Case &c : cases) {
    Bytes image = Ds2TestWav(1, 16, 44100, 10);
    c.damage(image);
    // The same path serves each case; that works because a refused file is not listed, so no later
    // load can find it by name.
    std::string path = dir.File("damaged.wav");
    ASSERT_TRUE(TmbWriteFile(path, image));
    EXPECT_EQ(Ds2LoadSample(path.c_str()), nullptr) << c.what;
  }
  EXPECT_EQ(Ds2LoadSample(dir.File("missing.wav").c_str()), nullptr);
  EXPECT_EQ(Ds2LoadSample(""), nullptr);
  EXPECT_EQ(CountSamples(), 0);
}

TEST_F(Ds2SampleTest, EveryTruncationIsRefused) {
  Bytes image = Ds2TestWav(2, 16, 22050, 4);
  // A result of 0 means accepted. The loop starts with a length of 0 and stops one byte short of
  // the full image, which must then pass, so the check is not simply refusing everything.
  for (size_t cut = 0; cut < image.size(); cut++)
    EXPECT_NE(Ds2WavCheck(image.data(), int(cut)), 0) << "cut at " << cut;
  EXPECT_EQ(Ds2WavCheck(image.data(), int(image.size())), 0);
}

// Mutated headers that pass the check must be safe for ALUT itself (run
// under the address sanitizer this catches reads past the image).
TEST_F(Ds2SampleTest, MutatedHeadersNeverReadOutsideTheImage) {
  Bytes good = Ds2TestWav(1, 16, 44100, 16);
  // A fixed seed makes the 3000 images the same on each run, so a failure can be repeated.
  uint32_t state = 12345;
  auto next = [&state]() { return (state = state * 214013u + 2531011u) >> 16; };
  for (int i = 0; i < 3000; i++) {
    Bytes image = good;
    // Changes one to three bytes among the first 48: the 44 of the header and the first two
    // frames. The resize below then drops up to 7 bytes, so lengths in the header may also
    // overstate what is there.
    for (int k = 1 + next() % 3; k > 0; k--)
      image[next() % 48] = uint8_t(next());
    image.resize(image.size() - next() % 8);
    // A heap block of exactly the image's size lets the sanitizer notice a read one byte past the
    // end, which spare capacity in a vector could hide. The block is handed to CreateBuffer and
    // not freed here.
    void *copy = SlMalloc(image.size());
    memcpy(copy, image.data(), image.size());
    DS2SAMPLE *s = new DS2SAMPLE;
    // The result is ignored on purpose: an altered image may be accepted or refused, and only the
    // reads made on the way matter.
    s->CreateBuffer(copy, int(image.size()));
    delete s;
  }
}

}  // namespace

namespace {

using Ds2RawSampleTest = Ds2Fixture;

// A block filled by the caller plays like a sample from a file and goes
// with its sample.
TEST_F(Ds2RawSampleTest, RawBlockBecomesAPlayableBuffer) {
  // Room for 441 stereo 16-bit frames at 4 bytes each, which is why the loop below writes 2 * 441
  // values.
  DS2SAMPLE *s = DS2SAMPLE::CreateWithData(4 * 441);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->dataSize, 4 * 441);
  int16_t *pcm = static_cast<int16_t *>(s->data);
  for (int i = 0; i < 2 * 441; i++)
    pcm[i] = int16_t((i / 20) % 2 ? 8000 : -8000);
  // The block carries no header, so the format has to be set before CreateBufferFromData, which
  // needs it to describe the bytes.
  s->channels = 2;
  s->bits = 16;
  s->rate = 22050;
  ASSERT_TRUE(s->CreateBufferFromData());
  EXPECT_EQ(s->byteSize, 4 * 441);
  ALint frequency = 0;
  alGetBufferi(s->buffer, AL_FREQUENCY, &frequency);
  EXPECT_EQ(frequency, 22050);
  EXPECT_NE(Ds2Play2d(0, s, 1, 1.0f, 0, 1.0f), nullptr);
  Ds2StopAll();
  s->Release();
}

TEST_F(Ds2RawSampleTest, BlockThatIsNotWholeFramesIsRefused) {
  // In order: half a 16-bit value left over, one and a half stereo frames, an unsupported depth,
  // too many channels, and a rate of zero.
  struct Case {
    int size, channels, bits, rate;
  } cases[] = {{3, 1, 16, 8000}, {6, 2, 16, 8000}, {4, 1, 24, 8000}, {4, 3, 8, 8000}, {4, 1, 8, 0}};
  for (const Case &c : cases) {
    DS2SAMPLE *s = DS2SAMPLE::CreateWithData(c.size);
    ASSERT_NE(s, nullptr);
    s->channels = c.channels;
    s->bits = c.bits;
    s->rate = c.rate;
    EXPECT_FALSE(s->CreateBufferFromData()) << c.size << " " << c.channels << " " << c.bits;
    EXPECT_EQ(s->buffer, 0u);
    s->Release();
  }
  EXPECT_EQ(DS2SAMPLE::CreateWithData(0), nullptr);
}

TEST_F(Ds2RawSampleTest, ClosingTheDeviceTurnsSoundOff) {
  DS2SAMPLE *s = LoadWav("close.wav", 10);
  ASSERT_NE(Ds2Play2d(0, s, 0, 1.0f, 0, 1.0f), nullptr);
  // Closes while a voice is still looping the sample. The sample object stays valid with its
  // buffer zeroed, later plays give null, and the caller still owes its Release.
  Ds2CloseDevice();
  EXPECT_FALSE(Ds2IsEnabled());
  EXPECT_EQ(s->buffer, 0u);
  EXPECT_EQ(Ds2Play2d(0, s, 1, 1.0f, 0, 1.0f), nullptr);
  s->Release();
}

}  // namespace
