#include "entity/ScriptStringLib.h"

#include <cctype>
#include <cmath>
#include <cstring>

#include <lua5.1/lauxlib.h>
#include <lua5.1/lua.h>
#include <lua5.1/lualib.h>

#include "entity/ScriptLimits.h"

static const char kTooComplex[] = "pattern too complex for its subject in what remains of this run";
static const char kTooLong[] = "repeat too long for what remains of this run";

namespace {
// What drives a pattern's backtracking: items that take any length
// (*, +, -), items that take one character or none (?), and items that walk
// the subject on their own (%b, back references).
struct PATTERNSHAPE {
  int anyLength = 0;
  int optional = 0;
  bool walks = false;
};
}  // namespace

// The end of one single-character class, read as Lua reads it; null when the
// pattern is malformed there (Lua raises its own error when it gets there).
static const char *ScriptClassEnd(const char *p) {
  switch (*p++) {
  case '%':
    return *p ? p + 1 : nullptr;
  case '[':
    if (*p == '^')
      p++;
    do {
      if (!*p)
        return nullptr;
      if (*(p++) == '%' && *p)
        p++;
    } while (*p != ']');
    return p + 1;
  default:
    return p;
  }
}

// Only closing captures after it: a last item that cannot backtrack, since
// nothing after it can fail.
static bool ScriptPatternTailIsFree(const char *p) { return p[strspn(p, ")")] == 0; }

static PATTERNSHAPE ScriptPatternShape(const char *p) {
  PATTERNSHAPE shape;
  const char *lastVariable = nullptr;
  bool lastOptional = false;
  while (*p) {
    if (*p == '(' || *p == ')') {
      p++;
      continue;
    }
    if (*p == '$' && !p[1])
      break;
    if (*p == '%' && p[1] == 'b') {
      if (!p[2] || !p[3])
        break;
      shape.walks = true;
      p += 4;
      continue;
    }
    if (*p == '%' && p[1] == 'f') {
      const char *end = p[2] == '[' ? ScriptClassEnd(p + 2) : nullptr;
      if (!end)
        break;
      p = end;
      continue;
    }
    if (*p == '%' && isdigit((unsigned char)p[1])) {
      shape.walks = true;
      p += 2;
      continue;
    }
    const char *end = ScriptClassEnd(p);
    if (!end)
      break;
    p = end;
    if (*p == '*' || *p == '+' || *p == '-' || *p == '?') {
      lastOptional = *p == '?';
      (lastOptional ? shape.optional : shape.anyLength)++;
      lastVariable = ++p;
    }
  }
  if (lastVariable && !*p && ScriptPatternTailIsFree(lastVariable))
    (lastOptional ? shape.optional : shape.anyLength)--;
  return shape;
}

// Each search position and each backtracking item picks a length; the
// lengths of one attempt add up to at most the subject's, so the attempts
// number at most C(n + k + 1, k) for k such choices, each walking the
// pattern once (and the subject again for %b and back references).
double ScriptPatternWork(const char *pattern, size_t patternLength, size_t subjectLength, bool tryEveryPosition) {
  const PATTERNSHAPE shape = ScriptPatternShape(pattern);
  const double n = (double)subjectLength;
  const int choices = shape.anyLength + (tryEveryPosition ? 1 : 0);
  double attempts = std::ldexp(1.0, shape.optional);
  for (int i = 1; i <= choices; ++i)
    attempts = attempts * (n + 1 + i) / i;
  const double perAttempt = 1 + (double)patternLength / 8 + (shape.walks ? n / 4 : 0);
  return attempts * perAttempt + n;
}

namespace {
// Arguments 1 and 2 as the search reads them, with Lua's lengths: a text
// may hold zero bytes, which the plain search reads past.
struct SEARCHARGS {
  size_t subjectLength;
  const char *pattern;
  size_t patternLength;
};
}  // namespace

// False when they are not texts, and the library's own function reports that.
static bool ScriptSearchArgs(lua_State *L, SEARCHARGS *args) {
  if (!lua_isstring(L, 1) || !lua_isstring(L, 2))
    return false;
  lua_tolstring(L, 1, &args->subjectLength);
  args->pattern = lua_tolstring(L, 2, &args->patternLength);
  return true;
}

