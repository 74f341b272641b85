// Result codes: missing files, paths that are not regular files, failing
// writes, records that cannot be written, and the library's exported names.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "SampleioTestKit.h"
#include "support/TestSupport.h"

namespace {

using WriteFn = int (*)(const char *, const SoundInfo *, const void *);

struct Writer {
  const char *name;
  WriteFn write;
};

const Writer kWriters[] = {{"wave", writeWaveFile}, {"aiff", writeAiffFile}};

TEST(SampleioErrors, MissingFileGivesCannotOpenAndKeepsRecord) {
  TmbTempDir dir;
  std::string missing = dir.File("no such file.wav");
  Bytes buffer(16, 'q');
  SoundInfo info = PoisonedRecord();
  EXPECT_EQ(getSoundInfo(missing.c_str(), &info), SAMPLEIO_CANNOT_OPEN);
  EXPECT_EQ(getSoundSamples(missing.c_str(), &info, buffer.data()), SAMPLEIO_CANNOT_OPEN);
  EXPECT_EQ(getSoundInfo(nullptr, &info), SAMPLEIO_CANNOT_OPEN);
  EXPECT_EQ(getSoundInfo(dir.Path().c_str(), &info), SAMPLEIO_CANNOT_OPEN) << "a folder";
  EXPECT_TRUE(SameRecord(info, PoisonedRecord()));
  EXPECT_EQ(buffer, Bytes(16, 'q'));
}

TEST(SampleioErrors, FileThatCannotBeCreatedGivesCannotOpen) {
  TmbTempDir dir;
  std::string path = dir.File("missing folder/out");
  SoundInfo info{1, 8, 8000, 2, 0, 0, 2};
  for (const Writer &w : kWriters)
    EXPECT_EQ(w.write(path.c_str(), &info, "ab"), SAMPLEIO_CANNOT_OPEN) << w.name;
}

// Writes past the process's file-size limit fail (the signal ignored), as on
// a full disk.
TEST(SampleioErrors, FullDiskGivesWriteFailed) {
  TmbTempDir dir;
  const std::string path = dir.File("full.wav");
  Bytes samples = TestSamples(2 * 2 * 1000);
  SoundInfo info{2, 16, 44100, 1000, 10, 900, 4000};
  rlimit before;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  small.rlim_cur = 1024;
  void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  int results[2];
  for (int i = 0; i < 2; ++i)
    results[i] = kWriters[i].write(path.c_str(), &info, samples.data());
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(results[i], SAMPLEIO_WRITE_FAILED) << kWriters[i].name;
}

// Only regular files are sound: a FIFO (which would block its opener until
// the other end came) and devices are refused at once, for reading and for
// writing.
TEST(SampleioErrors, PathsThatAreNotRegularFilesGiveCannotOpen) {
  TmbTempDir dir;
  const std::string fifo = dir.File("pipe.wav");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  Bytes samples = TestSamples(2 * 2 * 10);
  SoundInfo info{2, 16, 44100, 10, 0, 0, 40};
  for (const char *path : {fifo.c_str(), "/dev/zero", "/dev/null", "/dev/full"}) {
    SoundInfo read = PoisonedRecord();
    EXPECT_EQ(getSoundInfo(path, &read), SAMPLEIO_CANNOT_OPEN) << path;
    EXPECT_EQ(getSoundSamples(path, &read, samples.data()), SAMPLEIO_CANNOT_OPEN) << path;
    EXPECT_TRUE(SameRecord(read, PoisonedRecord())) << path;
    for (const Writer &w : kWriters)
      EXPECT_EQ(w.write(path, &info, samples.data()), SAMPLEIO_CANNOT_OPEN) << w.name << " " << path;
  }
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));  // left as it was
}

struct BadRecord {
  const char *name;
  SoundInfo info;
  bool withSamples;
  bool aiffOnly; // loops are written to AIFF files only
};

