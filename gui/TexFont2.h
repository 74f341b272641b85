// TEXFONT2: the bitmap font of controls and HUD elements, shared through a
// list of its own keyed by the upper-cased base file name (no folder, no
// extension, at most 31 characters), so every control naming the same font
// file uses one loaded font. The first load of a name decides which file
// was read. Window thread only.
#pragma once

#include "Graphics/CxbFont.h"

class TEXFONT2 : public CXBFont {
public:
  TEXFONT2() = default;

  // The font of that name in the list, no reference added; null when absent.
  static TEXFONT2 *Find(const char *name);
};

// A reference to the font of path's base name, loading it when it is not in
// the list yet; null when the glyph file or the texture cannot be read.
// Give the reference back with Release().
TEXFONT2 *TexFont2Load(const char *path);
