#include "tools/datagen/DgFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "Src/Image.h"
#include "tools/datagen/DgDds.h"
#include "tools/datagen/DgFile.h"

// Names as the game and its menus ask for them; faces stand in for the looks
// the names suggest (monospace, bold display, condensed, plain).
// The menus draw the title and button fonts with tighter character spacing
// (-7 and -2); their tracking keeps the letters apart all the same.
const DGFONTSTYLE kDgFonts[] = {
    {"CourierNew9", "DejaVuSansMono.ttf", 12, 0, 0, 0},
    {"CourierNew9o", "DejaVuSansMono.ttf", 12, 1, 0, 0},
    {"Mafuta_48_Beveled", "DejaVuSans-Bold.ttf", 44, 2, 1, 7},
    {"Mafuta_32", "DejaVuSans-Bold.ttf", 30, 0, 0, 2},
    {"Mafuta28o", "DejaVuSans-Bold.ttf", 26, 2, 0, 0},
    {"Mafuta20o", "DejaVuSans-Bold.ttf", 19, 1, 0, 0},
    {"Hard Compound_20", "DejaVuSansCondensed-Bold.ttf", 20, 0, 0, 0},
    {"Hard Compound_14", "DejaVuSansCondensed-Bold.ttf", 14, 0, 0, 0},
    {"AvantGardeMd24", "DejaVuSans.ttf", 24, 1, 0, 0},
    {"FranklinGothicMed13", "DejaVuSansCondensed.ttf", 13, 0, 0, 0},
    {"FranklinGothicMed15", "DejaVuSansCondensed.ttf", 15, 0, 0, 0},
    {"FranklinGothicMed18", "DejaVuSansCondensed.ttf", 18, 0, 0, 0},
    {"FranklinGothic20os", "DejaVuSansCondensed-Bold.ttf", 20, 1, 0, 0},
    {"TradeGothic16", "DejaVuSansCondensed.ttf", 16, 0, 0, 0},
    {"AvantGardeMdITCTT_20", "DejaVuSans-Oblique.ttf", 20, 0, 0, 0},
};
const int kDgFontCount = sizeof(kDgFonts) / sizeof(kDgFonts[0]);

namespace {

constexpr int kRatingChar = 0x148;  // the shop's rating pip, drawn here
// Pad-button glyphs the join screens write, drawn here over the face's own
// characters at these codes.
constexpr int kPadAChar = 0x140, kPadBChar = 0x141, kPadDpadChar = 0x147;
// The ornaments the play-mode title stands between, drawn here (the face's
// characters there are letters).
constexpr int kOrnamentLeftChar = 0x180, kOrnamentRightChar = 0x181;
constexpr int kMaxChar = kOrnamentRightChar;
constexpr int kGap = 2;  // transparent texels between cells
constexpr int kFallbackChar = '?';

struct DGGLYPH {
  int left, top;  // bitmap origin relative to the pen and the baseline
  int width, rows;
  int advance;  // whole pixels
  std::vector<uint8_t> coverage;
  int x, y, cellWidth;  // place in the texture
};

bool DgWantsChar(int code) { return (code >= 32 && code <= 126) || (code >= 160 && code <= kRatingChar); }
bool DgDrawnHere(int code) {
  return code == kRatingChar || code == kPadAChar || code == kPadBChar || code == kPadDpadChar ||
         code == kOrnamentLeftChar || code == kOrnamentRightChar;
}

int DgRenderGlyph(FT_Face face, int code, DGGLYPH *g) {
  if (FT_Get_Char_Index(face, static_cast<FT_ULong>(code)) == 0)
    return -1;
  if (FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_RENDER) != 0)
    return -1;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap &bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows != 0)
    return -1;
  g->left = slot->bitmap_left;
  g->top = slot->bitmap_top;
  g->width = static_cast<int>(bitmap.width);
  g->rows = static_cast<int>(bitmap.rows);
  g->advance = static_cast<int>((slot->advance.x + 32) >> 6);
  g->coverage.resize(static_cast<size_t>(g->width) * g->rows);
  for (int y = 0; y < g->rows; ++y)
    std::memcpy(&g->coverage[static_cast<size_t>(y) * g->width], bitmap.buffer + y * bitmap.pitch,
                static_cast<size_t>(g->width));
  return 0;
}

