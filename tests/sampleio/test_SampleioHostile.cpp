// Damaged and hostile files: every call ends with a clear result, the record
// agrees with the bytes actually present, and getSoundSamples never writes
// past the dataSize that getSoundInfo reported (the sanitizer build watches).
#include <gtest/gtest.h>

#include <filesystem>

#include "SampleioTestKit.h"
#include "support/TestSupport.h"

namespace {

// Valid files with every chunk the readers look at.
Bytes LoopedAiff() {
  Bytes samples = TestSamples(7 * 4);
  return FormAiff(ChunkBe("COMT", Be16(0)) + ChunkBe("COMM", CommBody(2, 7, 16, Rate44100())) +
                  ChunkBe("SSND", SsndBody(samples, 2)) + ChunkBe("INST", InstBody(1, 1, 2)) +
                  ChunkBe("MARK", MarkBody({{1, 2}, {2, 6}})));
}

Bytes WaveWithList() {
  return RiffWave(ChunkLe("fmt ", FmtBody(1, 8000, 8)) + ChunkLe("LIST", "INFOx") + ChunkLe("data", TestSamples(9)));
}

Bytes OwnFile(bool aiff) {
  SoundInfo info{1, 8, 8000, 9, 3, 8, 9};
  Bytes samples = TestSamples(9);
  TmbTempDir dir;
  std::string path = dir.File("own");
  int result = aiff ? writeAiffFile(path.c_str(), &info, samples.data()) : writeWaveFile(path.c_str(), &info, samples.data());
  EXPECT_EQ(result, SAMPLEIO_OK);
  return TmbReadFile(path);
}

void ExpectSafeRead(const Bytes &file) {
  TmbTempDir dir;
  std::string path = dir.File("hostile");
  ASSERT_TRUE(TmbWriteFile(path, file));
  SoundInfo info = PoisonedRecord();
  int result = getSoundInfo(path.c_str(), &info);
  ASSERT_TRUE(result == SAMPLEIO_OK || result == SAMPLEIO_BAD_FILE) << result;
  if (result != SAMPLEIO_OK) {
    EXPECT_TRUE(SameRecord(info, PoisonedRecord()));
    return;
  }
  int64_t bytesPerSample = info.bitsPerSample == 8 ? 1 : info.bitsPerSample == 16 ? 2 : 0;
  EXPECT_GE(info.numFrames, 0);
  EXPECT_EQ((int64_t)info.dataSize, (int64_t)info.numFrames * info.channels * bytesPerSample);
  EXPECT_LE((size_t)info.dataSize, file.size());
  if (info.loopEnd != 0) {
    EXPECT_GE(info.loopStart, 0);
    EXPECT_LT(info.loopStart, info.loopEnd);
    EXPECT_LE(info.loopEnd, info.numFrames);
  }
  SoundInfo again;
  Bytes samples;
  ASSERT_EQ(ReadWholeSound(path, &again, &samples), SAMPLEIO_OK);
  EXPECT_TRUE(SameRecord(again, info)) << "getSoundInfo and getSoundSamples must agree";
}

struct SourceFile {
  const char *name;
  Bytes bytes;
};

std::vector<SourceFile> SourceFiles() {
  return {{"LoopedAiff", LoopedAiff()}, {"WaveWithList", WaveWithList()}, {"OwnAiff", OwnFile(true)},
          {"OwnWave", OwnFile(false)}};
}

TEST(SampleioHostile, EveryTruncationEndsCleanly) {
  for (const SourceFile &source : SourceFiles()) {
    for (size_t length = 0; length <= source.bytes.size(); ++length) {
      SCOPED_TRACE(std::string(source.name) + " cut to " + std::to_string(length));
      ExpectSafeRead(source.bytes.substr(0, length));
    }
  }
}

// A field of a chunk: found by the chunk id, at an offset from the id.
struct FieldCase {
  const char *name;
  const char *sourceName;
  const char *chunkId;
  size_t offset;
  int width; // bytes: 2 or 4
  bool bigEndian;
};

Bytes Encode(uint32_t value, int width, bool bigEndian) {
  if (width == 2)
    return bigEndian ? Be16((uint16_t)value) : Le16((uint16_t)value);
  return bigEndian ? Be32(value) : Le32(value);
}

TEST(SampleioHostile, ExtremeSizesAndCountsEndCleanly) {
  const FieldCase fields[] = {
      {"FormSize", "LoopedAiff", "FORM", 4, 4, true},    {"CommSize", "LoopedAiff", "COMM", 4, 4, true},
      {"CommFrames", "LoopedAiff", "COMM", 10, 4, true}, {"CommChannels", "LoopedAiff", "COMM", 8, 2, true},
      {"CommBits", "LoopedAiff", "COMM", 14, 2, true},   {"SsndSize", "LoopedAiff", "SSND", 4, 4, true},
      {"SsndOffset", "LoopedAiff", "SSND", 8, 4, true},  {"InstSize", "LoopedAiff", "INST", 4, 4, true},
      {"MarkSize", "LoopedAiff", "MARK", 4, 4, true},    {"MarkCount", "LoopedAiff", "MARK", 8, 2, true},
      {"MarkerPos", "LoopedAiff", "MARK", 12, 4, true},  {"ComtSize", "LoopedAiff", "COMT", 4, 4, true},
      {"RiffSize", "WaveWithList", "RIFF", 4, 4, false}, {"FmtSize", "WaveWithList", "fmt ", 4, 4, false},
      {"FmtChannels", "WaveWithList", "fmt ", 10, 2, false}, {"FmtBits", "WaveWithList", "fmt ", 22, 2, false},
      {"ListSize", "WaveWithList", "LIST", 4, 4, false}, {"DataSize", "WaveWithList", "data", 4, 4, false},
  };
  const uint32_t values[] = {0, 1, 7, 8, 0x7FFFFFFF, 0x80000000, 0xFFFFFFF8, 0xFFFFFFFE, 0xFFFFFFFF};
  std::vector<SourceFile> sources = SourceFiles();
  for (const FieldCase &field : fields) {
    const Bytes *source = nullptr;
    for (const SourceFile &s : sources)
      if (std::string(s.name) == field.sourceName)
        source = &s.bytes;
    ASSERT_NE(source, nullptr);
    size_t at = source->find(field.chunkId);
    ASSERT_NE(at, Bytes::npos) << field.name;
    for (uint32_t value : values) {
      SCOPED_TRACE(std::string(field.name) + " = " + std::to_string(value));
      Bytes file = *source;
      file.replace(at + field.offset, (size_t)field.width, Encode(value, field.width, field.bigEndian));
      ExpectSafeRead(file);
    }
  }
}

// A chunk claiming nearly 4 GiB right before the samples: the walk must stop
// at the end of the file instead of wrapping around or spinning.
TEST(SampleioHostile, HugeChunkBeforeDataIsRefused) {
  Bytes wave = RiffWave(ChunkLe("fmt ", FmtBody(1, 8000, 8)) + "JUNK" + Le32(0xFFFFFFF7) + ChunkLe("data", "ab"));
  Bytes aiff = FormAiff(ChunkBe("COMM", CommBody(1, 2, 8, Rate44100())) + "JUNK" + Be32(0xFFFFFFFF) +
                        ChunkBe("SSND", SsndBody("ab")));
  for (const Bytes &file : {wave, aiff}) {
    TmbTempDir dir;
    std::string path = dir.File("huge");
    ASSERT_TRUE(TmbWriteFile(path, file));
    SoundInfo info = PoisonedRecord();
    EXPECT_EQ(getSoundInfo(path.c_str(), &info), SAMPLEIO_BAD_FILE);
    EXPECT_TRUE(SameRecord(info, PoisonedRecord()));
  }
}

// Sample data beyond what the record's 32-bit fields can count: a sparse
// 3 GB file whose header claims all of it. The sizes must not wrap into a
// small dataSize that then disagrees with numFrames.
TEST(SampleioHostile, DataBeyondRecordRangeIsRefused) {
  const uint64_t kSparseBytes = 3ull << 30;
  struct Case {
    const char *name;
    Bytes head;
  } cases[] = {
      {"aiff 8-bit frames", FormAiff(ChunkBe("COMM", CommBody(1, 0xFFFFFFFF, 8, Rate44100())) + "SSND" +
                                     Be32(0xFFFFFFFF) + Be32(0) + Be32(0))},
      {"aiff 16-bit data size", FormAiff(ChunkBe("COMM", CommBody(2, 0x30000000, 16, Rate44100())) + "SSND" +
                                         Be32(0xFFFFFFFF) + Be32(0) + Be32(0))},
      {"wave 8-bit frames", RiffWave(ChunkLe("fmt ", FmtBody(1, 8000, 8))) + "data" + Le32(0xFFFFFFFF)},
      {"wave 16-bit data size", RiffWave(ChunkLe("fmt ", FmtBody(2, 8000, 16))) + "data" + Le32(0xFFFFFFFF)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TmbTempDir dir;
    std::string path = dir.File("sparse");
    ASSERT_TRUE(TmbWriteFile(path, c.head));
    std::filesystem::resize_file(path, kSparseBytes);
    SoundInfo info = PoisonedRecord();
    EXPECT_EQ(getSoundInfo(path.c_str(), &info), SAMPLEIO_BAD_FILE);
    EXPECT_TRUE(SameRecord(info, PoisonedRecord()));
  }
}

} // namespace
