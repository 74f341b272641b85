// Script resumes per second (scripts that wait one frame, stepped by the
// manager) and binding calls per second (a Lua loop calling one binding).
#include <benchmark/benchmark.h>

#include <string>

#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "entity/EntBase.h"
#include "entity/EntClass.h"
#include "entity/EntNull.h"
#include "entity/EntTree.h"
#include "entity/LuaEntity.h"
#include "entity/LuaSystem.h"
#include "entity/ScriptMgr.h"

// A file with the source, loaded by a new script; the script is returned.
static SCRIPT *BenchLoad(const std::string &source, const char *name) {
  // The name keeps the files of different benchmarks apart. Scripts loaded under one name, such as
  // the 100 of "resume", reuse the path in turn, since each load removes its file before the next
  // begins.
  std::string path = std::string("/tmp/tmb_bench_") + name + ".lua";
  FILE *f = fopen(path.c_str(), "wb");
  if (!f)
    return nullptr;
  fwrite(source.data(), 1, source.size(), f);
  fclose(f);
  SCRIPT *script = ScriptNew();
  if (script)
    script->LoadFile(path.c_str());
  remove(path.c_str());
  return script;
}

static void BM_ScriptResumes(benchmark::State &state) {
  const int scripts = static_cast<int>(state.range(0));
  SCRIPTMGR *manager = ScriptMgrGet();
  for (int i = 0; i < scripts; ++i)
    BenchLoad("local n = 0 while true do n = n + 1 Script.WaitFrame(1) end", "resume");
  for (auto _ : state)
    manager->Update(0.016f);
  // One update counts as one resume of each script: 1000 iterations with 100 scripts make 100,000
  // items.
  state.SetItemsProcessed(state.iterations() * scripts);
  ScriptMgrDestroy();
}
BENCHMARK(BM_ScriptResumes)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

// The call is Lua source pasted into the body of Burst, so it may use the global "e", the root
// entity, set before the script is loaded.
static void BM_BindingCalls(benchmark::State &state, const char *call) {
  // Entering Lua from C++ costs time too; 1000 calls for each entry spread that cost thin.
  const int calls = 1000;
  SlLogSetOutputs(0);  // class registration would log into the working folder
  EntClassRegistryStart();
  EntCreateClass(EcNull, nullptr, 0);
  ENTBASE *root = EntCreate("EntNull", nullptr);
  root->SetName("Root");
  EntCreate("EntNull", root)->SetName("child");
  SCRIPTMGR *manager = ScriptMgrGet();
  ScriptOpenEntity(manager);
  ScriptOpenSystem(manager);
  manager->SetGlobalPointer(root, "e");
  SCRIPT *script = BenchLoad(std::string("function Burst(n) for i = 1, n do ") + call + " end end", "calls");
  // Swallows message boxes during the timed loop, so that none waits for a click.
  SlSetMessageBoxHook([](const char *, const char *) {});
  for (auto _ : state) {
    if (!script || !script->HasFunction("Burst")) {
      // SkipWithError does not leave the loop by itself, hence the break; the cleanup below still
      // runs.
      state.SkipWithError("the script did not load");
      break;
    }
    // Burst's argument n has to be pushed before Call, which is told of one argument and no
    // results.
    script->PushInt(calls);
    script->Call(1, 0);
  }
  state.SetItemsProcessed(state.iterations() * calls);
  SlSetMessageBoxHook(nullptr);
  // Taken down in reverse: the manager whose global points at root, then the tree, then the
  // registry its class came from.
  ScriptMgrDestroy();
  root->DestroyTree();
  EntClassRegistryStop();
}
BENCHMARK_CAPTURE(BM_BindingCalls, set_flag, "Entity.SetFlag(e, 1)");
BENCHMARK_CAPTURE(BM_BindingCalls, get_name, "Entity.GetName(e)");
BENCHMARK_CAPTURE(BM_BindingCalls, find_name, "Entity.FindName(e, 'child')");
BENCHMARK_CAPTURE(BM_BindingCalls, get_svar, "Script.GetSvar(70)");
