/*
 * Gives Lua scripts the counters and achievement flags of a live profile, and the number globals
 * that name the achievements. Each table function resolves argument 1 through ArgProfile before it
 * touches the profile; those with an index take it from argument 2. Reads push one value, while
 * IncAnimalKills and IncTreasures change the profile and return nothing. ScriptOpenProfile sets up
 * both the table and the globals.
 */
#include "game/LuaProfile.h"

#include <lua5.1/lauxlib.h>
#include <lua5.1/lua.h>

#include <cstdio>

#include "entity/ScriptMgr.h"
#include "game/Profile.h"

namespace {

// A first argument that is no user data comes out of lua_touserdata as null. luaL_error does not
// return, so callers need no null check.
PROFILE *ArgProfile(lua_State *L) {
  PROFILE *profile = ProfileLiveFind(lua_touserdata(L, 1));
  if (!profile)
    luaL_error(L, "Bad profile pointer.");
  return profile;
}

// No range check happens here, and a missing or non-numeric argument becomes 0.
int ArgIndex(lua_State *L) { return (int)lua_tointeger(L, 2); }

int IsAchievementUnlocked(lua_State *L) {
  lua_pushboolean(L, ArgProfile(L)->IsAchievementUnlocked(ArgIndex(L)));
  return 1;
}

int GetAnimalKills(lua_State *L) {
  lua_pushinteger(L, ArgProfile(L)->GetAnimalKills(ArgIndex(L)));
  return 1;
}

int IncAnimalKills(lua_State *L) {
  ArgProfile(L)->IncAnimalKills(ArgIndex(L));
  return 0;
}

int IncTreasures(lua_State *L) {
  ArgProfile(L)->IncTreasures();
  return 0;
}

template <int (PROFILE::*get)() const>
int Counter(lua_State *L) {
  lua_pushinteger(L, (ArgProfile(L)->*get)());
  return 1;
}

const luaL_Reg kProfileTable[] = {
    {"IsAchievementUnlocked", IsAchievementUnlocked},
    {"GetAnimalKills", GetAnimalKills},
    {"IncAnimalKills", IncAnimalKills},
    {"GetHeadShots", Counter<&PROFILE::GetHeadShots>},
    {"GetVitalShots", Counter<&PROFILE::GetVitalShots>},
    {"GetCredits", Counter<&PROFILE::GetCredits>},
    {"GetRifleKills", Counter<&PROFILE::GetRifleKills>},
    {"GetPistolKills", Counter<&PROFILE::GetPistolKills>},
    {"GetGoldTrophies", Counter<&PROFILE::GetGoldTrophies>},
    {"GetEquipPurchased", Counter<&PROFILE::GetEquipPurchased>},
    {"GetGunsPurchased", Counter<&PROFILE::GetGunsPurchased>},
    {"GetDeaths", Counter<&PROFILE::GetDeaths>},
    {"GetTreasures", Counter<&PROFILE::GetTreasures>},
    {"GetRoundsAccurate", Counter<&PROFILE::GetRoundsAccurate>},
    {"GetTourneyNoDamage", Counter<&PROFILE::GetTourneyNoDamage>},
    {"GetTourneyNoFemKill", Counter<&PROFILE::GetTourneyNoFemKill>},
    {"IncTreasures", IncTreasures},
    {nullptr, nullptr},
};

// A name's position is its id: ACH_HEADSHOT is 0, ACH_BUFFALO 18. Inserting or reordering names
// shifts the ids scripts get.
const char *const kAchievementNames[] = {
    "ACH_HEADSHOT",     "ACH_VITALSHOT",          "ACH_ACCURACY",    "ACH_EQUIPMENT",
    "ACH_RICH",         "ACH_RIFLE",              "ACH_PISTOL",      "ACH_GOLD_TROPHY",
    "ACH_FEMALE_STAGE", "ACH_FEMALE_TOURNAMENT",  "ACH_NO_DAMAGE_TOURNAMENT", "ACH_SUBMIT_SCORE",
    "ACH_ALL_GUNS",     "ACH_DEATH",              "ACH_TRIGGER_HAPPY", "ACH_ALL_COINS",
    "ACH_JAWS_OF_DEATH", "ACH_ALL_TREASURES",     "ACH_BUFFALO",     "ACH_ELAND",
    "ACH_GEMSBOK",      "ACH_HARE",               "ACH_HIPPO",       "ACH_IMPALA",
    "ACH_KUDU",         "ACH_LEOPARD",            "ACH_LION",        "ACH_NILECROC",
    "ACH_GOOSE",        "ACH_SABLE",              "ACH_ELEPHANT",    "ACH_RHINO",
    "ACH_WILDEBEEST",   "ACH_MEERKAT",            "ACH_VULTURE",
};
// The loop in ScriptOpenProfile runs to a literal 35, so a shorter array would be read past its
// end.
static_assert(sizeof kAchievementNames / sizeof *kAchievementNames == 35, "achievement ids 0-34");

}  // namespace

void ScriptOpenProfile(SCRIPTMGR *manager) {
  if (!manager)
    return;
  ScriptMgrOpenTable(manager, "Profile", kProfileTable);
  for (int id = 0; id < 35; ++id)
    manager->SetGlobalInt(id, kAchievementNames[id]);
  char name[32];
  // Treasure ids start at PROFILE_TREASURE_BASE: with i = 2 the global ACH_MASK_2 holds the base
  // plus 2.
  for (int i = 0; i < PROFILE_STAGES; ++i) {
    snprintf(name, sizeof name, "ACH_MASK_%d", i);
    manager->SetGlobalInt(PROFILE_TREASURE_BASE + i, name);
  }
}
