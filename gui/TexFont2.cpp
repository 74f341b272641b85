#include "gui/TexFont2.h"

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
  TEXFONT2 *font = new (std::nothrow) TEXFONT2;
  if (!font)
    return nullptr;
  if (font->Load(path) != 0) {
    delete font;
    return nullptr;
  }
  font->SetName(key);
  font->Link(&gTexFont2List);
  return font;
}
