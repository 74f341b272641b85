// The pad-button glyphs the join screens write, as the generated fonts draw
// them: U+0140 and U+0141 discs of one size with their letters cut out (the
// face's own characters at those codes are no discs), U+0147 two arrowheads
// apart, left and right; U+0180 and U+0181, the title's ornaments, mirror
// images of each other and no '?'.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "Graphics/CxbFontFile.h"
#include "tools/datagen/DgFont.h"

namespace {

// One glyph's cell in a rendered font: alpha by cell texel, and the box
// around its ink.
struct Cell {
  const uint8_t *dds;
  int pitch, x0, y0, width, height;
  int left, top, right, bottom;  // ink box, edges included
  int Alpha(int x, int y) const { return dds[128 + (y0 + y) * pitch + (x0 + x) * 4 + 3]; }
};

class DgFontPads : public ::testing::Test {
protected:
  void Render(const char *name) {
    const DGFONTSTYLE *style = std::find_if(kDgFonts, kDgFonts + kDgFontCount,
                                            [&](const DGFONTSTYLE &s) { return std::strcmp(s.name, name) == 0; });
    ASSERT_NE(style, kDgFonts + kDgFontCount) << name;
    ASSERT_EQ(0, DgFontRender("/usr/share/fonts/truetype/dejavu", style, &files));
    ASSERT_EQ(0, CxbFontParse(files.abc.data(), static_cast<int>(files.abc.size()), &file));
  }
  Cell Glyph(int code) const {
    uint32_t texHeight, texWidth;
    std::memcpy(&texHeight, &files.dds[12], 4);
    std::memcpy(&texWidth, &files.dds[16], 4);
    CXBGLYPH g;
    CxbFontReadGlyph(&file, file.translator[code], &g);
    const int height = static_cast<int>(file.fontHeight);
    Cell c = {files.dds.data(), static_cast<int>(texWidth) * 4, static_cast<int>(g.texLeft * texWidth + 0.5f),
              static_cast<int>(g.texTop * texHeight + 0.5f), g.width, height, g.width, height, -1, -1};
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        if (c.Alpha(x, y) > 64) {
          c.left = std::min(c.left, x);
          c.right = std::max(c.right, x);
          c.top = std::min(c.top, y);
          c.bottom = std::max(c.bottom, y);
        }
    return c;
  }

  DGFONTFILES files;
  CXBFONTFILE file;
};

TEST_F(DgFontPads, FaceButtonsAreDiscsWithTheirLetterCutOut) {
  for (const char *font : {"TradeGothic16", "FranklinGothicMed13"}) {
    Render(font);
    const Cell a = Glyph(0x140), b = Glyph(0x141);
    int differ = 0;
    for (const Cell &c : {a, b}) {
      const int size = c.right - c.left + 1, cx = (c.left + c.right) / 2, cy = (c.top + c.bottom) / 2;
      EXPECT_GE(size, 7) << font;
      EXPECT_NEAR(size, c.bottom - c.top + 1, 1) << font << ": round";
      // Inked round the rim, holes inside where the letter is.
      const int r = size / 2 - 1;
      for (int k = 0; k < 4; ++k)
        EXPECT_GT(c.Alpha(cx + (k == 0 ? -r : k == 1 ? r : 0), cy + (k == 2 ? -r : k == 3 ? r : 0)), 128)
            << font << " rim " << k;
      int holes = 0;
      for (int y = cy - r / 2; y <= cy + r / 2; ++y)
        for (int x = cx - r / 2; x <= cx + r / 2; ++x)
          holes += c.Alpha(x, y) < 64;
      EXPECT_GT(holes, 2) << font << ": no letter";
    }
    ASSERT_EQ(a.width, b.width) << font;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x)
        differ += std::abs(a.Alpha(x, y) - b.Alpha(x, y)) > 128;
    EXPECT_GT(differ, 2) << font << ": A and B look alike";
  }
}

TEST_F(DgFontPads, TheDpadPointsLeftAndRight) {
  Render("TradeGothic16");
  const Cell d = Glyph(0x147);
  const int cx = (d.left + d.right) / 2, cy = (d.top + d.bottom) / 2;
  for (int x : {d.left, d.right})
    EXPECT_GT(std::max({d.Alpha(x, cy - 1), d.Alpha(x, cy), d.Alpha(x, cy + 1)}), 64) << "a tip at " << x;
  for (int y = d.top; y <= d.bottom; ++y)
    EXPECT_LT(d.Alpha(cx, y), 128) << "a gap between the heads, row " << y;
  EXPECT_LT(d.Alpha(d.left, d.top), 64) << "pointed, not square";
}

TEST_F(DgFontPads, TheTitleOrnamentsMirrorEachOther) {
  Render("Mafuta_48_Beveled");
  EXPECT_NE(file.translator[0x180], 0) << "not the fallback '?'";
  EXPECT_NE(file.translator[0x181], file.translator[0x180]);
  const Cell l = Glyph(0x180), r = Glyph(0x181);
  ASSERT_EQ(l.width, r.width);
  ASSERT_GE(l.right, l.left) << "no ink";
  EXPECT_GT(l.right - l.left, l.width / 2) << "a bar across the cell";
  for (int y = 0; y < l.height; ++y)
    for (int x = 0; x < l.width; ++x)
      ASSERT_NEAR(l.Alpha(x, y), r.Alpha(l.width - 1 - x, y), 8) << x << ", " << y;
}

}  // namespace
