// A player's careers on disk through the whole program: the real Tmb1
// stopped at its title, and the game driven in this process through its
// screens. Every check reads the save folder as a player's next start (or a
// kill -9 at that moment) would find it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "GameDriveKit.h"
#include "game/EntTmb1Game.h"
#include "game/Profile.h"
#include "game/SaveFolderTest.h"
#include "menus/MenuMain.h"
#include "menus/MenuProfiles.h"
#include "support/LogRestore.h"

namespace {

enum { FRAME_LIMIT = 3000 };

class CareerSavesTest : public SaveFolderTest {
protected:
  // A saved career named name in slot's file; its bytes.
  std::string StoreCareer(int slot, const char16_t *name, int credits) {
    PROFILE record;
    for (int i = 0; name[i] && i < PROFILE_NAME_LEN - 1; ++i)
      record.name[i] = name[i];
    record.credits = credits;
    record.saved = 1;
    char file[16];
    EXPECT_TRUE(PROFILE::SlotFileName(slot, file, sizeof file));
    EXPECT_EQ(record.Write(file), 0);
    return Stored(file);
  }
  std::string SlotBytes(int slot) const {
    char file[16];
    return PROFILE::SlotFileName(slot, file, sizeof file) ? Stored(file) : "";
  }
  // Whose career the slot holds, for a failure's message.
  static std::string Holder(int slot) {
    char file[16];
    PROFILE record;
    if (!PROFILE::SlotFileName(slot, file, sizeof file) || !record.Read(file))
      return "no readable save";
    std::string name;
    for (int i = 0; record.name[i]; ++i)
      name += static_cast<char>(record.name[i]);
    return name + " with " + std::to_string(record.credits) + " credits";
  }
};

// The real program with its save folder here and the debug log on, ended
// by its frame limit or by a signal once it has built its entity tree (the
// title screen): its exit code and log.
struct Ending {
  const char *name;
  int frames;          // TMB_EXIT_AFTER_FRAMES
  const char *signal;  // for kill(1), "" for none
};

void PrintTo(const Ending &e, std::ostream *os) { *os << e.name; }

class LeavingAtTheTitle : public CareerSavesTest, public ::testing::WithParamInterface<Ending> {
protected:
  int Run(std::string *log) {
    const char *binaryDir = getenv("TMB_BINARY_DIR");
    const std::string logFile = dir_.File("log.txt");
    const std::string script =
        "XDG_DATA_HOME=" + dir_.Path() + "share TMB_EXIT_AFTER_FRAMES=" + std::to_string(GetParam().frames) + " " +
        std::string(binaryDir ? binaryDir : ".") + "/Tmb1 2>" + logFile +
        " & game=$!\n"
        "for i in $(seq 1200); do grep -q 'entity tree built' " + logFile + " && break; sleep 0.1; done\n" +
        (GetParam().signal[0] ? std::string("kill -") + GetParam().signal + " $game\n" : "") + "wait $game\n";
    EXPECT_TRUE(TmbWriteFile(dir_.File("run.sh"), script));
    const int status = std::system(("timeout 300 sh " + dir_.File("run.sh")).c_str());
    *log = TmbReadFile(logFile);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

// The last used slot holds Ranger's career; the program starts on the
// title and is left there: the career is as it was, not a blank "Hunter".
TEST_P(LeavingAtTheTitle, KeepsTheLastUsedSlotsCareer) {
  const std::string before = StoreCareer(0, u"Ranger", 4321);
  ASSERT_TRUE(Store("Config.ini", "[Settings]\ncurProfileSlot=0\n[kZ Config]\ndebug=1\n"));
  std::string log;
  EXPECT_EQ(Run(&log), 0) << log;
  EXPECT_NE(log.find("Debug Session stopped"), std::string::npos) << "an orderly end: " << log;
  EXPECT_TRUE(SlotBytes(0) == before) << "slot 1 now holds " << Holder(0);
  EXPECT_NE(Stored("Config.ini").find("curProfileSlot=0"), std::string::npos);
}

const Ending kEndings[] = {
    {"ItsFrameLimit", 5, ""},
    {"SIGTERM", 100000, "TERM"},
};

INSTANTIATE_TEST_SUITE_P(Endings, LeavingAtTheTitle, ::testing::ValuesIn(kEndings),
                         [](const ::testing::TestParamInfo<Ending> &info) { return info.param.name; });

// Anna plays from slot 0. On the profile screen opened from the main menu
// she points at Bert's slot 1, then closes the game: her career stays in
// slot 0 and Bert's save is untouched.
TEST_F(CareerSavesTest, PointingAtAnotherSlotThenClosingKeepsBothCareers) {
  ASSERT_FALSE(GameBinaryDir().empty());
  StoreCareer(0, u"Anna", 1500);
  const std::string bert = StoreCareer(1, u"Bert", 2600);
  ASSERT_TRUE(Store("Config.ini", "[Settings]\ncurProfileSlot=0\n"));
  TmbLogRestore logRestore;
  GameDataLink data;
  struct PROFILEWALK : SCENEGAME {
    PROFILEWALK() {
      scenes = {
          {"MenuProfiles", {Button(PROFILES_ACCEPT)}},
          {"MenuMain", {Button(MAINMENU_PROFILES)}},
          {"MenuProfiles", {Button(1), Check([this] {
                              auto *list = static_cast<MENUPROFILES *>(TopMenu());
                              return list->currentSlot == 1;
                            })}},
      };
    }
  } game;
  game.noInstanceCheck = true;
  game.SetFrameLimit(FRAME_LIMIT);
  EXPECT_EQ(game.Run(), 0);
  ASSERT_TRUE(game.finished) << "stopped before " << game.stuck << "; screens: " << GameScreensSeen(game);
  EXPECT_TRUE(SlotBytes(1) == bert) << "slot 2 now holds " << Holder(1);
  PROFILE anna;
  ASSERT_TRUE(anna.Read("save01.sav"));
  EXPECT_EQ(std::u16string(anna.name), u"Anna");
  EXPECT_EQ(anna.credits, 1500);
}

}  // namespace
