#include "entity/ScriptBaseLib.h"

#include <cstring>

#include <lua5.1/lauxlib.h>
#include <lua5.1/lua.h>
#include <lua5.1/lualib.h>

#include "entity/ScriptCoroutines.h"
#include "entity/ScriptGuard.h"
#include "entity/ScriptLimits.h"

static const char kRefused[] = "precompiled chunks are not loaded";
static const char kTooLong[] = "chunk too long for what remains of this run";

bool ScriptIsPrecompiled(const char *chunk, size_t size) {
  return size > 0 && chunk[0] == LUA_SIGNATURE[0];
}

// As Lua's own: the function, or nil and the message.
static int ScriptLoadResult(lua_State *L, int status) {
  if (status == 0)
    return 1;
  lua_pushnil(L);
  lua_insert(L, -2);
  return 2;
}

// The parser interns the chunk's name and holds it unanchored while it reads
// the first piece: the name goes on the stack first, so the parser finds
// that live string instead of making one a collection could free.
static int ScriptLoadNamed(lua_State *L, lua_Reader reader, void *data, const char *name) {
  lua_pushstring(L, name);
  int status = lua_load(L, reader, data, lua_tostring(L, -1));
  lua_remove(L, -2);
  return status;
}

static const size_t kLoadBlock = 64;  // bytes the parser gets between two polls

namespace {
// What the parser has not had yet of the text in hand, and what of it is
// not paid for yet.
struct SCRIPTSOURCE {
  const char *text;
  size_t left;
  size_t unpaid;
};
}  // namespace

// Parsing is work no instruction counts: each text is charged whole before
// the parser reads it. And the parser's work on a piece can grow with all
// it read before (a chain of "or" walks its list of jumps at each term): it
// gets the text in small blocks, with the clock and the quit request looked
// at between them. An error raised here ends the load as a load error.
static const char *ScriptNextBlock(lua_State *L, SCRIPTSOURCE *source, size_t *size) {
  if (source->unpaid) {
    const double steps = (double)source->unpaid;
    source->unpaid = 0;
    ScriptLimitCharge(L, steps, kTooLong);
  }
  ScriptLimitPoll(L);
  *size = source->left < kLoadBlock ? source->left : kLoadBlock;
  const char *block = source->text;
  source->text += *size;
  source->left -= *size;
  return *size ? block : nullptr;
}

static const char *ScriptReadText(lua_State *L, void *data, size_t *size) {
  return ScriptNextBlock(L, static_cast<SCRIPTSOURCE *>(data), size);
}

int ScriptLoadBuffer(lua_State *L, const char *text, size_t size, const char *name) {
  SCRIPTSOURCE source = {text, size, size};
  return ScriptLoadNamed(L, ScriptReadText, &source, name);
}

static int ScriptLoadString(lua_State *L) {
  size_t size;
  const char *text = luaL_checklstring(L, 1, &size);
  const char *chunkName = luaL_optstring(L, 2, text);
  if (ScriptIsPrecompiled(text, size)) {
    lua_pushnil(L);
    lua_pushstring(L, kRefused);
    return 2;
  }
  return ScriptLoadResult(L, ScriptLoadBuffer(L, text, size, chunkName));
}

namespace {
struct SCRIPTPIECES {
  SCRIPTSOURCE source;  // the rest of the latest piece
  bool first;
};
}  // namespace

// load's reader: the pieces the function at index 1 returns, the latest kept
// in the reserved slot 3; the first non-empty one must not start a
// precompiled chunk (the parser picks its kind from that first byte).
static const char *ScriptReadPiece(lua_State *L, void *data, size_t *size) {
  SCRIPTPIECES *pieces = static_cast<SCRIPTPIECES *>(data);
  if (pieces->source.left == 0) {
    luaL_checkstack(L, 2, "too many nested functions");
    lua_pushvalue(L, 1);
    lua_call(L, 0, 1);
    if (!lua_isnil(L, -1) && !lua_isstring(L, -1))
      luaL_error(L, "reader function must return a string");
    lua_replace(L, 3);
    pieces->source.text = lua_tolstring(L, 3, &pieces->source.left);
    pieces->source.unpaid = pieces->source.left;
    if (pieces->first && pieces->source.left > 0) {
      pieces->first = false;
      if (ScriptIsPrecompiled(pieces->source.text, pieces->source.left))
        luaL_error(L, "%s", kRefused);
    }
  }
  return ScriptNextBlock(L, &pieces->source, size);
}

