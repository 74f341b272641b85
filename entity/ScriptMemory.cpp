#include "entity/ScriptMemory.h"

#include <cstdlib>
#include <new>

#include <lua5.1/lua.h>

#include "entity/ScriptGuard.h"
#include "entity/ScriptLimits.h"
#include "platform/sys/PlatHeap.h"

enum { SCRIPT_BYTES_PER_STEP = 16 };  // allocated bytes charged as one step

struct SCRIPTMEMORY {
  size_t limit = SCRIPT_MEMORY_LIMIT;
  size_t stateBytes = 0;       // the state's blocks
  bool refusedInRun = false;   // the current run was refused a block
  bool refuseNext = false;     // to raise Lua's memory error
  bool collecting = false;     // a full collection the engine makes
};

static SCRIPTLIMITS *ScriptLimitsOfState(lua_State *L) {
  void *limits = nullptr;
  lua_getallocf(L, &limits);
  return static_cast<SCRIPTLIMITS *>(limits);
}

// The state's blocks and what the bindings made the engine hold.
static size_t ScriptMemoryHeld(const SCRIPTMEMORY *memory) { return memory->stateBytes + PlatHeapCharged(); }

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

// The payer of what the bindings make the engine hold (PlatHeap.h): the
// open account's.
static SCRIPTLIMITS *gChargedTo = nullptr;

// A scope left behind by a Lua error that unwound past a binding with no
// protected call of the engine's to land in (a caller's own pcall) may
// outlive the account: then nobody refuses.
static bool ScriptMemoryAffordHeld(size_t bytes) {
  if (!gChargedTo)
    return true;
  const SCRIPTMEMORY *memory = gChargedTo->memory;
  return bytes <= memory->limit && ScriptMemoryHeld(memory) <= memory->limit - bytes;
}

// Its garbage goes at the end of the run, as after a refusal of its own.
static void ScriptMemoryRefusedHeld() {
  if (!gChargedTo)
    return;
  gChargedTo->memory->refusedInRun = gChargedTo->runs > 0;
  ScriptGuardRefuseMemory();
}

static const PLATHEAPPAYER kScriptPayer = {ScriptMemoryAffordHeld, ScriptMemoryRefusedHeld};

const PLATHEAPPAYER *ScriptMemoryPayer(lua_State *L) {
  return ScriptLimitsOfState(L) == gChargedTo && gChargedTo ? &kScriptPayer : nullptr;
}

bool ScriptMemoryOpen(SCRIPTLIMITS *limits) {
  limits->memory = new (std::nothrow) SCRIPTMEMORY;
  if (!limits->memory)
    return false;
  gChargedTo = limits;
  return true;
}

void ScriptMemoryClose(SCRIPTLIMITS *limits) {
  if (gChargedTo == limits) {
    gChargedTo = nullptr;
    if (PlatHeapScope().payer == &kScriptPayer)
      PlatHeapEnter(nullptr, false);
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
