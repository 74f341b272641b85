// Script instances: one Lua thread per script, running one chunk that can
// wait for frames, for a time on the script's own clock or until a script
// variable becomes non-zero. Scripts are made by the manager (ScriptMgr.h)
// and stepped by it once a frame, newest first.
//
// Script variables: 0-63 are the script's own, 64-127 the manager's, which
// every script shares; other numbers are refused. A script destroyed while
// its thread runs (Script.Delete, or Free from a binding it called) is only
// marked, and the manager's next step releases it.
//
// An owner that keeps a script names its pointer with SetHolder: a script
// that goes by any other hand (Script.Delete, its own end when
// self-deleting, the manager's end) nulls that pointer, so the owner never
// reaches a freed script nor frees it twice. The owner's own Free leaves
// the pointer to the owner.
#pragma once

#include <cstdint>

struct lua_State;
class SCRIPTMGR;

// Wait states
enum {
  LSS_WAITFRAME = 0,
  LSS_WAITTIME = 1,
  LSS_WAITSVARTRUE = 2,
  LSS_WAITSVAREQ = 3,  // reserved: never entered, never resumed
  LSS_WAITSVARGT = 4,  // reserved
  LSS_WAITSVARLT = 5,  // reserved
  LSS_RUNNING = 6,
  LSS_NOTLOADED = 7,
  LSS_SUSPEND = 8,
  LSS_DONE = 9,
  LSS_COUNT = 10,
};

enum {
  SCRIPT_SVARS = 64,
  SCRIPT_SVAR_LIMIT = 128,  // own and shared numbers together
  SCRIPT_NAME_MAX = 260,    // terminator included
  SCRIPT_ERROR_MAX = 128,
  SCRIPT_BOX_MAX = 264,  // the "Script Error" box's body, terminator included
};

// "LSS_WAITFRAME" ... "LSS_DONE"; "ERROR - BAD STATE!" for any other value.
const char *ScriptStateName(int state);

class SCRIPT {
public:
  SCRIPT(const SCRIPT &) = delete;
  SCRIPT &operator=(const SCRIPT &) = delete;

  // Loads the file through the file layer and runs it until its first wait,
  // its end or an error. 0 on success (also when the chunk ended with a Lua
  // error, which is shown in the "Script Error" box); -1 when the file could
  // not be read or compiled (box shown, the script stays LSS_NOTLOADED).
  int LoadFile(const char *path);
  void SetAutoDelete(bool on) { autoDelete = on; }
  void SetName(const char *text);
  void CopyName(char *out) const;  // out holds SCRIPT_NAME_MAX
  const char *GetName() const { return scriptName; }
  void SetHolder(SCRIPT **slot) { holder = slot; }
  void Free();    // the owner's release: the holder is forgotten first
  void Delete();  // any other release: the holder's pointer is nulled
  // The per-frame step; returns the script the manager's walk goes on with.
  SCRIPT *Auto(float step);
  // Resumes a waiting thread with value as the wait's result; -1 (nothing
  // done) when the thread is not suspended in a wait.
  int Resume(float value);
  void Abort();  // Resume(1)

  // Script variables; -1 (or 0 from GetSvar) for a number outside 0-127.
  int ClearSvar(int n) { return SetSvar(n, 0); }
  int SetSvar(int n, int32_t value);
  int32_t GetSvar(int n) const;
  int IncSvar(int n);
  int DecSvar(int n);
  int32_t *SvarAddress(int n);  // null outside 0-127

  void TakeError();
  void SetErrorText(const char *text);
  const char *GetErrorText() const { return errorText; }

  // Calling a function of a loaded chunk: HasFunction pushes the global
  // (kept on the stack even when it is no function), push the arguments,
  // then Call. Call returns Lua's status and shows no box; it leaves the
  // results asked for, and after a failure nothing: the message is the
  // error text (and the log's).
  bool HasFunction(const char *name);
  void PushPointer(void *pointer);
  void PushBool(bool value);
  void PushInt(int value);
  void PushFloat(float value);
  void PushString(const char *text);
  int Call(int argumentCount, int resultCount);
  const char *GetGlobalString(const char *name);  // valid until the next collection
  int GetGlobalInt(const char *name);
  int RunString(const char *text);  // 0, or -1 with errorText set
  int GetStackTop() const;

  // Waits entered by the table "Script" from inside the thread.
  void WaitFrames(int frames);
  void WaitUntil(float time);
  void WaitSvar(int32_t *variable);
  void Park() { waitState = LSS_SUSPEND; }

  int GetWaitState() const { return waitState; }
  bool IsBusy() const { return busy > 0; }  // inside a resume or a call
  float GetClock() const { return scriptClock; }
  float GetWakeTime() const { return wakeTime; }
  bool IsAutoDelete() const { return autoDelete; }
  lua_State *GetThread() const { return thread; }
  SCRIPTMGR *GetManager() const { return manager; }
  SCRIPT *GetNextScript() const { return nextScript; }

private:
  friend class SCRIPTMGR;
  explicit SCRIPT(SCRIPTMGR *owner);
  ~SCRIPT() = default;

  int MakeThread();
  void DropThread();
  int RunThread(int argumentCount);  // resume and settle the wait state
  void ReportError(const char *text);
  void Release();

  SCRIPTMGR *manager;
  SCRIPT **holder = nullptr;
  SCRIPT *nextScript = nullptr;
  int32_t svars[SCRIPT_SVARS] = {};
  int waitState = LSS_NOTLOADED;
  int32_t *waitSvar = nullptr;
  float wakeTime = 0;
  int32_t frameCount = 0;
  float scriptClock = 0;
  char scriptName[SCRIPT_NAME_MAX];
  int threadRef = -1;
  bool autoDelete = false;
  bool deletePending = false;
  int busy = 0;  // resumes and calls under way
  lua_State *thread = nullptr;
  char errorText[SCRIPT_ERROR_MAX];
};

// The script whose thread is L; null for any other thread (the main state,
// a coroutine the script made itself).
SCRIPT *ScriptFromState(lua_State *L);
// As ScriptFromState, but raises a Lua error when L is no script's thread.
SCRIPT *ScriptCaller(lua_State *L);
// Reads the file and compiles it, named by its path, leaving the chunk on
// L's stack: 0, Lua's load status with its message pushed (LUA_ERRSYNTAX for
// a precompiled chunk, which is refused), or LUA_ERRFILE with the path
// pushed when the file cannot be read.
int ScriptLoadChunk(lua_State *L, const char *path);
// The "Script Error" box: "C Reports:\n" text "\n\nLua reports:\n" and the
// script's error text (empty for a null script), in SCRIPT_BOX_MAX - 1
// characters at most: text is shortened first.
void ScriptErrorBox(SCRIPT *script, const char *text);
// 0 when the stack holds exactly count values, else raises a Lua error.
int ScriptCheckArgs(lua_State *L, int count);
// Argument index as an integer cut toward zero (0 for a non-number),
// clamped to the 32-bit range.
int ScriptArgInt(lua_State *L, int index);
// Argument index as a float (0 for a non-number); raises a Lua error for a
// number that no float holds finitely (NaN, an infinity, beyond the range).
float ScriptArgFinite(lua_State *L, int index);
