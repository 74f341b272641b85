#include "gui/TexFont2.h"

#include <memory>

#include <algorithm>
#include <cstring>
#include <new>

static MANAGEDRES *gTexFont2List;

// Base name of path, cut to the resource name length; long names compare
// by their first 31 characters, as the list stores them.
static void BaseName(const char *path, char *out) {
  const char *start = path;
  for (const char *p = path; *p; ++p)
    if (*p == '\\' || *p == '/' || *p == ':')
      start = p + 1;
  const char *dot = strrchr(start, '.');
  size_t n = dot ? static_cast<size_t>(dot - start) : strlen(start);
  if (n > 31)
    n = 31;
  memcpy(out, start, n);
  out[n] = 0;
}

TEXFONT2 *TEXFONT2::Find(const char *name) {
  if (!name)
    return nullptr;
  char key[32];
  BaseName(name, key);
  return static_cast<TEXFONT2 *>(MANAGEDRES::Find(key, &gTexFont2List));
}

TEXFONT2 *TexFont2Load(const char *path) {
  if (!path || !*path)
    return nullptr;
  char key[32];
  BaseName(path, key);
  if (!*key)
    return nullptr;
  MANAGEDRES *found = MANAGEDRES::FindAddRef(key, &gTexFont2List);
  if (found)
    return static_cast<TEXFONT2 *>(found);
  // Owned until it is listed: a refusal inside its load frees it.
  std::unique_ptr<TEXFONT2> font(new (std::nothrow) TEXFONT2);
  if (!font || font->Load(path) != 0)
    return nullptr;
  font->SetName(key);
  font->Link(&gTexFont2List);
  return font.release();
}

// Without a font to measure with, lines break only at line feeds.
static int LineEnd(const char16_t *text) {
  int i = 0;
  while (text[i] && text[i] != u'\n')
    ++i;
  return i;
}

int TexFont2WrapText(const CXBFont *font, const char16_t *text, float width, char16_t *out, int outChars) {
  if (outChars < 1)
    return 0;
  int o = 0, lines = 1;
  const char16_t *rest = text ? text : u"";
  while (o < outChars - 1) {
    const int n = font ? font->FindLineBreak(rest, width) : LineEnd(rest);
    // An empty line ends at once at its line feed; any other break takes at
    // least one character.
    const int end = n > 0 || !rest[0] || rest[0] == u'\n' ? n : 1;
    for (int i = 0; i < end && rest[i] && o < outChars - 1; ++i)
      out[o++] = rest[i];
    if (!rest[end] || o >= outChars - 1)
      break;
    out[o++] = u'\n';
    ++lines;
    // A line feed or a space at the break is the line's end; any other
    // character starts the next line.
    rest += end + (rest[end] == u'\n' || rest[end] == u' ' ? 1 : 0);
  }
  out[o] = 0;
  return lines;
}

int TexFont2WrapEven(const CXBFont *font, const char16_t *text, float width, char16_t *out, int outChars) {
  const int lines = TexFont2WrapText(font, text, width, out, outChars);
  if (lines < 2 || !font)
    return lines;
  // The narrowest width that keeps the count, to a pixel: the widest line
  // is at least the whole text's share of one line.
  float w = 0, h = 0;
  font->MeasureText(out, &w, &h, 0);
  float low = w / static_cast<float>(lines) - 1, high = width;
  while (high - low > 1) {
    const float mid = (low + high) / 2;
    (TexFont2WrapText(font, text, mid, out, outChars) > lines ? low : high) = mid;
  }
  return TexFont2WrapText(font, text, high, out, outChars);
}

float TexFont2FitFactor(const CXBFont *font, const char16_t *text, float width) {
  float w = 0, h = 0;
  if (width <= 0 || !font || !text || font->MeasureText(text, &w, &h, 0) != 0 || w <= width)
    return 1;
  return width / w;
}

float TexFont2LineRoom(float x, int hAlign, float screenWidth, float edge) {
  if (x < 0 || x > screenWidth)
    return 0;
  const float toLeft = x - edge, toRight = screenWidth - edge - x;
  const float room = hAlign == 1 ? 2 * std::min(toLeft, toRight) : hAlign == 2 ? toLeft : toRight;
  return std::max(room, 1.0f);
}
