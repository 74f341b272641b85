// Hostile start-up scripts through the whole program: a Startup.lua that
// holds the window thread in ways no step count sees, runs away, fills its
// memory and then starts something scripted, or makes entities by the
// hundred thousand, or holds one C call (a parse, a library loop) for
// minutes. Each is stopped with a script error or done with, and the game
// goes on to its frame limit; a SIGTERM during one that holds on ends the
// program at once. The saves stay as they were.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>

#include "GameDriveKit.h"
#include "XServerKit.h"
#include "entity/ScriptLimits.h"
#include "game/Profile.h"
#include "game/SaveFolderTest.h"
#include "platform/sys/PlatLastResort.h"
#include "support/LuaCollisions.h"

namespace {

const char kBegins[] = "hostile script begins";

struct HostileCase {
  const char *name;
  const char *script;   // Startup.lua after the line that marks its start
  // In the program's output once it is stopped by itself; a step budget
  // reached and a deadline passed both read "... too long ...", and which
  // comes first depends on the machine.
  const char *stopped;
  bool holds;           // holds on until its deadline: a SIGTERM is tried too
  bool tree = false;    // after the shipped start-up's classes and tree
  const char *card = nullptr;  // Data/Card.lua, for a title card's script
  const char *holding = kBegins;  // in the output once it holds on
  const char *world = nullptr;  // Data/Late.ini, for a world file a script loads
};

// The shipped start-up up to the entity tree, for the cases that need the
// game's classes.
std::string ShippedStartupWithTree() {
  const std::string shipped = TmbReadFile(GameBinaryDir() + "/Data/Startup.lua");
  const std::string tree = "Game.CreateEntityTree()\n";
  const size_t at = shipped.find(tree);
  return at == std::string::npos ? "" : shipped.substr(0, at + tree.size());
}

// A world of a thousand grass patches, each reading the eight large grass
// maps as it starts (growing nothing from them): far more work than a run's
// deadline allows, and little memory.
std::string SlowWorld() {
  std::string list = "[Entities]\nLateFirst EntNull\nLast EntNull\n", sections;
  for (int i = 0; i < 998; ++i) {
    const std::string name = "LateGrass" + std::to_string(i);
    list += name + " GrassPatch\n";
    sections += "[" + name + "]\n";
    for (const char *type : {"a", "b", "c", "d", "e", "f", "g", "h"})
      sections += std::string(type) + ".grassMapFile=Maps/Start/GrassA.tga\n" + type + ".density=0\n";
  }
  return list + sections;
}
const std::string kSlowWorld = SlowWorld();

const HostileCase kCases[] = {
    {"ComparingLongTexts",
     "local s1 = string.rep('a', 2^25) local s2 = s1 .. 'b' while true do local x = s1 < s2 end",
     "script ran too long (more than", true},
    {"JoiningATextAlreadyMade", "local s = string.rep('a', 2^25) while true do local x = s .. s end",
     "script ran too long (more than", true},
    {"NextOverAnEmptiedArray",
     "local t = {} for i = 1, 2^22 do t[i] = i end for i = 1, 2^22 do t[i] = nil end while true do next(t) end",
     "script ran too long (more than", true},
    {"ParsingForEver", "local s = '--' .. string.rep('x', 2^24) while true do loadstring(s) end", "too long", false},
    {"PlainSearchForZeroBytes",
     "local s = string.rep('\\0', 2^24) string.find(s, string.rep('\\0', 2^22) .. 'b', 1, true)",
     "pattern too complex", false},
    {"CollectorPacedToCollectAlways",
     "collectgarbage('setpause', 0) collectgarbage('setstepmul', 2^30) local t = {} "
     "for i = 1, 1e5 do t = {t} end collectgarbage('stop')",
     "collectgarbage option 'stop' is not offered", false},
    {"TreeOfFreshCoroutines",
     "local function spawn(d) while true do if d < 6 then coroutine.resume(coroutine.create(spawn), d + 1) end end "
     "end spawn(0)",
     "too long", false},
    {"BeepsForEver", "while true do Script.Beep(440, 10000) end", "too long", false},
    // A resume that fails in the resumer after its coroutine yielded; the
    // coroutine is dropped and collected, and closures and texts of its
    // size are made where it was. None may change while the script runs
    // on, slowly, to its deadline.
    {"ResumeFailedThenItsCoroutineCollected",
     "local big = {} for i = 1, 7999 do big[i] = i end\n"
     "local co = coroutine.create(function() coroutine.yield(unpack(big)) end)\n"
     "local ok, message = pcall(coroutine.resume, co)\n"
     "assert(message == 'too many results to resume', message)\n"
     "co, big = nil, nil collectgarbage() collectgarbage()\n"
     "local a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18 = "
     "1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18\n"
     "local closures, texts = {}, {}\n"
     "for i = 1, 4000 do\n"
     "  closures[i] = function() return a1 + a2 + a3 + a4 + a5 + a6 + a7 + a8 + a9 + a10 + a11 + a12 + a13 + "
     "a14 + a15 + a16 + a17 + a18 end\n"
     "  texts[i] = string.rep(string.char(65 + i % 26), 146) .. string.format('%04d', i)\n"
     "end\n"
     "local s1 = string.rep('a', 2^25) local s2 = s1 .. 'b'\n"
     "while true do\n"
     "  for i = 1, #closures do\n"
     "    if closures[i]() ~= 171 then error('a closure changed') end\n"
     "    for at = 1, 146, 5 do if texts[i]:byte(at) ~= 65 + i % 26 then error('a text changed') end end\n"
     "  end\n"
     "  local x = s1 < s2\n"
     "end\n",
     "script ran too long (more than", true},
    // Lua's resume makes room for the values in the coroutine, where a lack
    // of memory has nothing to catch it. The memory is filled a frame at a
    // time: a busy machine must not bring one run to its deadline.
    {"ResumedWithManyValuesAtTheMemoryCeiling",
     "local co, warm = coroutine.create(function(...) end), coroutine.create(function(...) end)\n"
     "local hog = false\n"
     "local function fill(size, bytes)\n"
     "  for i = 1, (bytes or 2^40) / size do hog = {hog, string.rep('x', size) .. tostring(hog)} end\n"
     "end\n"
     "local function phase(...)\n"
     "  coroutine.resume(warm, ...)\n"
     "  while pcall(fill, 2^20, 2^25) do Script.WaitFrame(1) end\n"
     "  for _, size in ipairs({2^14, 2^8, 1}) do pcall(fill, size) end\n"
     "  local ok, message = pcall(coroutine.resume, co, ...)\n"
     "  hog = nil collectgarbage()\n"
     "  System.OutputDebugString('resumed at the memory ceiling: ' .. tostring(message) .. '\\n')\n"
     "end\n"
     "local args = {} for i = 1, 7000 do args[i] = i end\n"
     "phase(unpack(args))\n",
     "resumed at the memory ceiling: not enough memory", false},
    // A title card whose script starts another of the same: each is a run
    // of its own, inside the one before, on the window thread's stack,
    // until the bound on the menus a script makes.
    {"TitleCardsStartingThemselves",
     "Script.WaitFrame(1)\n"
     "local card = Entity.Create('MenuTitleCard', Entity.FindName(Game.GetRootEntity(), 'Menus'))\n"
     "Entity.SetString(card, 'scriptFile', 'Card.lua')\n"
     "Entity.Start(card)\n"
     "System.OutputDebugString('title cards started: ' .. cards .. '\\n')\n",
     "too many menus open", false, true,
     "cards = (cards or 0) + 1\n"
     "function Start(menu)\n"
     "  local card = Entity.Create('MenuTitleCard', Entity.FindName(Game.GetRootEntity(), 'Menus'))\n"
     "  Entity.SetString(card, 'scriptFile', 'Card.lua')\n"
     "  Entity.Start(card)\n"
     "end\n"},
    // The same card started again from its own script, each call failing
    // once the one inside it has ended.
    {"TitleCardStartingItselfThenFailing",
     "Script.WaitFrame(1)\n"
     "local card = Entity.Create('MenuTitleCard', Entity.FindName(Game.GetRootEntity(), 'Menus'))\n"
     "Entity.SetString(card, 'scriptFile', 'Card.lua')\n"
     "Entity.Start(card)\n",
     "C stack overflow", false, true, "function Start(menu) Entity.Start(menu) error('after the card inside') end\n"},
    // One C call each, for minutes without the deadline reaching inside.
    {"ParsingAChainOfOrs", "loadstring('return a' .. string.rep(' or a', 320000))", "script ran too long (more than",
     true},
    // A world that takes longer to load than a run may: the load is stopped
    // at the deadline and takes back what it made, the first entity included.
    {"AWorldLoadPastItsDeadline", "Script.WaitFrame(1)\nGame.LoadEntitiesIni('Late.ini')\n",
     "stopped: LateFirst taken back", false, true, nullptr, kBegins, kSlowWorld.c_str()},
    // A foliage of every type over the large grass map, each a trophy: what
    // its tiles would take is known before one is built, and refused.
    {"AFoliageOfTrophiesOverTheGrassMap",
     "Script.WaitFrame(1)\n"
     "local f = Entity.Create('Foliage2', Game.GetWorldEntity())\n"
     "for t = 0, 11 do local type = string.format('type%02i.', t)\n"
     "  Entity.SetString(f, type .. 'model', 'Models/Trophies/VultureTrophy')\n"
     "  Entity.SetString(f, type .. 'tgaFile', 'Maps/Start/GrassA.tga') end\n"
     "Entity.Start(f)\n"
     "Entity.Command(f, 'BuildFromTga')\n",
     "not enough memory", false, true},
    // Foliage built again and again until the run's deadline, which comes
    // inside a build: the build hears it and stops.
    {"AFoliageRebuiltUntilItsDeadline",
     "Script.WaitFrame(1)\n"
     "local f = Entity.Create('Foliage2', Game.GetWorldEntity())\n"
     "for t = 0, 11 do local type = string.format('type%02i.', t)\n"
     "  Entity.SetString(f, type .. 'model', string.format('Foliage/Plant%02i', t))\n"
     "  Entity.SetString(f, type .. 'tgaFile', string.format('Maps/Start/Plants%02i.tga', t)) end\n"
     "Entity.Start(f)\n"
     "Entity.Command(f, 'BuildFromTga')\n"
     "while true do Entity.Command(f, 'Rebuild') end\n",
     // A build of these maps is short: the deadline may fall inside one or
     // between two, so the run's own stop is what is always said (that a
     // build hears it is tested with the foliage).
     "script ran too long (more than", false, true},
    {"GsubThroughAChainOfIndexTables",
     "local s, t = string.rep('x', 2^25), {} local last = t "
     "for i = 1, 98 do local link = {} setmetatable(last, {__index = link}) last = link end last.x = '' "
     "System.OutputDebugString('gsub begins\\n') string.gsub(s, '.', t)",
     "script ran too long (more than", true, false, nullptr, "gsub begins"},
};

// A parse whose work grows with the square of its terms.
std::string ChainOfOrs() {
  std::string text = "return a";
  for (int i = 0; i < 320000; ++i)
    text += " or a";
  return text;
}

// A frame after the classes and the tree (a run of its own), fills the
// scripts' memory, catching each failure (in long texts, then shorter ones,
// each different all along: making one does not compare it with many
// alike), then starts a title card whose script must be made, loaded and
// run in what is left.
const char kMemoryFull[] =
    "Script.WaitFrame(1)\n"
    "local menus = Entity.FindName(Game.GetRootEntity(), 'Menus')\n"
    "hog = {}\n"
    "local function piece(size) local s = #hog .. ',' while #s < size do s = s .. s end return s end\n"
    "local fill = function(size) while true do hog[#hog + 1] = piece(size) end end\n"
    "for _, size in ipairs({2^18, 2^10, 1}) do pcall(fill, size) end\n"
    "local card = Entity.Create('MenuTitleCard', menus)\n"
    "Entity.SetString(card, 'scriptFile', 'Card.lua')\n"
    "Entity.Start(card)\n";

class HostileStartup : public SaveFolderTest {
protected:
  // A game folder of its own under the build folder: the program and the
  // build's data folder as hard links (nothing copied), Startup.lua
  // replaced, and a save folder holding a career and the settings (the
  // debug log on, more of its settings given).
  std::string MakeGame(const HostileCase &c, const std::string &name) {
    const std::string game = MakeGame(name, (c.tree ? ShippedStartupWithTree() : "") + c.script);
    if (c.card) {
      EXPECT_TRUE(TmbWriteFile(game + "Data/Card.lua", c.card));
    }
    if (c.world) {
      EXPECT_TRUE(TmbWriteFile(game + "Data/Late.ini", c.world));
    }
    return game;
  }
  std::string MakeGame(const std::string &name, const std::string &startup, const std::string &settings = "") {
    const std::string bin = GameBinaryDir();
    const std::string folder = bin + "/tests/artefacts/hostile-" + name + "/";
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder + "home/Tembrook", error);
    const std::string link = "cp -al " + bin + "/Data " + folder + "Data && ln " + bin + "/Tmb1 " + folder + "Tmb1";
    EXPECT_EQ(std::system(link.c_str()), 0) << link;
    std::filesystem::remove(folder + "Data/Startup.lua", error);  // a link: the build's stays
    EXPECT_TRUE(TmbWriteFile(folder + "Data/Startup.lua",
                             "System.OutputDebugString('" + std::string(kBegins) + "\\n')\n" + startup));
    EXPECT_TRUE(TmbWriteFile(folder + "home/Tembrook/Config.ini",
                             "[Settings]\ncurProfileSlot=0\n[kZ Config]\ndebug=1\nrunHwConfig=0\n" + settings));
    EXPECT_TRUE(TmbWriteFile(folder + "home/Tembrook/save01.sav", career));
    return folder;
  }
  // The shell lines that run the game of that folder in the background,
  // its output in log.txt and its exit code in code.txt; with a signal, it
  // is sent a second after the log shows marker, the seconds from there to
  // the end go to ended.txt, and a game that has not ended five minutes
  // later is killed (its code is then neither 0 nor the last resort's).
  // The bounds the program keeps are on its own work, so those limits only
  // keep a hang from holding the test, on a machine many times busier than
  // it has cores. The environment's settings come first.
  static std::string RunLines(const std::string &folder, int frames, const char *signal,
                              const char *marker = kBegins, const std::string &environment = "") {
    const std::string log = folder + "log.txt", code = folder + "code.txt", game = "'^" + folder + "Tmb1'";
    std::string lines = "(" + environment + "XDG_DATA_HOME=" + folder +
                        "home TMB_MSGBOX=stderr TMB_EXIT_AFTER_FRAMES=" + std::to_string(frames) + " timeout 3000 " +
                        folder + "Tmb1 2>" + log + "; echo $? >" + code + ") &\n";
    if (signal[0])
      lines += "(for i in $(seq 3000); do grep -q '" + std::string(marker) + "' " + log +
               " && break; sleep 0.1; done; sleep 1; sent=$(date +%s.%N); pkill -" + signal + " -f " + game +
               "; for i in $(seq 3000); do [ -s " + code + " ] && break; sleep 0.1; done; " +
               "awk \"BEGIN { print $(date +%s.%N) - $sent }\" >" + folder + "ended.txt; [ -s " + code +
               " ] || pkill -KILL -f " + game + ") &\n";
    return lines;
  }
  void ExpectEnded(const std::string &folder, const char *expected) {
    const std::string log = TmbReadFile(folder + "log.txt");
    EXPECT_EQ(TmbReadFile(folder + "code.txt"), "0\n") << log;
    EXPECT_NE(log.find(expected), std::string::npos) << log;
    EXPECT_NE(log.find("Debug Session stopped"), std::string::npos) << "an orderly end: " << log;
    ExpectCareerKept(folder);
  }
  // Asked to end by a signal, the program ends in order: the run it holds
  // is stopped by the quit (the signal comes a second of the clock after
  // the run showed its marker, so far less of the game thread's time than
  // the run's deadline), and the career is whole. Only a game thread held
  // inside one library call that nothing can stop is ended by the last
  // resort, a second of its own time after the signal. Nothing had to kill
  // either.
  void ExpectEndedOnSignal(const std::string &folder, bool heldInOneCall = false) {
    const std::string log = TmbReadFile(folder + "log.txt");
    const std::string code = TmbReadFile(folder + "code.txt");
    if (heldInOneCall) {
      EXPECT_EQ(code, std::to_string(PLAT_EXIT_LAST_RESORT) + "\n") << log;
      EXPECT_NE(log.find("The program was asked to end and did not in time: ending it now."), std::string::npos)
          << log;
    } else {
      EXPECT_EQ(code, "0\n") << "ended in order: " << log;
      EXPECT_NE(log.find("script stopped: the program is closing"), std::string::npos) << log;
      EXPECT_NE(log.find("Debug Session stopped"), std::string::npos) << "an orderly end: " << log;
    }
    EXPECT_FALSE(TmbReadFile(folder + "ended.txt").empty()) << log;
    ExpectCareerKept(folder);
  }
  void ExpectCareerKept(const std::string &folder) {
    EXPECT_EQ(TmbReadFile(folder + "home/Tembrook/save01.sav"), career) << "the career was written over";
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(folder + "home/Tembrook", error))
      EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  }

  void SetUp() override {
    SaveFolderTest::SetUp();
    ASSERT_FALSE(GameBinaryDir().empty());
    PROFILE ranger;
    ranger.credits = 1234;
    ranger.saved = 1;
    ASSERT_EQ(ranger.Write("save01.sav"), 0);
    career = Stored("save01.sav");
  }

  std::string career;
};

