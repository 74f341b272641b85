/*
 * Checks the script table PlayerState, through which Lua reads a player's round record by its
 * address. The tests set fields of a PLAYERSTATE in C++, publish its address as a Lua global, run
 * a chunk and compare the globals it leaves. An address counts only while its record lives, so
 * foreign and outdated pointers must end in a script error. The fixture opens the table on the
 * script manager before each test and destroys the manager afterwards.
 */
#include <gtest/gtest.h>

#include <lua5.1/lauxlib.h>
#include <lua5.1/lua.h>

#include <string>

#include "LuaTestKit.h"
#include "entity/ScriptMgr.h"
#include "game/LuaPlayerState.h"
#include "game/PlayerState.h"

namespace {

class LuaPlayerStateTest : public ::testing::Test {
protected:
  void SetUp() override {
    manager_ = ScriptMgrGet();
    ASSERT_NE(manager_, nullptr);
    ScriptOpenPlayerState(manager_);
    manager_->SetGlobalPointer(&player_, "P");
  }
  // The Lua state is gone before player_ is, as members are destroyed only after TearDown, so the
  // global P never dangles.
  void TearDown() override { ScriptMgrDestroy(); }

  // Runs a chunk: empty on success, else Lua's message.
  std::string Run(const std::string &source) { return LuaRunChunk(manager_->GetState(), source.c_str()); }
  // The global's Lua type and value (a boolean as 0 / 1).
  int Type(const char *global) {
    lua_State *L = manager_->GetState();
    lua_getglobal(L, global);
    int type = lua_type(L, -1);
    lua_pop(L, 1);
    return type;
  }
  // Booleans need their own branch because lua_tonumber gives 0 for true as well as false. Nil
  // also reads as 0, so a missing result has to be told apart with Type.
  double Value(const char *global) {
    lua_State *L = manager_->GetState();
    lua_getglobal(L, global);
    double value = lua_isboolean(L, -1) ? lua_toboolean(L, -1) : lua_tonumber(L, -1);
    lua_pop(L, 1);
    return value;
  }

  SCRIPTMGR *manager_ = nullptr;
  PLAYERSTATE player_;
};

TEST_F(LuaPlayerStateTest, ScriptsReadEveryRoundValue) {
  // Distinct values, so a function wired to the wrong field shows.
  player_.coins = 3;
  player_.coinsShot = 4;
  player_.shotsFired = 50;
  player_.shotsHit = 21;
  player_.money = 7;
  player_.headShots = 8;
  player_.vitalShots = 9;
  player_.rifleKills = 11;
  player_.pistolKills = 12;
  player_.femaleKills = 13;
  player_.treasureHit = 2;
  player_.jawsOfDeath = 1;
  // AddKill can be chained. Species 0 ends with one kill, species 33 with two, and species 5 with
  // none.
  player_.AddKill(0).AddKill(33).AddKill(33);
  // Species run from 0 to 33. The numbers 34 and -1 just outside give 0 rather than an error. The
  // jawsOfDeath and submittedScore fields are numbers in C++ but reach the script as booleans.
  struct Case {
    const char *call;
    int type;
    double value;
  } const cases[] = {
      {"GetAnimalKills(P, 33)", LUA_TNUMBER, 2}, {"GetAnimalKills(P, 0)", LUA_TNUMBER, 1},
      {"GetAnimalKills(P, 5)", LUA_TNUMBER, 0},  {"GetAnimalKills(P, 34)", LUA_TNUMBER, 0},
      {"GetAnimalKills(P, -1)", LUA_TNUMBER, 0}, {"GetCoins(P)", LUA_TNUMBER, 3},
      {"GetCoinsShot(P)", LUA_TNUMBER, 4},       {"GetShotsFired(P)", LUA_TNUMBER, 50},
      {"GetShotsHit(P)", LUA_TNUMBER, 21},       {"GetMoney(P)", LUA_TNUMBER, 7},
      {"GetHeadShots(P)", LUA_TNUMBER, 8},       {"GetVitalShots(P)", LUA_TNUMBER, 9},
      {"GetRifleKills(P)", LUA_TNUMBER, 11},     {"GetPistolKills(P)", LUA_TNUMBER, 12},
      {"GetFemaleKills(P)", LUA_TNUMBER, 13},    {"JawsOfDeath(P)", LUA_TBOOLEAN, 1},
      {"SubmittedScore(P)", LUA_TBOOLEAN, 0},    {"GetTreasureHit(P)", LUA_TNUMBER, 2},
  };
  for (const Case &c : cases) {
    ASSERT_EQ(Run(std::string("r = PlayerState.") + c.call), "") << c.call;
    // The type is checked as well as the value, since nil would read as 0 and match the cases that
    // expect 0.
    EXPECT_EQ(Type("r"), c.type) << c.call;
    EXPECT_EQ(Value("r"), c.value) << c.call;
  }
}

TEST_F(LuaPlayerStateTest, ScriptsSeeTheRecordAfterReset) {
  // All three fields start away from their reset values, so a Reset that skipped one of them would
  // show.
  player_.jawsOfDeath = 1;
  player_.submittedScore = 1;
  player_.treasureHit = 4;
  ASSERT_EQ(Run("before = PlayerState.SubmittedScore(P)"), "");
  player_.Reset();
  ASSERT_EQ(Run("after = PlayerState.SubmittedScore(P) jaws = PlayerState.JawsOfDeath(P)\n"
                "treasure = PlayerState.GetTreasureHit(P)"),
            "");
  EXPECT_EQ(Value("before"), 1);
  EXPECT_EQ(Value("after"), 0);
  EXPECT_EQ(Value("jaws"), 0);
  // A fresh record holds -1 here and not 0, so scripts must not take 0 to mean that no treasure
  // was hit.
  EXPECT_EQ(Value("treasure"), -1);
}

TEST_F(LuaPlayerStateTest, StrangeAddressesAreLuaErrors) {
  int foreign = 0;
  manager_->SetGlobalPointer(&foreign, "Q");
  {
    // The record dies at the end of this block while the global G keeps its address, which makes G
    // an outdated pointer.
    PLAYERSTATE gone;
    manager_->SetGlobalPointer(&gone, "G");
  }
  // The arguments are an address of something else, a dead record, nil, a number, no argument at
  // all and a table. All of them must give the same message.
  for (const char *source : {"PlayerState.GetCoins(Q)", "PlayerState.GetShotsHit(G)",
                             "PlayerState.JawsOfDeath(nil)", "PlayerState.GetAnimalKills(5, 0)",
                             "PlayerState.GetTreasureHit()", "PlayerState.SubmittedScore({})"})
    EXPECT_NE(Run(source).find("Bad player state pointer."), std::string::npos) << source;
}

TEST_F(LuaPlayerStateTest, CopiesAreLiveUntilTheyGo) {
  player_.coins = 6;
  {
    // A copy must be known to the scripts under its own address, just like a record made from
    // scratch, or this read would fail.
    PLAYERSTATE copy(player_);
    manager_->SetGlobalPointer(&copy, "C");
    ASSERT_EQ(Run("copied = PlayerState.GetCoins(C)"), "");
    EXPECT_EQ(Value("copied"), 6);
  }
  // The copy's end withdraws its own address and no other, so C is refused while P still reads its
  // 6 coins.
  EXPECT_NE(Run("PlayerState.GetCoins(C)").find("Bad player state pointer."), std::string::npos);
  ASSERT_EQ(Run("original = PlayerState.GetCoins(P)"), "");
  EXPECT_EQ(Value("original"), 6);
}

}  // namespace
