// Lua script files: the input loaded as a script of the manager (compiled,
// run to its first wait) and stepped a few frames. Scripts are code, so a
// script may loop or grow for ever by design: the manager's own limits
// (steps, memory, time) stop it, lowered here so that each input ends
// quickly; the harness looks only for crashes.
#include <cstdlib>

#include "entity/ScriptMgr.h"
#include "fuzz/FuzzSupport.h"

TMB_FUZZ_TARGET(Script) {
  FuzzQuiet();
  SCRIPTMGR *manager = ScriptMgrGet();
  if (!manager)
    abort();  // the harness cannot go on without Lua
  manager->SetWorkLimit(2000000);
  manager->SetTimeLimit(1000);
  manager->SetMemoryLimit(64 << 20);
  const std::string path = FuzzWriteFile("fuzz.lua", data, size);
  if (SCRIPT *script = ScriptNew())
    script->LoadFile(path.c_str());
  for (int frame = 0; frame < 4; ++frame)
    manager->Update(0.5f);
  ScriptMgrDestroy();
  FuzzClearFolder();
}
