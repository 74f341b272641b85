// Path-string helpers. Both '\' (engine spelling) and '/' (host folders such
// as the program folder) separate folders. Outputs hold SL_MAX_PATH bytes and
// are cut to fit.
#include <cstdio>
#include <cstring>

#include "Src/SlFile.h"
#include "Src/SlSys.h"

// Used where a drive colon is handled apart; SlPathEndsFolder below is the variant that counts ':'
// as a folder end too.
static bool SlPathIsSeparator(char c) { return c == '\\' || c == '/'; }

// Splits path into [drive+folder)[name)[extension), as offsets.
struct SlPathParts {
  size_t nameStart;
  size_t extStart;
  size_t end;
};

// For "C:\data\a.b.txt" nameStart is 8, extStart 11 and end 15: the extension begins at the last
// dot and includes it. Without a dot, extStart equals end.
static SlPathParts SlPathSplit(const char *path) {
  SlPathParts parts;
  parts.end = strlen(path);
  // Testing path[0] first keeps an empty path from being read past its terminator. In "C:file" the
  // name starts at 2.
  parts.nameStart = (path[0] && path[1] == ':') ? 2 : 0;
  for (size_t i = parts.nameStart; i < parts.end; ++i)
    if (SlPathIsSeparator(path[i]))
      parts.nameStart = i + 1;
  parts.extStart = parts.end;
  // Stopping at nameStart keeps a dot in a folder from counting: "a.b\c" has no extension.
  for (size_t i = parts.end; i > parts.nameStart; --i)
    if (path[i - 1] == '.') {
      parts.extStart = i - 1;
      break;
    }
  return parts;
}

static char *SlPathCopy(char *out, const char *from, size_t length) {
  if (length >= SL_MAX_PATH)
    length = SL_MAX_PATH - 1;
  // The ranges may overlap, so callers can pass the path's own buffer as out.
  memmove(out, from, length);
  out[length] = 0;
  return out;
}

char *SlGetBaseName(const char *path, char *out) {
  SlPathParts parts = SlPathSplit(path);
  return SlPathCopy(out, path + parts.nameStart, parts.extStart - parts.nameStart);
}

char *SlStripExtension(const char *path, char *out) {
  return SlPathCopy(out, path, SlPathSplit(path).extStart);
}

char *SlGetFolder(const char *path, char *out) {
  return SlPathCopy(out, path, SlPathSplit(path).nameStart);
}

const char *SlFindFileName(const char *path) {
  const char *name = path;
  // An empty text must not be stepped over, since its first byte is already the terminator.
  for (const char *c = path + (path[0] ? 1 : 0); *c; ++c)
    if (*c == '\\' || *c == ':' || *c == '/')
      name = c + 1;
  return name;
}

static bool SlPathEndsFolder(char c) { return c == '\\' || c == ':' || c == '/'; }

char *SlSetExtension(char *path, const char *ext) {
  size_t length = strlen(path);
  if (!ext) {
    // Ending at 1 leaves a dot in first position alone, so ".cfg" keeps its text when the
    // extension is removed.
    for (size_t i = length; i > 1; --i) {
      if (SlPathEndsFolder(path[i - 1]))
        break;
      if (path[i - 1] == '.') {
        path[i - 1] = 0;
        break;
      }
    }
    return path;
  }
  // "txt" and ".txt" give the same result, because the dot is written separately below.
  while (*ext == '.')
    ++ext;
  size_t keep = length;  // where "." + ext goes
  for (size_t i = length; i > 0; --i) {
    if (SlPathEndsFolder(path[i - 1]))
      break;
    if (path[i - 1] == '.') {
      keep = i - 1;
      break;
    }
  }
  // The dot and the terminator need room too: with "txt", keep may be 255 (259 characters) but not
  // 256.
  if (keep + 1 + strlen(ext) >= SL_MAX_PATH)
    return path;  // would not fit: unchanged
  path[keep] = '.';
  strcpy(path + keep + 1, ext);
  return path;
}

const char *SlFindExtension(const char *text) {
  const char *dot = nullptr;
  for (const char *c = text + (text[0] ? 1 : 0); *c; ++c)
    if (*c == '.')
      dot = c;
  // Without a dot the result points at the terminator, so callers get an empty text and not null.
  return dot ? dot : text + strlen(text);
}

void SlTrimTrailingChar(char *text, char c) {
  size_t length = strlen(text);
  while (length > 0 && text[length - 1] == c)
    text[--length] = 0;
}

void SlAddTrailingChar(char *text, char c) {
  size_t length = strlen(text);
  // Room is needed for both the character and a new terminator.
  if ((length > 0 && text[length - 1] == c) || length + 1 >= SL_MAX_PATH)
    return;
  text[length] = c;
  text[length + 1] = 0;
}

void SlTrimZeros(char *text) {
  if (!strchr(text, '.'))
    return;  // an integer's zeros are digits, not padding
  size_t length = strlen(text);
  // One digit stays after the point: "1.500" becomes "1.5" and "2.000" becomes "2.0".
  while (length > 1 && text[length - 1] == '0' && text[length - 2] != '.')
    text[--length] = 0;
}

int SlStrIsPrefix(const char *a, const char *b) {
  // A shorter b ends the loop at its terminator, which differs from *a. An empty a is a prefix of
  // any text.
  for (; *a; ++a, ++b)
    if (*a != *b)
      return 0;
  return 1;
}
