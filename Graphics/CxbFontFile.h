// The ".abc" bitmap-font file (version 5, little-endian), read from memory
// with bounds: header metrics, a character -> glyph translator table and
// 24-byte glyph records. Every count and translator entry is checked against
// the bytes given, so a damaged file is refused instead of read past.
#pragma once

#include <cstdint>

struct CXBGLYPH {
  float texLeft, texTop, texRight, texBottom;  // texture rectangle
  int16_t offset;   // pixels from the cursor to the glyph's left edge
  int16_t width;    // drawn width in pixels
  int16_t advance;  // cursor movement after the glyph, beyond the offset
  uint16_t reserved;
};
static_assert(sizeof(CXBGLYPH) == 24, "glyph records keep their file layout");

// Views into the file bytes (nothing is copied).
struct CXBFONTFILE {
  float fontHeight, metric2, metric3, lineHeight;
  uint16_t maxChar;
  const uint16_t *translator;  // maxChar + 1 entries, each below glyphCount
  int32_t glyphCount;          // at least 1: glyph 0 stands for unmapped characters
  const uint8_t *glyphs;       // glyphCount records of 24 bytes, maybe unaligned
};

enum { CXBFONT_VERSION = 5 };

// 0, or -1 (logged with the reason) for a wrong version, a file too short
// for its counts, no glyphs, or a translator entry naming a missing glyph.
// data must be 2-byte aligned (a loaded file is).
int CxbFontParse(const void *data, int size, CXBFONTFILE *out);
// Record index of the file's glyphs (index < glyphCount).
void CxbFontReadGlyph(const CXBFONTFILE *file, int index, CXBGLYPH *out);
