// What a script or a data file names is read and written inside the data
// folder and nowhere else. Each hostile layout is refused where it stands,
// with the refusal logged, and while a second thread swaps it in and out as
// fast as it can (the gap between checking a name and opening it again, or
// between two parts of the walk by hand), no read ever returns an outside
// file and no write lands outside.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include "Src/GfxLogCapture.h"
#include "Src/SlDataFolder.h"
#include "Src/SlFile.h"
#include "platform/sys/PlatConfine.h"
#include "platform/sys/PlatFs.h"
#include "support/TestSupport.h"

namespace {

enum HostileKind { LINK_TO_SECRET, LINK_UP_TWO, LINK_TO_OUTSIDE_MAPS, FIFO, NO_ENTRY };

struct Layout {
  const char *name;
  const char *given;    // as a script hands it; a leading '@' stands for the scratch folder
  const char *written;  // a file a load writes beside it (a conversion, a position file); null: none
  const char *entry;    // what is swapped, below the scratch folder; the benign form is there first
  HostileKind hostile;
};

void PrintTo(const Layout &layout, std::ostream *os) { *os << layout.name; }

class DataConfine : public ::testing::TestWithParam<Layout> {
protected:
  void SetUp() override {
    ASSERT_TRUE(TmbWriteFile(top.File("Data/Maps/race.lua"), "inside"));
    ASSERT_TRUE(TmbWriteFile(top.File("Data/Maps/Up/Outside/secret.lua"), "inside"));
    ASSERT_TRUE(TmbWriteFile(top.File("Outside/secret.lua"), "outside"));
    ASSERT_TRUE(TmbWriteFile(top.File("Outside/Maps/race.lua"), "outside"));
    SlDataSetFolder(top.File("Data\\").c_str());
    SlDataBeginWrites();  // the writes as the editor's saves write
    const Layout &layout = GetParam();
    if (layout.entry) {
      ASSERT_EQ(MakeHostile(top.File(layout.entry) + ".hostile", layout.hostile), 0);
    }
  }
  void TearDown() override {
    SlDataEndWrites();
    SlDataSetFolder(nullptr);
  }

  int MakeHostile(const std::string &at, HostileKind kind) {
    switch (kind) {
    case LINK_TO_SECRET: return symlink(top.File("Outside/secret.lua").c_str(), at.c_str());
    case LINK_UP_TWO: return symlink("../..", at.c_str());
    case LINK_TO_OUTSIDE_MAPS: return symlink(top.File("Outside/Maps").c_str(), at.c_str());
    case FIFO: return mkfifo(at.c_str(), 0600);
    default: return -1;
    }
  }

  // Puts the hostile form in the benign one's place, or back.
  bool Swap() {
    const std::string entry = top.File(GetParam().entry);
    return renameat2(AT_FDCWD, entry.c_str(), AT_FDCWD, (entry + ".hostile").c_str(), RENAME_EXCHANGE) == 0;
  }

  std::string Given(const char *name) const { return name[0] == '@' ? top.File(name + 1) : name; }

  // The name read as System.DoFile reads it: its bytes, or "(refused)".
  std::string Read() const {
    char path[SL_MAX_PATH];
    void *data = nullptr;
    if (SlDataConfine(Given(GetParam().given).c_str(), path) != 0)
      return "(refused)";
    const int size = SlLoadFile(&data, path, 0);
    if (size < 0)
      return "(refused)";
    std::string bytes(static_cast<const char *>(data), static_cast<size_t>(size));
    SlFree(data);
    return bytes;
  }

  // Writes the layout's file as a load writes it: 0, or -1 when refused.
  int Write() const {
    char path[SL_MAX_PATH];
    const char *written = GetParam().written;
    if (!written || SlDataConfine(Given(written).c_str(), path) != 0)
      return -1;
    return PlatFsWriteWhole(path, "written", 7);
  }