// The rating pip: a round dot standing on the baseline, about half the
// height of a capital, anti-aliased.
DGGLYPH DgPipGlyph(int pixelSize) {
  DGGLYPH g;
  const int size = pixelSize / 2 > 4 ? pixelSize / 2 : 4;
  g.left = 1;
  g.top = size;
  g.width = g.rows = size;
  g.advance = size + 2;
  g.coverage.resize(static_cast<size_t>(size) * size);
  const float radius = size / 2.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = x + 0.5f - radius, dy = y + 0.5f - radius;
      const float edge = radius - std::sqrt(dx * dx + dy * dy) + 0.5f;
      g.coverage[static_cast<size_t>(y) * size + x] =
          static_cast<uint8_t>(edge <= 0 ? 0 : edge >= 1 ? 255 : edge * 255);
    }
  return g;
}

// Rows of cells, left to right; the texture grows in powers of two, wider
// first, until everything fits.
void DgPack(std::vector<DGGLYPH> &glyphs, int cellHeight, int *outWidth, int *outHeight) {
  for (int width = 64;; width *= 2) {
    int x = kGap, y = kGap;
    for (DGGLYPH &g : glyphs) {
      if (x + g.cellWidth + kGap > width) {
        x = kGap;
        y += cellHeight + kGap;
      }
      g.x = x;
      g.y = y;
      x += g.cellWidth + kGap;
    }
    int height = 1;
    while (height < y + cellHeight + kGap)
      height *= 2;
    if (height <= width) {
      *outWidth = width;
      *outHeight = height;
      return;
    }
  }
}

// Coverage of the glyph at cell texel (cx, cy), 0 outside its bitmap.
int DgCoverage(const DGGLYPH &g, int cx, int cy) {
  if (cx < 0 || cy < 0 || cx >= g.width || cy >= g.rows)
    return 0;
  return g.coverage[static_cast<size_t>(cy) * g.width + cx];
}

// The largest coverage within the outline radius (a round pen).
int DgDilated(const DGGLYPH &g, int cx, int cy, int radius) {
  int best = 0;
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx)
      if (dx * dx + dy * dy <= radius * radius + radius) {
        int c = DgCoverage(g, cx + dx, cy + dy);
        if (c > best)
          best = c;
      }
  return best;
}

// A glyph of size x size texels standing on the baseline, its coverage
// sampled 4 x 4 times per texel from ink(x, y) in texel units.
template <typename INK>
DGGLYPH DgSampledGlyph(int size, INK ink) {
  constexpr int kSamples = 4;
  DGGLYPH g;
  g.left = 1;
  g.top = g.width = g.rows = size;
  g.advance = size + 2;
  g.coverage.resize(static_cast<size_t>(size) * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int hits = 0;
      for (int j = 0; j < kSamples; ++j)
        for (int i = 0; i < kSamples; ++i)
          hits += ink(x + (i + 0.5f) / kSamples, y + (j + 0.5f) / kSamples) ? 1 : 0;
      g.coverage[static_cast<size_t>(y) * size + x] = static_cast<uint8_t>(hits * 255 / (kSamples * kSamples));
    }
  return g;
}

// Pad buttons are about a capital high.
int DgPadSize(int pixelSize) { return pixelSize * 4 / 5 > 7 ? pixelSize * 4 / 5 : 7; }

// A face button: a disc with its letter, rendered from the face at a
// smaller size, cut out of it. The face is left at pixelSize.
int DgPadButtonGlyph(FT_Face face, int pixelSize, char letter, DGGLYPH *out) {
  const int size = DgPadSize(pixelSize);
  DGGLYPH mark;
  const bool marked =
      FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size * 3 / 4)) == 0 && DgRenderGlyph(face, letter, &mark) == 0;
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0 || !marked)
    return -1;
  const float radius = size / 2.0f;
  const int markX = (size - mark.width) / 2, markY = (size - mark.rows) / 2;
  *out = DgSampledGlyph(size, [&](float x, float y) {
    const float dx = x - radius, dy = y - radius;
    return dx * dx + dy * dy <= radius * radius &&
           DgCoverage(mark, static_cast<int>(x) - markX, static_cast<int>(y) - markY) < 128;
  });
  return 0;
}

// The d-pad's left and right: two arrowheads pointing apart.
DGGLYPH DgPadDpadGlyph(int pixelSize) {
  const int size = DgPadSize(pixelSize);
  const float half = size / 2.0f, reach = half - 1;  // each head's length, a gap between
  return DgSampledGlyph(size, [=](float x, float y) {
    const float away = x < half ? half - 1 - x : x - half - 1;  // from the gap towards the tip
    const float spread = y > half ? y - half : half - y;
    return away >= 0 && away <= reach && spread <= half * (reach - away) / reach;
  });
}