static int ScriptLoad(lua_State *L) {
  const char *chunkName = luaL_optstring(L, 2, "=(load)");
  luaL_checktype(L, 1, LUA_TFUNCTION);
  lua_settop(L, 3);  // the function, the name, the reserved slot
  SCRIPTPIECES pieces = {{nullptr, 0, 0}, true};
  return ScriptLoadResult(L, ScriptLoadNamed(L, ScriptReadPiece, &pieces, chunkName));
}

// Scripts may collect, step and count, and set the collector's pace within
// bounds for their run (ScriptLimitSetPace); the collector is not theirs to
// stop.
static int ScriptCollectGarbage(lua_State *L) {
  const char *option = luaL_optstring(L, 1, "collect");
  const bool pause = !strcmp(option, "setpause");
  if (pause || !strcmp(option, "setstepmul")) {
    lua_pushnumber(L, ScriptLimitSetPace(L, pause ? LUA_GCSETPAUSE : LUA_GCSETSTEPMUL, luaL_optnumber(L, 2, 0)));
    return 1;
  }
  if (!strcmp(option, "collect") || !strcmp(option, "step"))
    ScriptLimitCharge(L, lua_gc(L, LUA_GCCOUNT, 0) * 1024.0 / 16, "collection too large for what remains of this run");
  else if (strcmp(option, "count"))
    return luaL_error(L, "collectgarbage option '%s' is not offered", option);
  return ScriptLimitCallWrapped(L);
}

// Lua runs a message handler before it unwinds the error, and for an error
// raised by the limits' hook it runs it with every hook off, where a handler
// that loops could never be stopped: such errors pass by the handler.
static int ScriptMessageHandler(lua_State *L) {
  if (ScriptLimitSpent(L)) {
    lua_settop(L, 1);
    return 1;
  }
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, 1);
  return 1;
}

// pcall and xpcall as Lua's, but that a run being stopped is not caught:
// its error goes on from where the call returns, whatever the call caught
// (a memory error the allocator raised for the stop included).
static int ScriptProtectedResult(lua_State *L, int status) {
  ScriptGuardLanded();
  if (ScriptLimitSpent(L))
    return ScriptLimitStop(L);
  lua_pushboolean(L, status == 0);
  lua_replace(L, 1);
  return lua_gettop(L);
}

static int ScriptPcall(lua_State *L) {
  luaL_checkany(L, 1);
  lua_pushnil(L);  // the slot of the result flag
  lua_insert(L, 1);
  return ScriptProtectedResult(L, lua_pcall(L, lua_gettop(L) - 2, LUA_MULTRET, 0));
}

static int ScriptXpcall(lua_State *L) {
  luaL_checkany(L, 2);
  lua_settop(L, 2);
  lua_pushcclosure(L, ScriptMessageHandler, 1);  // around the script's handler
  lua_insert(L, 1);                              // under the function called
  return ScriptProtectedResult(L, lua_pcall(L, 0, LUA_MULTRET, 1));
}

// The library's function of that name, called by fn.
static void ScriptWrapGlobal(lua_State *L, const char *name, lua_CFunction fn) {
  lua_getfield(L, LUA_GLOBALSINDEX, name);
  lua_pushcclosure(L, fn, 1);
  lua_setfield(L, LUA_GLOBALSINDEX, name);
}

void ScriptOpenBaseLib(lua_State *L) {
  lua_pushcfunction(L, luaopen_base);
  lua_pushstring(L, "");
  lua_call(L, 1, 0);
  ScriptWrapGlobal(L, "collectgarbage", ScriptCollectGarbage);

  ScriptWrapCoroutines(L);
  // newproxy makes user data with a __gc metamethod, which Lua runs with
  // every hook off: a finalizer that loops would hang the program.
  const struct {
    const char *name;
    lua_CFunction fn;
  } replaced[] = {{"dofile", nullptr},         {"loadfile", nullptr}, {"newproxy", nullptr},
                  {"load", ScriptLoad},        {"loadstring", ScriptLoadString},
                  {"pcall", ScriptPcall},      {"xpcall", ScriptXpcall}};
  for (const auto &r : replaced) {
    if (r.fn)
      lua_pushcfunction(L, r.fn);
    else
      lua_pushnil(L);
    lua_setfield(L, LUA_GLOBALSINDEX, r.name);
  }
}
