#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/sys/PlatFs.h"
#include "platform/sys/PlatPath.h"
#include "support/TestSupport.h"

// Windows data names folders and files in any letter case; the files on disk
// are spelled one way. Every lookup must still find them.
TEST(PlatPath, ResolvesEngineSpellingWithoutRegardToCase) {
  TmbTempDir dir;
  ASSERT_TRUE(TmbWriteFile(dir.File("sound/x.wav"), "riff"));
  struct Case {
    const char *engine;
    const char *host;
  } cases[] = {
      {"Sound\\X.WAV", "sound/x.wav"},
      {"sound\\x.wav", "sound/x.wav"},
      {"SOUND/x.Wav", "sound/x.wav"},
      {"Sound\\New.wav", "sound/New.wav"},      // new file keeps its spelling
      {"Music\\Loop.ogg", "Music/Loop.ogg"},    // missing folder: kept as spelled
      {"Sound\\.\\X.WAV", "sound/./x.wav"},
  };
  for (const Case &c : cases) {
    char out[PLATPATH_MAX];
    ASSERT_EQ(PlatPathResolve((dir.Path() + c.engine).c_str(), out, sizeof out), 0) << c.engine;
    EXPECT_EQ(std::string(out), dir.Path() + c.host) << c.engine;
  }
}

TEST(PlatPath, PrefersExactSpellingAndIsStableAmongCaseTwins) {
  TmbTempDir dir;
  ASSERT_TRUE(TmbWriteFile(dir.File("a.txt"), "lower"));
  ASSERT_TRUE(TmbWriteFile(dir.File("A.txt"), "upper"));
  char out[PLATPATH_MAX];
  ASSERT_EQ(PlatPathResolve((dir.Path() + "A.txt").c_str(), out, sizeof out), 0);
  EXPECT_EQ(std::string(out), dir.Path() + "A.txt");
  ASSERT_EQ(PlatPathResolve((dir.Path() + "a.TXT").c_str(), out, sizeof out), 0);
  EXPECT_EQ(std::string(out), dir.Path() + "A.txt");  // smallest of the twins, whatever the listing order
}

// A miss in a settled folder is remembered; a file made there afterwards,
// in any spelling, is still found.
TEST(PlatPath, FindsFilesMadeAfterAMissInASettledFolder) {
  TmbTempDir dir;
  struct Case {
    const char *engine;
    const char *made;
  } cases[] = {
      {"Old\\Spec.dds", "old/Spec.dds"},
      {"Old\\Emit.DDS", "old/emit.dds"},
      {"Old\\Sub\\A.txt", "old/sub/a.txt"},
  };
  ASSERT_EQ(mkdir(dir.File("old").c_str(), 0777), 0);
  for (const Case &c : cases) {
    const struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, dir.File("old").c_str(), times, 0), 0);  // unchanged for years
    const std::string engine = dir.Path() + c.engine;
    char missed[PLATPATH_MAX], again[PLATPATH_MAX], found[PLATPATH_MAX];
    ASSERT_EQ(PlatPathResolve(engine.c_str(), missed, sizeof missed), 0);
    ASSERT_EQ(PlatPathResolve(engine.c_str(), again, sizeof again), 0);
    EXPECT_STREQ(again, missed) << c.engine;
    ASSERT_TRUE(TmbWriteFile(dir.File(c.made), "x"));
    ASSERT_EQ(PlatPathResolve(engine.c_str(), found, sizeof found), 0);
    EXPECT_EQ(std::string(found), dir.File(c.made)) << c.engine;
  }
}

TEST(PlatPath, RefusesPathsLongerThanTheEngineBuffers) {
  std::string longPath(PLATPATH_MAX, 'a');
  char out[PLATPATH_MAX + 8];
  out[PLATPATH_MAX] = 'z';
  EXPECT_EQ(PlatPathResolve(longPath.c_str(), out, sizeof out), -1);
  EXPECT_EQ(out[PLATPATH_MAX], 'z');
  std::string fits(PLATPATH_MAX - 1, 'a');
  EXPECT_EQ(PlatPathResolve(fits.c_str(), out, sizeof out), 0);
  char small[8];
  EXPECT_EQ(PlatPathResolve("Data\\Startup.lua", small, sizeof small), -1);
}

TEST(PlatFs, OpensByEngineSpellingAndRefusesFolders) {
  TmbTempDir dir;
  ASSERT_TRUE(TmbWriteFile(dir.File("data/maps/stage1.lua"), "x = 1"));
  int fd = PlatFsOpen((dir.Path() + "Data\\Maps\\Stage1.LUA").c_str(), PLATFS_READ);
  ASSERT_GE(fd, 0);
  char buffer[16] = {};
  EXPECT_EQ(PlatFsRead(fd, buffer, sizeof buffer), 5);
  EXPECT_STREQ(buffer, "x = 1");
  PlatFsClose(fd);
  EXPECT_EQ(PlatFsOpen((dir.Path() + "Data\\Maps").c_str(), PLATFS_READ), -1);
  EXPECT_EQ(PlatFsOpen((dir.Path() + "missing.txt").c_str(), PLATFS_READ), -1);
}

