/*
 * Checks the script table Profile, which lets Lua read and advance a player's career by the
 * profile's address. Tests change a PROFILE from C++ or from a chunk and then compare the globals
 * or the profile itself, so both directions are covered. Addresses are accepted only while their
 * profile lives. The fixture opens the table before each test and destroys the script manager
 * afterwards.
 */
#include <gtest/gtest.h>

#include <lua5.1/lauxlib.h>
#include <lua5.1/lua.h>

#include <string>

#include "LuaTestKit.h"
#include "entity/ScriptMgr.h"
#include "game/LuaProfile.h"
#include "game/Profile.h"

namespace {

class LuaProfileTest : public ::testing::Test {
protected:
  void SetUp() override {
    manager_ = ScriptMgrGet();
    ASSERT_NE(manager_, nullptr);
    ScriptOpenProfile(manager_);
    manager_->SetGlobalPointer(&profile_, "P");
  }
  void TearDown() override { ScriptMgrDestroy(); }

  // Runs a chunk: empty on success, else Lua's message.
  std::string Run(const char *source) { return LuaRunChunk(manager_->GetState(), source); }
  // A nil global reads as 0 here, so a check against 0 does not prove that the global was set.
  double Number(const char *global) {
    lua_State *L = manager_->GetState();
    lua_getglobal(L, global);
    double value = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return value;
  }

  SCRIPTMGR *manager_ = nullptr;
  PROFILE profile_;
};

TEST_F(LuaProfileTest, ScriptsReadAndCountTheCareer) {
  profile_.UnlockAchievement(26);
  profile_.AddCredits(25);
  profile_.AddHeadShots(3);
  profile_.IncTourneyNoFemKill();
  // Achievement 26 is the one ACH_LION names. The last line packs both answers into one number: 1
  // for the lion, plus 10 if the mask were unlocked too, so 1 means only the lion is.
  ASSERT_EQ(Run("lion = Profile.IsAchievementUnlocked(P, ACH_LION)\n"
                "mask = Profile.IsAchievementUnlocked(P, ACH_MASK_3)\n"
                "Profile.IncAnimalKills(P, 33) Profile.IncAnimalKills(P, 33)\n"
                "kills = Profile.GetAnimalKills(P, 33)\n"
                "Profile.IncTreasures(P)\n"
                "credits = Profile.GetCredits(P) heads = Profile.GetHeadShots(P)\n"
                "fem = Profile.GetTourneyNoFemKill(P) guns = Profile.GetGunsPurchased(P)\n"
                "n = (lion and 1 or 0) + (mask and 10 or 0)"),
            "");
  EXPECT_EQ(Number("n"), 1);
  EXPECT_EQ(Number("kills"), 2);
  EXPECT_EQ(profile_.GetTreasures(), 1);
  // A new profile starts with 500 credits, and the 25 added make 525.
  EXPECT_EQ(Number("credits"), 525);
  EXPECT_EQ(Number("heads"), 3);
  EXPECT_EQ(Number("fem"), 1);
  // Nothing was bought in this test, so 2 is the count a new profile starts with.
  EXPECT_EQ(Number("guns"), 2);
}

TEST_F(LuaProfileTest, AchievementIdsArePublished) {
  // The mask ids sit 100 above the plain ones: ACH_MASK_0 is 100 and ACH_MASK_34 is 134.
  struct Id {
    const char *name;
    int value;
  } const ids[] = {{"ACH_HEADSHOT", 0}, {"ACH_SUBMIT_SCORE", 11}, {"ACH_ALL_TREASURES", 17},
                   {"ACH_VULTURE", 34}, {"ACH_MASK_0", 100},      {"ACH_MASK_34", 134}};
  for (const Id &id : ids)
    EXPECT_EQ(Number(id.name), id.value) << id.name;
}

TEST_F(LuaProfileTest, StrangeAddressesAreLuaErrors) {
  int local = 0;
  manager_->SetGlobalPointer(&local, "Q");
  {
    // The profile ends with this block, but G still holds its address.
    PROFILE gone;
    manager_->SetGlobalPointer(&gone, "G");
  }
  for (const char *source : {"Profile.GetCredits(Q)", "Profile.IncTreasures(G)", "Profile.GetDeaths(nil)",
                             "Profile.GetDeaths(5)"})
    EXPECT_NE(Run(source).find("Bad profile pointer."), std::string::npos) << source;
  // A species out of range is no error, unlike a bad profile: counting a kill for 34 does nothing,
  // and reading -1 gives 0.
  EXPECT_EQ(Run("Profile.IncAnimalKills(P, 34) x = Profile.GetAnimalKills(P, -1)"), "");
  EXPECT_EQ(Number("x"), 0);
}

}  // namespace