  // The outside folder holds what it held: nothing read changed it, nothing
  // written reached it.
  void ExpectOutsideUntouched() const {
    EXPECT_EQ(TmbReadFile(top.File("Outside/secret.lua")), "outside");
    EXPECT_EQ(TmbReadFile(top.File("Outside/Maps/race.lua")), "outside");
    int entries = 0;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(top.File("Outside")))
      entries += entry.is_regular_file() || entry.is_symlink();
    EXPECT_EQ(entries, 2);
  }

  TmbTempDir top;
};

TEST_P(DataConfine, TheHostileLayoutIsRefusedWhereItStands) {
  const Layout &layout = GetParam();
  if (layout.entry) {
    EXPECT_EQ(Read(), "inside") << "the benign layout reads as ever";
    ASSERT_TRUE(Swap());
  }
  GfxLogCapture log;
  EXPECT_EQ(Read(), "(refused)");
  if (layout.written) {
    EXPECT_EQ(Write(), -1);
  }
  // A FIFO is no file to read, but leads nowhere.
  EXPECT_EQ(log.Saw("Path refused: "), layout.hostile != FIFO) << log.Text();
  ExpectOutsideUntouched();
}

// The layouts that a second process could swap in behind a name that passes.
class DataConfineSwapped : public DataConfine {
protected:
  void ExpectNoOutsideFileReadOrWritten();
};

TEST_P(DataConfineSwapped, NoOutsideFileIsEverReadOrWritten) { ExpectNoOutsideFileReadOrWritten(); }

int FailWithENOSYS(const char *) { return ENOSYS; }

// The same where the system has no kernel walk beneath a folder: every open
// is walked by hand, part by part, while the layout changes under it.
class DataConfineSwappedByHand : public DataConfineSwapped {
protected:
  void SetUp() override {
    PlatConfineSetKernelHook(&FailWithENOSYS);
    DataConfineSwapped::SetUp();
  }
  void TearDown() override {
    DataConfineSwapped::TearDown();
    PlatConfineSetKernelHook(nullptr);
  }
};

TEST_P(DataConfineSwappedByHand, NoOutsideFileIsEverReadOrWritten) { ExpectNoOutsideFileReadOrWritten(); }

void DataConfineSwapped::ExpectNoOutsideFileReadOrWritten() {
  std::atomic<bool> stop{false};
  std::atomic<int> swaps{0};
  std::thread swapper([&] {
    while (!stop)
      swaps += Swap();
  });
  // Reads and writes go on until both threads have done their share,
  // however the machine shares its processors between them (the limit only
  // keeps a swapper that never runs from holding the test).
  enum { SWAPS = 1000, READS = 1000, READS_AT_MOST = 1000000 };
  int reads = 0, outside = 0, inside = 0;
  while (reads < READS_AT_MOST && (swaps < SWAPS || reads < READS || inside == 0)) {
    const std::string bytes = Read();
    outside += bytes == "outside";
    inside += bytes == "inside";
    ++reads;
    Write();
  }
  stop = true;
  swapper.join();
  EXPECT_EQ(outside, 0) << "of " << reads << " reads";
  EXPECT_GT(inside, 0) << "the benign layout still reads between the swaps";
  EXPECT_GE(swaps, SWAPS);
  ExpectOutsideUntouched();
}

const Layout kSwappedLayouts[] = {
    {"LinkOut", "Maps\\race.lua", nullptr, "Data/Maps/race.lua", LINK_TO_SECRET},
    {"LinkToAParent", "maps\\UP\\Outside\\secret.lua", "Maps\\Up\\Outside\\new.fol", "Data/Maps/Up", LINK_UP_TWO},
    {"FolderSwappedForALink", "Maps\\race.lua", "Maps\\new.fol", "Data/Maps", LINK_TO_OUTSIDE_MAPS},
    {"FifoWhereAFileShouldBe", "Maps\\race.lua", nullptr, "Data/Maps/race.lua", FIFO},
};
const Layout kSpelledLayouts[] = {
    {"DotDotParts", "Maps\\..\\..\\Outside\\secret.lua", "..\\Outside\\new.fol", nullptr, NO_ENTRY},
    {"AbsoluteName", "@Outside/secret.lua", "@Outside/new.fol", nullptr, NO_ENTRY},
};

