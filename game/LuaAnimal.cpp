/*
 * Lets scripts read and change one animal at a time. Each function first resolves argument 1
 * through ArgAnimal, then converts its other arguments and writes a field or calls a method of the
 * animal. Plain fields go through three templates, for whole numbers, finite floats and flags,
 * with the field fixed in the function table at compile time. ScriptOpenAnimal registers that
 * table and publishes the constants scripts pass in.
 */
#include "game/LuaAnimal.h"

#include <lua5.1/lauxlib.h>
#include <lua5.1/lua.h>

#include "entity/EntLive.h"
#include "entity/LuaEntity.h"
#include "entity/Script.h"
#include "entity/ScriptMgr.h"
#include "game/EntAnimal1.h"

namespace {

// Pi / 180, rounded: 90 degrees become 1.57077 radians.
const float kDegree = 0.017453f;

// The script's address is looked up before it is used as an entity, and the kind is checked before
// the cast. luaL_error does not return, so callers get a valid animal and need no null test.
ENTANIMAL1 *ArgAnimal(lua_State *L) {
  ENTBASE *entity = EntLiveFind(lua_touserdata(L, 1));
  if (!EntIsKindOf(&ENTANIMAL1::classInfo, entity))
    luaL_error(L, "Bad animal pointer.");
  return static_cast<ENTANIMAL1 *>(entity);
}

// A NaN or an infinity in a timer or a distance is refused where it comes in.
float ArgFloat(lua_State *L, int index) { return ScriptArgFinite(L, index); }
bool ArgFlag(lua_State *L, int index) { return lua_toboolean(L, index) != 0; }

int GetState(lua_State *L) {
  lua_pushinteger(L, ArgAnimal(L)->state);
  return 1;
}

int SetState(lua_State *L) {
  // Asks the animal for the change through RequestState instead of writing the state field that
  // GetState reads.
  ArgAnimal(L)->RequestState(ScriptArgInt(L, 2));
  return 0;
}

int FaceEntity(lua_State *L) {
  // Resolved in its own statement so that a bad animal is reported before argument 2 is looked at;
  // the setters below do the same.
  ENTANIMAL1 *animal = ArgAnimal(L);
  animal->FaceEntity(ScriptArgEntity(L, 2));
  return 0;
}

int SetEntPlayer(lua_State *L) {
  ENTANIMAL1 *animal = ArgAnimal(L);
  animal->playerEntity = ScriptArgEntity(L, 2);
  return 0;
}

// Whole degrees only.
int SetHeading(lua_State *L) {
  ENTANIMAL1 *animal = ArgAnimal(L);
  // The argument is read as an integer and scaled afterwards: 45 becomes 0.785385 radians.
  animal->SetHeading(ScriptArgInt(L, 2) * kDegree);
  return 0;
}

int SetDebugColor(lua_State *L) {
  ENTANIMAL1 *animal = ArgAnimal(L);
  // Each component keeps its low 8 bits, so 256 becomes 0 and -1 becomes 255.
  uint32_t r = ScriptArgInt(L, 2) & 0xFF, g = ScriptArgInt(L, 3) & 0xFF, b = ScriptArgInt(L, 4) & 0xFF;
  // The top byte is always 0xFF; red 255, green 128, blue 0 give 0xFFFF8000.
  animal->debugColor = 0xFF000000u + r * 65536 + g * 256 + b;
  return 0;
}

// Setters of one field from argument 2.
template <typename T, T ENTANIMAL1::*field>
int SetInt(lua_State *L) {
  ENTANIMAL1 *animal = ArgAnimal(L);
  // The cast lets one template serve fields of different integer types; the value itself gets no
  // range check here.
  animal->*field = static_cast<T>(ScriptArgInt(L, 2));
  return 0;
}

template <float ENTANIMAL1::*field>
int SetFloat(lua_State *L) {
  ENTANIMAL1 *animal = ArgAnimal(L);
  animal->*field = ArgFloat(L, 2);
  return 0;
}

template <typename T, T ENTANIMAL1::*field>
int SetFlag(lua_State *L) {
  ENTANIMAL1 *animal = ArgAnimal(L);
  // Lua's own truth rule applies: only false and nil clear the flag, so a script passing the
  // number 0 sets it.
  animal->*field = ArgFlag(L, 2);
  return 0;
}

// The names are what stage scripts call, so they stay even where the field is called something
// else, as with SetElvOffset and elevationOffset. The null pair ends the list.
const luaL_Reg kAnimalTable[] = {
    {"GetState", GetState},
    {"SetState", SetState},
    {"EnableFear", SetFlag<bool, &ENTANIMAL1::fear>},
    {"SetAiTimer", SetFloat<&ENTANIMAL1::aiTimer>},
    {"FaceEntity", FaceEntity},
    {"SetCoinValue", SetInt<int32_t, &ENTANIMAL1::coinValue>},
    {"SetCoinProbability", SetInt<int32_t, &ENTANIMAL1::coinProbability>},
    {"SetCoinOffset", SetFloat<&ENTANIMAL1::coinOffset>},
    {"SetCoinMode", SetInt<int32_t, &ENTANIMAL1::coinMode>},
    {"SetHeading", SetHeading},
    {"SetElvOffset", SetFloat<&ENTANIMAL1::elevationOffset>},
    {"SetSnapToTerrain", SetFlag<uint8_t, &ENTANIMAL1::snapToTerrain>},
    {"SetDebugColor", SetDebugColor},
    {"SetLoopAtPathEnd", SetFlag<bool, &ENTANIMAL1::loopAtPathEnd>},
    {"SetCollapseType", SetInt<int32_t, &ENTANIMAL1::collapseType>},
    {"SetAutoChargeDist", SetFloat<&ENTANIMAL1::autoChargeDist>},
    {"SetEntPlayer", SetEntPlayer},
    {"SetChargeWhenShot", SetFlag<uint8_t, &ENTANIMAL1::chargeWhenShot>},
    {"SetAttackType", SetInt<int32_t, &ENTANIMAL1::attackType>},
    {"SetAttackRepeat", SetInt<int32_t, &ENTANIMAL1::attackRepeat>},
    {"SetStaticAttackDist", SetFloat<&ENTANIMAL1::staticAttackDist>},
    {"SetStrafeAttackDist", SetFloat<&ENTANIMAL1::strafeAttackDist>},
    {"SetStaticAttackDelay", SetFloat<&ENTANIMAL1::staticAttackDelay>},
    {"SetStrafeAttackDelay", SetFloat<&ENTANIMAL1::strafeAttackDelay>},
    {"SetPostAttackDir", SetFloat<&ENTANIMAL1::postAttackDir>},
    {"SetPostAttackRand", SetFlag<uint8_t, &ENTANIMAL1::postAttackRand>},
    {"SetPostAttackTimer", SetFloat<&ENTANIMAL1::postAttackTimer>},
    {nullptr, nullptr},
};

struct ANIMALCONSTANT {
  const char *name;
  int value;
};

// Values come straight from the C++ enums, so renumbering an enum reaches the scripts by itself,
// while a new enumerator needs a line here.
const ANIMALCONSTANT kAnimalConstants[] = {
    {"ST_NONE", ST_NONE},
    {"ST_CACHE", ST_CACHE},
    {"ST_IDLE", ST_IDLE},
    {"ST_PERCH", ST_PERCH},
    {"ST_GRAZING", ST_GRAZING},
    {"ST_WPT_RUN", ST_WPT_RUN},
    {"ST_WPT_WALK", ST_WPT_WALK},
    {"ST_WPT_CHARGE", ST_WPT_CHARGE},
    {"ST_CAM_CHARGE", ST_CAM_CHARGE},
    {"ST_ATTACK_STATIC", ST_ATTACK_STATIC},
    {"ST_ATTACK_STRAFE", ST_ATTACK_STRAFE},
    {"ST_WPT_FLY", ST_WPT_FLY},
    {"ST_WPT_GRAZE", ST_WPT_GRAZE},
    {"ST_COLLAPSE", ST_COLLAPSE},
    {"ST_POPUP", ST_POPUP},
    {"ST_POPDOWN", ST_POPDOWN},
    {"ST_LOOKAROUND", ST_LOOKAROUND},
    {"ST_BIRD_FALL", ST_BIRD_FALL},
    {"ST_DEAD", ST_DEAD},
    {"ST_FADEOUT", ST_FADEOUT},
    {"ST_GONE", ST_GONE},
    {"ST_NUM", ST_NUM},
    {"CT_LEFT", CT_LEFT},
    {"CT_RIGHT", CT_RIGHT},
    {"CT_STUMBLE", CT_STUMBLE},
    {"CT_FORWARD", CT_FORWARD},
    {"CT_BACKWARD", CT_BACKWARD},
    {"CT_HEADSHOT", CT_HEADSHOT},
    {"CT_NUM", CT_NUM},
    {"ATK_STATIC", ATK_STATIC},
    {"ATK_STRAFE", ATK_STRAFE},
    {"ATK_NUM", ATK_NUM},
    {"CM_TERRAINREL", CM_TERRAINREL},
    {"CM_SPAWNREL", CM_SPAWNREL},
    {"CM_ABSOLUTE", CM_ABSOLUTE},
};

}  // namespace

void ScriptOpenAnimal(SCRIPTMGR *manager) {
  if (!manager)
    return;
  ScriptOpenTreeTable(manager, "Animal", kAnimalTable);
  // These are plain globals, not members of the table: scripts write ST_IDLE without a prefix.
  for (const ANIMALCONSTANT &c : kAnimalConstants)
    manager->SetGlobalInt(c.value, c.name);
}
