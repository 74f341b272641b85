/*
 * Keeps a record of each vector address given to scripts, with the entity and property key it came
 * from. Vector.Set and the getters pass their argument through ScriptArgVector, which finds the
 * record and asks the entity for the property again before a float is touched. The records sit in
 * one static map shared by all scripts until ScriptVectorForgetAll empties it.
 */
#include "entity/LuaVector.h"

#include <string>
#include <unordered_map>

#include <lua5.1/lauxlib.h>
#include <lua5.1/lua.h>

#include "entity/EntBase.h"
#include "entity/EntLive.h"
#include "entity/ScriptMgr.h"

namespace {
struct VECTORORIGIN {
  // May dangle: it goes through EntLiveFind before any use.
  ENTBASE *owner;
  std::string key;
};
}  // namespace

enum { SCRIPT_VECTOR_SWEEP = 4096 };  // entries before the stale ones are dropped

static std::unordered_map<const float *, VECTORORIGIN> &ScriptVectors() {
  static std::unordered_map<const float *, VECTORORIGIN> vectors;
  return vectors;
}

// The owner may be gone, or a new entity may stand at its address with
// something else at the vector's place.
static bool ScriptVectorValid(const float *vector, const VECTORORIGIN &origin) {
  ENTBASE *owner = EntLiveFind(origin.owner);
  float *current = nullptr;
  return owner && owner->GetVector3(origin.key.c_str(), &current) && current == vector;
}

void ScriptVectorPublish(ENTBASE *owner, const char *key, float *vector) {
  auto &vectors = ScriptVectors();
  // Entries still valid survive the sweep, so the map can grow past this size.
  if (vectors.size() >= SCRIPT_VECTOR_SWEEP) {
    for (auto it = vectors.begin(); it != vectors.end();)
      it = ScriptVectorValid(it->first, it->second) ? std::next(it) : vectors.erase(it);
  }
  // An address published again takes the newest owner and key.
  vectors[vector] = VECTORORIGIN{owner, key};
}

// The swap releases the map's storage too, which clear() need not do.
void ScriptVectorForgetAll() { std::unordered_map<const float *, VECTORORIGIN>().swap(ScriptVectors()); }

static float *ScriptArgVector(lua_State *L, int index) {
  float *vector = static_cast<float *>(lua_touserdata(L, index));
  auto &vectors = ScriptVectors();
  auto it = vectors.find(vector);
  if (it == vectors.end() || !ScriptVectorValid(vector, it->second))
    luaL_error(L, "Bad vector pointer.");
  return vector;
}

static int LuaVectorSet(lua_State *L) {
  float *v = ScriptArgVector(L, 1);
  // All three are checked before the first write: a NaN for z leaves x and y unchanged.
  const float x = ScriptArgFinite(L, 2), y = ScriptArgFinite(L, 3), z = ScriptArgFinite(L, 4);
  v[0] = x;
  v[1] = y;
  v[2] = z;
  return 0;
}

static int LuaVectorGet(lua_State *L, int component) {
  lua_pushnumber(L, ScriptArgVector(L, 1)[component]);
  return 1;
}

static int LuaVectorGetX(lua_State *L) { return LuaVectorGet(L, 0); }
static int LuaVectorGetY(lua_State *L) { return LuaVectorGet(L, 1); }
static int LuaVectorGetZ(lua_State *L) { return LuaVectorGet(L, 2); }

static const luaL_Reg kVectorFunctions[] = {
    {"Set", LuaVectorSet},
    {"GetX", LuaVectorGetX},
    {"GetY", LuaVectorGetY},
    {"GetZ", LuaVectorGetZ},
    {nullptr, nullptr},
};

void ScriptOpenVector(SCRIPTMGR *manager) { ScriptMgrOpenTable(manager, "Vector", kVectorFunctions); }
