/*
 * Scans a wide format string before printing, so that the arguments passed fit its conversions.
 * MenuConversionKind reads one conversion, MenuFormatMatches compares the sequence with the
 * expected letters, and both printing functions fall back to bare numbers when that check fails.
 */
#include "menus/MenuFormat.h"

#include <cstring>
#include <string>

#include "Src/SwPrintf.h"
#include "game/EntTmb1Game.h"

// The kind letter of the conversion starting after the '%' at *at, which
// is moved past it: 0 for "%%", '?' for anything SwPrintf would not take.
static char MenuConversionKind(const char16_t *&at) {
  if (*at == u'%') {
    ++at;
    return 0;
  }
  // For "%-05ld" the three loops skip "-0", "5" and "l", leaving 'd'. A '.' or '*' is not skipped,
  // so it is taken as the letter and gives '?'.
  while (*at == u'-' || *at == u'0')
    ++at;
  while (*at >= u'0' && *at <= u'9')
    ++at;
  while (*at == u'l' || *at == u'h')
    ++at;
  const char16_t c = *at;
  // The terminator is not stepped over, so the caller's loop still stops on it.
  if (c == 0)
    return '?';
  ++at;
  switch (c) {
  case u'd': case u'i': case u'u': case u'x': case u'X': case u'c':
    return 'd';
  case u's':
    return 's';
  case u'S':
    return 'S';
  default:
    return '?';
  }
}

bool MenuFormatMatches(const char16_t *format, const char *kinds) {
  if (!format || !kinds)
    return false;
  const char *expected = kinds;
  for (const char16_t *at = format; *at;) {
    if (*at++ != u'%')
      continue;
    const char kind = MenuConversionKind(at);
    if (kind == 0)
      continue;
    // Once kinds has run out, *expected is 0, which differs from kind here, so a surplus
    // conversion fails; a missing one fails the final test.
    if (kind == '?' || *expected != kind)
      return false;
    ++expected;
  }
  return *expected == 0;
}

int MenuFormatInts(char16_t *out, int size, const char16_t *format, int count, const int *values) {
  if (!out || size <= 0)
    return 0;
  char kinds[8] = {};
  if (count >= 0 && count < static_cast<int>(sizeof kinds)) {
    memset(kinds, 'd', static_cast<size_t>(count));
    if (MenuFormatMatches(format, kinds)) {
      // Entries past count are not read from values; zeros stand in for them, and the checked
      // format does not use them.
      const int v[7] = {count > 0 ? values[0] : 0, count > 1 ? values[1] : 0, count > 2 ? values[2] : 0,
                        count > 3 ? values[3] : 0, count > 4 ? values[4] : 0, count > 5 ? values[5] : 0,
                        count > 6 ? values[6] : 0};
      return SwPrintf(out, size, format, v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
    }
  }
  int written = 0;
  out[0] = 0;
  // Also reached with more than seven values. A negative count leaves the text empty.
  for (int i = 0; i < count && written < size - 1; ++i)
    written += SwPrintf(out + written, size - written, i ? u" %d" : u"%d", values[i]);
  return written;
}

int MenuFormatAmount(char16_t *out, int size, const char16_t *format, int value) {
  if (!out || size <= 0)
    return 0;
  out[0] = 0;
  if (!MenuFormatMatches(format, "d"))
    return static_cast<int>(std::char_traits<char16_t>::length(GameFormatNumber(out, size, value)));
  int n = 0;
  for (const char16_t *at = format; *at && n < size - 1;) {
    const char16_t c = *at++;
    if (c != u'%') {
      out[n++] = c;
      continue;
    }
    if (MenuConversionKind(at) == 0) {
      out[n++] = u'%';
      continue;
    }
    // The call gets the whole buffer, so the text so far must be terminated first; the loop below
    // then moves n to the new end. Flags and width in the format have no effect on the amount.
    out[n] = 0;
    GameFormatNumber(out, size, value);
    while (out[n])
      ++n;
  }
  out[n] = 0;
  return n;
}
