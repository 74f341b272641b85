#include "entity/ScriptMemory.h"

#include <cstdlib>
#include <new>

#include <lua5.1/lua.h>

#include "entity/EntLive.h"
#include "entity/ScriptLimits.h"

enum { SCRIPT_BYTES_PER_STEP = 16 };  // allocated bytes charged as one step

struct SCRIPTMEMORY {
  size_t limit = SCRIPT_MEMORY_LIMIT;
  size_t stateBytes = 0;       // the state's blocks
  size_t chargedBytes = 0;     // entities and what they hold
  unsigned refusals = 0;       // holdings refused
  bool refusedInRun = false;   // the current run was refused a block
  bool refuseNext = false;     // to raise Lua's memory error
  bool collecting = false;     // a full collection the engine makes
};

static SCRIPTLIMITS *ScriptLimitsOfState(lua_State *L) {
  void *limits = nullptr;
  lua_getallocf(L, &limits);
  return static_cast<SCRIPTLIMITS *>(limits);
}

static size_t ScriptMemoryHeld(const SCRIPTMEMORY *memory) { return memory->stateBytes + memory->chargedBytes; }

static size_t ScriptMemoryCeiling(const SCRIPTLIMITS *limits) {
  const bool engine = !limits->runs || limits->engineCalls;
  return limits->memory->limit + (engine ? (size_t)SCRIPT_MEMORY_RESERVE : 0);
}

// Growth is refused past the ceiling, to a run being stopped, and once
// when an error is to be raised. Shrinking never fails: Lua shrinks during
// collections.
static bool ScriptMemoryRefuses(SCRIPTLIMITS *limits, size_t growth) {
  SCRIPTMEMORY *memory = limits->memory;
  if (memory->collecting)
    return false;
  if (memory->refuseNext) {
    memory->refuseNext = false;
    return true;
  }
  if (limits->runs && !limits->engineCalls && ScriptLimitAllocationStopped(limits))
    return true;
  return ScriptMemoryHeld(memory) + growth > ScriptMemoryCeiling(limits);
}

void *ScriptMemoryAlloc(void *data, void *block, size_t oldSize, size_t newSize) {
  SCRIPTLIMITS *limits = static_cast<SCRIPTLIMITS *>(data);
  SCRIPTMEMORY *memory = limits->memory;
  const size_t old = block ? oldSize : 0;
  if (newSize == 0) {
    free(block);
    memory->stateBytes -= old;
    return nullptr;
  }
  void *moved = newSize > old && ScriptMemoryRefuses(limits, newSize - old) ? nullptr : realloc(block, newSize);
  if (!moved) {
    memory->refusedInRun = limits->runs > 0;
    return nullptr;
  }
  memory->stateBytes = memory->stateBytes - old + newSize;
  if (newSize > old && limits->runs)
    limits->workLeft -= (long long)((newSize - old) / SCRIPT_BYTES_PER_STEP);
  return moved;
}

// The payer of entities (EntLive.h): the open account's.
static SCRIPTLIMITS *gChargedTo = nullptr;

static size_t ScriptMemoryChargeMade(size_t objectBytes) {
  if (!gChargedTo->runs)
    return 0;
  gChargedTo->memory->chargedBytes += SCRIPT_ENTITY_BYTES + objectBytes;
  return SCRIPT_ENTITY_BYTES + objectBytes;
}

// What a run asks an entity to hold, and all that the scripts' own
// entities hold, up to the ceiling.
static ENTPAY ScriptMemoryChargeHeld(size_t bytes, bool owned) {
  SCRIPTMEMORY *memory = gChargedTo->memory;
  if (!owned && !gChargedTo->runs)
    return ENTPAY_NOBODY;
  if (bytes > memory->limit || ScriptMemoryHeld(memory) > memory->limit - bytes) {
    memory->refusals++;
    return ENTPAY_REFUSED;
  }
  memory->chargedBytes += bytes;
  return ENTPAY_CHARGED;
}

static void ScriptMemoryChargeGone(size_t bytes) { gChargedTo->memory->chargedBytes -= bytes; }

static const ENTPAYER kScriptPayer = {ScriptMemoryChargeMade, ScriptMemoryChargeHeld, ScriptMemoryChargeGone};

bool ScriptMemoryOpen(SCRIPTLIMITS *limits) {
  limits->memory = new (std::nothrow) SCRIPTMEMORY;
  if (!limits->memory)
    return false;
  gChargedTo = limits;
  EntLiveSetPayer(&kScriptPayer);
  return true;
}

void ScriptMemoryClose(SCRIPTLIMITS *limits) {
  if (gChargedTo == limits) {
    EntLiveSetPayer(nullptr);
    gChargedTo = nullptr;
  }
  delete limits->memory;
  limits->memory = nullptr;
}

void ScriptMemorySetLimit(SCRIPTLIMITS *limits, size_t bytes) { limits->memory->limit = bytes; }

size_t ScriptMemoryInUse(const SCRIPTLIMITS *limits) { return limits->memory->stateBytes; }

void ScriptMemoryCollect(SCRIPTLIMITS *limits, lua_State *L) {
  limits->memory->collecting = true;
  lua_gc(L, LUA_GCCOLLECT, 0);
  limits->memory->collecting = false;
}

void ScriptMemoryEndRun(SCRIPTLIMITS *limits, lua_State *L) {
  if (!limits->memory->refusedInRun)
    return;
  ScriptMemoryCollect(limits, L);
  limits->memory->refusedInRun = false;
}

int ScriptMemoryError(lua_State *L) {
  ScriptLimitsOfState(L)->memory->refuseNext = true;
  lua_newuserdata(L, 1);
  return 0;  // not reached: the allocation above is refused
}

void ScriptMemoryAfford(lua_State *L, size_t bytes) {
  const SCRIPTLIMITS *limits = ScriptLimitsOfState(L);
  if (limits->runs && ScriptMemoryHeld(limits->memory) + bytes > limits->memory->limit)
    ScriptMemoryError(L);
}

bool ScriptMemoryOver(lua_State *L) {
  const SCRIPTMEMORY *memory = ScriptLimitsOfState(L)->memory;
  return ScriptMemoryHeld(memory) > memory->limit;
}

SCRIPTMEMORYMARK ScriptMemoryMark(lua_State *L) {
  const SCRIPTMEMORY *memory = ScriptLimitsOfState(L)->memory;
  return SCRIPTMEMORYMARK{memory->chargedBytes, memory->refusals};
}

bool ScriptMemoryRefusedSince(lua_State *L, const SCRIPTMEMORYMARK &mark) {
  const SCRIPTMEMORY *memory = ScriptLimitsOfState(L)->memory;
  return memory->refusals != mark.refusals || (memory->chargedBytes > mark.charged && ScriptMemoryOver(L));
}
