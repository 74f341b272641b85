#include "entity/Script.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <lua5.1/lauxlib.h>
#include <lua5.1/lua.h>

#include "Src/SlFile.h"
#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "entity/ScriptBaseLib.h"
#include "entity/ScriptLimits.h"
#include "entity/ScriptMgr.h"

static const char *const kStateNames[LSS_COUNT] = {
    "LSS_WAITFRAME", "LSS_WAITTIME", "LSS_WAITSVARTRUE", "LSS_WAITSVAREQ", "LSS_WAITSVARGT",
    "LSS_WAITSVARLT", "LSS_RUNNING",  "LSS_NOTLOADED",    "LSS_SUSPEND",    "LSS_DONE",
};

const char *ScriptStateName(int state) {
  return state >= 0 && state < LSS_COUNT ? kStateNames[state] : "ERROR - BAD STATE!";
}

static void ScriptCopyText(char *out, size_t size, const char *text) {
  snprintf(out, size, "%s", text ? text : "");
}

SCRIPT::SCRIPT(SCRIPTMGR *owner) : manager(owner) {
  ScriptCopyText(scriptName, sizeof scriptName, "Unnamed");
  ScriptCopyText(errorText, sizeof errorText, "No error.\n");
}

// The thread-to-script pair that lets bindings find their script. It lives
// in the registry: scripts can rewrite anything in their globals.
static void ScriptMapThread(lua_State *L, lua_State *thread, SCRIPT *script) {
  lua_pushlightuserdata(L, thread);
  if (script)
    lua_pushlightuserdata(L, script);
  else
    lua_pushnil(L);
  lua_rawset(L, LUA_REGISTRYINDEX);
}

namespace {
// What the engine's protected calls below work on.
struct SCRIPTTHREADWORK {
  SCRIPT *script;
  lua_State *globalsFrom;
  lua_State *thread;  // once made and mapped
  int ref;
};
}  // namespace

static SCRIPTTHREADWORK *ScriptWorkOf(lua_State *main) {
  return static_cast<SCRIPTTHREADWORK *>(lua_touserdata(main, 1));
}

// A new thread, anchored in the registry and mapped to its script; its
// globals are those of the thread given, if any. The pair is made last, so
// an attempt that ran out of memory leaves only a reference, which the next
// attempt lets go.
static int ScriptMakeThreadOp(lua_State *main) {
  SCRIPTTHREADWORK *work = ScriptWorkOf(main);
  luaL_unref(main, LUA_REGISTRYINDEX, work->ref);
  work->ref = LUA_NOREF;
  lua_State *thread = lua_newthread(main);
  if (work->globalsFrom) {
    lua_pushvalue(work->globalsFrom, LUA_GLOBALSINDEX);
    lua_xmove(work->globalsFrom, thread, 1);
    lua_replace(thread, LUA_GLOBALSINDEX);
  }
  work->ref = luaL_ref(main, LUA_REGISTRYINDEX);
  ScriptMapThread(main, thread, work->script);
  work->thread = thread;
  return 0;
}

// Both the registry reference and the thread-to-script pair go: a later
// thread at the same address must not find this script.
static int ScriptDropThreadOp(lua_State *main) {
  SCRIPTTHREADWORK *work = ScriptWorkOf(main);
  if (work->thread)
    ScriptMapThread(main, work->thread, nullptr);
  luaL_unref(main, LUA_REGISTRYINDEX, work->ref);
  return 0;
}

// A thread of the script's, made and dropped by the engine's protected
// calls: the scripts may hold every byte they are allowed when it is made.
static lua_State *ScriptNewThread(SCRIPT *script, lua_State *main, lua_State *globalsFrom, int *ref) {
  SCRIPTTHREADWORK work = {script, globalsFrom, nullptr, LUA_NOREF};
  if (ScriptLimitEngineCall(main, ScriptMakeThreadOp, &work) != 0) {
    ScriptLimitEngineCall(main, ScriptDropThreadOp, &work);
    return nullptr;
  }
  *ref = work.ref;
  return work.thread;
}

static void ScriptFreeThread(lua_State *main, lua_State *thread, int ref) {
  SCRIPTTHREADWORK work = {nullptr, nullptr, thread, ref};
  ScriptLimitEngineCall(main, ScriptDropThreadOp, &work);
}