// Every case at once, as separate programs: the ones that hold on wait out
// the same deadline side by side.
TEST_F(HostileStartup, EachIsStoppedAndTheGameGoesOnOrQuits) {
  std::string script;
  for (const HostileCase &c : kCases) {
    script += RunLines(MakeGame(c, c.name), 20, "");
    if (c.holds)
      script += RunLines(MakeGame(c, std::string(c.name) + "-TERM"), 100000, "TERM", c.holding);
  }
  ASSERT_EQ(std::system((script + "wait\n").c_str()), 0);
  for (const HostileCase &c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string folder = GameBinaryDir() + "/tests/artefacts/hostile-" + c.name;
    ExpectEnded(folder + "/", c.stopped);
    if (c.holds)
      ExpectEndedOnSignal(folder + "-TERM/");
  }
}

// The same long parse from a file of the data folder, by each door the
// engine loads one through: the start-up script itself (loaded outside any
// run), a menu's script file, and System.DoFile.
TEST_F(HostileStartup, ALongParseIsStoppedAtEveryDoor) {
  struct Door {
    const char *name;
    std::string startup;
    const char *marker;  // in the log once the parse is under way
  };
  const std::string loading = "System.OutputDebugString('loading the long file\\n')\n";
  const Door doors[] = {
      {"StartupScript", ChainOfOrs(), "Initializing Lua...done."},
      {"MenuScriptFile",
       ShippedStartupWithTree() +
           "local card = Entity.Create('MenuTitleCard', Entity.FindName(Game.GetRootEntity(), 'Menus'))\n"
           "Entity.SetString(card, 'scriptFile', 'Chain.lua')\n" +
           loading + "Entity.Start(card)\n",
       "loading the long file"},
      {"DoFile", loading + "System.DoFile('Chain.lua')\n", "loading the long file"},
  };
  std::string script;
  for (const Door &door : doors) {
    for (const char *signal : {"", "TERM"}) {
      const std::string game = MakeGame(std::string("Door") + door.name + signal, door.startup);
      ASSERT_TRUE(TmbWriteFile(game + "Data/Chain.lua", ChainOfOrs()));
      script += RunLines(game, signal[0] ? 100000 : 20, signal, door.marker);
    }
  }
  ASSERT_EQ(std::system((script + "wait\n").c_str()), 0);
  for (const Door &door : doors) {
    SCOPED_TRACE(door.name);
    const std::string folder = GameBinaryDir() + "/tests/artefacts/hostile-Door" + door.name;
    ExpectEnded(folder + "/", "script ran too long (more than 20000 ms in one run)");
    ExpectEndedOnSignal(folder + "TERM/");
  }
}