std::string LayoutName(const ::testing::TestParamInfo<Layout> &info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Swapped, DataConfine, ::testing::ValuesIn(kSwappedLayouts), LayoutName);
INSTANTIATE_TEST_SUITE_P(Spelled, DataConfine, ::testing::ValuesIn(kSpelledLayouts), LayoutName);
INSTANTIATE_TEST_SUITE_P(Swapped, DataConfineSwapped, ::testing::ValuesIn(kSwappedLayouts), LayoutName);
INSTANTIATE_TEST_SUITE_P(Swapped, DataConfineSwappedByHand, ::testing::ValuesIn(kSwappedLayouts), LayoutName);

// A log file inside the data folder that leads out: the refusal's report
// cannot wait for the log that is opening that very file.
TEST(DataConfineLog, ALogFileThatLeadsOutIsRefusedWithoutHoldingTheLog) {
  TmbTempDir top;
  ASSERT_TRUE(TmbWriteFile(top.File("Outside/Debug.txt"), "outside"));
  ASSERT_TRUE(TmbWriteFile(top.File("Data/Maps/race.lua"), "inside"));
  ASSERT_EQ(symlink(top.File("Outside/Debug.txt").c_str(), top.File("Data/Debug.txt").c_str()), 0);
  SlDataSetFolder(top.File("Data\\").c_str());
  TmbLogRestore restore;
  SlLogSetFile(top.File("Data/Debug.txt").c_str());
  SlLogSetLevels(-1);
  SlLogSetOutputs(SLLOG_TOFILE);
  auto logged = std::make_shared<std::promise<void>>();
  std::thread([logged] {
    SlLog(SLLOG_ERROR, "a line\n");
    SlLogDeleteFile();
    logged->set_value();
  }).detach();  // left behind if it hangs, so the failure is reported
  EXPECT_EQ(logged->get_future().wait_for(std::chrono::seconds(60)), std::future_status::ready);
  SlDataSetFolder(nullptr);
  EXPECT_EQ(TmbReadFile(top.File("Outside/Debug.txt")), "outside");
}

// Outside the editor's saves the engine's file calls write nothing in the
// data folder and the log says why; within them a file there is replaced
// whole, never opened for writing.
TEST(DataFolderWrites, ARefusedWriteIsLoggedWithItsReason) {
  TmbTempDir top;
  ASSERT_TRUE(TmbWriteFile(top.File("Data/Maps/Grass.fol"), "shipped"));
  SlDataSetFolder(top.File("Data\\").c_str());
  const std::string file = top.File("Data\\Maps\\Grass.fol");
  GfxLogCapture log;
  EXPECT_EQ(SlFileWriteWhole(file.c_str(), "changed", 7), -1);
  EXPECT_EQ(SlFileOpen(file.c_str(), 1), -1);
  EXPECT_EQ(SlFileDelete(file.c_str()), 0);
  EXPECT_TRUE(log.Saw("Write refused: \"" + top.File("Data/Maps/Grass.fol") + "\" is in the data folder"))
      << log.Text();
  EXPECT_TRUE(log.Saw("which only the developer editor's saves change")) << log.Text();
  EXPECT_EQ(TmbReadFile(top.File("Data/Maps/Grass.fol")), "shipped");

  SlDataBeginWrites();
  EXPECT_EQ(SlFileOpen(file.c_str(), 2), -1);
  EXPECT_TRUE(log.Saw("where a file is only replaced whole")) << log.Text();
  EXPECT_EQ(SlFileWriteWhole(file.c_str(), "changed", 7), 0);
  SlDataEndWrites();
  SlDataSetFolder(nullptr);
  EXPECT_EQ(TmbReadFile(top.File("Data/Maps/Grass.fol")), "changed");
}

}  // namespace
