// Script text that turns Lua 5.1's hashing against it, for the tests of
// work inside one library call.
#pragma once

#include <string>

// "<global> = [[...]]": count lines of 40 bytes that differ only in the
// bytes Lua 5.1 leaves out of a long text's hash, so that every one of them
// lands in one chain of the string table and interning each walks all the
// others. One literal, so that loading them interns nothing but the whole.
std::string TmbLuaTextsThatShareAChain(int count, const char *global);
