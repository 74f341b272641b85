#include "entity/ScriptMemory.h"

#include <cstdlib>

#include <lua5.1/lua.h>

#include "entity/EntLive.h"
#include "entity/ScriptLimits.h"

enum { SCRIPT_BYTES_PER_STEP = 16 };  // allocated bytes charged as one step

static SCRIPTLIMITS *ScriptLimitsOfState(lua_State *L) {
  void *limits = nullptr;
  lua_getallocf(L, &limits);
  return static_cast<SCRIPTLIMITS *>(limits);
}

static size_t ScriptMemoryHeld(const SCRIPTLIMITS *limits) { return limits->bytesInUse + limits->chargedBytes; }

static size_t ScriptMemoryCeiling(const SCRIPTLIMITS *limits) {
  const bool engine = !limits->runs || limits->engineCalls;
  return limits->memoryLimit + (engine ? (size_t)SCRIPT_MEMORY_RESERVE : 0);
}

// Growth is refused past the ceiling, to a run being stopped, and once
// when an error is to be raised. Shrinking never fails: Lua shrinks during
// collections.
static bool ScriptMemoryRefuses(SCRIPTLIMITS *limits, size_t growth) {
  if (limits->collecting)
    return false;
  if (limits->refuseNext) {
    limits->refuseNext = false;
    return true;
  }
  if (limits->runs && !limits->engineCalls && ScriptLimitAllocationStopped(limits))
    return true;
  return ScriptMemoryHeld(limits) + growth > ScriptMemoryCeiling(limits);
}

void *ScriptMemoryAlloc(void *data, void *block, size_t oldSize, size_t newSize) {
  SCRIPTLIMITS *limits = static_cast<SCRIPTLIMITS *>(data);
  const size_t old = block ? oldSize : 0;
  if (newSize == 0) {
    free(block);
    limits->bytesInUse -= old;
    return nullptr;
  }
  void *moved = newSize > old && ScriptMemoryRefuses(limits, newSize - old) ? nullptr : realloc(block, newSize);
  if (!moved) {
    limits->memoryRefused = limits->runs > 0;
    return nullptr;
  }
  limits->bytesInUse = limits->bytesInUse - old + newSize;
  if (newSize > old && limits->runs)
    limits->workLeft -= (long long)((newSize - old) / SCRIPT_BYTES_PER_STEP);
  return moved;
}

static SCRIPTLIMITS *gChargedTo = nullptr;

static bool ScriptMemoryChargeEntity(bool made) {
  if (!made) {
    gChargedTo->chargedBytes -= SCRIPT_ENTITY_BYTES;
    return true;
  }
  if (!gChargedTo->runs)
    return false;
  gChargedTo->chargedBytes += SCRIPT_ENTITY_BYTES;
  return true;
}

void ScriptMemoryChargeEntities(SCRIPTLIMITS *limits) {
  if (!limits)
    EntLiveForgetCharges();
  gChargedTo = limits;
  EntLiveSetChargeFn(limits ? ScriptMemoryChargeEntity : nullptr);
}

void ScriptMemoryCollect(SCRIPTLIMITS *limits, lua_State *L) {
  limits->collecting = true;
  lua_gc(L, LUA_GCCOLLECT, 0);
  limits->collecting = false;
}

int ScriptMemoryError(lua_State *L) {
  ScriptLimitsOfState(L)->refuseNext = true;
  lua_newuserdata(L, 1);
  return 0;  // not reached: the allocation above is refused
}

void ScriptMemoryAfford(lua_State *L, size_t bytes) {
  const SCRIPTLIMITS *limits = ScriptLimitsOfState(L);
  if (limits->runs && ScriptMemoryHeld(limits) + bytes > limits->memoryLimit)
    ScriptMemoryError(L);
}

size_t ScriptMemoryCharged(lua_State *L) { return ScriptLimitsOfState(L)->chargedBytes; }

bool ScriptMemoryOver(lua_State *L) {
  const SCRIPTLIMITS *limits = ScriptLimitsOfState(L);
  return ScriptMemoryHeld(limits) > limits->memoryLimit;
}