TEST(SampleioErrors, UnwritableRecordRefusedBeforeCreatingFile) {
  const BadRecord records[] = {
      {"24-bit", {1, 24, 8000, 2, 0, 0, 6}, true, false},
      {"24-bit with zero size", {1, 24, 8000, 2, 0, 0, 0}, true, false},
      {"12-bit", {1, 12, 8000, 2, 0, 0, 4}, true, false},
      {"zero bits", {1, 0, 8000, 2, 0, 0, 0}, true, false},
      {"no channels", {0, 8, 8000, 2, 0, 0, 0}, true, false},
      {"negative channels", {-1, 8, 8000, 2, 0, 0, 2}, true, false},
      {"block align beyond 16 bits", {40000, 16, 8000, 0, 0, 0, 0}, true, false},
      {"zero rate", {1, 8, 0, 2, 0, 0, 2}, true, false},
      {"negative rate", {1, 8, -8000, 2, 0, 0, 2}, true, false},
      {"negative frames", {1, 8, 8000, -2, 0, 0, 2}, true, false},
      {"dataSize smaller than frames", {1, 16, 8000, 4, 0, 0, 4}, true, false},
      {"dataSize larger than frames", {1, 8, 8000, 2, 0, 0, 3}, true, false},
      {"frames overflow 32 bits", {2, 16, 8000, 0x40000000, 0, 0, 0}, true, false},
      {"no samples", {1, 8, 8000, 2, 0, 0, 2}, false, false},
      {"loop end beyond frames", {1, 8, 8000, 2, 0, 3, 2}, true, true},
      {"loop start after end", {1, 8, 8000, 2, 2, 1, 2}, true, true},
      {"negative loop start", {1, 8, 8000, 2, -1, 1, 2}, true, true},
  };
  TmbTempDir dir;
  std::string path = dir.File("refused");
  Bytes samples = TestSamples(64);
  for (const BadRecord &r : records) {
    for (const Writer &w : kWriters) {
      if (r.aiffOnly && w.write != writeAiffFile)
        continue;
      SCOPED_TRACE(std::string(r.name) + " to " + w.name);
      EXPECT_EQ(w.write(path.c_str(), &r.info, r.withSamples ? samples.data() : nullptr), SAMPLEIO_BAD_FILE);
      EXPECT_FALSE(std::filesystem::exists(path));
    }
  }
  SoundInfo emptyLoop{1, 8, 8000, 2, 0, 0, 2};
  for (const Writer &w : kWriters)
    EXPECT_EQ(w.write(path.c_str(), nullptr, samples.data()), SAMPLEIO_BAD_FILE);
  EXPECT_EQ(writeWaveFile(path.c_str(), &emptyLoop, samples.data()), SAMPLEIO_OK) << "control case";
}

// The file this test program loaded the library from.
std::string LoadedLibraryPath(const std::string &fileName) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    size_t slash = line.find('/');
    if (slash != std::string::npos && line.size() >= fileName.size() &&
        line.compare(line.size() - fileName.size(), fileName.size(), fileName) == 0)
      return line.substr(slash);
  }
  return "";
}

// Only the four calls are visible to programs that load the library.
TEST(SampleioErrors, ExportsExactlyTheFourCalls) {
  std::string library = LoadedLibraryPath("libsampleio.so");
  ASSERT_FALSE(library.empty());
  std::string output;
  ASSERT_EQ(RunTool("nm -D --defined-only " + Quoted(library), &output), 0) << output;
  std::set<std::string> exported;
  std::istringstream lines(output);
  std::string address, type, name;
  while (lines >> address >> type >> name)
    if (type == "T" || type == "W" || type == "D" || type == "B" || type == "R" || type == "V")
      exported.insert(name);
  EXPECT_EQ(exported, (std::set<std::string>{"getSoundInfo", "getSoundSamples", "writeAiffFile", "writeWaveFile"}));
}

} // namespace