int SCRIPT::MakeThread() {
  thread = ScriptNewThread(this, manager->GetState(), nullptr, &threadRef);
  return thread ? 0 : -1;
}

void SCRIPT::DropThread() {
  if (!thread)
    return;
  ScriptFreeThread(manager->GetState(), thread, threadRef);
  thread = nullptr;
  threadRef = -1;
}

namespace {
struct SCRIPTLOADWORK {
  lua_State *thread;
  const char *name;
  const char *text;  // null: the file of that name
  size_t size;
  int status;
};
}  // namespace

// Compiles on main and moves the chunk (or the message) to the thread; the
// chunk sees the thread's globals, as one compiled there would.
static int ScriptLoadOp(lua_State *main) {
  SCRIPTLOADWORK *work = static_cast<SCRIPTLOADWORK *>(lua_touserdata(main, 1));
  work->status = work->text ? ScriptLoadBuffer(main, work->text, work->size, work->name)
                            : ScriptLoadChunk(main, work->name);
  if (work->status == 0) {
    lua_pushvalue(work->thread, LUA_GLOBALSINDEX);
    lua_xmove(work->thread, main, 1);
    lua_setfenv(main, -2);
  }
  lua_xmove(main, work->thread, 1);
  return 0;
}

// Lua's load status with the chunk or the message on the thread; LUA_ERRMEM
// with nothing pushed when not even that could be made. A load outside any
// run is a run of its own: a parse can take long, and the deadline and the
// quit request must reach it.
static int ScriptLoadOnThread(lua_State *main, lua_State *thread, const char *name, const char *text, size_t size) {
  SCRIPTLOADWORK work = {thread, name, text, size, LUA_ERRMEM};
  const bool ownRun = !ScriptLimitInRun(main);
  const SCRIPTRUNMARK mark = ownRun ? ScriptLimitBeginRun(main) : SCRIPTRUNMARK{};
  const int status = ScriptLimitEngineCall(main, ScriptLoadOp, &work);
  if (ownRun)
    ScriptLimitEndRun(main, mark);
  return status != 0 ? LUA_ERRMEM : work.status;
}

void SCRIPT::SetName(const char *text) { ScriptCopyText(scriptName, sizeof scriptName, text); }

void SCRIPT::CopyName(char *out) const { ScriptCopyText(out, SCRIPT_NAME_MAX, scriptName); }

int SCRIPT::LoadFile(const char *path) {
  if (busy)
    return -1;  // its own chunk is running
  if (waitState != LSS_NOTLOADED) {
    // A used thread is suspended or dead: the new chunk gets a fresh one.
    DropThread();
    if (MakeThread() != 0)
      return -1;
  }
  lua_settop(thread, 0);
  int status = ScriptLoadOnThread(manager->GetState(), thread, path, nullptr, 0);
  if (status != 0) {
    if (lua_gettop(thread) > 0)
      TakeError();
    else
      SetErrorText("not enough memory\n");
    ReportError(status == LUA_ERRFILE ? "Cannot Read File" : "Syntax Error");
    return -1;
  }
  SetName(path);
  waitSvar = nullptr;
  scriptClock = 0;
  wakeTime = 0;
  memset(svars, 0, sizeof svars);
  lua_pushnumber(thread, 0);
  RunThread(1);
  return 0;
}

int SCRIPT::RunThread(int argumentCount) {
  busy++;
  waitState = LSS_RUNNING;
  const SCRIPTRUNMARK mark = ScriptLimitBeginRun(thread);
  int status = lua_resume(thread, argumentCount);
  ScriptLimitEndRun(thread, mark);
  status = ScriptLimitRunStatus(thread, status);
  // Only a yield out of a wait leaves the script waiting; a wait whose yield
  // failed inside a protected call leaves a stale state behind.
  if (status != LUA_YIELD || waitState == LSS_RUNNING)
    waitState = LSS_DONE;
  busy--;
  if (status == 0 || status == LUA_YIELD) {
    lua_settop(thread, 0);  // results of the chunk or of the yield
    return 0;
  }
  TakeError();
  ReportError("LuaScript Runtime Error");
  return -1;
}