// Entities by the hundred thousand, a frame after the tree: a chain each
// the child of the last, which every frame's walks and sweep go down, and
// siblings under one parent, each made without a walk along the others.
const char kDeepChain[] =
    "Script.WaitFrame(1)\n"
    "local e = Game.GetWorldEntity()\n"
    "for i = 1, 200000 do e = Entity.Create('EntNull', e) end\n"
    "System.OutputDebugString('entities made\\n')\n";
const char kManySiblings[] =
    "Script.WaitFrame(1)\n"
    "local world = Game.GetWorldEntity()\n"
    "for i = 1, 200000 do Entity.Create('EntNull', world) end\n"
    "System.OutputDebugString('entities made\\n')\n";

TEST_F(HostileStartup, EntitiesByTheHundredThousandLeaveTheGameRunning) {
  for (const auto &c : {std::make_pair("DeepChain", kDeepChain), std::make_pair("ManySiblings", kManySiblings)}) {
    SCOPED_TRACE(c.first);
    const std::string game = MakeGame(c.first, ShippedStartupWithTree() + c.second);
    ASSERT_EQ(std::system((RunLines(game, 20, "") + "wait\n").c_str()), 0);
    ExpectEnded(game, "entities made");
  }
}

// Entities made for ever, each frame a hundred thousand more, in the tree
// or with no parent: they count against the scripts' memory, so the maker
// fails and the game goes on.
TEST_F(HostileStartup, EntitiesMadeForEverRunOutOfTheScriptsMemory) {
  const char *const kMakers[][2] = {
      {"MadeForEverInTheWorld", "Entity.Create('EntNull', Game.GetWorldEntity())"},
      {"MadeForEverWithNoParent", "Entity.Create('EntNull')"},
  };
  std::string script;
  for (const auto &maker : kMakers)
    script += RunLines(MakeGame(maker[0], ShippedStartupWithTree() + "Script.WaitFrame(1)\n"
                                "while true do for i = 1, 100000 do " + maker[1] + " end Script.WaitFrame(1) end\n"),
                       20, "");
  ASSERT_EQ(std::system((script + "wait\n").c_str()), 0);
  for (const auto &maker : kMakers) {
    SCOPED_TRACE(maker[0]);
    ExpectEnded(GameBinaryDir() + "/tests/artefacts/hostile-" + maker[0] + "/", "not enough memory");
  }
}

