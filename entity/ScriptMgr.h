// The script manager: owns the one Lua state (base with coroutines but no
// file access and text chunks only, string and math libraries only), the
// 64 shared script variables and the list of running scripts, newest first.
// A lazily made singleton, created by ScriptMgrGet and destroyed by
// ScriptMgrDestroy; window thread only.
//
// Binding tables: every table is registered with ScriptMgrOpenTable on the
// manager's state; its constants are plain globals. Whatever the engine
// makes in the state (libraries, tables, globals, threads, chunks, texts) is
// made in one of its protected calls (ScriptLimitEngineCall): an allocation
// the state refuses (past the ceiling, or to a run being stopped) fails
// that call, logged, and never ends the program in Lua's panic.
#pragma once

#include <cstdint>

#include "entity/Script.h"
#include "entity/ScriptGuard.h"
#include "entity/ScriptLimits.h"
#include "entity/ScriptMemory.h"

struct lua_State;
struct luaL_Reg;

class SCRIPTMGR {
public:
  SCRIPTMGR(const SCRIPTMGR &) = delete;
  SCRIPTMGR &operator=(const SCRIPTMGR &) = delete;

  SCRIPT *NewScript();  // null when no thread could be made
  void RemoveScript(SCRIPT *script);
  void Update(float step);
  int GetCount() const { return scriptCount; }
  int AbortCurrent();  // 1 when an abortable script was aborted
  void SetAbortable(SCRIPT *script) { abortableScript = script; }
  SCRIPT *GetAbortable() const { return abortableScript; }
  SCRIPT *GetFirstScript() const { return firstScript; }
  bool HasScript(const SCRIPT *script) const;  // in the list

  void SetGlobalInt(int value, const char *name);
  void SetGlobalFloat(float value, const char *name);
  void SetGlobalPointer(void *pointer, const char *name);
  int GetGcCount() const;  // kilobytes in use
  // Kilobytes in use at which the collector starts its next cycle: Lua 5.1
  // starts one when memory reaches its pause (a percentage) of the use after
  // the last collection, taken here as the use now.
  int GetGcThreshold() const;
  int GetStackTop() const;

  // The limits of what the scripts may take (ScriptLimits.h); tests and the
  // fuzzing harness lower them.
  void SetMemoryLimit(size_t bytes) { ScriptMemorySetLimit(&limits, bytes); }
  void SetWorkLimit(long long steps) { limits.workLimit = steps; }
  void SetTimeLimit(int milliseconds) { limits.timeLimitMs = milliseconds; }
  void SetStuckMargin(int milliseconds) { limits.stuckMarginMs = milliseconds; }
  void SetQuitCheck(SCRIPTQUITCHECK check) { limits.quitCheck = check; }
  size_t GetMemoryInUse() const { return ScriptMemoryInUse(&limits); }
  // Asked between the steps of engine work done inside a run (a world
  // load): whether the run is being stopped, so the work ends early.
  bool RunStopped() const { return luaState && ScriptLimitEngineStopped(luaState); }

  int32_t *GlobalSvar(int index) { return &globalSvars[index]; }  // 0-63
  lua_State *GetState() const { return luaState; }

private:
  friend SCRIPTMGR *ScriptMgrGet();
  friend void ScriptMgrDestroy();
  friend class SCRIPT;
  SCRIPTMGR() = default;
  ~SCRIPTMGR() = default;
  int Open();
  void Close();

  SCRIPTLIMITS limits;
  int32_t globalSvars[SCRIPT_SVARS] = {};
  lua_State *luaState = nullptr;
  SCRIPT *firstScript = nullptr;
  SCRIPT *abortableScript = nullptr;
  int scriptCount = 0;
};

// The manager, made on first use; null when Lua could not start.
SCRIPTMGR *ScriptMgrGet();
SCRIPTMGR *ScriptMgrFind();  // the manager when there is one; never makes it
// Whether a script runs now: what the engine does meanwhile, a script asked for.
bool ScriptMgrInRun();
// Releases every script (list order; their holders are told, as by
// Script.Delete), closes the state and forgets the manager; does nothing
// while a script runs.
void ScriptMgrDestroy();
SCRIPT *ScriptNew();  // ScriptMgrGet()->NewScript()

// luaL_openlib of a table of name and function pairs ended by {null, null},
// each function pushed by push (by default called through the bindings'
// guard).
typedef void (*SCRIPTPUSHFN)(lua_State *L, lua_CFunction binding);
void ScriptMgrOpenTable(SCRIPTMGR *manager, const char *table, const luaL_Reg *functions,
                        SCRIPTPUSHFN push = ScriptGuardPush);
// The table "Script" (waits and script variables).
void ScriptOpenScript(lua_State *L);
// Script.Beep and System.ConsoleBeep: a tone, charged a step a sample.
int ScriptBeep(lua_State *L);
