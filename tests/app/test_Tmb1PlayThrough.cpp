// The whole game played through the real program: Tmb1 runs headless with
// the play-through driver loaded beside it, which plays like a user through
// SDL's event queue: the screens up to a hunt, aimed shots (the mouse's
// are instant clicks, press and release in one frame), the results, and
// out through the quit confirmation. Every screen met is pictured once (by
// its class name; the title, the hunt and the results also by those names)
// under the build folder's "artifacts/playthrough", the one-player run at
// 640 x 480 and the co-op run at 1024 x 768; the gallery opens the screens
// a short run does not reach at both sizes (640 x 480 windowed, 1024 x 768
// full screen).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/Profile.h"
#include "game/SaveFolderTest.h"
#include "game/Settings.h"
#include "support/TestSupport.h"

namespace {

struct PlayRun {
  int exitCode;
  std::string log;
  std::map<std::string, std::string> report;  // the driver's findings
};

const char *BinaryDir() {
  const char *dir = getenv("TMB_BINARY_DIR");
  return dir ? dir : ".";
}

std::map<std::string, std::string> ReadReport(const std::string &path) {
  std::map<std::string, std::string> values;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line))
    if (size_t eq = line.find('='); eq != std::string::npos)
      values[line.substr(0, eq)] = line.substr(eq + 1);
  return values;
}

std::string Text(const PlayRun &run, const char *key) {
  auto it = run.report.find(key);
  return it == run.report.end() ? "" : it->second;
}

int Number(const PlayRun &run, const char *key) {
  std::string text = Text(run, key);
  return text.empty() ? -1 : atoi(text.c_str());
}

class Tmb1PlayThrough : public SaveFolderTest {
protected:
  // Runs Tmb1 with its save folder in the fixture's scratch folder and the
  // driver loaded; pictures go to artifacts/playthrough/<name>. A soak
  // (rounds > 0) has the GL driver rasterize on the game's own thread: its
  // raster threads hold 10-40 MB of frames in flight, more or less with the
  // machine's load, which would hide a leak or fake one.
  // start: "keys" or "clicks" drives only a round's start that way.
  PlayRun Play(const char *name, const std::string &config, int pads, int rounds = 0, bool gallery = false,
               const char *start = "") {
    EXPECT_TRUE(TmbWriteFile(dir_.Path() + "share/Tembrook/Config.ini", config));
    const std::string shots = std::string(BinaryDir()) + "/artifacts/playthrough/" + name;
    EXPECT_EQ(system(("rm -rf '" + shots + "' && mkdir -p '" + shots + "'").c_str()), 0);  // no stale pictures
    const std::string report = dir_.File("report.txt"), log = dir_.File("log.txt");
    const char *asan = getenv("ASAN_OPTIONS");
    std::ostringstream command;
    command << "XDG_DATA_HOME=" << dir_.Path() << "share"
            << " ASAN_OPTIONS=" << (asan ? asan : "") << ":verify_asan_link_order=0:quarantine_size_mb=16"
            << " TMB_DRIVE_REPORT=" << report
            << " TMB_DRIVE_SHOTS=" << shots << " TMB_DRIVE_PADS=" << pads << " TMB_DRIVE_ROUNDS=" << rounds
            << " TMB_DRIVE_GALLERY=" << (gallery ? 1 : 0) << " TMB_DRIVE_START=" << start
            << " TMB_DRIVE_FRAMES=30000" << (rounds > 0 ? " LP_NUM_THREADS=0" : "")
            << " timeout 3000 env LD_PRELOAD=" << TMB_DRIVE_LIBRARY << " " << BinaryDir() << "/Tmb1 2>" << log;
    int status = system(command.str().c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TmbReadFile(log), ReadReport(report)};
  }