// The start-up makes and destroys the rules entity over and over: each one
// opens the rules' tables again on the scripts' state, inside the start-up's
// run. A SIGTERM is taken up wherever the run is, also while a table is
// being opened, and the program ends in order. Four programs, each
// signalled at its own moment.
TEST_F(HostileStartup, AQuitWhileTheRulesOpenTheirTablesEndsTheProgramInOrder) {
  const std::string startup = ShippedStartupWithTree() +
                              "local root = Game.GetRootEntity()\n"
                              "Entity.Destroy(Entity.FindName(root, 'Game'))\n"
                              "System.OutputDebugString('rules made over and over\\n')\n"
                              "while true do Entity.Destroy(Entity.Create('Tmb1Game', root)) end\n";
  std::string script;
  for (int i = 0; i < 4; ++i)
    script += RunLines(MakeGame("RulesMadeOverAndOver" + std::to_string(i), startup), 100000, "TERM",
                       "rules made over and over");
  ASSERT_EQ(std::system((script + "wait\n").c_str()), 0);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const std::string game =
        GameBinaryDir() + "/tests/artefacts/hostile-RulesMadeOverAndOver" + std::to_string(i) + "/";
    ExpectEndedOnSignal(game);
    EXPECT_EQ(TmbReadFile(game + "log.txt").find("Lua panic"), std::string::npos);
  }
}

