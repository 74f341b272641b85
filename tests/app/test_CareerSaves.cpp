// A player's careers on disk through the whole program: the real Tmb1
// stopped at its title, and the game driven in this process through its
// screens. Every check reads the save folder as a player's next start (or a
// kill -9 at that moment) would find it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "GameDriveKit.h"
#include "Src/SlSys.h"
#include "entity/EntBase.h"
#include "game/EntTmb1Game.h"
#include "game/PlayerState.h"
#include "game/Profile.h"
#include "game/SaveFolderTest.h"
#include "gui/Ctl3StaticTextBox.h"
#include "menus/MenuMain.h"
#include "menus/MenuProfiles.h"
#include "menus/MenuSaveError.h"
#include "platform/sys/PlatFs.h"
#include "support/LogRestore.h"

namespace {

enum { FRAME_LIMIT = 3000 };

// The text of the save notice on top, its wrapped lines joined (a path
// runs on unbroken), or "".
std::string NoticeText(const DRIVENGAME &game) {
  ENTBASE *notice = game.TopMenu();
  auto *info = notice ? static_cast<CTL3STATICTEXTBOX *>(notice->FindName("Info")) : nullptr;
  std::string text;
  for (int i = 0; info && i < info->GetLineCount(); ++i)
    for (const char16_t *c = info->GetLine(i); *c; ++c)
      text += static_cast<char>(*c);
  return text;
}

int Count(const std::vector<std::string> &screens, const char *name) {
  int n = 0;
  for (const std::string &s : screens)
    n += s == name;
  return n;
}

// Standard error (where a failed save is written without the debug log)
// caught while the object lives.
class ErrorOutput {
public:
  ErrorOutput() {
    text.clear();
    SlSetDebugOutputHook([](const char *line) { text += line; });
  }
  ~ErrorOutput() { SlSetDebugOutputHook(nullptr); }
  static std::string text;
};
std::string ErrorOutput::text;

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
    const int status = std::system(("timeout 1500 sh " + dir_.File("run.sh")).c_str());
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
    {"SIGHUP", 100000, "HUP"},  // the terminal it was started from closed
};

INSTANTIATE_TEST_SUITE_P(Endings, LeavingAtTheTitle, ::testing::ValuesIn(kEndings),
                         [](const ::testing::TestParamInfo<Ending> &info) { return info.param.name; });

