/*
 * Remembers the path of one current INI file and turns typed reads and writes into text lookups on
 * it, which the SlIniFile functions carry out. The float and colour getters hand their default
 * down as text, so a missing key goes through the same parsing as a stored value. The number
 * writers format into a small buffer and go through SlIniWriteString. With an empty path, reads
 * give the default and writes return -1.
 */
#include "Src/SlIni.h"

#include "Src/SlFile.h"
#include "Src/SlIniFile.h"
#include "Src/SlNumText.h"
#include "Src/SlSys.h"

#include <cstdio>
#include <cstring>

static char gIniPath[SL_MAX_PATH];

static bool IniIsBlank(char c)
{
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

int SlIniSetFile(const char *path)
{
  if (!path)
    return 0;
  size_t n = strlen(path);
  if (n >= sizeof(gIniPath)) {
    // A path that does not fit leaves no current file, rather than a cut path that could name
    // another one.
    gIniPath[0] = 0;
    return 0;
  }
  memcpy(gIniPath, path, n + 1);
  return 1;
}

int SlIniClearFile()
{
  gIniPath[0] = 0;
  return 0;
}

const char *SlIniGetFile()
{
  return gIniPath;
}

int32_t SlIniGetInt(int32_t *out, const char *section, const char *key, int32_t def)
{
  *out = SlIniFileGetInt(section, key, def, gIniPath);
  return *out;
}

float SlIniGetFloat(float *out, const char *section, const char *key, float def)
{
  // A key with an empty value counts as found, so the empty text is parsed and def is not used;
  // SlIniGetInt gives def there.
  char defText[64], value[256];
  SlFloatToText(defText, sizeof(defText), def);
  SlIniFileGetString(section, key, defText, value, sizeof(value), gIniPath);
  *out = (float)SlTextToDouble(value);
  return *out;
}

uint32_t SlIniGetColor(uint32_t *out, const char *section, const char *key, uint32_t def)
{
  char defText[64], value[256];
  snprintf(defText, sizeof(defText), "%03i %03i %03i %03i", (int)(def >> 24), (int)((def >> 16) & 255),
           (int)((def >> 8) & 255), (int)(def & 255));
  SlIniFileGetString(section, key, defText, value, sizeof(value), gIniPath);
  uint32_t color = 0;
  const char *p = value;
  // With "255 128 0 64" the rounds add 0xFF000000, 0x800000, 0 and 0x40, giving 0xFF800040. At the
  // end of the text p stays on the terminator, so the rounds left over add 0.
  for (int shift = 24; shift >= 0; shift -= 8) {
    color |= (uint32_t)SlTextToInt(p) << shift;
    p = SlSkipToken(p);
  }
  *out = color;
  return color;
}

int SlIniGetString(char *out, const char *section, const char *key, const char *def, int size)
{
  return SlIniFileGetString(section, key, def, out, size, gIniPath);
}

int SlIniWriteString(const char *section, const char *key, const char *text)
{
  return SlIniFileWriteString(section, key, text, gIniPath);
}

int SlIniWriteInt(const char *section, const char *key, int32_t value)
{
  char text[16];
  snprintf(text, sizeof(text), "%d", (int)value);
  return SlIniWriteString(section, key, text);
}

int SlIniWriteFloat(const char *section, const char *key, float value)
{
  char text[64];
  SlFloatToText(text, sizeof(text), value);
  SlTrimZeros(text);
  return SlIniWriteString(section, key, text);
}

int SlIniWriteHex(const char *section, const char *key, uint32_t value)
{
  char text[16];
  snprintf(text, sizeof(text), "0x%X", (unsigned)value);
  return SlIniWriteString(section, key, text);
}

int SlIniReadString(const char *section, const char *key, const char *def, char *out, int, const char *path)
{
  return SlIniFileGetString(section, key, def, out, 256, path);
}

int32_t SlIniReadInt(const char *section, const char *key, int32_t def, int)
{
  return SlIniFileGetInt(section, key, def, gIniPath);
}

int SlIniWriteRaw(const char *section, const char *key, const char *text, const char *path)
{
  return SlIniFileWriteString(section, key, text, path);
}

// Text that starts with a blank loses just its blanks: " 12 34" gives "12 34", while "12 34" gives
// "34". At the end of the text the result is the terminator, and further calls stay there.
const char *SlSkipToken(const char *text)
{
  while (*text && !IniIsBlank(*text))
    text++;
  while (IniIsBlank(*text))
    text++;
  return text;
}
