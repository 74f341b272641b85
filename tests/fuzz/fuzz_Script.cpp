// Lua script files: the input loaded as a script of the manager (compiled,
// run to its first wait) and stepped a few frames. Scripts are code, so a
// script may loop or grow for ever by design: the harness gives each input
// an instruction budget and a memory ceiling, and looks only for crashes.
#include <cstdlib>

#include <lua5.1/lauxlib.h>
#include <lua5.1/lua.h>

#include "entity/ScriptMgr.h"
#include "fuzz/FuzzSupport.h"

namespace {

enum { kHookEvery = 1000, kInstructionBudget = 2000000, kMemoryCeiling = 64 << 20 };

long gInstructions = 0;
long gBytes = 0;

void ScriptBudgetHook(lua_State *L, lua_Debug *) {
  gInstructions += kHookEvery;
  if (gInstructions > kInstructionBudget)
    luaL_error(L, "instruction budget spent");
}

// realloc and free as Lua's own allocator, refusing growth past the ceiling
// (blocks made before it was set are simply counted when they go).
void *ScriptCappedAlloc(void *, void *block, size_t oldSize, size_t newSize) {
  const long old = block ? static_cast<long>(oldSize) : 0;
  if (newSize == 0) {
    free(block);
    gBytes -= old;
    return nullptr;
  }
  if (static_cast<long>(newSize) > old && gBytes + static_cast<long>(newSize) - old > kMemoryCeiling)
    return nullptr;
  void *grown = realloc(block, newSize);
  if (grown)
    gBytes += static_cast<long>(newSize) - old;
  return grown;
}

}  // namespace

TMB_FUZZ_TARGET(Script) {
  FuzzQuiet();
  SCRIPTMGR *manager = ScriptMgrGet();
  if (!manager)
    abort();  // the harness cannot go on without Lua
  lua_State *L = manager->GetState();
  lua_setallocf(L, ScriptCappedAlloc, nullptr);
  lua_sethook(L, ScriptBudgetHook, LUA_MASKCOUNT, kHookEvery);  // threads made later inherit it
  gInstructions = 0;
  gBytes = 0;
  const std::string path = FuzzWriteFile("fuzz.lua", data, size);
  if (SCRIPT *script = ScriptNew())
    script->LoadFile(path.c_str());
  for (int frame = 0; frame < 4; ++frame)
    manager->Update(0.5f);
  ScriptMgrDestroy();
  FuzzClearFolder();
}
