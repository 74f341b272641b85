// Bitmap fonts rendered with FreeType from a TrueType face: a ".abc" glyph
// file (version 5) and its same-name texture (".dds", A8R8G8B8, one level)
// under "Fonts/" of the output folder.
//
// Characters 32-126 and 160-255 (Latin-1, the string tables' range) get a
// glyph each, and U+0148 the shop's rating pip (a round dot); U+0140 and
// U+0141 are the pad's A and B buttons (a disc with the letter cut out) and
// U+0147 its d-pad left and right (two arrowheads), U+0180 and U+0181 the
// title ornaments (a bar and diamond, and its mirror image), in place of the
// face's characters there; glyph 0 is '?', shown for every other code. Glyph cells are
// fontHeight pixels high, side by side in rows with transparent gaps so
// filtering never reaches a neighbour. Texels are white with coverage as
// alpha (vertex colour tints them); an outline is a dark border of that many
// pixels around each glyph; a bevelled font darkens towards the bottom.
#pragma once

#include <cstdint>
#include <vector>

struct DGFONTSTYLE {
  const char *name;  // file name under Fonts/, without extension
  const char *face;  // TrueType file in the face folder
  int pixelSize;     // FreeType pixel size (em height)
  int outline;       // border in pixels, 0 for none
  int bevel;         // 1: shaded from top to bottom
  int tracking;      // pixels added to every advance
};

extern const DGFONTSTYLE kDgFonts[];
extern const int kDgFontCount;

struct DGFONTFILES {
  std::vector<uint8_t> abc;  // glyph file
  std::vector<uint8_t> dds;  // texture
};

// 0, or -1 after a message on standard error (face missing or unusable).
int DgFontRender(const char *faceFolder, const DGFONTSTYLE *style, DGFONTFILES *out);
// Renders every font of kDgFonts into outFolder/Fonts/: 0 or -1.
int DgFontWriteAll(const char *faceFolder, const char *outFolder);