// While the program closes no box holds it up: the log has the error.
void SCRIPT::ReportError(const char *text) {
  if (ScriptLimitQuitting(thread))
    SlLog(SLLOG_LOAD, "%s: %s: %s", scriptName, text, errorText);
  else
    ScriptErrorBox(this, text);
}

int SCRIPT::Resume(float value) {
  bool waiting = waitState < LSS_RUNNING || waitState == LSS_SUSPEND;
  if (!waiting || busy || lua_status(thread) != LUA_YIELD)
    return -1;  // a finished thread is never resumed
  lua_pushnumber(thread, value);
  return RunThread(1);
}

void SCRIPT::Abort() { Resume(1); }

void SCRIPT::Release() {
  if (holder)
    *holder = nullptr;
  holder = nullptr;
  DropThread();
  manager->RemoveScript(this);
  if (manager->GetAbortable() == this)
    manager->SetAbortable(nullptr);
}

void SCRIPT::Free() {
  holder = nullptr;
  Delete();
}

void SCRIPT::Delete() {
  if (busy) {
    deletePending = true;  // the manager's next step releases it
    return;
  }
  Release();
  delete this;
}

SCRIPT *SCRIPT::Auto(float step) {
  scriptClock += step;
  bool waiting = waitState < LSS_RUNNING || waitState == LSS_SUSPEND;
  if (waiting && !busy && lua_status(thread) != LUA_YIELD)
    waitState = LSS_DONE;  // Lua code resumed the thread to its end
  if (!deletePending) {
    switch (waitState) {
    case LSS_WAITFRAME:
      if (--frameCount <= 0)
        Resume(0);
      break;
    case LSS_WAITTIME:
      if (wakeTime <= scriptClock)
        Resume(0);
      break;
    case LSS_WAITSVARTRUE:
      if (waitSvar && *waitSvar)
        Resume(0);
      break;
    case LSS_WAITSVAREQ:
    case LSS_WAITSVARGT:
    case LSS_WAITSVARLT:
    case LSS_NOTLOADED:
    case LSS_SUSPEND:
      break;
    default:
      if (autoDelete)
        deletePending = true;
      break;
    }
  }
  SCRIPT *next = nextScript;
  if (deletePending && !busy) {
    SlLog(SLLOG_LOAD, "SCRIPT::Auto deleting %s\n", scriptName);
    Delete();
  }
  return next;
}

int32_t *SCRIPT::SvarAddress(int n) {
  if (n >= 0 && n < SCRIPT_SVARS)
    return &svars[n];
  if (n >= SCRIPT_SVARS && n < SCRIPT_SVAR_LIMIT)
    return manager->GlobalSvar(n - SCRIPT_SVARS);
  return nullptr;
}

int SCRIPT::SetSvar(int n, int32_t value) {
  int32_t *v = SvarAddress(n);
  if (!v)
    return -1;
  *v = value;
  return 0;
}

int32_t SCRIPT::GetSvar(int n) const {
  int32_t *v = const_cast<SCRIPT *>(this)->SvarAddress(n);
  return v ? *v : 0;
}

// Wrapping like the 32-bit counters they stand for.
int SCRIPT::IncSvar(int n) {
  int32_t *v = SvarAddress(n);
  if (!v)
    return -1;
  *v = (int32_t)((uint32_t)*v + 1u);
  return 0;
}

int SCRIPT::DecSvar(int n) {
  int32_t *v = SvarAddress(n);
  if (!v)
    return -1;
  *v = (int32_t)((uint32_t)*v - 1u);
  return 0;
}

void SCRIPT::TakeError() {
  const char *message = "(error with no message)";
  bool any = lua_gettop(thread) > 0;
  if (any && lua_type(thread, -1) == LUA_TSTRING)
    message = lua_tostring(thread, -1);
  // Long messages lose their tail, never the closing line break.
  snprintf(errorText, sizeof errorText, "%.*s\n", (int)sizeof errorText - 2, message);
  if (any)
    lua_pop(thread, 1);
}

void SCRIPT::SetErrorText(const char *text) { ScriptCopyText(errorText, sizeof errorText, text); }

namespace {
struct SCRIPTGLOBALWORK {
  lua_State *thread;
  const char *name;
  const char *text;
  int value;
};
}  // namespace