// Anna plays from slot 0. On the profile screen opened from the main menu
// she points at Bert's slot 1 with the arrow, then closes the game: her
// career stays in slot 0 and Bert's save is untouched.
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
          {"MenuProfiles", {Key(KEY_DOWN), Key(KEY_ENTER), Check([this] {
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

// Slot 1 holds a damaged save that reads like an empty slot: the record's
// size and a saved byte of 0, all else wrong (magic, name, credits). It
// lists as damaged; choosing it tells so and keeps it whole as ".bad",
// where an empty slot would have led to a new profile written over it.
TEST_F(CareerSavesTest, ADamagedSaveThatReadsAsEmptyIsKeptWhenChosen) {
  ASSERT_FALSE(GameBinaryDir().empty());
  PROFILE damaged;
  memcpy(damaged.name, u"Damaged", sizeof u"Damaged");
  damaged.credits = 777777;
  damaged.saved = 0;
  std::string bytes(reinterpret_cast<const char *>(&damaged), sizeof damaged);
  bytes[0] ^= 0x5A;
  ASSERT_TRUE(Store("save01.sav", bytes));
  ASSERT_TRUE(Store("Config.ini", "[Settings]\ncurProfileSlot=0\n"));
  TmbLogRestore logRestore;
  GameDataLink data;
  struct DAMAGEDWALK : SCENEGAME {
    DAMAGEDWALK() {
      scenes = {
          {"MenuProfiles", {Button(PROFILES_ACCEPT)}},
          {"MenuProfileCorrupt", {Button(0)}},
          {"MenuProfiles", {Check([] { return true; })}},
      };
    }
  } game;
  game.noInstanceCheck = true;
  game.SetFrameLimit(FRAME_LIMIT);
  EXPECT_EQ(game.Run(), 0);
  ASSERT_TRUE(game.finished) << "stopped before " << game.stuck << "; screens: " << GameScreensSeen(game);
  EXPECT_TRUE(Stored("save01.sav.bad") == bytes);
  EXPECT_TRUE(SlotBytes(0).empty()) << "slot 1 now holds " << Holder(0);
}

// Ranger (slot 0) plays stage 1-1 straight from start-up with this stage
// best; the round ends as the case says. On the first frame of the screen
// looked at ("Time's Up" as the time runs out, the round-over results after
// it, or the lost round's screen) the save folder already holds the round:
// its pay, its best and the medal it reached (stage 1-1: bronze 600, gold
// 1250), counted once, or the death. A kill then loses nothing.
TEST_F(CareerSavesTest, ARoundIsOnDiskAsSoonAsTheHuntEnds) {
  ASSERT_FALSE(GameBinaryDir().empty());
  const struct {
    const char *what;
    int best, score;
    bool lost;  // every heart taken
    const char *screen;
  } cases[] = {
      {"a new local high score, its name not yet entered", 0, 90000, false, "MenuRoundOver"},
      {"a score below the stage's best", 50000, 100, false, "MenuRoundOver"},
      {"the last heart lost", 0, 300, true, "MenuRoundDead"},
      {"the time up with a new best, a silver", 0, 1023, false, "MenuPostStage"},
      {"the time up below the stage's best", 50000, 100, false, "MenuPostStage"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    {
      PROFILE ranger;
      ranger.credits = 1000;
      ranger.saved = 1;
      ranger.SetStageBest(0, c.best);
      ASSERT_EQ(ranger.Write("save01.sav"), 0);
    }
    SlSaveDelete("Config.dat");
    ASSERT_TRUE(Store("Config.ini", "[Settings]\ncurProfileSlot=0\n[Debug]\nstartStage=1-1\n"));
    TmbLogRestore logRestore;
    GameDataLink data;
    struct ROUND : SCENEGAME {
      PROFILE onDisk;
      int waited = 0;
      bool bestNew = false;
      explicit ROUND(int score, bool lost, const char *screen) {
        const bool timesUp = std::string(screen) == "MenuPostStage";
        scenes = {
            {"MenuGameRunning", {Check([this, score, lost, timesUp] {
               PLAYERSTATE *state = GetRules()->GetPlayerState(0);
               state->score = score;
               if (lost) {
                 while (state->hearts > 0)
                   GetRules()->OnPlayerHit();
               } else {
                 GetRules()->SetStageTimer(-0.01f);  // the time is up
                 if (!timesUp)
                   GetRules()->SetTimeScale(8);  // the post-stage pause, shortened
               }
               return true;
             })}},
            // The death, or the round's pay, on disk on the screen's first
            // frame; a few more frames are looked at only to tell how late.
            {screen, {Check([this, score, lost] {
               bestNew = GetRules()->IsRoundBestNew();
               const bool booked = onDisk.Read("save01.sav") &&
                                   (lost ? onDisk.GetDeaths() == 1 : onDisk.credits == 1000 + score);
               return booked || ++waited > 3;
             })}},
        };
      }
    };
    ROUND game(c.score, c.lost, c.screen);
    game.noInstanceCheck = true;
    game.SetFrameLimit(FRAME_LIMIT);
    EXPECT_EQ(game.Run(), 0);
    ASSERT_TRUE(game.finished) << "stopped before " << game.stuck << "; screens: " << GameScreensSeen(game);
    EXPECT_EQ(game.waited, 0) << "on disk then: " << game.onDisk.credits << " credits, " << game.onDisk.GetDeaths()
                              << " deaths";
    if (!c.lost) {
      EXPECT_EQ(game.onDisk.credits, 1000 + c.score) << "the round's pay";
    }
    EXPECT_EQ(game.onDisk.GetStageBest(0), c.lost ? c.best : std::max(c.best, c.score)) << "the stage's best";
    EXPECT_EQ(game.onDisk.GetDeaths(), c.lost ? 1 : 0);
    const bool medal = !c.lost && c.best < 600 && c.score >= 600, gold = !c.lost && c.best < 1250 && c.score >= 1250;
    EXPECT_EQ(game.onDisk.IsStageUnlocked(1), medal) << "the stage a new medal opens";
    EXPECT_EQ(game.onDisk.GetGoldTrophies(), gold ? 1 : 0);
    EXPECT_EQ(game.bestNew, !c.lost && c.score > c.best) << "the round's best, as the name entry asks";
  }
}

// The disk is full from the hunt on: the round cannot be saved as the time
// runs out, nor again as the results show (the stage's PostStage ran
// between). Each failure is told once by a notice naming the folder, the
// first over "Time's Up", the second over the results; OK goes back to the
// screen beneath; the old save stays whole; the game's end, which fails as
// well, leaves its failure on standard error.
TEST_F(CareerSavesTest, ARoundThatCannotBeSavedIsToldAndTheOldSaveStays) {
  ASSERT_FALSE(GameBinaryDir().empty());
  const std::string before = StoreCareer(0, u"Ranger", 1000);
  ASSERT_TRUE(Store("Config.ini", "[Settings]\ncurProfileSlot=0\n[Debug]\nstartStage=1-1\n"));
  TmbLogRestore logRestore;
  GameDataLink data;
  ErrorOutput errors;
  struct FULLDISK : SCENEGAME {
    std::string notice, beneath;
    FULLDISK() {
      scenes = {
          {"MenuGameRunning", {Check([this] {
             GetRules()->GetPlayerState(0)->score = 700;
             PlatFsSetWriteHook([](int, const void *, size_t) -> long { return -1; });
             GetRules()->SetStageTimer(-0.01f);  // "Time's Up" stands long enough to close the notice
             return true;
           })}},
          {"MenuSaveError", {Check([this] {
                               notice = NoticeText(*this);
                               return true;
                             }),
                             Button(SAVEERROR_OK)}},
          {"MenuSaveError", {Check([this] {
                               beneath = GameScreensSeen(*this);
                               return true;
                             }),
                             Button(SAVEERROR_OK)}},
          {"MenuRoundOver", {Check([] { return true; })}},
      };
    }
  } game;
  game.noInstanceCheck = true;
  game.SetFrameLimit(FRAME_LIMIT);
  EXPECT_EQ(game.Run(), 0);
  PlatFsSetWriteHook(nullptr);
  ASSERT_TRUE(game.finished) << "stopped before " << game.stuck << "; screens: " << GameScreensSeen(game);
  EXPECT_NE(game.notice.find(SlSaveGetFolder()), std::string::npos) << game.notice;
  EXPECT_EQ(Count(game.screens, "MenuSaveError"), 2) << GameScreensSeen(game);
  EXPECT_NE(game.beneath.find("MenuSaveError MenuPostStage MenuSaveError"), std::string::npos)
      << "told as the hunt ended, then again as the results showed: " << game.beneath;
  EXPECT_TRUE(SlotBytes(0) == before) << "slot 1 now holds " << Holder(0);
  EXPECT_NE(ErrorOutput::text.find(std::string("saving ") + SlSaveGetFolder() + "save01.sav failed"), std::string::npos)
      << ErrorOutput::text;
}

// A file stands where the save folder should be: the saves go beside the
// program, and the first screens say so once, naming both folders. The
// title card gives way to the next screen beneath the notice; Enter still
// closes it.
TEST_F(CareerSavesTest, ASaveFolderThatCannotBeWrittenIsToldOnceWithItsPath) {
  ASSERT_FALSE(GameBinaryDir().empty());
  std::error_code error;
  std::filesystem::remove_all(dir_.Path() + "share/Tembrook", error);
  ASSERT_TRUE(TmbWriteFile(dir_.Path() + "share/Tembrook", "a file in the save folder's place"));
  const std::string fallback = std::string(SlGetBasePath()) + "Saves/";
  TmbLogRestore logRestore;
  GameDataLink data;
  struct BLOCKED : SCENEGAME {
    std::string notice;
    int frames = 0;
    BLOCKED() {
      scenes = {
          {"MenuSaveError", {Check([this] {
                               notice = NoticeText(*this);
                               return true;
                             }),
                             Check([this] { return ++frames > 200; }),
                             Key(KEY_ENTER)}},
          {"MenuProfiles", {Check([] { return true; })}},
      };
    }
  } game;
  game.noInstanceCheck = true;
  game.SetFrameLimit(FRAME_LIMIT);
  EXPECT_EQ(game.Run(), 0);
  std::filesystem::remove_all(fallback, error);
  ASSERT_TRUE(game.finished) << "stopped before " << game.stuck << "; screens: " << GameScreensSeen(game);
  EXPECT_NE(game.notice.find(dir_.Path() + "share/Tembrook/"), std::string::npos) << game.notice;
  EXPECT_NE(game.notice.find(fallback), std::string::npos) << game.notice;
  EXPECT_EQ(Count(game.screens, "MenuSaveError"), 1) << GameScreensSeen(game);
}

}  // namespace