// A title ornament: a bar ending in a diamond towards the text, at half a
// capital's height; the right one is the left one mirrored.
DGGLYPH DgOrnamentGlyph(int pixelSize, bool right) {
  const int size = DgPadSize(pixelSize);
  const float half = size / 2.0f, bar = size / 16.0f + 0.5f, tip = size * 0.7f, reach = size * 0.28f;
  return DgSampledGlyph(size, [=](float x, float y) {
    const float along = right ? size - x : x;
    const float dy = y > half ? y - half : half - y, dx = along > tip ? along - tip : tip - along;
    return dx + dy <= reach || (along <= tip && dy <= bar);
  });
}

void DgDrawCell(IMAGE *atlas, const DGGLYPH &g, const DGFONTSTYLE *style, int baseline, int cellHeight) {
  const int border = style->outline;
  for (int y = 0; y < cellHeight; ++y) {
    uint8_t *row = atlas->pixels + static_cast<size_t>(g.y + y) * atlas->pitch;
    const int cy = y - (baseline - g.top);
    for (int x = 0; x < g.cellWidth; ++x) {
      const int cx = x - border;
      const int ink = DgCoverage(g, cx, cy);
      int alpha = ink, grey = 255;
      if (border > 0) {
        alpha = DgDilated(g, cx, cy, border);
        grey = alpha ? ink * 255 / alpha : 0;
      }
      if (style->bevel)
        grey = grey * (255 - 96 * y / cellHeight) / 255;
      uint8_t *p = row + static_cast<size_t>(g.x + x) * 4;
      p[0] = p[1] = p[2] = static_cast<uint8_t>(grey);
      p[3] = static_cast<uint8_t>(alpha);
    }
  }
}

void DgPutInt(std::vector<uint8_t> &out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void DgPutFloat(std::vector<uint8_t> &out, float value) {
  uint32_t bits;
  static_assert(sizeof(bits) == sizeof(value), "float is 32-bit");
  std::memcpy(&bits, &value, sizeof(bits));
  DgPutInt(out, bits, 4);
}

std::vector<uint8_t> DgMakeAbc(const std::vector<DGGLYPH> &glyphs, const uint16_t *translator, int cellHeight,
                               int ascent, int descent, int lineHeight, const DGFONTSTYLE *style, int texWidth,
                               int texHeight) {
  const int border = style->outline;
  std::vector<uint8_t> out;
  DgPutInt(out, 5, 4);
  DgPutFloat(out, static_cast<float>(cellHeight));
  DgPutFloat(out, static_cast<float>(ascent));
  DgPutFloat(out, static_cast<float>(descent));
  DgPutFloat(out, static_cast<float>(lineHeight));
  DgPutInt(out, kMaxChar, 2);
  for (int c = 0; c <= kMaxChar; ++c)
    DgPutInt(out, translator[c], 2);
  DgPutInt(out, static_cast<uint32_t>(glyphs.size()), 4);
  for (const DGGLYPH &g : glyphs) {
    DgPutFloat(out, static_cast<float>(g.x) / texWidth);
    DgPutFloat(out, static_cast<float>(g.y) / texHeight);
    DgPutFloat(out, static_cast<float>(g.x + g.cellWidth) / texWidth);
    DgPutFloat(out, static_cast<float>(g.y + cellHeight) / texHeight);
    // An outline widens the glyph on both sides; the pen moves past it too.
    const int offset = g.cellWidth ? g.left - border : 0;
    DgPutInt(out, static_cast<uint16_t>(offset), 2);
    DgPutInt(out, static_cast<uint16_t>(g.cellWidth), 2);
    DgPutInt(out, static_cast<uint16_t>(g.advance + border + style->tracking - offset), 2);
    DgPutInt(out, 0, 2);
  }
  return out;
}

// Every glyph the face draws and the ones drawn here, the fallback first
// (index 0, where the translator leaves every other code); false when the
// face cannot be sized or gives no fallback.
bool DgCollectGlyphs(FT_Face face, const DGFONTSTYLE *style, std::vector<DGGLYPH> *glyphs, uint16_t *translator) {
  glyphs->resize(1);
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(style->pixelSize)) != 0 ||
      DgRenderGlyph(face, kFallbackChar, &(*glyphs)[0]) != 0)
    return false;
  for (int code = 0; code <= kMaxChar; ++code) {
    DGGLYPH g;
    if (code == kFallbackChar || !DgWantsChar(code) || DgDrawnHere(code) || DgRenderGlyph(face, code, &g) != 0)
      continue;
    translator[code] = static_cast<uint16_t>(glyphs->size());
    glyphs->push_back(std::move(g));
  }
  DGGLYPH padA, padB;
  const struct {
    int code;
    DGGLYPH glyph;
  } drawn[] = {{kRatingChar, DgPipGlyph(style->pixelSize)},
               {kPadAChar, DgPadButtonGlyph(face, style->pixelSize, 'A', &padA) == 0 ? padA : (*glyphs)[0]},
               {kPadBChar, DgPadButtonGlyph(face, style->pixelSize, 'B', &padB) == 0 ? padB : (*glyphs)[0]},
               {kPadDpadChar, DgPadDpadGlyph(style->pixelSize)},
               {kOrnamentLeftChar, DgOrnamentGlyph(style->pixelSize, false)},
               {kOrnamentRightChar, DgOrnamentGlyph(style->pixelSize, true)}};
  for (const auto &d : drawn) {
    translator[d.code] = static_cast<uint16_t>(glyphs->size());
    glyphs->push_back(d.glyph);
  }
  return true;
}

