#include "Src/SlCfg.h"

#include "Src/SlFile.h"
#include "Src/SlLog.h"
#include "Src/SlNumText.h"
#include "Src/SlSys.h"

#include <cstring>

struct SLCFGSECTION {
  char *body;  // a copy of the section's text, in the same block
  int size;
  int cursor;
};

namespace {

// One reader per thread; the destructor frees a file the thread left open.
struct CFGSTATE {
  char name[SL_MAX_PATH] = {};
  char *data = nullptr;  // SlLoadFile block
  int length = 0;        // text length, up to the first zero byte
  int selBegin = -1;     // selected body, -1 when nothing is selected
  int selEnd = 0;
  int cursor = 0;        // enumeration position

  ~CFGSTATE() { SlFree(data); }
};

thread_local CFGSTATE gCfg;

bool CfgIsBlank(char c)
{
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool CfgIsSpace(char c)
{
  return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

bool CfgIsLineEnd(char c)
{
  return c == '\n' || c == '\r';
}

bool CfgSameNoCase(const char *a, const char *b)
{
  for (; *a && *b; a++, b++) {
    char x = (*a >= 'A' && *a <= 'Z') ? *a + 32 : *a;
    char y = (*b >= 'A' && *b <= 'Z') ? *b + 32 : *b;
    if (x != y)
      return false;
  }
  return *a == *b;
}

// True when only spaces stand between the start of pos's line and pos.
bool CfgAtLineStart(const char *text, int pos)
{
  while (pos > 0 && CfgIsSpace(text[pos - 1]))
    pos--;
  return pos == 0 || CfgIsLineEnd(text[pos - 1]);
}

// Position of the next header's "[" at or after from, or end.
int CfgNextHeader(const char *text, int from, int end)
{
  for (int i = from; i < end; i++)
    if (text[i] == '[' && CfgAtLineStart(text, i))
      return i;
  return end;
}

// Start of the body of section name (just after "]"), or -1.
int CfgFindBody(const char *name)
{
  const char *text = gCfg.data;
  int n = (int)strlen(name);
  for (int h = CfgNextHeader(text, 0, gCfg.length); h < gCfg.length;
       h = CfgNextHeader(text, h + 1, gCfg.length)) {
    if (gCfg.length - h - 1 > n && memcmp(text + h + 1, name, n) == 0 && text[h + 1 + n] == ']')
      return h + 2 + n;
  }
  return -1;
}

void CfgSelect(int body)
{
  gCfg.selBegin = body;
  gCfg.selEnd = CfgNextHeader(gCfg.data, body, gCfg.length);
}

// Copies text[from, to) into out[outSize], cut to fit; returns the length.
int CfgCopy(char *out, int outSize, const char *from, const char *to)
{
  int n = (int)(to - from);
  if (n > outSize - 1)
    n = outSize - 1;
  memcpy(out, from, n);
  out[n] = 0;
  return n;
}

}  // namespace

int SlCfgOpen(const char *fileName, int)
{
  if (!fileName)
    return -1;
  if (gCfg.data && CfgSameNoCase(gCfg.name, fileName))
    return 1;
  SlCfgClose();
  size_t n = strlen(fileName);
  if (n >= sizeof(gCfg.name))
    return -1;
  void *data = nullptr;
  int size = SlLoadFile(&data, fileName, 1);
  if (size < 2 || !data) {
    SlFree(data);
    return -1;
  }
  memcpy(gCfg.name, fileName, n + 1);
  gCfg.data = (char *)data;
  gCfg.length = (int)strnlen(gCfg.data, size - 2);
  return 0;
}

void SlCfgClose()
{
  SlFree(gCfg.data);
  gCfg.data = nullptr;
  gCfg.length = 0;
  gCfg.name[0] = 0;
  gCfg.selBegin = -1;
  gCfg.cursor = 0;
}

int SlCfgFindSection(const char *name)
{
  if (!gCfg.data) {
    gCfg.selBegin = -1;
    return -1;
  }
  if (!name)
    return 0;
  int body = CfgFindBody(name);
  if (body < 0) {
    gCfg.selBegin = -1;
    return -1;
  }
  CfgSelect(body);
  return 0;
}

void SlCfgCutSection()
{
  if (gCfg.selBegin >= 0)
    CfgSelect(gCfg.selBegin);
}

void SlCfgRestoreSection()
{
  gCfg.selBegin = -1;
}

int SlCfgGetValue(const char *key, char *out, int outSize)
{
  if (!out || outSize <= 0)
    return -1;
  out[0] = 0;
  if (!key || gCfg.selBegin < 0)
    return -1;
  const char *text = gCfg.data;
  const char *end = text + gCfg.selEnd;
  size_t n = strlen(key);
  for (const char *line = text + gCfg.selBegin; line < end;) {
    const char *p = line;
    while (p < end && CfgIsSpace(*p))
      p++;
    if ((size_t)(end - p) > n && memcmp(p, key, n) == 0 && p[n] == '=') {
      const char *v = p + n + 1;
      while (v < end && CfgIsSpace(*v))
        v++;
      const char *e = v;
      while (e < end && !CfgIsLineEnd(*e))
        e++;
      if (e == v)
        return -1;
      int len = CfgCopy(out, outSize, v, e);
      while (len > 0 && CfgIsBlank(out[len - 1]))
        out[--len] = 0;
      return 0;
    }
    while (line < end && !CfgIsLineEnd(*line))
      line++;
    while (line < end && CfgIsLineEnd(*line))
      line++;
  }
  return -1;
}

int SlCfgGetInt(int32_t *out, const char *key, int32_t def)
{
  char value[SL_CFG_VALUE_MAX];
  if (SlCfgGetValue(key, value) != 0) {
    *out = def;
    return -1;
  }
  if (value[0] == '0' && (value[1] == 'x' || value[1] == 'X'))
    *out = SlParseHex(value);
  else
    *out = SlTextToInt(value);
  return 0;
}

int SlCfgGetFloat(float *out, const char *key, float def)
{
  char value[SL_CFG_VALUE_MAX];
  if (SlCfgGetValue(key, value) != 0) {
    *out = def;
    return -1;
  }
  *out = (float)SlTextToDouble(value);
  return 0;
}

int SlCfgGetString(char *out, const char *key, const char *def, int maxLength)
{
  char value[SL_CFG_VALUE_MAX];
  int found = SlCfgGetValue(key, value) == 0;
  const char *src = found ? value : (def ? def : "");
  if (!out || maxLength <= 0)
    return found;
  strncpy(out, src, maxLength);
  out[maxLength - 1] = 0;
  return found;
}

SLCFGSECTION *SlCfgOpenSection(const char *name)
{
  if (!gCfg.data || !name)
    return nullptr;
  int body = CfgFindBody(name);
  if (body < 0)
    return nullptr;
  int end = CfgNextHeader(gCfg.data, body, gCfg.length);
  int size = end - body;
  SLCFGSECTION *section = (SLCFGSECTION *)SlMalloc(sizeof(SLCFGSECTION) + size);
  if (!section)
    return nullptr;
  section->body = (char *)(section + 1);
  section->size = size;
  section->cursor = 0;
  memcpy(section->body, gCfg.data + body, size);
  return section;
}

void SlCfgNextLine(SLCFGSECTION *section, char *out, int outSize)
{
  if (!out || outSize <= 0)
    return;
  out[0] = 0;
  if (!section)
    return;
  const char *text = section->body;
  int i = section->cursor;
  while (i < section->size && CfgIsBlank(text[i]))
    i++;
  int start = i;
  while (i < section->size && !CfgIsLineEnd(text[i]))
    i++;
  CfgCopy(out, outSize, text + start, text + i);
  section->cursor = i;
}

void SlCfgRewindSection(SLCFGSECTION *section)
{
  if (section)
    section->cursor = 0;
}

void SlCfgCloseSection(SLCFGSECTION *section)
{
  SlFree(section);
}

void SlCfgFirstSection()
{
  gCfg.selBegin = -1;
  gCfg.cursor = 0;
}

int SlCfgNextSection(char *out, int outSize)
{
  if (!out || outSize <= 0)
    return 0;
  out[0] = 0;
  if (!gCfg.data)
    return 0;
  const char *text = gCfg.data;
  int h = CfgNextHeader(text, gCfg.cursor, gCfg.length);
  int close = h + 1;
  while (close < gCfg.length && text[close] != ']' && !CfgIsLineEnd(text[close]))
    close++;
  if (close >= gCfg.length || text[close] != ']') {
    gCfg.cursor = gCfg.length;
    return 0;
  }
  CfgCopy(out, outSize, text + h + 1, text + close);
  CfgSelect(close + 1);
  gCfg.cursor = close + 1;
  return 1;
}
