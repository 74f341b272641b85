// The script table "Animal", its constants, and the spawning through the
// rules entity's table that the start world's script calls.
#include <gtest/gtest.h>

#include <lua5.1/lauxlib.h>
#include <lua5.1/lua.h>

#include <string>

#include "LuaTestKit.h"
#include "AnimalTestKit.h"
#include "entity/ScriptMgr.h"
#include "game/LuaAnimal.h"
#include "GameTestSupport.h"
#include "entity/EntClass.h"
#include "entity/EntTree.h"
#include "game/EntTmb1Game.h"
#include "world/EntWptPath.h"

namespace {

class LuaAnimalTest : public AnimalTest {
protected:
  // The animal walks its path from the start, and scripts reach it as the global A, a bare pointer
  // that stays in Lua even after the entity has gone.
  void SetUp() override {
    AnimalTest::SetUp();
    manager = ScriptMgrGet();
    ASSERT_NE(manager, nullptr);
    ScriptOpenAnimal(manager);
    animal = Spawn(ST_WPT_WALK);
    manager->SetGlobalPointer(animal, "A");
  }
  void TearDown() override {
    // The script manager goes before the entities, so no script state outlives the world its
    // pointers lead into.
    ScriptMgrDestroy();
    AnimalTest::TearDown();
  }
  // Runs a chunk: empty on success, else Lua's message.
  std::string Run(const std::string &source) { return LuaRunChunk(manager->GetState(), source.c_str()); }
  // A global that is not set reads as -999, which lets tests tell a missing constant or a nil
  // result from a real 0.
  double Global(const char *name) { return LuaGlobalNumber(manager->GetState(), name, -999); }