// What scripts start that the engine holds or draws every frame: sprays and
// rain sized to their most, started by the hundred each frame, count against
// the scripts' memory; title cards, viewports and worlds past their bounds
// are refused; and a maker called again and again in pcall once the scripts
// hold all their memory makes nothing more. Each maker fails with its script
// error and the game goes on.
const char kWorld[] = "local world = Game.GetWorldEntity()\n";
// A frame at a time: a busy machine must not bring one run to its deadline.
const char kFillMemory[] =
    "hog = false\n"
    "local function fill(size, bytes)\n"
    "  for i = 1, (bytes or 2^40) / size do hog = {hog, string.rep('x', size) .. tostring(hog)} end\n"
    "end\n"
    "while pcall(fill, 2^20, 2^25) do Script.WaitFrame(1) end\n"
    "for _, size in ipairs({2^14, 2^8, 1}) do pcall(fill, size) end\n";

TEST_F(HostileStartup, WhatScriptsStartIsBoundedAndTheGameGoesOn) {
  const std::string kStarts[][3] = {
      {"SpraysStartedForEver",
       std::string(kWorld) +
           "while true do for i = 1, 200 do local e = Entity.Create('ParticleSpray', world) "
           "Entity.SetInt(e, 'maxParticles', 16384) Entity.Start(e) end Script.WaitFrame(1) end\n",
       "not enough memory"},
      {"RainStartedForEver",
       std::string(kWorld) +
           "while true do for i = 1, 200 do local e = Entity.Create('Rain1', world) "
           "Entity.SetInt(e, 'numDrops', 16384) Entity.Start(e) end Script.WaitFrame(1) end\n",
       "not enough memory"},
      {"TitleCardsByTheThousand",
       "local menus = Entity.FindName(Game.GetRootEntity(), 'Menus')\n"
       "for i = 1, 20000 do Entity.Start(Entity.Create('MenuTitleCard', menus)) end\n",
       "too many menus open"},
      {"ViewportsByTheThousand",
       "for i = 1, 1000 do local v = Entity.Create('Viewport', Game.GetViewportEntity()) "
       "Entity.SetVoid(v, 'entDrawRoot', Game.GetWorldEntity()) Entity.Start(v) end\n",
       "too many viewports open"},
      {"AWorldLoadedEachFrame", "while true do Game.LoadEntitiesIni('Start.ini') Script.WaitFrame(1) end\n",
       "too many worlds loaded"},
      {"AMakerInPcallAtTheMemoryCeiling",
       std::string(kFillMemory) +
           "local refused = 0\n"
           "for i = 1, 400 do local ok, message = pcall(Game.LoadEntitiesIni, 'Start.ini') "
           "if message == 'not enough memory' then refused = refused + 1 end end\n"
           "hog = nil collectgarbage()\n"
           "System.OutputDebugString('refused at the ceiling: ' .. refused .. ' of ' .. "
           "Entity.FindNumClass(Game.GetWorldEntity(), 'StaticObject') .. '\\n')\n",
       "refused at the ceiling: 400 of 0\n"},  // refused before anything is made
  };
  std::string script;
  for (const auto &start : kStarts)
    script += RunLines(MakeGame(start[0], ShippedStartupWithTree() + "Script.WaitFrame(1)\n" + start[1]), 20, "");
  ASSERT_EQ(std::system((script + "wait\n").c_str()), 0);
  for (const auto &start : kStarts) {
    SCOPED_TRACE(start[0]);
    ExpectEnded(GameBinaryDir() + "/tests/artefacts/hostile-" + start[0] + "/", start[2].c_str());
  }
}

