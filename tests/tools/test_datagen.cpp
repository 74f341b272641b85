/*
 * Runs the data generator as a separate program inside a temporary folder and checks its exit
 * codes, its messages and the files it leaves. The byte comparison also reads the build's data
 * folder, which therefore has to be built first. The ".ini" check starts no program: it calls the
 * generator's own function and compares the text with the source tree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "tools/DataFolder.h"
#include "tools/ToolRun.h"
#include "tools/datagen/DgAnimalModel.h"

namespace {

ToolRun RunDataGen(const TmbTempDir &dir, const std::string &arguments) {
  return RunTool(dir, "tools/datagen/datagen", arguments);
}

}  // namespace

TEST(DataGen, UsageAndErrors) {
  TmbTempDir dir;
  // A plain file named "file" makes the output path "file/out" impossible to create, which brings
  // out the "cannot write" failure below.
  ASSERT_TRUE(TmbWriteFile(dir.File("file"), std::string("x")));
  ToolRun noArgs = RunDataGen(dir, "");
  EXPECT_EQ(1, noArgs.exitCode);
  EXPECT_NE(std::string::npos, noArgs.err.find("usage: datagen OUTPUT [FACES]"));
  EXPECT_EQ(0, RunDataGen(dir, "--help").exitCode);

  struct Case {
    std::string arguments, message;
  } cases[] = {
      {dir.File("out") + " " + dir.File("nofaces"), "cannot read the font face"},
      {dir.File("file/out"), "cannot write"},
  };
  for (const Case &c : cases) {
    ToolRun run = RunDataGen(dir, c.arguments);
    EXPECT_EQ(2, run.exitCode) << c.arguments;
    EXPECT_NE(std::string::npos, run.err.find(c.message)) << run.err;
  }
}

// Two runs give the same bytes, all of them inside the folder named without
// a final separator, and the build's data folder holds exactly what the
// generator makes now.
TEST(DataGen, SameInputsGiveTheSameBytes) {
  TmbTempDir dir;
  ASSERT_EQ(0, RunDataGen(dir, dir.File("a")).exitCode);
  ASSERT_EQ(0, RunDataGen(dir, dir.File("b")).exitCode);
  std::vector<std::string> beside;
  for (const auto &entry : std::filesystem::directory_iterator(dir.Path()))
    beside.push_back(entry.path().filename().string());
  std::sort(beside.begin(), beside.end());
  // The two extra names are the captured output of the runs, which lands in the same folder.
  EXPECT_EQ(beside, (std::vector<std::string>{"a", "b", "stderr", "stdout"}));
  std::vector<std::string> files = DataListFiles(dir.File("a"));
  ASSERT_EQ(files, DataListFiles(dir.File("b")));
  // At least 3 + 2 * 11 = 25 files, so a nearly empty output cannot pass just because both runs
  // agree on it.
  EXPECT_GE(files.size(), 3u + 2 * 11);
  for (const char *voiced : {"Sound/Voice/Tmb1HeadShot.wav", "Sound/UI/HunterVisionAvail.wav"})
    EXPECT_NE(std::find(files.begin(), files.end(), voiced), files.end()) << voiced;
  for (const std::string &file : files) {
    std::string bytes = TmbReadFile(dir.File("a/" + file));
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing the raw bytes of both files; the
    // name is enough.
    EXPECT_TRUE(bytes == TmbReadFile(dir.File("b/" + file))) << file;
    EXPECT_TRUE(bytes == TmbReadFile(DataBuildFolder() + "/" + file)) << file;
  }
}

// The animals' model ".ini" files are text sources; they hold what the
// generator would write for the files it makes.
TEST(DataGen, AnimalIniSourcesMatchTheFamily) {
  for (int k = 0; k < SPECIES_COUNT; ++k)
    for (bool female : {false, true}) {
      const std::string name = std::string(gDgAnimalKinds[k].stem) + (female ? "F" : "") + ".ini";
      EXPECT_EQ(DgAnimalIni(gDgAnimalKinds[k], female), TmbReadFile(TmbSourceDir() + "/Data/Models/Animals/" + name))
          << name << ": run datagen --animal-ini Data/Models/Animals";
    }
}
