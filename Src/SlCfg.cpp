#include "Src/SlCfg.h"

#include "Src/SlFile.h"
#include "Src/SlLog.h"
#include "Src/SlNumText.h"
#include "Src/SlSys.h"

#include <algorithm>
#include <cstring>

struct SLCFGSECTION {
  char *body;  // a copy of the section's text, in the same block
  int size;
  int cursor;
};

namespace {

// A section header of the loaded text: its name text[name, name + length)
// and the start of its body, just after the "]".
struct CFGHEADER {
  int name;
  int length;
  int body;
};

// One reader per thread; the destructor frees a file the thread left open.
struct CFGSTATE {
  char name[SL_MAX_PATH] = {};
  char *data = nullptr;  // SlLoadFile block
  int length = 0;        // text length, up to the first zero byte
  int selBegin = -1;     // selected body, -1 when nothing is selected
  int selEnd = 0;
  int cursor = 0;        // enumeration position
  // Every header, by name and then file position, built at the first look-up:
  // a world file looks up a section per entity, so scanning the text for
  // each would grow with entities times file size.
  CFGHEADER *headers = nullptr;
  int headerCount = -1;  // -1: not built

  ~CFGSTATE()
  {
    SlFree(data);
    SlFree(headers);
  }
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

// Position of the "]" closing a header name that starts at from, or -1 when
// its line or the text ends first.
int CfgHeaderClose(const char *text, int from, int end)
{
  for (int i = from; i < end && !CfgIsLineEnd(text[i]); i++)
    if (text[i] == ']')
      return i;
  return -1;
}

// Orders header names as bytes, a name before any longer one it begins.
int CfgCompareName(const char *a, int aLength, const char *b, int bLength)
{
  int order = memcmp(a, b, (size_t)std::min(aLength, bLength));
  return order ? order : aLength - bLength;
}

// False when memory is short.
bool CfgIndexHeaders()
{
  if (gCfg.headerCount >= 0)
    return true;
  const char *text = gCfg.data;
  const int end = gCfg.length;
  int count = 0;
  for (int h = CfgNextHeader(text, 0, end); h < end; h = CfgNextHeader(text, h + 1, end))
    count++;
  gCfg.headers = (CFGHEADER *)SlMalloc(sizeof(CFGHEADER) * (count > 0 ? count : 1));
  if (!gCfg.headers)
    return false;
  int n = 0;
  for (int h = CfgNextHeader(text, 0, end); h < end; h = CfgNextHeader(text, h + 1, end)) {
    int close = CfgHeaderClose(text, h + 1, end);
    if (close >= 0)
      gCfg.headers[n++] = {h + 1, close - h - 1, close + 1};
  }
  std::sort(gCfg.headers, gCfg.headers + n, [text](const CFGHEADER &a, const CFGHEADER &b) {
    int order = CfgCompareName(text + a.name, a.length, text + b.name, b.length);
    return order ? order < 0 : a.body < b.body;
  });
  gCfg.headerCount = n;
  return true;
}

// Start of the body of the first section called name (just after "]"), or -1.
int CfgFindBody(const char *name)
{
  const char *text = gCfg.data;
  int n = (int)strlen(name);
  if (strpbrk(name, "]\r\n") || !CfgIndexHeaders()) {
    // Names no header line can hold as a whole, or no index: the text itself.
    for (int h = CfgNextHeader(text, 0, gCfg.length); h < gCfg.length;
         h = CfgNextHeader(text, h + 1, gCfg.length)) {
      if (gCfg.length - h - 1 > n && memcmp(text + h + 1, name, n) == 0 && text[h + 1 + n] == ']')
        return h + 2 + n;
    }
    return -1;
  }
  const CFGHEADER *begin = gCfg.headers, *end = begin + gCfg.headerCount;
  const CFGHEADER *first =
      std::lower_bound(begin, end, name, [text, n](const CFGHEADER &header, const char *key) {
        return CfgCompareName(text + header.name, header.length, key, n) < 0;
      });
  if (first == end || CfgCompareName(text + first->name, first->length, name, n) != 0)
    return -1;
  return first->body;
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
  SlFree(gCfg.headers);
  gCfg.headers = nullptr;
  gCfg.headerCount = -1;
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
  int close = CfgHeaderClose(text, h + 1, gCfg.length);
  if (close < 0) {
    gCfg.cursor = gCfg.length;
    return 0;
  }
  CfgCopy(out, outSize, text + h + 1, text + close);
  CfgSelect(close + 1);
  gCfg.cursor = close + 1;
  return 1;
}
