// The Lua base library as scripts get it: no file access (no dofile, no
// loadfile), no finalizers (no newproxy), parsing and full collections
// charged to the run, the collector's pace bounded and kept to the run
// (no stop), xpcall's handler passed by when the run is being stopped,
// coroutines the limits follow (ScriptLimits.h, ScriptCoroutines.h), and
// text chunks only (load and loadstring refuse a precompiled chunk, as the
// script loader does: Lua 5.1 cannot vouch for one, and a damaged or
// hostile one can crash the interpreter). Otherwise as Lua's.
//
// Every chunk, the scripts' and the data folder's, is parsed from small
// blocks with the deadline and the quit request looked at between them.
#pragma once

#include <cstddef>

struct lua_State;

// Opens the base library (with coroutines) into L's globals, then takes the
// file functions away and puts the text-only loaders in place.
void ScriptOpenBaseLib(lua_State *L);

// luaL_loadbuffer in blocks (above), with the chunk's name kept alive on
// the stack while the parser runs. Inside a stopped run it fails with the
// run's error as its message.
int ScriptLoadBuffer(lua_State *L, const char *text, size_t size, const char *name);

// Whether a chunk of size bytes begins as a precompiled one.
bool ScriptIsPrecompiled(const char *chunk, size_t size);
