// A tiny synthetic ".abc" font made in code: glyph 0 '?' (8 wide), 'A' 10,
// '.' 3, ' ' 5, 'i' 4 pixels of advance; cell height 16, line height 20.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "Graphics/CxbFontFile.h"

struct AbcGlyph {
  char16_t c;  // 0: glyph 0
  CXBGLYPH g;
};

inline std::vector<AbcGlyph> AbcTestGlyphs() {
  // The advance is the first integer plus the third: 1 + 7 = 8 for glyph 0, 1 + 3 = 4 for 'i'.
  return {{0, {0.0f, 0.0f, 0.25f, 0.5f, 1, 6, 7, 0}},
          {u'A', {0.25f, 0.0f, 0.5f, 0.5f, 0, 10, 10, 0}},
          {u'.', {0.5f, 0.0f, 0.75f, 0.5f, 0, 2, 3, 0}},
          {u' ', {0.75f, 0.0f, 1.0f, 0.5f, 0, 0, 5, 0}},
          {u'i', {0.0f, 0.5f, 0.25f, 1.0f, 1, 2, 3, 0}}};
}

// Appends the value's raw memory, so numbers land in the host's byte order and structs keep their
// layout.
template <typename T> void AbcPut(std::vector<uint8_t> *out, T value) {
  uint8_t bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  out->insert(out->end(), bytes, bytes + sizeof(T));
}

// Builds the file in memory: version, four metrics, maxChar, a table of maxChar + 1 glyph numbers,
// the glyph count, then the glyphs. With the defaults the glyphs start at byte 4 + 16 + 2 + 256 +
// 4 = 282.
inline std::vector<uint8_t> AbcFile(int32_t version = 5, uint16_t maxChar = 127,
                                    const std::vector<AbcGlyph> &glyphs = AbcTestGlyphs()) {
  std::vector<uint8_t> out;
  AbcPut<int32_t>(&out, version);
  for (float metric : {16.0f, 1.0f, 2.0f, 20.0f})
    AbcPut<float>(&out, metric);
  AbcPut<uint16_t>(&out, maxChar);
  std::vector<uint16_t> translator(maxChar + 1u, 0);
  // Characters without a glyph keep entry 0, so they share glyph 0; one above maxChar gets no
  // entry, though its glyph is still written.
  for (size_t i = 1; i < glyphs.size(); ++i)
    if (glyphs[i].c <= maxChar)
      translator[glyphs[i].c] = static_cast<uint16_t>(i);
  for (uint16_t t : translator)
    AbcPut<uint16_t>(&out, t);
  AbcPut<int32_t>(&out, static_cast<int32_t>(glyphs.size()));
  for (const AbcGlyph &g : glyphs)
    AbcPut<CXBGLYPH>(&out, g.g);
  return out;
}
