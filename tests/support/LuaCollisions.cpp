/*
 * Builds Lua source assigning one long string, each line's number written in base 26 at bytes 0,
 * 2, 4, 6 and 8.
 */
#include "support/LuaCollisions.h"

std::string TmbLuaTextsThatShareAChain(int count, const char *global) {
  std::string text = std::string(global) + " = [[\n";
  for (int i = 0; i < count; ++i) {
    std::string line(40, 'h');
    for (int digit = 0, rest = i; digit < 5; ++digit, rest /= 26)
      line[(size_t)digit * 2] = (char)('a' + rest % 26);
    text += line + "\n";
  }
  return text + "]]\n";
}