// The thread's global of that name pushed on main, read raw as the engine
// reads every global (see ScriptMgrSetGlobal).
static SCRIPTGLOBALWORK *ScriptPushGlobal(lua_State *main) {
  SCRIPTGLOBALWORK *work = static_cast<SCRIPTGLOBALWORK *>(lua_touserdata(main, 1));
  lua_pushvalue(work->thread, LUA_GLOBALSINDEX);
  lua_xmove(work->thread, main, 1);
  lua_pushstring(main, work->name ? work->name : "");
  lua_rawget(main, -2);
  return work;
}

static int ScriptGlobalToThreadOp(lua_State *main) {
  SCRIPTGLOBALWORK *work = ScriptPushGlobal(main);
  lua_xmove(main, work->thread, 1);
  return 0;
}

static int ScriptReadGlobalOp(lua_State *main) {
  SCRIPTGLOBALWORK *work = ScriptPushGlobal(main);
  work->value = ScriptArgInt(main, -1);
  work->text = lua_tostring(main, -1);
  return 0;
}

static int ScriptStringToThreadOp(lua_State *main) {
  SCRIPTGLOBALWORK *work = static_cast<SCRIPTGLOBALWORK *>(lua_touserdata(main, 1));
  lua_pushstring(main, work->name ? work->name : "");
  lua_xmove(main, work->thread, 1);
  return 0;
}

bool SCRIPT::HasFunction(const char *name) {
  SCRIPTGLOBALWORK work = {thread, name, nullptr, 0};
  if (ScriptLimitEngineCall(manager->GetState(), ScriptGlobalToThreadOp, &work) != 0)
    lua_pushnil(thread);
  return lua_isfunction(thread, -1);
}

void SCRIPT::PushPointer(void *pointer) { lua_pushlightuserdata(thread, pointer); }
void SCRIPT::PushBool(bool value) { lua_pushboolean(thread, value); }
void SCRIPT::PushInt(int value) { lua_pushnumber(thread, value); }
void SCRIPT::PushFloat(float value) { lua_pushnumber(thread, value); }

// A text that cannot be made goes as nil: the call keeps its arguments' count.
void SCRIPT::PushString(const char *text) {
  SCRIPTGLOBALWORK work = {thread, text, nullptr, 0};
  if (ScriptLimitEngineCall(manager->GetState(), ScriptStringToThreadOp, &work) != 0)
    lua_pushnil(thread);
}

// The function runs on a helper thread that finds this script: a protected
// call on a suspended thread would let a wait inside it yield that thread
// from under the call.
int SCRIPT::Call(int argumentCount, int resultCount) {
  int threadStatus = lua_status(thread);
  if (threadStatus != 0 && threadStatus != LUA_YIELD) {
    lua_pop(thread, argumentCount + 1);  // a thread that died in an error runs nothing more
    return LUA_ERRRUN;
  }
  lua_State *L = manager->GetState();
  int helperRef = LUA_NOREF;
  lua_State *helper = ScriptNewThread(this, L, thread, &helperRef);
  if (!helper) {
    lua_pop(thread, argumentCount + 1);
    SlLog(SLLOG_LOAD, "%s: no thread for a call: not enough memory\n", scriptName);
    return LUA_ERRMEM;
  }
  lua_xmove(thread, helper, argumentCount + 1);
  // Nothing called here can wait; a wait that tried leaves no trace.
  int savedState = waitState, savedFrames = frameCount;
  float savedWake = wakeTime;
  int32_t *savedSvar = waitSvar;
  busy++;
  const SCRIPTRUNMARK mark = ScriptLimitBeginRun(helper);
  int status = lua_pcall(helper, argumentCount, resultCount, 0);
  ScriptLimitEndRun(helper, mark);
  status = ScriptLimitRunStatus(helper, status);
  busy--;
  waitState = savedState;
  frameCount = savedFrames;
  wakeTime = savedWake;
  waitSvar = savedSvar;
  lua_xmove(helper, thread, lua_gettop(helper));
  ScriptFreeThread(L, helper, helperRef);
  if (status != 0) {
    // Its callers read only the status: a message left behind would hold
    // a slot of the thread for good, where nothing grows the stack.
    TakeError();
    SlLog(SLLOG_LOAD, "%s: a called function failed: %s", scriptName, errorText);
  }
  return status;
}