static std::vector<std::string> gOpened;
static void NoteOpened(const char *hostPath) { gOpened.push_back(hostPath); }

// The open hook sees the resolved path of each file opened for reading:
// not a write, a refused folder or a missing file, and nothing once cleared.
TEST(PlatFs, OpenHookSeesFilesOpenedForReading) {
  TmbTempDir dir;
  ASSERT_TRUE(TmbWriteFile(dir.File("data/a.txt"), "a"));
  gOpened.clear();
  PlatFsSetOpenHook(NoteOpened);
  int read = PlatFsOpen((dir.Path() + "Data\\A.TXT").c_str(), PLATFS_READ);
  int write = PlatFsOpen(dir.File("data/b.txt").c_str(), PLATFS_WRITE);
  EXPECT_EQ(PlatFsOpen((dir.Path() + "data").c_str(), PLATFS_READ), -1);
  EXPECT_EQ(PlatFsOpen(dir.File("missing.txt").c_str(), PLATFS_READ), -1);
  PlatFsSetOpenHook(nullptr);
  int after = PlatFsOpen(dir.File("data/a.txt").c_str(), PLATFS_READ);
  EXPECT_EQ(gOpened, std::vector<std::string>{dir.File("data/a.txt")});
  for (int fd : {read, write, after}) {
    EXPECT_GE(fd, 0);
    PlatFsClose(fd);
  }
}

static long FailingWrite(int, const void *, size_t) { return -1; }
static long ShortWrite(int, const void *, size_t n) { return n > 1 ? (long)(n / 2) : -1; }

TEST(PlatFs, WholeFileWriteKeepsOldFileOnFailure) {
  TmbTempDir dir;
  std::string path = dir.File("profile.sav");
  ASSERT_EQ(PlatFsWriteWhole(path.c_str(), "old", 3), 0);
  for (PLATFSWRITEFN hook : {FailingWrite, ShortWrite}) {
    PlatFsSetWriteHook(hook);
    EXPECT_EQ(PlatFsWriteWhole(path.c_str(), "new record", 10), -1);
    PlatFsSetWriteHook(nullptr);
    EXPECT_EQ(TmbReadFile(path), "old");
  }
  int leftovers = 0;
  PlatFsListDir(dir.Path().c_str(), [](const char *, int, void *n) { ++*(int *)n; }, &leftovers);
  EXPECT_EQ(leftovers, 1);  // no temporary file left behind
  ASSERT_EQ(PlatFsWriteWhole(path.c_str(), "new record", 10), 0);
  EXPECT_EQ(TmbReadFile(path), "new record");
}

// A rewrite keeps who may read and write the file, never a set-user,
// set-group or sticky bit; the private write leaves it its owner's alone.
TEST(PlatFs, WholeFileWriteKeepsOnlyThePermissionBits) {
  TmbTempDir dir;
  const std::string path = dir.File("Config.ini");
  struct Case {
    mode_t before;
    bool secret;
    mode_t after;
  } cases[] = {
      {06755, false, 0755}, {01640, false, 0640}, {0600, false, 0600}, {0644, true, 0600}, {06777, true, 0600},
  };
  for (const Case &c : cases) {
    ASSERT_TRUE(TmbWriteFile(path, "old"));
    ASSERT_EQ(chmod(path.c_str(), c.before), 0);
    EXPECT_EQ((c.secret ? PlatFsWriteWholePrivate : PlatFsWriteWhole)(path.c_str(), "new", 3), 0);
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.after) << std::oct << c.before << (c.secret ? " private" : "");
    EXPECT_EQ(TmbReadFile(path), "new");
  }
}

// Opening a FIFO for reading waits for a writer, for ever when none comes: a
// data path that names one, or a device, is refused in every mode. (The
// test holds both ends itself so that a faulty open returns at once.)
TEST(PlatFs, OnlyRegularFilesOpen) {
  TmbTempDir dir;
  std::string fifo = dir.File("Stage1.ini");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  int ends = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(ends, 0);
  for (int mode : {PLATFS_READ, PLATFS_WRITE, PLATFS_WRITEKEEP, PLATFS_APPEND}) {
    EXPECT_EQ(PlatFsOpen(fifo.c_str(), mode), -1) << mode;
    EXPECT_EQ(PlatFsOpen("/dev/null", mode), -1) << mode;
  }
  close(ends);
  ASSERT_TRUE(TmbWriteFile(dir.File("plain.txt"), "x"));
  int fd = PlatFsOpen(dir.File("plain.txt").c_str(), PLATFS_READ);
  EXPECT_GE(fd, 0);
  char byte = 0;
  EXPECT_EQ(PlatFsRead(fd, &byte, 1), 1) << "a regular file reads as ever";
  PlatFsClose(fd);
}

TEST(PlatFs, WriteToFullDeviceIsReported) {
  int fd = open("/dev/full", O_WRONLY);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(PlatFsWrite(fd, "data", 4), -1);
  PlatFsClose(fd);
}