// The atlas and the ".abc" record of the glyphs in out: 0, or -1 without
// memory. The cell holds every glyph's ink: the face's ascent and descent
// or more.
int DgBakeFont(FT_Face face, const DGFONTSTYLE *style, std::vector<DGGLYPH> &glyphs, const uint16_t *translator,
               DGFONTFILES *out) {
  int ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
  int descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
  for (DGGLYPH &g : glyphs) {
    if (g.top > ascent)
      ascent = g.top;
    if (g.rows - g.top > descent)
      descent = g.rows - g.top;
    g.cellWidth = g.width ? g.width + 2 * style->outline : 0;
  }
  const int cellHeight = ascent + descent + 2 * style->outline;
  int lineHeight = static_cast<int>((face->size->metrics.height + 63) >> 6) + style->outline;
  if (lineHeight < cellHeight)
    lineHeight = cellHeight;
  int texWidth, texHeight;
  DgPack(glyphs, cellHeight, &texWidth, &texHeight);
  IMAGE *atlas = ImgCreate(texWidth, texHeight, IMGFMT_A8R8G8B8);
  if (!atlas)
    return -1;
  // Transparent texels carry the colour that borders them, so filtering
  // at glyph edges blends towards it instead of towards black.
  ImgFill(atlas, style->outline ? 0x00000000u : 0x00FFFFFFu);
  for (const DGGLYPH &g : glyphs)
    DgDrawCell(atlas, g, style, style->outline + ascent, cellHeight);
  out->abc = DgMakeAbc(glyphs, translator, cellHeight, ascent + style->outline, descent + style->outline,
                       lineHeight, style, texWidth, texHeight);
  out->dds = DgDdsMake(atlas, 1);
  ImgFree(atlas);
  return 0;
}

}  // namespace

int DgFontRender(const char *faceFolder, const DGFONTSTYLE *style, DGFONTFILES *out) {
  const std::string facePath = std::string(faceFolder) + "/" + style->face;
  FT_Library library;
  if (FT_Init_FreeType(&library) != 0) {
    fprintf(stderr, "datagen: FreeType does not start\n");
    return -1;
  }
  FT_Face face;
  if (FT_New_Face(library, facePath.c_str(), 0, &face) != 0) {
    fprintf(stderr, "datagen: cannot read the font face %s\n", facePath.c_str());
    FT_Done_FreeType(library);
    return -1;
  }
  std::vector<DGGLYPH> glyphs;
  uint16_t translator[kMaxChar + 1] = {};
  const int result =
      DgCollectGlyphs(face, style, &glyphs, translator) ? DgBakeFont(face, style, glyphs, translator, out) : -1;
  if (result != 0)
    fprintf(stderr, "datagen: %s: cannot render %s at %i pixels\n", style->name, facePath.c_str(), style->pixelSize);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return result;
}

int DgFontWriteAll(const char *faceFolder, const char *outFolder) {
  for (int i = 0; i < kDgFontCount; ++i) {
    DGFONTFILES files;
    if (DgFontRender(faceFolder, &kDgFonts[i], &files) != 0)
      return -1;
    const std::string base = std::string(outFolder) + "/Fonts/" + kDgFonts[i].name;
    if (DgFileWrite((base + ".abc").c_str(), files.abc.data(), files.abc.size()) != 0 ||
        DgFileWrite((base + ".dds").c_str(), files.dds.data(), files.dds.size()) != 0)
      return -1;
  }
  return 0;
}