const char *SCRIPT::GetGlobalString(const char *name) {
  SCRIPTGLOBALWORK work = {thread, name, nullptr, 0};
  ScriptLimitEngineCall(manager->GetState(), ScriptReadGlobalOp, &work);
  return work.text;
}

int SCRIPT::GetGlobalInt(const char *name) {
  SCRIPTGLOBALWORK work = {thread, name, nullptr, 0};
  ScriptLimitEngineCall(manager->GetState(), ScriptReadGlobalOp, &work);
  return work.value;
}

int SCRIPT::RunString(const char *text) {
  if (!text)
    text = "";
  if (ScriptLoadOnThread(manager->GetState(), thread, "Console", text, strlen(text)) != 0) {
    TakeError();
    return -1;
  }
  return Call(0, 0) != 0 ? -1 : 0;  // a failed call has taken its error
}

int SCRIPT::GetStackTop() const { return lua_gettop(thread); }

void SCRIPT::WaitFrames(int frames) {
  frameCount = frames < 1 ? 1 : frames;  // a count below 1 would never run out
  waitState = LSS_WAITFRAME;
}

void SCRIPT::WaitUntil(float time) {
  wakeTime = time;
  waitState = LSS_WAITTIME;
}

void SCRIPT::WaitSvar(int32_t *variable) {
  waitSvar = variable;
  waitState = LSS_WAITSVARTRUE;
}

SCRIPT *ScriptFromState(lua_State *L) {
  lua_pushlightuserdata(L, L);
  lua_rawget(L, LUA_REGISTRYINDEX);
  SCRIPT *script = static_cast<SCRIPT *>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  SCRIPTMGR *manager = ScriptMgrFind();
  return script && manager && manager->HasScript(script) ? script : nullptr;
}

SCRIPT *ScriptCaller(lua_State *L) {
  SCRIPT *script = ScriptFromState(L);
  if (!script)
    luaL_error(L, "No script runs this thread.");
  return script;
}

int ScriptLoadChunk(lua_State *L, const char *path) {
  void *data = nullptr;
  int size = path ? SlLoadFileEx(&data, 0, path, 1) : -1;  // terminated: an empty file is readable
  if (size < 2) {
    lua_pushstring(L, path ? path : "(no path)");
    return LUA_ERRFILE;
  }
  const char *text = static_cast<const char *>(data);
  // Lua 5.1 cannot vouch for precompiled chunks (a damaged or hostile one
  // can crash the interpreter), and scripts are shipped as text.
  int status = LUA_ERRSYNTAX;
  if (ScriptIsPrecompiled(text, size - 2))
    lua_pushfstring(L, "%s: precompiled chunks are not loaded", path);
  else
    status = ScriptLoadBuffer(L, text, size - 2, path);
  SlFree(data);
  return status;
}

// Built without the heap, which may be what ran out; a long C text gives
// way to Lua's, which says where the script failed.
void ScriptErrorBox(SCRIPT *script, const char *text) {
  static const char kHead[] = "C Reports:\n", kMiddle[] = "\n\nLua reports:\n";
  const char *lua = script ? script->GetErrorText() : "";
  char body[SCRIPT_BOX_MAX];
  int room = (int)(sizeof body - sizeof kHead - sizeof kMiddle + 1 - strlen(lua));
  snprintf(body, sizeof body, "%s%.*s%s%s", kHead, room > 0 ? room : 0, text ? text : "", kMiddle, lua);
  SlMessageBox(body, "Script Error");
}

int ScriptCheckArgs(lua_State *L, int count) {
  int found = lua_gettop(L);
  if (found != count)
    return luaL_error(L, "Expected %d parameters, got %d\n", count, found);
  return 0;
}

int ScriptArgInt(lua_State *L, int index) {
  double value = std::trunc(lua_tonumber(L, index));
  if (!(value > -2147483648.0))  // NaN too
    return value < 0 ? INT32_MIN : 0;
  return value < 2147483647.0 ? (int)value : INT32_MAX;
}

float ScriptArgFinite(lua_State *L, int index) {
  const double value = lua_tonumber(L, index);
  if (!(std::fabs(value) <= FLT_MAX))  // NaN too
    luaL_error(L, "Argument %d is not a finite number.", index);
  return static_cast<float>(value);
}
