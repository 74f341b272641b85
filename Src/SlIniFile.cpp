#include "Src/SlIniFile.h"

#include "Src/SlFile.h"
#include "Src/SlNumText.h"
#include "Src/SlSys.h"
#include "platform/sys/PlatFs.h"

#include <cstring>

namespace {

// A text range [begin, end).
struct INIRANGE {
  int begin;
  int end;
};

// One line: its content without the line end, and where the next starts.
struct INILINE {
  INIRANGE content;
  int next;
};

enum IniLineKind { INI_BLANK, INI_HEADER, INI_KEY, INI_OTHER };

bool IniIsSpace(char c)
{
  return c == ' ' || c == '\t';
}

INIRANGE IniTrim(const char *text, INIRANGE r)
{
  while (r.begin < r.end && IniIsSpace(text[r.begin]))
    r.begin++;
  while (r.end > r.begin && IniIsSpace(text[r.end - 1]))
    r.end--;
  return r;
}

bool IniNextLine(const char *text, int length, int pos, INILINE *line)
{
  if (pos >= length)
    return false;
  const char *nl = (const char *)memchr(text + pos, '\n', length - pos);
  int end = nl ? (int)(nl - text) : length;
  line->next = nl ? end + 1 : length;
  if (end > pos && text[end - 1] == '\r')
    end--;
  line->content = {pos, end};
  return true;
}

// Classifies a line; for a header, name is its name; for a key line, name
// is the key and value the value (both trimmed).
IniLineKind IniParseLine(const char *text, INIRANGE content, INIRANGE *name, INIRANGE *value)
{
  INIRANGE r = IniTrim(text, content);
  if (r.begin == r.end)
    return INI_BLANK;
  if (text[r.begin] == ';')
    return INI_OTHER;
  if (text[r.begin] == '[') {
    const char *close = (const char *)memchr(text + r.begin, ']', r.end - r.begin);
    *name = IniTrim(text, {r.begin + 1, close ? (int)(close - text) : r.end});
    return INI_HEADER;
  }
  const char *eq = (const char *)memchr(text + r.begin, '=', r.end - r.begin);
  if (!eq)
    return INI_OTHER;
  int at = (int)(eq - text);
  *name = IniTrim(text, {r.begin, at});
  *value = IniTrim(text, {at + 1, r.end});
  return INI_KEY;
}

bool IniEqualNoCase(const char *text, INIRANGE r, const char *s, int n)
{
  if (r.end - r.begin != n)
    return false;
  for (int i = 0; i < n; i++) {
    char a = text[r.begin + i], b = s[i];
    if (a >= 'A' && a <= 'Z')
      a += 32;
    if (b >= 'A' && b <= 'Z')
      b += 32;
    if (a != b)
      return false;
  }
  return true;
}

// A caller's name, trimmed like the file's.
INIRANGE IniTrimName(const char *s)
{
  return IniTrim(s, {0, (int)strlen(s)});
}

// Where a section or key stands in a text.
struct INIPLACE {
  int keyLine;       // start of the key's line, -1 when missing
  int valueBegin;
  int valueEnd;
  int sectionEnd;    // after the last non-blank line of the first matching section, -1 when none
};

INIPLACE IniLocate(const char *text, int length, const char *section, const char *key)
{
  INIPLACE place = {-1, 0, 0, -1};
  INIRANGE sec = IniTrimName(section), k = IniTrimName(key);
  bool inSection = false, firstSection = false;
  INILINE line;
  for (int pos = 0; IniNextLine(text, length, pos, &line); pos = line.next) {
    INIRANGE name = {0, 0}, value = {0, 0};
    IniLineKind kind = IniParseLine(text, line.content, &name, &value);
    if (kind == INI_HEADER) {
      inSection = IniEqualNoCase(text, name, section + sec.begin, sec.end - sec.begin);
      firstSection = inSection && place.sectionEnd < 0;
      if (firstSection)
        place.sectionEnd = line.next;
      continue;
    }
    if (!inSection)
      continue;
    if (firstSection && kind != INI_BLANK)
      place.sectionEnd = line.next;
    if (kind == INI_KEY && IniEqualNoCase(text, name, key + k.begin, k.end - k.begin)) {
      place.keyLine = line.content.begin;
      place.valueBegin = value.begin;
      place.valueEnd = value.end;
      return place;
    }
  }
  return place;
}

bool IniHasAny(const char *s, const char *chars)
{
  return strpbrk(s, chars) != nullptr;
}

// The file's own line end, "\n" for a new file.
const char *IniLineEnd(const std::string &text)
{
  size_t nl = text.find('\n');
  return (nl != std::string::npos && nl > 0 && text[nl - 1] == '\r') ? "\r\n" : "\n";
}

// Writes held in memory for one file until SlIniFileFlush.
struct INIHOLD {
  bool active = false;
  bool loaded = false;  // text is the file with the held writes
  bool changed = false;
  std::string path;
  std::string text;
};

INIHOLD gHold;

bool IniIsHeld(const char *path)
{
  return gHold.active && gHold.path == path;
}

// Reads the file into text: true, with an empty text when it does not exist.
// One that exists but cannot be read is a failure, so a write never
// replaces it.
bool IniLoad(const char *path, std::string *text)
{
  if (IniIsHeld(path) && gHold.loaded) {
    *text = gHold.text;
    return true;
  }
  text->clear();
  if (!PlatFsIsFile(path))
    return true;
  void *data = nullptr;
  int size = SlLoadFile(&data, path, 0);
  if (size < 0 || (size > 0 && !data)) {
    SlFree(data);
    return false;
  }
  text->assign((const char *)data, size);
  SlFree(data);
  return true;
}

int IniCopyOut(char *out, int size, const char *from, int n)
{
  if (n > size - 1)
    n = size - 1;
  memcpy(out, from, n);
  out[n] = 0;
  return n;
}

int32_t IniParseInt(const char *text)
{
  while (IniIsSpace(*text))
    text++;
  if (text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
    return SlTextToInt(text);
  uint32_t value = 0;
  for (text += 2;; text++) {
    char c = *text;
    int digit = (c >= '0' && c <= '9') ? c - '0'
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                : -1;
    if (digit < 0)
      return (int32_t)value;
    value = (value << 4) | (uint32_t)digit;
  }
}

}  // namespace

int SlIniTextFind(const char *text, int length, const char *section, const char *key, int *valueStart,
                  int *valueLength)
{
  if (!text || !section || !key)
    return -1;
  INIPLACE place = IniLocate(text, length, section, key);
  if (place.keyLine < 0)
    return -1;
  *valueStart = place.valueBegin;
  *valueLength = place.valueEnd - place.valueBegin;
  return 0;
}

int SlIniTextSet(std::string *text, const char *section, const char *key, const char *value)
{
  if (!text || !section || !key || !value)
    return -1;
  INIRANGE k = IniTrimName(key);
  if (IniHasAny(section, "]\r\n") || IniHasAny(key, "=\r\n") || IniHasAny(value, "\r\n") ||
      k.begin == k.end || key[k.begin] == '[' || key[k.begin] == ';')
    return -1;
  INIPLACE place = IniLocate(text->data(), (int)text->size(), section, key);
  if (place.keyLine >= 0) {
    text->replace(place.valueBegin, place.valueEnd - place.valueBegin, value);
    return 0;
  }
  const char *eol = IniLineEnd(*text);
  std::string line = std::string(key + k.begin, k.end - k.begin) + "=" + value;
  int at = place.sectionEnd >= 0 ? place.sectionEnd : (int)text->size();
  // Close an unfinished last line first (one cut after its "\r" too).
  std::string insert = at == 0 || (*text)[at - 1] == '\n' ? "" : (*text)[at - 1] == '\r' ? "\n" : eol;
  if (place.sectionEnd < 0) {
    INIRANGE s = IniTrimName(section);
    insert += "[" + std::string(section + s.begin, s.end - s.begin) + "]" + eol;
  }
  insert += line + eol;
  text->insert(at, insert);
  return 0;
}

// A file that holds the online account's password is its owner's alone,
// also one an older build left readable by others.
static int IniWrite(const char *path, const std::string &text)
{
  int start, length;
  const bool secret =
      SlIniTextFind(text.data(), (int)text.size(), "Online", "password", &start, &length) == 0 && length > 0;
  return secret ? PlatFsWriteWholePrivate(path, text.data(), text.size())
                : PlatFsWriteWhole(path, text.data(), text.size());
}

int SlIniFileGetString(const char *section, const char *key, const char *def, char *out, int size,
                       const char *path)
{
  if (!out || size <= 0)
    return 0;
  std::string text;
  int start, length;
  if (section && key && path && *path && IniLoad(path, &text) &&
      SlIniTextFind(text.data(), (int)text.size(), section, key, &start, &length) == 0)
    return IniCopyOut(out, size, text.data() + start, length);
  if (!def)
    def = "";
  return IniCopyOut(out, size, def, (int)strlen(def));
}

int32_t SlIniFileGetInt(const char *section, const char *key, int32_t def, const char *path)
{
  char value[256];
  if (SlIniFileGetString(section, key, "", value, sizeof(value), path) == 0)
    return def;
  return IniParseInt(value);
}

int SlIniFileWriteString(const char *section, const char *key, const char *value, const char *path)
{
  if (!path || !*path)
    return -1;
  if (IniIsHeld(path)) {
    if (!gHold.loaded && !IniLoad(path, &gHold.text))
      return -1;
    gHold.loaded = true;
    if (SlIniTextSet(&gHold.text, section, key, value) != 0)
      return -1;
    gHold.changed = true;
    return 0;
  }
  std::string text;
  if (!IniLoad(path, &text) || SlIniTextSet(&text, section, key, value) != 0)
    return -1;
  return IniWrite(path, text);
}

int SlIniFileHold(const char *path)
{
  if (!path || !*path || gHold.active)
    return -1;
  gHold.active = true;
  gHold.loaded = false;
  gHold.changed = false;
  gHold.path = path;
  gHold.text.clear();
  return 0;
}

int SlIniFileFlush()
{
  if (!gHold.active)
    return 0;
  gHold.active = false;
  if (!gHold.changed)
    return 0;
  return IniWrite(gHold.path.c_str(), gHold.text);
}
