/*
 * Checks the logger through its two outputs: a file in a temporary folder, and a debugger hook
 * that gathers text in a string. The logger's settings outlive a test, so the fixture points it at
 * its own file with every level open, and a test then narrows the masks or switches files before
 * reading back what arrived. Line ends differ by output: the file gets "\r\n" where the hook sees
 * "\n". The tests after the fixture's cover the progress callback, the hex parser and the growing
 * text buffer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "Src/SlTextBuf.h"
#include "support/LogRestore.h"
#include "support/TestSupport.h"

// Text is appended here and never reset by the hook, so a test must clear it before it starts to
// listen.
static std::string gDebugSeen;
static void CaptureDebug(const char *text) { gDebugSeen += text; }

class SlLogTest : public ::testing::Test {
protected:
  void SetUp() override {
    gDebugSeen.clear();
    SlSetDebugOutputHook(CaptureDebug);
    SlLogSetFile(log.c_str());
    // -1 sets every bit of the mask, so no line is filtered until a test narrows it.
    SlLogSetLevels(-1);
    SlLogSetOutputs(SLLOG_TOFILE);
  }
  void TearDown() override { SlSetDebugOutputHook(nullptr); }
  TmbLogRestore logRestore;
  TmbTempDir dir;
  // Must stay below dir: members are initialised in the order they are declared, and this path is
  // built from dir.
  std::string log = dir.File("Debug.txt");
};

// One shared bit is enough to pass. With the mask at INFO, a line marked ERROR alone is dropped,
// while ERROR | INFO gets through.
TEST_F(SlLogTest, LevelMaskFiltersLines) {
  SlLogSetLevels(SLLOG_INFO);
  SlLog(SLLOG_ERROR, "hidden\n");
  SlLog(SLLOG_ERROR | SLLOG_INFO, "shown\n");
  EXPECT_EQ(TmbReadFile(log), "shown\r\n");
}

TEST_F(SlLogTest, OutputMaskChoosesFileAndDebugger) {
  SlLogSetOutputs(SLLOG_TOFILE | SLLOG_TODEBUGGER);
  // Two calls make up one line, which shows that the logger adds no line end of its own.
  SlLog(SLLOG_LOAD, "both %d", 6);
  SlLog(SLLOG_LOAD, "\n");
  EXPECT_EQ(TmbReadFile(log), "both 6\r\n");
  EXPECT_EQ(gDebugSeen, "both 6\n");
  SlLogSetOutputs(0);
  SlLog(SLLOG_LOAD, "%s", (const char *)(uintptr_t)1);  // would crash if formatted
  EXPECT_EQ(gDebugSeen, "both 6\n");
}

// Text that came in through an argument must not serve as a format again: its "%s%n" would then
// fetch arguments nobody passed.
TEST_F(SlLogTest, PercentInArgumentsIsWrittenAsProduced) {
  SlLog(SLLOG_LOAD, "** WARNING ** could not find %s\n", "Data\\100%s%n.dds");
  EXPECT_EQ(TmbReadFile(log), "** WARNING ** could not find Data\\100%s%n.dds\r\n");
}

// The first delete comes before any line is written and the third follows another delete. Logging
// must still work after both, and only "again" is left in the file.
TEST_F(SlLogTest, DeletingAMissingFileIsHarmless) {
  SlLogDeleteFile();
  SlLog(SLLOG_INFO, "first\n");
  SlLogDeleteFile();
  SlLogDeleteFile();
  SlLog(SLLOG_INFO, "again\n");
  EXPECT_EQ(TmbReadFile(log), "again\r\n");
}

TEST_F(SlLogTest, LongLinesAreCutNotOverrun) {
  std::string longText(5000, 'q');
  SlLog(SLLOG_INFO, "%s", longText.c_str());
  // 2047 characters and the terminator make 2048 bytes; the rest of the 5000 is dropped.
  EXPECT_EQ(TmbReadFile(log), std::string(2047, 'q'));
}

TEST_F(SlLogTest, UnwritableLogLosesFileOutputOnly) {
  SlLogSetFile(dir.File("no/such/folder/Debug.txt").c_str());
  SlLogSetOutputs(SLLOG_TOFILE | SLLOG_TODEBUGGER);
  SlLog(SLLOG_INFO, "still here\n");
  EXPECT_EQ(gDebugSeen, "still here\n");
  // The file is tried again on a later line, so logging recovers once the folder exists. The line
  // that failed is lost, not kept for later: the file holds just "now written".
  std::filesystem::create_directories(dir.File("no/such/folder"));
  SlLog(SLLOG_INFO, "now written\n");
  EXPECT_EQ(TmbReadFile(dir.File("no/such/folder/Debug.txt")), "now written\r\n");
}

// The log stays open between lines: a new file takes every later line.
TEST_F(SlLogTest, LinesAfterANewFileGoThereOnly) {
  SlLog(SLLOG_INFO, "first\n");
  const std::string second = dir.File("Second.txt");
  SlLogSetFile(second.c_str());
  SlLog(SLLOG_INFO, "second\n");
  EXPECT_EQ(TmbReadFile(log), "first\r\n");
  EXPECT_EQ(TmbReadFile(second), "second\r\n");
}

// The model-loading worker logs beside the window thread: every line must
// arrive whole.
TEST_F(SlLogTest, LinesFromTwoThreadsDoNotInterleave) {
  // Each thread repeats one letter 300 times, so a mixed line shows up as a wrong letter or a
  // wrong length.
  auto writer = [](char c) {
    std::string body(300, c);
    for (int i = 0; i < 200; ++i)
      SlLog(SLLOG_LOAD, "%s\n", body.c_str());
  };
  std::thread a(writer, 'a'), b(writer, 'b');
  a.join();
  b.join();
  std::string text = TmbReadFile(log);
  size_t lines = 0;
  // Walks the file line by line, stepping over the two bytes of each line end. The first letter
  // tells which thread wrote the line; 2 threads with 200 lines each must give 400.
  for (size_t at = 0; at < text.size(); ++lines) {
    size_t end = text.find("\r\n", at);
    ASSERT_NE(end, std::string::npos);
    std::string line = text.substr(at, end - at);
    ASSERT_EQ(line, std::string(300, line[0]));
    at = end + 2;
  }
  EXPECT_EQ(lines, 400u);
}

// The callback's own result comes back through SlProgress, here 7. Without a callback the text
// goes to the log and the result is 0. lastPercent is static so that a lambda without captures,
// which converts to a plain function pointer, can reach it.
TEST(SlProgress, CallbackReplacesDefaultAndNullRestoresIt) {
  static int lastPercent = -1;
  SlSetProgressCallback([](int percent, const char *) { lastPercent = percent; return 7; });
  EXPECT_EQ(SlProgress(40, "loading"), 7);
  EXPECT_EQ(lastPercent, 40);
  SlSetProgressCallback(nullptr);
  TmbLogRestore logRestore;
  SlLogSetOutputs(SLLOG_TODEBUGGER);
  gDebugSeen.clear();
  SlSetDebugOutputHook(CaptureDebug);
  EXPECT_EQ(SlProgress(50, "world"), 0);
  SlSetDebugOutputHook(nullptr);
  EXPECT_EQ(gDebugSeen, "Progress: 50 world");
}

// A letter that is no hex digit still takes a digit's place, with value 0: "1G" is 1 * 16 + 0 =
// 16, and "x5" is 0 * 16 + 5 = 5. Eight digits fill all 32 bits, so "ffffffff" reads as -1.
TEST(SlParseHex, ReadsTheEnginesHexForms) {
  struct Case {
    const char *text;
    int32_t value;
  } cases[] = {
      {"0x1f", 31}, {"FF", 255}, {"1G", 16}, {"", 0}, {"0X10", 16}, {"0xX7", 7},
      {"ffffffff", -1}, {"12\x80", 0}, {"x5", 5},
  };
  for (const Case &c : cases)
    EXPECT_EQ(SlParseHex(c.text), c.value) << c.text;
}

// Growing by half of 0 or 1 is no growth at all: the old rule never ended.
TEST(SlTextBuf, GrowsFromAnyCapacityUntilTheTextFits) {
  TmbLogRestore logRestore;
  SlLogSetOutputs(0);
  for (int capacity : {0, 1, 2, 16, 2048}) {
    SLTEXTBUF text(capacity);
    std::string expected;
    for (const char *part : {"a", "", "Warning line\n", "and a much longer text than one and a half capacities\n"}) {
      ASSERT_EQ(text.Append(part), 0);
      expected += part;
      EXPECT_STREQ(text.GetText(), expected.c_str());
      // Strictly greater: beyond the text and its terminator one more byte stays spare. One letter
      // therefore needs a capacity of at least 3.
      EXPECT_GT(text.GetCapacity(), text.GetLength() + 1);
    }
  }
}

// After Free the text reads as an empty string, not null, and the same object takes new text.
TEST(SlTextBuf, FreedBufferIsEmptyAndUsable) {
  SLTEXTBUF text(8);
  text.Append("abc");
  text.Free();
  EXPECT_STREQ(text.GetText(), "");
  EXPECT_EQ(text.Append("de"), 0);
  EXPECT_STREQ(text.GetText(), "de");
}