// A grass patch named after the shipped grass compiles over its position
// file: first with no map (nothing to compile), then from a map of the data
// folder. The data folder is the game's to read: the file stays as it was,
// the log says why, and the game goes on.
TEST_F(HostileStartup, ACompileOverTheShippedGrassLeavesTheDataFolderAsItWas) {
  const std::string game = MakeGame("CompileOverTheShippedGrass",
                                    ShippedStartupWithTree() +
                                        "Script.WaitFrame(1)\n"
                                        "local g = Entity.Create('GrassPatch', Game.GetWorldEntity())\n"
                                        "Entity.SetName(g, 'StartGrass')\n"
                                        "Entity.Command(g, 'Compile')\n"
                                        "Entity.SetString(g, 'a.grassMapFile', 'Maps/Start/GrassB.tga')\n"
                                        "Entity.SetFloat(g, 'scale', 0.25)\n"
                                        "Entity.Command(g, 'Compile')\n"
                                        "System.OutputDebugString('compiled over the shipped grass\\n')\n");
  // A copy of its own, not a link to the build's: a write in place must not
  // reach the build's data.
  const std::string fol = game + "Data/StartGrass.fol";
  const std::string shipped = TmbReadFile(GameBinaryDir() + "/Data/StartGrass.fol");
  ASSERT_GT(shipped.size(), 0u);
  std::filesystem::remove(fol);
  ASSERT_TRUE(TmbWriteFile(fol, shipped));
  ASSERT_EQ(std::system((RunLines(game, 20, "") + "wait\n").c_str()), 0);
  ExpectEnded(game, "compiled over the shipped grass");
  EXPECT_TRUE(TmbReadFile(fol) == shipped) << "StartGrass.fol changed: " << TmbReadFile(fol).size() << " bytes";
  const std::string log = TmbReadFile(game + "log.txt");
  EXPECT_NE(log.find("Write refused: "), std::string::npos) << log;
  for (const auto &entry : std::filesystem::directory_iterator(game + "Data"))
    EXPECT_EQ(entry.path().filename().string().find(".tmb"), std::string::npos) << entry.path();
}

// Lua 5.1 hashes a number as the sum of its two 32-bit words, taken modulo
// one less than the table's size. These keys come in groups of 64 sharing
// one sum; the groups' sums differ at the table's size and agree at twice
// it. Filling the table walks chains of 64, but the one more key that
// doubles it rehashes every key through one chain, inside one assignment.
const char kKeysThatShareAChainOnceDoubled[] =
    "local size, members, base = 2^18, 64, 12345\n"
    "local function key(k)\n"
    "  local high = 0x43300000 + k\n"
    "  return 2^52 + k * 2^32 + (base + math.floor(k / members) * (2 * size - 1) - high) % 2^32\n"
    "end\n"
    "local t = {} for k = 0, size - 1 do t[key(k)] = true end\n"
    "System.OutputDebugString('rehash begins\\n')\n"
    "t[key(size)] = true\n";

// One library call for minutes, which calls nothing back: one that
// allocates as it goes is stopped at its deadline by the allocator; one
// that does not even allocate ends the program a margin past the deadline,
// saying so. A signal stops the first in order and ends the second by the
// last resort, a second of the game thread's time after it.
TEST_F(HostileStartup, OneLibraryCallForMinutesEndsWithItsRunOrTheProgram) {
  struct LongCall {
    const char *name;
    std::string startup;
    const char *marker;
    bool heldInOneCall;
  };
  const LongCall calls[] = {
      {"GsubInterningTextsThatShareAChain",
       TmbLuaTextsThatShareAChain(450000, "S") +
           "System.OutputDebugString('gsub begins\\n') string.gsub(S, '[^\\n]+', '%1')\n",
       "gsub begins", false},
      {"RehashThroughOneChain", kKeysThatShareAChainOnceDoubled, "rehash begins", true},
  };
  std::string script;
  for (const LongCall &call : calls) {
    script += RunLines(MakeGame(call.name, call.startup), 20, "");
    script += RunLines(MakeGame(std::string(call.name) + "-TERM", call.startup), 100000, "TERM", call.marker);
  }
  ASSERT_EQ(std::system((script + "wait\n").c_str()), 0);
  const std::string artefacts = GameBinaryDir() + "/tests/artefacts/hostile-";
  ExpectEnded(artefacts + calls[0].name + "/", "script ran too long (more than 20000 ms in one run)");
  const std::string rehash = artefacts + calls[1].name + "/";
  const std::string log = TmbReadFile(rehash + "log.txt");
  EXPECT_EQ(TmbReadFile(rehash + "code.txt"), std::to_string(PLAT_EXIT_LAST_RESORT) + "\n") << log;
  EXPECT_NE(log.find("A script ran past its deadline (20000 ms) in one library call that could not be stopped: "
                     "ending the program."),
            std::string::npos)
      << log;
  ExpectCareerKept(rehash);
  for (const LongCall &call : calls) {
    SCOPED_TRACE(call.name);
    ExpectEndedOnSignal(artefacts + call.name + "-TERM/", call.heldInOneCall);
  }
}

// Ten thousand sky domes in the start world's view, each drawn over the
// whole screen every frame: a frame takes seconds.
const char kTenThousandSkyDomes[] =
    "Game.LoadEntitiesIni('Start.ini')\n"
    "local view = Entity.Create('Viewport', Game.GetViewportEntity())\n"
    "Entity.SetFloat(view, 'width', 0)\n"
    "Entity.SetVoid(view, 'entDrawRoot', Game.GetWorldEntity())\n"
    "Entity.SetVoid(view, 'entCamera', Entity.FindName(Game.GetRootEntity(), 'MainCamera'))\n"
    "Entity.Start(view)\n"
    "for i = 1, 10000 do Entity.Start(Entity.Create('SkyDome', Game.GetWorldEntity())) end\n"
    "System.OutputDebugString('domes made\\n')\n";

