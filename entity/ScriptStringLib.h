// The Lua string library as scripts get it. A pattern search runs inside one
// C call, where no instruction hook can stop it, and backtracking over a
// long subject can take practically for ever ("a*a*a*a*b"); a repeat of an
// empty string loops without allocating anything. So find, match, gmatch
// (and its old name gfind), gsub and rep first charge the run their
// worst-case work (ScriptLimits.h) and raise a Lua error, doing nothing,
// when the run cannot pay for it; otherwise they are Lua's own, but for
// gsub's replacement table: it is looked up through a function, so that the
// deadline and the quit request reach each look-up (ScriptLimitPoll).
#pragma once

#include <cstddef>

struct lua_State;

// Opens the string library into L's globals with the charging functions.
void ScriptOpenStringLib(lua_State *L);

// Worst-case steps of one pattern search over a subject of subjectLength
// bytes: anchored at its start or tried at every position. The pattern is
// read up to its first zero byte, as the matcher reads it; its cost per
// attempt counts all its patternLength bytes.
double ScriptPatternWork(const char *pattern, size_t patternLength, size_t subjectLength, bool tryEveryPosition);
