/*
 * Gives scripts a single function that spawns an animal on a named path. The arguments fill an
 * ANIMALSPAWN, the species picks its record from the data file set at registration, and the result
 * goes back as light user data or nil.
 */
#include "game/LuaAnimalSpawn.h"

#include <lua5.1/lauxlib.h>
#include <lua5.1/lua.h>

#include <string>

#include "entity/GameEvents.h"
#include "entity/Script.h"
#include "entity/ScriptMgr.h"
#include "game/AnimalInfo.h"
#include "game/AnimalSpawn.h"
#include "game/EntAnimal1.h"

namespace {

// A copy of the path, because it is needed at each later call, long after registration has
// returned.
std::string gAnimalData;

int SpawnAnimalOnPath(lua_State *L) {
  ANIMALSPAWN spawn;
  spawn.species = ScriptArgInt(L, 1);
  const char *pathName = lua_tostring(L, 2);
  spawn.pathName = pathName ? pathName : "";
  spawn.waypoint = ScriptArgInt(L, 3);
  spawn.state = ScriptArgInt(L, 4);
  // lua_tonumber gives 0 for a missing argument, so trailing ones may be left out.
  spawn.aiTimer = static_cast<float>(lua_tonumber(L, 5));
  spawn.offset.Set(static_cast<float>(lua_tonumber(L, 6)), 0, static_cast<float>(lua_tonumber(L, 7)));
  spawn.speedFactor = static_cast<float>(lua_tonumber(L, 8));
  spawn.player = nullptr;
  ANIMALINFOLIST *records = ANIMALINFOLIST::Acquire(gAnimalData.c_str());
  ENTANIMAL1 *animal =
      records ? AnimalSpawnOnPath(GameGetEventRoot(), records->GetItem(spawn.species), spawn) : nullptr;
  // Released only after the spawn, which reads the record obtained from this list.
  if (records)
    records->Release();
  if (animal)
    lua_pushlightuserdata(L, animal);
  else
    lua_pushnil(L);
  return 1;
}

const luaL_Reg kSpawnTable[] = {
    {"SpawnAnimalOnPath", SpawnAnimalOnPath},
    {nullptr, nullptr},
};

}  // namespace

void ScriptOpenAnimalSpawn(SCRIPTMGR *manager, const char *animalData) {
  if (!manager)
    return;
  gAnimalData = animalData ? animalData : "";
  ScriptMgrOpenTable(manager, "EntGame", kSpawnTable);
}