  SCRIPTMGR *manager = nullptr;
  ENTANIMAL1 *animal = nullptr;
};

TEST_F(LuaAnimalTest, SettersWriteTheirFieldAndGetStateReads) {
  // Several arguments are chosen to show the conversion: 45.9 and 3.9 lose their fractions, and
  // 256 + 7 does not fit a colour byte.
  ASSERT_EQ(Run("Animal.SetHeading(A, 45.9)\n"
                "Animal.SetDebugColor(A, 255, 0, 256 + 7)\n"
                "Animal.SetStaticAttackDelay(A, 0.7)\n"
                "Animal.SetAttackType(A, ATK_STRAFE)\n"
                "Animal.EnableFear(A, false)\n"
                "Animal.SetAiTimer(A, 4.5)\n"
                "Animal.SetLoopAtPathEnd(A, 1)\n"
                "Animal.SetCoinValue(A, 3.9)\n"
                "Animal.SetCoinMode(A, CM_ABSOLUTE)\n"
                "Animal.SetAutoChargeDist(A, 12)\n"
                "Animal.SetEntPlayer(A, nil)\n"
                "S = Animal.GetState(A)\n"),
            "");
  // The heading is cut to whole degrees and then turned into radians: 45.9 becomes 45, and 45 *
  // 0.017453 is about 0.7854.
  EXPECT_NEAR(animal->heading.value, 45 * 0.017453f, 1e-6f);
  // The colour is packed as alpha, red, green, blue. Alpha is set to FF, red 255 gives FF, green 0
  // gives 00, and blue 263 keeps its low byte, 07.
  EXPECT_EQ(animal->debugColor, 0xFFFF0007u);
  EXPECT_EQ(animal->staticAttackDelay, 0.7f);
  // The strafe delay keeps its 1.5, so the static setter did not reach the neighbouring field.
  EXPECT_EQ(animal->strafeAttackDelay, 1.5f);
  EXPECT_EQ(animal->attackType, ATK_STRAFE);
  EXPECT_FALSE(animal->fear);
  EXPECT_EQ(animal->aiTimer, 4.5f);
  EXPECT_TRUE(animal->loopAtPathEnd);
  EXPECT_EQ(animal->coinValue, 3);
  EXPECT_EQ(animal->coinMode, CM_ABSOLUTE);
  EXPECT_EQ(animal->autoChargeDist, 12.0f);
  // Passing nil is allowed here and clears the player entity, while nil in place of the animal is
  // an error.
  EXPECT_EQ(animal->playerEntity, nullptr);
  EXPECT_EQ(Global("S"), ST_WPT_WALK);
  EXPECT_EQ(Run("Animal.SetDebugColor(A, 0, 0, 0)"), "");
  EXPECT_EQ(animal->debugColor, 0xFF000000u);  // opaque black: still drawn
}

// State 18 has no constant but is taken; a collapse started by a script
// takes the script's collapse type and cannot be left.
TEST_F(LuaAnimalTest, StatesByNumberAndTheCollapseAScriptStarts) {
  EXPECT_EQ(Run("Animal.SetState(A, 18)"), "");
  EXPECT_EQ(animal->state, ST_POSTATTACK);
  // The request to run after the collapse is ignored without a script error, so the chunk ends
  // normally and GetState still reports the collapse.
  EXPECT_EQ(Run("Animal.SetCollapseType(A, CT_FORWARD)\nAnimal.SetState(A, ST_COLLAPSE)\n"
                "Animal.SetState(A, ST_WPT_RUN)\nS = Animal.GetState(A)"),
            "");
  EXPECT_EQ(animal->collapseType, CT_FORWARD);
  EXPECT_EQ(Global("S"), ST_COLLAPSE);
  // ST_POSTATTACK is expected to be missing, hence the -999; scripts have to use the number 18 for
  // it.
  struct {
    const char *name;
    double value;
  } constants[] = {{"ST_GONE", 21}, {"ST_NUM", 22}, {"ST_DEAD", 19}, {"CT_NUM", 7},
                   {"ATK_NUM", 2},  {"CM_SPAWNREL", 1}, {"ST_POSTATTACK", -999}};
  for (const auto &c : constants)
    EXPECT_EQ(Global(c.name), c.value) << c.name;
}

// Anything but a live animal is a script error, never a crash.
TEST_F(LuaAnimalTest, AStaleOrForeignAnimalIsAnError) {
  // P is a live entity but no animal, so passing the check takes more than being alive.
  manager->SetGlobalPointer(path, "P");
  EXPECT_NE(Run("Animal.GetState(P)").find("Bad animal pointer."), std::string::npos);
  EXPECT_NE(Run("Animal.SetAiTimer(nil, 1)").find("Bad animal pointer."), std::string::npos);
  // Destroying the entity does not clear the global A, so the calls below hand over an address
  // whose animal no longer exists.
  animal->DestroyTree();
  EXPECT_NE(Run("Animal.GetState(A)").find("Bad animal pointer."), std::string::npos);
  EXPECT_NE(Run("Animal.FaceEntity(A, P)").find("Bad animal pointer."), std::string::npos);
}

// The rules entity's table spawns from the records of its data folder.
TEST_F(LuaAnimalTest, SpawningThroughTheRulesUsesTheRecordsOfTheirFile) {
  // The file has to be in place before the class is declared below, as its records are read at
  // that point. One record is written, so species 0 is the only valid number.
  ASSERT_TRUE(TmbWriteFile(data.File("AnimalData.ini"),
                           "[Animal]\nnumAnimals=1\n[Animal000]\nanimFile=Models\\Animals\\Impala.ini\n"
                           "runMin=4.0\nrunMax=8.0\nhitPoints=77\n"));
  ScopedDataHome home;
  ASSERT_EQ(EntUnregisterClass("Tmb1Game"), 0);  // declared again, it reads the file
  ASSERT_EQ(EntCreateClass(EcTmb1Game, data.Path().c_str(), 0), 0);
  auto *rules = static_cast<ENTTMB1GAME *>(EntCreate("Tmb1Game", root));
  ASSERT_NE(rules, nullptr);
  rules->SetSavingEnabled(false);
  // The first call asks for species 0 and the last argument 0.25 places its speed within the
  // record's range. The second asks for species 3, which has no record, and gives nil rather than
  // an error.
  ASSERT_EQ(Run("B = EntGame.SpawnAnimalOnPath(0, 'Path', 1, ST_WPT_RUN, 2, 1.5, 0, 0.25)\n"
                "N = EntGame.SpawnAnimalOnPath(3, 'Path', 0, ST_WPT_RUN, 0, 0, 0, 0.5)\n"
                "S = Animal.GetState(B)"),
            "");
  EXPECT_EQ(Global("N"), -999);
  EXPECT_EQ(Global("S"), ST_WPT_RUN);
  // B holds a pointer and not a number, so it is taken straight off the Lua stack; the pop leaves
  // the stack as it was.
  lua_getglobal(manager->GetState(), "B");
  auto *spawned = static_cast<ENTANIMAL1 *>(lua_touserdata(manager->GetState(), -1));
  lua_pop(manager->GetState(), 1);
  ASSERT_TRUE(Alive(spawned));
  // The speed lies a quarter of the way from runMin to runMax: 4 + 0.25 * (8 - 4) = 5.
  EXPECT_EQ(spawned->runSpeed, 5.0f);
  EXPECT_EQ(spawned->initialHitPoints, 77);
  EXPECT_NE(spawned->model, nullptr);
  rules->DestroyTree();
}

}  // namespace