// A signal during such a frame ends the program in order, the frame's walks
// stopping at the quit.
TEST_F(HostileStartup, ASignalEndsAProgramWhoseFramesTakeSeconds) {
  const std::string game = MakeGame("TenThousandSkyDomes", ShippedStartupWithTree() + kTenThousandSkyDomes);
  ASSERT_EQ(std::system((RunLines(game, 100000, "TERM", "domes made") + "wait\n").c_str()), 0);
  ExpectEnded(game, "domes made");
  EXPECT_FALSE(TmbReadFile(game + "ended.txt").empty());
}

// The window manager's close (the close box: WM_DELETE_WINDOW) on a real X
// server, while a start-up script holds a run: the developer editor's
// window (the game's while the editor holds it, and the program's last, so
// SDL follows its close with a quit of its own) is only left: the run goes
// on to its deadline and the program to its frame limit, which it pictures.
// The game window's close ends the program: the run stops at once.
const char kHeldRun[] =
    "Script.WaitFrame(5)\n"
    "System.OutputDebugString('held run begins\\n')\n"
    "local s1 = string.rep('a', 2^25) local s2 = s1 .. 'b' while true do local x = s1 < s2 end\n";

struct WindowClose {
  const char *name;
  bool editor;  // in editor mode from the start
  const char *title;
  const char *stopped;  // null: the last resort ends the program
  bool toItsLimit;
  const char *held = kHeldRun;  // the run the close comes during
  const char *marker = "held run begins";
};

void PrintTo(const WindowClose &c, std::ostream *os) { *os << c.name; }

class HostileStartupWindowClose : public HostileStartup, public ::testing::WithParamInterface<WindowClose> {};

TEST_P(HostileStartupWindowClose, OnlyTheGameWindowsCloseEndsTheProgram) {
  const WindowClose &c = GetParam();
  XVFBSERVER x;
  ASSERT_FALSE(x.Display().empty()) << x.Output();
  // Frames run also without the focus, which no window manager gives.
  const std::string settings = std::string("windowed=1\nrunWhileInactive=1\neditor=") + (c.editor ? "1\n" : "0\n");
  const std::string game = MakeGame(std::string("Close") + c.name, ShippedStartupWithTree() + c.held, settings);
  const std::string onX = "DISPLAY=" + x.Display() + " SDL_VIDEODRIVER=x11 TMB_SCREENSHOT=" + game + "last.tga ";
  ASSERT_EQ(std::system(RunLines(game, 40, "", kBegins, onX).c_str()), 0);
  bool held = false;
  for (int waited = 0; !held && waited < 3000 && TmbReadFile(game + "code.txt").empty(); ++waited) {
    held = TmbReadFile(game + "log.txt").find(c.marker) != std::string::npos;
    if (!held)
      usleep(100000);
  }
  ASSERT_TRUE(held) << TmbReadFile(game + "log.txt");
  usleep(500000);  // inside what holds the run
  EXPECT_EQ(XCloseWindowsNamed(x.Display(), c.title), 1) << c.title;
  for (int waited = 0; waited < 6500 && TmbReadFile(game + "code.txt").empty(); ++waited)
    usleep(100000);
  if (c.stopped) {
    ExpectEnded(game, c.stopped);
  } else {
    const std::string log = TmbReadFile(game + "log.txt");
    EXPECT_EQ(TmbReadFile(game + "code.txt"), std::to_string(PLAT_EXIT_LAST_RESORT) + "\n") << log;
    EXPECT_NE(log.find("The program was asked to end and did not in time"), std::string::npos) << log;
    ExpectCareerKept(game);
  }
  EXPECT_EQ(std::filesystem::exists(game + "last.tga"), c.toItsLimit) << "the last frame of the frame limit";
}

const std::string kCallHeldInAFrame = std::string("Script.WaitFrame(5)\n") + kKeysThatShareAChainOnceDoubled;

// The last: a frame held in one library call that the hook cannot reach,
// where only a look from outside the window thread sees the close.
const WindowClose kWindowCloses[] = {
    {"TheEditorsWindow", true, "Editor Mode", "script ran too long (more than", true},
    {"TheGameWindow", false, "Tembrook", "script stopped: the program is closing", false},
    {"TheGameWindowDuringAFrameOfSeconds", false, "Tembrook", "domes made", false, kTenThousandSkyDomes, "domes made"},
    {"TheGameWindowWhileOneCallHoldsAFrame", false, "Tembrook", nullptr, false, kCallHeldInAFrame.c_str(),
     "rehash begins"},
};

INSTANTIATE_TEST_SUITE_P(Xvfb, HostileStartupWindowClose, ::testing::ValuesIn(kWindowCloses),
                         [](const ::testing::TestParamInfo<WindowClose> &info) { return info.param.name; });

// A mod world of sixty terrains of 2048 x 2048 cells, a foliage of the start
// world's twelve types spread over a grass map across a world of 2048 units
// built from it, and cloud domes, star domes and rain made at their largest
// until refused: each ends in "not enough memory", what each made is given
// back, and the game goes on. The process's peak resident size stays within
// that of the same game without them, the scripts' ceiling and a margin
// (the heap's heads and the allocator's rounding; under the address
// sanitizer, run here without its quarantine of freed blocks, its shadow of
// what is held).
const char kLargestMakers[] =
    "Script.WaitFrame(1)\n"
    "local world = Game.GetWorldEntity()\n"
    "local function try(what, making)\n"
    "  local ok, message = pcall(making)\n"
    "  System.OutputDebugString(what .. ' refused: ' .. tostring(message) .. '\\n')\n"
    "  local child = Entity.FindName(world, 'Largest')\n"
    "  while child do Entity.Destroy(child) child = Entity.FindName(world, 'Largest') end\n"
    "end\n"
    "local function largest(class, values)\n"
    "  while true do\n"
    "    local e = Entity.Create(class, world)\n"
    "    Entity.SetName(e, 'Largest')\n"
    "    for key, value in pairs(values) do\n"
    "      if type(value) == 'string' then Entity.SetString(e, key, value)\n"
    "      elseif math.floor(value) == value then Entity.SetInt(e, key, value) else Entity.SetFloat(e, key, value) end\n"
    "    end\n"
    "    Entity.Start(e)\n"
    "  end\n"
    "end\n"
    "try('terrains', function() Game.LoadEntitiesIni('ModTerrains.ini') end)\n"
    "try('foliage', function() Game.LoadEntitiesIni('ModPlants.ini')\n"
    "  Entity.Command(Entity.FindName(world, 'Largest'), 'BuildFromTga') end)\n"
    "try('cloud domes', function() largest('CloudDome2', {texture = 'Textures/SkyClouds.dds', size = 2200.5,\n"
    "  mLatSegs = 2^30, mLonSegs = 2^30}) end)\n"
    "try('star domes', function() largest('StarDome1', {radius = 1100.5, numStars = 2^30}) end)\n"
    "try('rain', function() largest('Rain1', {texName = 'Textures/RainDrop.dds', radius = 45.5, numDrops = 2^30}) end)\n"
    "System.OutputDebugString('the largest makers are done\\n')\n";