static void ScriptChargeSearch(lua_State *L, bool caretAnchors) {
  SEARCHARGS args;
  if (!ScriptSearchArgs(L, &args))
    return;
  const size_t skip = caretAnchors && *args.pattern == '^' ? 1 : 0;
  ScriptLimitCharge(L, ScriptPatternWork(args.pattern + skip, args.patternLength - skip, args.subjectLength, !skip),
                    kTooComplex);
}

// A plain search compares the pattern at each place its first byte is found.
static int ScriptStrFind(lua_State *L) {
  SEARCHARGS args;
  if (ScriptSearchArgs(L, &args) && (lua_toboolean(L, 4) || !strpbrk(args.pattern, "^$*+?.([%-")))
    ScriptLimitCharge(L, (args.subjectLength + 1) * (1 + (double)args.patternLength / 8) / 16, kTooComplex);
  else
    ScriptChargeSearch(L, true);
  return ScriptLimitCallWrapped(L);
}

static int ScriptStrSearch(lua_State *L) {
  ScriptChargeSearch(L, true);
  return ScriptLimitCallWrapped(L);
}

// A look-up of gsub's replacement table, made a call: gsub makes one for
// each match inside its one C call, and each may walk a chain of __index
// tables, where no instruction runs and nothing is called.
static int ScriptGsubLookUp(lua_State *L) {
  ScriptLimitPoll(L);
  lua_settop(L, 1);
  lua_gettable(L, lua_upvalueindex(1));
  return 1;
}

// A replacement function is reached by the watchdog's wake-up at its call
// (ScriptWatch.h); a table is looked up in place by the library, so it goes
// as a function that looks it up (gsub gives a function the same first
// capture, or the whole match, that it uses as the table's key).
static int ScriptStrGsub(lua_State *L) {
  ScriptChargeSearch(L, true);
  if (lua_type(L, 3) == LUA_TTABLE) {
    lua_pushvalue(L, 3);
    lua_pushcclosure(L, ScriptGsubLookUp, 1);
    lua_replace(L, 3);
  }
  return ScriptLimitCallWrapped(L);
}

// Each call of gmatch's iterator goes on from where the last match ended, so
// all of them together try each position once and were paid for at the
// start; an iterator that came to its end is not run again (it would search
// the tail again and find nothing again).
static int ScriptGmatchNext(lua_State *L) {
  if (lua_toboolean(L, lua_upvalueindex(2)))
    return 0;
  lua_settop(L, 0);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_call(L, 0, LUA_MULTRET);
  if (lua_gettop(L) == 0) {
    lua_pushboolean(L, 1);
    lua_replace(L, lua_upvalueindex(2));
  }
  return lua_gettop(L);
}

static int ScriptStrGmatch(lua_State *L) {
  ScriptChargeSearch(L, false);
  ScriptLimitCallWrapped(L);
  lua_settop(L, 1);
  lua_pushboolean(L, 0);
  lua_pushcclosure(L, ScriptGmatchNext, 2);
  return 1;
}

static int ScriptStrRep(lua_State *L) {
  ScriptLimitCharge(L, lua_tonumber(L, 2) / 8, kTooLong);
  return ScriptLimitCallWrapped(L);
}

// Replaces the library's function of that name with fn, which calls it.
static void ScriptWrapString(lua_State *L, const char *name, lua_CFunction fn) {
  lua_pushstring(L, name);
  lua_rawget(L, -2);
  if (lua_isnil(L, -1)) {
    lua_pop(L, 1);
    return;
  }
  lua_pushcclosure(L, fn, 1);
  lua_pushstring(L, name);
  lua_insert(L, -2);
  lua_rawset(L, -3);
}

void ScriptOpenStringLib(lua_State *L) {
  lua_pushcfunction(L, luaopen_string);
  lua_pushstring(L, LUA_STRLIBNAME);
  lua_call(L, 1, 1);
  ScriptWrapString(L, "find", ScriptStrFind);
  ScriptWrapString(L, "match", ScriptStrSearch);
  ScriptWrapString(L, "gsub", ScriptStrGsub);
  ScriptWrapString(L, "rep", ScriptStrRep);
  ScriptWrapString(L, "gmatch", ScriptStrGmatch);
  ScriptWrapString(L, "gfind", ScriptStrGmatch);  // gmatch's old name, where Lua keeps it
  lua_pop(L, 1);
}
