/*
 * Checks the file layer against real files: loading whole files, handles with seek and size, and
 * copying, renaming, deleting and walking folders. The tests build their files in a TmbTempDir,
 * mostly through the Tmb helpers, then call the Sl functions with paths that differ in letter case
 * or use backslashes, so name lookup is tested along the way. Results follow two styles: -1 for
 * failure where a size, handle or position is returned, and true or false elsewhere. The write
 * hook and the file error settings outlast a call, so the tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Src/SlFile.h"
#include "Src/SlSys.h"
#include "platform/sys/PlatFs.h"
#include "support/TestSupport.h"

TEST(SlFile, LoadFileAddsTwoTerminatorBytes) {
  TmbTempDir dir;
  // The returned size counts the terminator bytes: "abc" gives 3 + 2 = 5 with them and 3 without.
  struct Case {
    std::string content;
    int terminator;
    int size;
  } cases[] = {{"", 1, 2}, {"", 0, 0}, {"abc", 1, 5}, {"abc", 0, 3}};
  for (const Case &c : cases) {
    ASSERT_TRUE(TmbWriteFile(dir.File("f.bin"), c.content));
    void *data = nullptr;
    ASSERT_EQ(SlLoadFile(&data, dir.File("f.bin").c_str(), c.terminator), c.size);
    // An empty file loaded without terminators has size 0 but still yields a buffer, which the
    // caller has to free like the others.
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(memcmp(data, c.content.data(), c.content.size()), 0);
    if (c.terminator) {
      EXPECT_EQ(((char *)data)[c.size - 1], 0);
      EXPECT_EQ(((char *)data)[c.size - 2], 0);
    }
    SlFree(data);
  }
  // Starts as a non-null value, so the null check below proves that a failed load overwrites the
  // caller's pointer.
  void *data = (void *)1;
  EXPECT_EQ(SlLoadFile(&data, dir.File("missing").c_str(), 1), -1);
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(SlLoadFile(&data, dir.Path().c_str(), 1), -1);  // a folder is no file
}

TEST(SlFile, OpenModesKeepOrEmptyTheFile) {
  TmbTempDir dir;
  std::string path = dir.File("f.txt");
  ASSERT_TRUE(TmbWriteFile(path, "contents"));
  // Mode 2 opens for writing and keeps the contents. Writing one byte at offset 0 therefore turns
  // "contents" into "Contents".
  int fd = SlFileOpen(path.c_str(), 2);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(SlFileWrite(fd, "C", 1), 1);
  SlFileClose(fd);
  EXPECT_EQ(TmbReadFile(path), "Contents");
  // Mode 1 empties an existing file on opening, hence size 0 before anything is written.
  fd = SlFileOpen(path.c_str(), 1);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(SlFileSize(fd), 0);
  SlFileClose(fd);
  EXPECT_EQ(SlFileOpen(path.c_str(), 3), -1);
  EXPECT_EQ(SlFileOpen(path.c_str(), -1), -1);
}

TEST(SlFile, HandleReadSeekAndSize) {
  TmbTempDir dir;
  ASSERT_TRUE(TmbWriteFile(dir.File("Data/f.bin"), "0123456789"));
  int fd = SlFileOpen((dir.Path() + "DATA\\F.BIN").c_str(), 0);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(SlFileSize(fd), 10);
  EXPECT_EQ(SlFileSeek(fd, 4), 4);
  char buffer[16] = {};
  EXPECT_EQ(SlFileRead(fd, buffer, 3), 3);
  EXPECT_STREQ(buffer, "456");
  // The seek to 4 and the read of 3 bytes leave the position at 7, so one further is 8. Ten back
  // from the end of a 10-byte file is 0.
  EXPECT_EQ(SlFileSeekCur(fd, 1), 8);
  EXPECT_EQ(SlFileSeekEnd(fd, -10), 0);
  memset(buffer, 0, sizeof buffer);
  EXPECT_EQ(SlFileReadAll(fd, buffer), 10);
  EXPECT_STREQ(buffer, "0123456789");
  EXPECT_EQ(SlFileRead(fd, buffer, 4), 0);  // at the end
  SlFileClose(fd);
}

TEST(SlFile, FailedWriteIsReported) {
  TmbTempDir dir;
  int fd = SlFileOpen(dir.File("full.sav").c_str(), 2);
  ASSERT_GE(fd, 0);
  PlatFsSetWriteHook([](int, const void *, size_t) -> long { return -1; });
  EXPECT_EQ(SlFileWrite(fd, "record", 6), -1);
  PlatFsSetWriteHook(nullptr);
  SlFileClose(fd);
}

TEST(SlFile, ErrorReportNeedsBothSwitchesAndCallback) {
  // Static because the callback is a lambda without captures, which is what lets it convert to a
  // plain function pointer.
  static int calls = 0;
  SlSetFileErrorCallback([](int, int) { ++calls; });
  SlFileOpen("/no/such/file", 0);
  SlEnableFileErrors(1);
  SlFileOpen("/no/such/file", 0);
  EXPECT_EQ(calls, 0);
  SlSetFileErrorsEnabled(1);
  SlFileOpen("/no/such/file", 0);
  EXPECT_EQ(calls, 1);
  // The switches and the callback are shared state; left on, they would make failing opens in
  // later tests call this counter.
  SlSetFileErrorsEnabled(0);
  SlEnableFileErrors(0);
  SlSetFileErrorCallback(nullptr);
}

TEST(SlFile, FilesAndFoldersByEngineSpelling) {
  TmbTempDir dir;
  std::string base = dir.Path();
  ASSERT_TRUE(TmbWriteFile(dir.File("a.txt"), "A"));
  EXPECT_TRUE(SlFileExists((base + "A.TXT").c_str()));
  EXPECT_FALSE(SlFileExists(base.c_str()));
  EXPECT_EQ(SlFindCdDrive("a.txt"), -1);  // no optical drive holds it: none here
  EXPECT_TRUE(SlFileCopy((base + "a.txt").c_str(), (base + "b.txt").c_str(), 0));
  // With a last argument of 1 the copy refuses to replace b.txt, which the copy before has just
  // made; with 0 an existing target is allowed.
  EXPECT_FALSE(SlFileCopy((base + "a.txt").c_str(), (base + "b.txt").c_str(), 1));
  EXPECT_FALSE(SlFileCopy((base + "none.txt").c_str(), (base + "c.txt").c_str(), 0));
  EXPECT_EQ(TmbReadFile(dir.File("b.txt")), "A");
  EXPECT_EQ(SlFileRename((base + "B.txt").c_str(), (base + "a.txt").c_str()), -1);  // never replaces
  EXPECT_EQ(TmbReadFile(dir.File("a.txt")), "A");
  EXPECT_EQ(SlFileRename((base + "B.txt").c_str(), (base + "c.txt").c_str()), 0);
  EXPECT_EQ(SlFileRename((base + "B.txt").c_str(), (base + "d.txt").c_str()), -1);
  EXPECT_TRUE(SlFileDelete((base + "C.TXT").c_str()));
  EXPECT_FALSE(SlFileDelete((base + "c.txt").c_str()));

  EXPECT_TRUE(SlDirCreate((base + "Sub").c_str()));
  EXPECT_FALSE(SlDirCreate((base + "sub").c_str()));  // exists already
  EXPECT_TRUE(SlIsFolder((base + "SUB\\\\").c_str()));
  EXPECT_FALSE(SlIsFolder((base + "a.txt").c_str()));
  EXPECT_FALSE(SlIsFolder((base + "none").c_str()));
  EXPECT_TRUE(SlDirRemove((base + "sub").c_str()));
  EXPECT_FALSE(SlIsFolder((base + "sub").c_str()));
}

TEST(SlFile, CreatePathMakesEveryLevel) {
  TmbTempDir dir;
  // A writable array, because SlDirCreatePath works on the caller's text and has to give it back
  // unchanged.
  char path[SL_MAX_PATH];
  snprintf(path, sizeof path, "%sa\\b\\c", dir.Path().c_str());
  EXPECT_TRUE(SlDirCreatePath(path));
  EXPECT_STREQ(path + dir.Path().size(), "a\\b\\c");  // restored
  EXPECT_TRUE(SlIsFolder((dir.Path() + "a/b/c").c_str()));
  EXPECT_TRUE(SlDirCreatePath(path));  // existing folders are no error
  // The last part is taken as a file name: x and x/y are created, file.txt is not.
  EXPECT_EQ(SlCreateFileFolders((dir.Path() + "x\\y\\file.txt").c_str()), 0);
  EXPECT_TRUE(SlIsFolder((dir.Path() + "x/y").c_str()));
  EXPECT_FALSE(SlIsFolder((dir.Path() + "x/y/file.txt").c_str()));
}

// Leaves a text of folder names in the stack the next call will use, so a
// reader that runs past its own terminator finds names, not zeros.
__attribute__((noinline)) static void FillStackWithFolderNames() {
  char junk[SL_MAX_PATH * 4];
  for (size_t i = 0; i < sizeof junk; ++i)
    junk[i] = i % 2 ? '\\' : 'g';
  // The empty asm claims to read the buffer, which keeps the compiler from dropping the loop as
  // dead writes.
  asm volatile("" : : "r"(junk) : "memory");
}

TEST(SlFile, CreateFileFoldersWithoutAFolderPartCreatesNothing) {
  for (const char *name : {"Config.ini", "C:\\Config.ini", "\\Config.ini", ""}) {
    FillStackWithFolderNames();
    EXPECT_EQ(SlCreateFileFolders(name), 0) << name;
    EXPECT_FALSE(SlIsFolder("C:")) << name;
    EXPECT_FALSE(SlIsFolder("g")) << name;
  }
  // SlDirRemoveTree empties a folder but keeps the folder itself, so SlDirRemove has to follow.
  SlDirRemoveTree("C:");  // what a failure left behind
  SlDirRemove("C:");
}

TEST(SlFile, DeleteFilesKeepsFoldersAndRemoveTreeKeepsTheRoot) {
  TmbTempDir dir;
  for (const char *f : {"t/1.txt", "t/2.txt", "t/sub/3.txt", "t/sub/deep/4.txt"})
    ASSERT_TRUE(TmbWriteFile(dir.File(f), "x"));
  ASSERT_TRUE(TmbWriteFile(dir.File("outside.txt"), "keep"));
  // Deletes the files directly in t, such as 1.txt, and leaves t/sub alone. The tree removal below
  // then clears the subfolders but keeps t.
  SlDirDeleteFiles((dir.Path() + "T").c_str());
  EXPECT_FALSE(SlFileExists(dir.File("t/1.txt").c_str()));
  EXPECT_TRUE(SlFileExists(dir.File("t/sub/3.txt").c_str()));
  SlDirRemoveTree((dir.Path() + "t").c_str());
  EXPECT_TRUE(SlIsFolder(dir.File("t").c_str()));
  EXPECT_FALSE(SlIsFolder(dir.File("t/sub").c_str()));
  EXPECT_TRUE(SlFileExists(dir.File("outside.txt").c_str()));
  SlDirRemoveTree(dir.File("missing").c_str());
  SlDirDeleteFiles(dir.File("missing").c_str());
}

TEST(SlFile, PathsBeyondTheBufferFailCleanly) {
  std::string longPath = "/tmp/" + std::string(300, 'n');
  void *data;
  EXPECT_EQ(SlLoadFile(&data, longPath.c_str(), 0), -1);
  EXPECT_EQ(SlFileOpen(longPath.c_str(), 1), -1);
  EXPECT_FALSE(SlFileExists(longPath.c_str()));
  EXPECT_FALSE(SlIsFolder(longPath.c_str()));
  // Holds SL_MAX_PATH characters plus the terminator, one byte more than a buffer of SL_MAX_PATH
  // can take.
  char path[SL_MAX_PATH + 1];
  memset(path, 'p', SL_MAX_PATH);
  path[SL_MAX_PATH] = 0;
  EXPECT_FALSE(SlDirCreatePath(path));
}
