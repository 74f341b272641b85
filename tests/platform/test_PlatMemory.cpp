/*
 * Checks the memory query in two ways: meminfo text of known content goes through the parser and
 * must give exact byte counts, while the live call is held only to relations between its figures,
 * since the values differ by machine.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/sys/PlatMemory.h"

namespace {

TEST(PlatMemory, MeminfoLines) {
  struct Case {
    const char *text;
    int result;
    // In bytes, while the text counts kB: 4 kB becomes 4 << 10 = 4096.
    uint64_t total, avail;
  } cases[] = {
      {"MemTotal:       24576000 kB\nMemFree:         1000 kB\nMemAvailable:   12288000 kB\n", 0,
       24576000ull << 10, 12288000ull << 10},
      {"MemTotal: 2048 kB\nMemFree: 512 kB\n", 0, 2048ull << 10, 512ull << 10},  // an old kernel
      {"SwapMemTotal: 9 kB\nMemTotal: 4 kB\n", 0, 4ull << 10, 0},               // whole names only
      {"MemFree: 512 kB\n", -1, 0, 0},
      {"MemTotal: lots\n", -1, 0, 0},
      {"MemTotal: 99999999999999999999999 kB\n", -1, 0, 0},
      {"", -1, 0, 0},
  };
  for (const Case &c : cases) {
    // Starts uninitialised, so the rows with result -1 also require the parser to write zeros when
    // it fails.
    PLATMEMSTATUS status;
    EXPECT_EQ(PlatMemParseMeminfo(c.text, std::strlen(c.text), &status), c.result) << c.text;
    EXPECT_EQ(status.totalPhysical, c.total) << c.text;
    EXPECT_EQ(status.availPhysical, c.avail) << c.text;
  }
}

TEST(PlatMemory, TheMachineReportsSaneFigures) {
  PLATMEMSTATUS status;
  ASSERT_EQ(PlatMemoryStatus(&status), 0);
  EXPECT_GT(status.availPhysical, 0u);
  EXPECT_LE(status.availPhysical, status.totalPhysical);
  EXPECT_GT(status.availVirtual, 0u);
  EXPECT_LT(status.availVirtual, status.totalVirtual);
}

}  // namespace
