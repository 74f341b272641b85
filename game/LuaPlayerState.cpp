/*
 * Lets Lua scripts read one player's round values and change none of them. Each call turns
 * argument 1 into a record through ArgPlayerState, then pushes a single number or boolean. Scripts
 * get the table once ScriptOpenPlayerState has handed it to the script manager.
 */
#include "game/LuaPlayerState.h"

#include <lua5.1/lauxlib.h>
#include <lua5.1/lua.h>

#include "entity/ScriptMgr.h"
#include "game/PlayerState.h"

namespace {

const PLAYERSTATE *ArgPlayerState(lua_State *L) {
  const PLAYERSTATE *player = PlayerStateLiveFind(lua_touserdata(L, 1));
  // luaL_error jumps out and does not return, so callers use the result without a null check.
  if (!player)
    luaL_error(L, "Bad player state pointer.");
  return player;
}

int GetAnimalKills(lua_State *L) {
  // lua_tointeger gives 0 for a missing or non-numeric argument, so such a call reads record 0.
  lua_pushinteger(L, ArgPlayerState(L)->GetAnimalKills((int)lua_tointeger(L, 2)));
  return 1;
}

// The getter is a template argument, so each instance is a plain lua_CFunction.
template <int (PLAYERSTATE::*get)() const>
int Counter(lua_State *L) {
  lua_pushinteger(L, (ArgPlayerState(L)->*get)());
  return 1;
}

template <bool (PLAYERSTATE::*get)() const>
int Flag(lua_State *L) {
  lua_pushboolean(L, (ArgPlayerState(L)->*get)());
  return 1;
}

const luaL_Reg kPlayerStateTable[] = {
    {"GetAnimalKills", GetAnimalKills},
    {"GetCoins", Counter<&PLAYERSTATE::GetCoins>},
    {"GetCoinsShot", Counter<&PLAYERSTATE::GetCoinsShot>},
    {"GetShotsFired", Counter<&PLAYERSTATE::GetShotsFired>},
    {"GetShotsHit", Counter<&PLAYERSTATE::GetShotsHit>},
    {"GetMoney", Counter<&PLAYERSTATE::GetMoney>},
    {"GetHeadShots", Counter<&PLAYERSTATE::GetHeadShots>},
    {"GetVitalShots", Counter<&PLAYERSTATE::GetVitalShots>},
    {"GetRifleKills", Counter<&PLAYERSTATE::GetRifleKills>},
    {"GetPistolKills", Counter<&PLAYERSTATE::GetPistolKills>},
    {"GetFemaleKills", Counter<&PLAYERSTATE::GetFemaleKills>},
    {"JawsOfDeath", Flag<&PLAYERSTATE::GetJawsOfDeath>},
    {"SubmittedScore", Flag<&PLAYERSTATE::GetSubmittedScore>},
    {"GetTreasureHit", Counter<&PLAYERSTATE::GetTreasureHit>},
    {nullptr, nullptr},
};

}  // namespace

void ScriptOpenPlayerState(SCRIPTMGR *manager) {
  if (manager)
    ScriptMgrOpenTable(manager, "PlayerState", kPlayerStateTable);
}