std::string ModTerrains() {
  std::string entities = "[Entities]\n", sections;
  for (int i = 0; i < 60; ++i) {
    const std::string name = "ModTerrain" + std::to_string(i);
    entities += name + " Terrain2\n";
    sections += "\n[" + name + "]\nname=" + name +
                "\nmapName=Maps/Start/Start\nterrainTexPath=Maps/Start/Start\nbaseTexName=Maps/Start/StartBase.dds\n"
                "detailTexName=Textures/TerrainDetail.dds\ndrawDetailMap=TRUE\ntileWidth=2048\ntileHeight=2048\n";
  }
  return entities + sections;
}

// The start world's foliage, renamed, over a world of 2048 units, each type
// spread by the grass map.
std::string ModPlants(const std::string &startWorld) {
  const size_t from = startWorld.find("[Plants]\n");
  const size_t to = startWorld.find("\n\n", from);
  if (from == std::string::npos)
    return "";
  std::istringstream lines(startWorld.substr(from, to - from));
  std::string plants = "[Entities]\nLargest Foliage2\n\n[Largest]\nname=Largest\n", line;
  std::getline(lines, line);
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    if (line.rfind("worldSize", 0) == 0)
      line = line.substr(0, line.find('=')) + "=2048.0";
    else if (line.find(".tgaFile=") != std::string::npos)
      line = line.substr(0, line.find('=')) + "=Maps/Start/GrassA.tga";
    plants += line + "\n";
  }
  return plants;
}

// The peak resident size (kB) of the largest process that the shell lines
// ran and waited for.
long PeakKbOfRun(const std::string &lines) {
  const pid_t pid = fork();
  if (pid == 0) {
    execl("/bin/sh", "sh", "-c", lines.c_str(), static_cast<char *>(nullptr));
    _exit(127);
  }
  int status = 0;
  struct rusage usage = {};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1;
  return usage.ru_maxrss;
}

TEST_F(HostileStartup, TerrainsFoliageAndSkiesAtTheirLargestHoldWithinTheCeiling) {
  const std::string noQuarantine = "ASAN_OPTIONS=$ASAN_OPTIONS:quarantine_size_mb=0 ";
  const std::string base = MakeGame("LargestMakersBase", ShippedStartupWithTree() + "Script.WaitFrame(1)\n");
  const std::string game = MakeGame("LargestMakers", ShippedStartupWithTree() + kLargestMakers);
  ASSERT_TRUE(TmbWriteFile(game + "Data/ModTerrains.ini", ModTerrains()));
  const std::string plants = ModPlants(TmbReadFile(game + "Data/Start.ini"));
  ASSERT_FALSE(plants.empty());
  ASSERT_TRUE(TmbWriteFile(game + "Data/ModPlants.ini", plants));
  const long baseKb = PeakKbOfRun(RunLines(base, 20, "", kBegins, noQuarantine) + "wait\n");
  const long peakKb = PeakKbOfRun(RunLines(game, 20, "", kBegins, noQuarantine) + "wait\n");
  ASSERT_GT(baseKb, 0);
  ExpectEnded(base, kBegins);
  ExpectEnded(game, "the largest makers are done");
  const std::string log = TmbReadFile(game + "log.txt");
  for (const char *maker : {"terrains", "foliage", "cloud domes", "star domes", "rain"})
    EXPECT_NE(log.find(std::string(maker) + " refused: not enough memory"), std::string::npos) << maker << log;
  const long ceilingKb = (long)(SCRIPT_MEMORY_LIMIT >> 10), marginKb = 64 << 10;
  EXPECT_LE(peakKb, baseKb + ceilingKb + marginKb) << "base " << (baseKb >> 10) << " MB, peak " << (peakKb >> 10)
                                                   << " MB";
  RecordProperty("baseMB", (int)(baseKb >> 10));
  RecordProperty("peakMB", (int)(peakKb >> 10));
}

// Alone: it fills hundreds of megabytes, which a busy machine must not
// bring to the run's deadline.
TEST_F(HostileStartup, AScriptThatFillsItsMemoryCannotEndTheProgram) {
  const std::string game = MakeGame("MemoryFullThenAScriptedMenu", ShippedStartupWithTree() + kMemoryFull);
  ASSERT_TRUE(TmbWriteFile(game + "Data/Card.lua", "function Start(menu) started = menu end"));
  ASSERT_EQ(std::system((RunLines(game, 20, "") + "wait\n").c_str()), 0);
  ExpectEnded(game, "not enough memory");
}

}  // namespace