  static void ExpectCleanRun(const PlayRun &run) {
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("WARN"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("ERROR"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("refused"), std::string::npos) << run.log;
    EXPECT_EQ(Number(run, "gaveUp"), 0) << Text(run, "screens");
    EXPECT_EQ(Number(run, "quit"), 1);
    EXPECT_EQ(Number(run, "activeMenusMax"), 1) << "screens taking input at once: " << Text(run, "activeMenusAtMax");
  }

  bool HavePicture(const char *run, const char *name) const {
    return !TmbReadFile(std::string(BinaryDir()) + "/artifacts/playthrough/" + run + "/" + name + ".tga").empty();
  }
};

TEST_F(Tmb1PlayThrough, OneHuntFromTheFirstScreenToQuitWithAimedShots) {
  PlayRun run = Play("single", "[kZ Config]\ndebug=1\n", 0);
  ExpectCleanRun(run);
  ASSERT_FALSE(run.report.empty()) << run.log;
  EXPECT_GE(Number(run, "stages"), 1) << Text(run, "screens");
  EXPECT_GE(Number(run, "kills"), 1) << "shots " << Text(run, "shots");
  EXPECT_GE(Number(run, "coins"), 1) << "shots " << Text(run, "shots") << ", hunt frames " << Text(run, "huntFrames")
                                     << ", frames past the clock's grace " << Text(run, "framesPastGrace");
  EXPECT_GT(Number(run, "score"), 0);
  for (const char *screen : {"MenuHighScoreName", "MenuLeaderboard", "MenuConfirmExit"})
    EXPECT_NE(Text(run, "screens").find(screen), std::string::npos) << screen << " in " << Text(run, "screens");
  for (const char *picture : {"title", "hunt", "results", "leaderboard"})
    EXPECT_TRUE(HavePicture("single", picture)) << picture;

  // What the game wrote loads back: the profile with the stage's best, and
  // the settings whose high-score table holds it (the driver played on
  // until the score earned a place).
  const int score = Number(run, "score");
  char slotFile[16];
  ASSERT_TRUE(PROFILE::SlotFileName(0, slotFile, sizeof slotFile));
  PROFILE profile;
  ASSERT_TRUE(profile.Read(slotFile));
  EXPECT_EQ(profile.GetStageBest(0), score);
  SETTINGS settings;
  ASSERT_EQ(settings.LoadBinary("Config.dat"), 0);
  const HISCOREENTRY *table = settings.GetHighScores(0, 0);
  ASSERT_NE(table, nullptr);
  // Named on the physical keys and taken with Return.
  bool listed = false;
  for (int i = 0; i < HISCORE_ENTRIES; i++)
    listed = listed || (table[i].score == score && std::u16string(table[i].name) == u"Drive");
  EXPECT_TRUE(listed) << score;
}

double Real(const PlayRun &run, const char *key) { return atof(Text(run, key).c_str()); }

// A stage's start as a keyboard player and as a mouse player meets it: the
// loading screen and the round intro accepted with Return or by clicking
// their OK buttons. No reticle shows on the intro card (nor the mouse
// pointer before the mouse was used), the click that accepts it fires no
// shot, so the hunt begins with a full clip; after the keys the reticle
// and the gun aim at the screen's centre (after the clicks the reticle
// stands where the pointer is).
TEST_F(Tmb1PlayThrough, TheHuntBeginsWithAFullClipAndTheAimAheadHoweverTheIntroIsAccepted) {
  for (const char *way : {"keys", "clicks"}) {
    SCOPED_TRACE(way);
    PlayRun run = Play((std::string("start-") + way).c_str(), "[kZ Config]\ndebug=1\n[Debug]\nstartStage=1-1\n", 0,
                       0, false, way);
    ExpectCleanRun(run);
    EXPECT_GT(Number(run, "introFrames"), 0) << Text(run, "screens");
    EXPECT_EQ(Number(run, "introReticleFrames"), 0) << "of " << Text(run, "introFrames") << " intro frames";
    if (std::string(way) == "keys")
      EXPECT_EQ(Number(run, "introPointerFrames"), 0) << "the mouse was not used";
    else
      EXPECT_GT(Number(run, "introPointerFrames"), 0) << "the pointer shows where the mouse is";
    EXPECT_EQ(Number(run, "startShots"), 0);
    EXPECT_GT(Number(run, "startClip"), 0);
    EXPECT_EQ(Number(run, "startRounds"), Number(run, "startClip"));
    if (std::string(way) == "keys") {
      EXPECT_NEAR(Real(run, "startReticleX"), 0, 1);
      EXPECT_NEAR(Real(run, "startReticleY"), 0, 1);
      EXPECT_NEAR(Real(run, "startAimX"), 0, 0.01);
      EXPECT_NEAR(Real(run, "startAimY"), 0, 0.01);
    }
  }
}

// Co-op on two virtual game pads: both join on the join screen, both aim
// with their sticks and fire, and the way out goes through the final screen.
TEST_F(Tmb1PlayThrough, TwoPadsPlayOneStageInCoop) {
  PlayRun run = Play("coop", "[kZ Config]\ndebug=1\nwinWidth=1024\nwinHeight=768\n", 2);
  ExpectCleanRun(run);
  EXPECT_GE(Number(run, "stages"), 1) << Text(run, "screens");
  EXPECT_GT(Number(run, "shots"), 0) << "the first pad fired";
  EXPECT_GT(Number(run, "teamShots"), Number(run, "shots")) << "the second pad fired";
  EXPECT_NE(Text(run, "screens").find("MenuFinalStage"), std::string::npos) << Text(run, "screens");
  EXPECT_TRUE(HavePicture("coop", "hunt"));
}

// The screens a play-through does not reach, opened one by one at the
// smallest window and a larger full screen: the launcher before the game,
// the main menu, results of every mode with six-digit scores (a versus
// winner among four, a hunter alone in versus), the options, then a hunt
// (its loading screen and intro pictured as met), Z held on it with the
// rifle and no scope and with the handgun (each caption says why nothing
// zooms, on the screen and over none of the HUD's parts), its notices, the
// name entry, the online error and the developer column over it, its last
// minute with score pop-ups and "Reloading...", and the quit-event
// question, the front end's screens (credits, quit question, profiles and
// their keyboard, play modes, a stage card with its medal and best score,
// one of single play and a locked one, leaderboard, join screen before and
// once its hunter is ready, send question, a score sent with an online account,
// developer stage picker), the lodge at its start, at a stand and before
// its display case (every text over its world reads against what is
// behind it), its trophy wall with the pointer on the middle of a plaque
// (the plaque named), the main menu as the lodge's exit leaves it (the
// focused lodge item read against the sky), the profile list after the
// pointer's way from the slot the arrow chose to Accept (the bar stays on
// that slot) and after Delete and Back with a slot not in play chosen (the
// bar is back on it), shop pages and the jacket turning clear of the
// shop's texts, the trophy room's pages, the manual's pages, and a versus
// hunt of four with the pause menu over it. No text leaves the screen or runs into
// another, a button, a medal or a dialog's frame, no button stands over a
// dialog's frame, another button or a scrolling text's band, the results
// medal turns whole in its view without covering a text, the shop's item
// turns clear of its ratings, a check box without a label stands on its
// row, the HUD's icons, hearts, meter label and every hunter's score,
// ammunition and reload hint lie apart, none of the HUD's top parts shows
// under a notice, the name box starts with the profile's name, Ctrl+C
// opens the developer column, no screen gives way before its picture, and
// every focused control looks other than it does without the focus, and
// a treasure's description found near either side pops up whole on the
// screen, below the counters.
TEST_F(Tmb1PlayThrough, TheGalleryOfScreensFitsTheSmallAndTheLargeWindow) {
  const struct {
    const char *size, *display;
  } screens[] = {{"640x480", "winWidth=640\nwinHeight=480\n"}, {"1024x768", "windowed=0\nhRes=1024\nvRes=768\n"}};
  for (const auto &screen : screens) {
    SCOPED_TRACE(screen.size);
    const std::string name = std::string("gallery") + screen.size;
    PlayRun run = Play(name.c_str(), std::string("[kZ Config]\ndebug=1\n") + screen.display, 0, 0, true);
    ExpectCleanRun(run);
    EXPECT_GE(Number(run, "galleryShots"), 46) << Text(run, "screens");
    EXPECT_GT(Number(run, "galleryTexts"), 150);
    EXPECT_EQ(Number(run, "galleryMedals"), 1) << "the gold medal of the round-over screen";
    EXPECT_GE(Number(run, "galleryHudParts"), 30)
        << "one hunter: six icons, five hearts, the meter's label, score, ammunition; four: scores, ammunition, "
           "two reload hints, five hearts";
    EXPECT_GE(Number(run, "galleryFocusChecks"), 25);
    EXPECT_EQ(Text(run, "galleryFaults"), "");
    for (const char *picture :
         {"RoundOverGold", "CoopRoundOver", "VersusRoundOver", "VersusWinnerOne", "VersusRoundOverAlone", "Options",
          "Lodge", "ShopRifles", "TrophyRoom1", "TrophyRoom2", "Manual1", "Manual5", "screen-MenuLoadScript",
          "screen-MenuRoundIntro", "Hunt", "NoticeAchievement", "NameEntry", "OnlineError", "HuntVersus",
          "PauseVersus", "NoticeUnlock", "DevColumn", "Credits", "QuitQuestion", "Profiles", "ProfileKeyboard",
          "PlayModes", "StageCard", "Leaderboard", "Join1", "SendQuestion", "Picker", "ShopLocked", "ShopShotguns",
          "Launcher", "MainMenu", "OptionsGame", "QuitEvent", "ScoreSent", "Join2", "StageCardSingle", "HuntBlips",
          "LodgeRifles", "LodgeDisplayCase", "OptionsControls", "OptionsAfterSound", "ProfilesArrows1",
          "ProfilesArrows2", "TrophyWallPointed", "MainMenuFromLodge", "ProfilesPointerToAccept", "ZoomHint", "ZoomHintHandgun", "ProfilesDeleteBack",
          "ShopJacket", "StageCardLocked", "TreasureLeft", "TreasureRight"})
      EXPECT_TRUE(HavePicture(name.c_str(), picture)) << picture;
  }
}

// The driver's counts after a soak round: resident memory (KB), textures,
// models, skinned models, samples, shaders, heap in use (KB), entities,
// and of those the chest and coins lying in the world.
enum { RSS, TEXTURES, MODELS, SKINS, SAMPLES, SHADERS, HEAP, ENTITIES, LYING, MEASURES };

std::vector<std::vector<long>> Rounds(const PlayRun &run, int count) {
  std::vector<std::vector<long>> rounds;
  for (int r = 1; r <= count; r++) {
    std::vector<long> values;
    std::istringstream in(Text(run, ("round" + std::to_string(r)).c_str()));
    for (std::string field; std::getline(in, field, ',');)
      values.push_back(atol(field.c_str()));
    if (values.size() != MEASURES)
      break;
    rounds.push_back(values);
  }
  return rounds;
}

// Stage 1-1 twenty times in one process, a second of hunting each: once
// the first round has loaded what the stage needs, nothing grows. The first
// round may hold the most (the chest found, its notice and trophy shown). An
// achievement earned in a later round holds its notice's trophy at that
// round's count only, and which round earns it depends on the kills; so the
// level the rounds settle at, the least of a few rounds, must not rise from
// the early rounds to the last ones, as it would with anything leaked.
// Whether a round's second of aiming reached the chest varies with the
// equipment the rounds earn and the frames' timing; what it breaks lies
// until the next round loads, and is no leak: the coins' three textures
// and models, less the chest's model, and the coins themselves.
TEST_F(Tmb1PlayThrough, TwentyRoundsOfOneStageLeaveNothingBehind) {
  const int kRounds = 20, kSettle = 3;
  PlayRun run = Play("soak", "[kZ Config]\ndebug=1\ndeveloper=1\n", 0, kRounds);
  ExpectCleanRun(run);
  std::vector<std::vector<long>> rounds = Rounds(run, kRounds);
  ASSERT_EQ((int)rounds.size(), kRounds) << Text(run, "screens");
  std::string table = "\nround: resident KB, textures, models, skins, samples, shaders, heap KB, entities, lying";
  for (size_t r = 0; r < rounds.size(); r++) {
    table += "\n" + std::to_string(r + 1) + ":";
    for (long value : rounds[r])
      table += " " + std::to_string(value);
  }
  const std::vector<long> &first = rounds[0];
  auto settled = [&](int from, int m, int count) {
    long least = rounds[from][m];
    for (int r = from + 1; r < from + count; r++)
      least = std::min(least, rounds[r][m]);
    return least;
  };
  long chestBroken[MEASURES] = {};
  chestBroken[TEXTURES] = 3;
  chestBroken[MODELS] = 2;
  for (int m : {TEXTURES, MODELS, SKINS, SAMPLES, SHADERS}) {
    for (int r = 1; r < kRounds; r++)
      EXPECT_LE(rounds[r][m], first[m] + chestBroken[m]) << "round " << r + 1 << " measure " << m << table;
    EXPECT_LE(settled(kRounds - kSettle, m, kSettle), settled(1, m, kSettle) + chestBroken[m])
        << "measure " << m << table;
  }
  long entitiesEarly = 0, entitiesLate = 0;
  for (int r = 1; r < kRounds; r++)
    (r < kRounds / 2 ? entitiesEarly : entitiesLate) =
        std::max(r < kRounds / 2 ? entitiesEarly : entitiesLate, rounds[r][ENTITIES] - rounds[r][LYING]);
  // Entities that are fading out (score marks, dust) come and go; their
  // number must not climb.
  EXPECT_LE(entitiesLate, entitiesEarly) << table;
  // With the frames rasterized in turn, heap and resident memory stay
  // within a megabyte from round to round. A leak lifts every late round:
  // the least of the last five must stay within 8 MB (resident: 16 MB) of
  // the middle of five rounds from the fourth on, past the pools' filling;
  // a leak of a megabyte a round goes past it.
  const int kMemoryRounds = 5, kMemoryWarm = 3;
  auto middle = [&](int from, int m) {
    std::vector<long> values;
    for (int r = from; r < from + kMemoryRounds; r++)
      values.push_back(rounds[r][m]);
    std::sort(values.begin(), values.end());
    return values[kMemoryRounds / 2];
  };
  EXPECT_LE(settled(kRounds - kMemoryRounds, HEAP, kMemoryRounds), middle(kMemoryWarm, HEAP) + 8 * 1024)
      << "heap in use, KB" << table;
  EXPECT_LE(settled(kRounds - kMemoryRounds, RSS, kMemoryRounds), middle(kMemoryWarm, RSS) + 16 * 1024)
      << "resident memory, KB" << table;
}

}  // namespace
