// Bitmap fonts on the recording device: the ".abc" reader refuses damaged
// files, measuring and alignment, "..." cutting, line breaks, characters
// above maxChar, and texts longer than one batch.
#include <gtest/gtest.h>

#include <string>

#include "AbcFixture.h"
#include "Graphics/CxbFont.h"
#include "Graphics/I3dTexture2.h"
#include "ImmediateFixture.h"
#include "Src/D3dTexFormat.h"
#include "support/TestSupport.h"

namespace {

// Copies the value in host byte order with memcpy, so the offset needs no alignment; at + 2 must
// not pass the end of the vector.
void SetU16(std::vector<uint8_t> *bytes, size_t at, uint16_t value) { std::memcpy(bytes->data() + at, &value, 2); }
void SetI32(std::vector<uint8_t> *bytes, size_t at, int32_t value) { std::memcpy(bytes->data() + at, &value, 4); }

TEST(CxbFontFile, DamagedFilesAreRefused) {
  // The translator starts at byte 22 and holds 128 two-byte entries, so the glyph count sits at
  // byte 278.
  const size_t countAt = 22 + 2 * 128;
  struct Case {
    const char *what;
    std::vector<uint8_t> bytes;
    int result;
  };
  const std::vector<uint8_t> whole = AbcFile();
  // Keeps only the first bytes of the whole file; keep must not exceed its size.
  auto cut = [&whole](size_t keep) { return std::vector<uint8_t>(whole.begin(), whole.begin() + keep); };
  std::vector<Case> cases;
  cases.push_back({"whole", whole, 0});
  cases.push_back({"version 4", AbcFile(4), -1});
  // maxChar takes bytes 20 and 21, so 21 bytes end in the middle of it.
  cases.push_back({"header cut", cut(21), -1});
  cases.push_back({"translator cut", cut(100), -1});
  cases.push_back({"last glyph cut", cut(whole.size() - 1), -1});
  std::vector<uint8_t> b = AbcFile();
  // A maxChar of 0xFFFF calls for 65536 translator entries, 131072 bytes, far more than the file
  // has.
  SetU16(&b, 20, 0xFFFF);
  cases.push_back({"maxChar past the file", b, -1});
  b = AbcFile();
  SetI32(&b, countAt, 0);
  cases.push_back({"no glyphs", b, -1});
  b = AbcFile();
  SetI32(&b, countAt, -5);
  cases.push_back({"negative glyph count", b, -1});
  b = AbcFile();
  SetI32(&b, countAt, 0x7FFFFFFF);
  cases.push_back({"glyph count past the file", b, -1});
  b = AbcFile();
  // Valid glyph numbers run from 0 to 4, so 5 is the first one out of range.
  SetU16(&b, 22 + 2 * 'Z', 5);
  cases.push_back({"translator names glyph 5 of 5", b, -1});
  for (const Case &c : cases) {
    CXBFONTFILE file{};
    EXPECT_EQ(CxbFontParse(c.bytes.data(), static_cast<int>(c.bytes.size()), &file), c.result) << c.what;
  }
  // Tries every shorter length, including zero, so no field may be read before its end is checked
  // against the size.
  for (size_t keep = 0; keep < whole.size(); ++keep) {
    CXBFONTFILE file{};
    const std::vector<uint8_t> bytes = cut(keep);
    ASSERT_EQ(CxbFontParse(bytes.data(), static_cast<int>(keep), &file), -1) << keep << " bytes";
  }
  CXBFONTFILE file{};
  std::vector<uint8_t> good = AbcFile();
  ASSERT_EQ(CxbFontParse(good.data(), static_cast<int>(good.size()), &file), 0);
  // maxChar is the last mapped code, not a count: 127 goes with 128 translator entries.
  EXPECT_EQ(file.maxChar, 127);
  EXPECT_EQ(file.glyphCount, 5);
  EXPECT_FLOAT_EQ(file.lineHeight, 20.0f);
  CXBGLYPH dot;
  CxbFontReadGlyph(&file, file.translator[u'.'], &dot);
  EXPECT_EQ(dot.advance, 3);
}

// Gives each test a loaded font and a recording device. The fixture owns every font made through
// Load and releases it in TearDown, so tests must not release them.
class CxbFontTest : public ImmediateTest {
protected:
  void SetUp() override {
    ImmediateTest::SetUp();
    // Must exist before the first Load, since the font takes its texture by name. At 4 by 2
    // texels, a u of 0.5 is two texels and a v of 0.5 is one.
    glyphTexture = I3DTEXTURE2::Create(4, 2, 1, TEXFMT_A8R8G8B8, "Test", 0);
    ASSERT_NE(glyphTexture, nullptr);
    font = Load(AbcFile());
    ASSERT_EQ(font->fileData != nullptr, true);
  }
  void TearDown() override {
    // Fonts go first, then the fixture's own reference; the texture list must then be empty, which
    // shows that no font kept a reference.
    for (CXBFont *f : fonts)
      f->Release();
    glyphTexture->Release();
    EXPECT_EQ(g_textureList, nullptr);
    ImmediateTest::TearDown();
  }
  // The font's texture is the loaded "Test" texture of the same name.
  CXBFont *Load(const std::vector<uint8_t> &bytes) {
    // Every call overwrites the same file, while fonts loaded earlier stay in memory. Load gets
    // the path without its extension, and the font is returned even when its file was refused.
    const std::string path = dir.File("Fonts/Test.abc");
    EXPECT_TRUE(TmbWriteFile(path, std::string(bytes.begin(), bytes.end())));
    CXBFont *f = new CXBFont;
    f->Load(dir.File("Fonts/Test").c_str());
    fonts.push_back(f);
    return f;
  }
  // A glyph is two triangles, so half the primitives of each draw are its quads.
  int QuadsDrawn() const {
    int quads = 0;
    for (const Dx9Draw &d : record->draws)
      quads += static_cast<int>(d.primCount) / 2;
    return quads;
  }
  // Left edge of drawn quad q over all draws (vertex 0: left, bottom).
  float QuadLeft(int q) const {
    for (const Dx9Draw &d : record->draws) {
      // Each quad has six vertices. When q lies past this draw, the draw's quads are subtracted
      // and the search goes on in the next one; a q past the last quad gives -1e9, which matches
      // no expected edge.
      if (q < static_cast<int>(d.primCount) / 2)
        return Vertex(d, 6 * q).x;
      q -= static_cast<int>(d.primCount) / 2;
    }
    return -1e9f;
  }
  TmbTempDir dir;
  I3DTEXTURE2 *glyphTexture = nullptr;
  CXBFont *font = nullptr;
  std::vector<CXBFont *> fonts;
};

TEST_F(CxbFontTest, WrongVersionLoadsNothingAndMeasuresNothing) {
  // This second font reads the refused file; the fixture's own font is not touched. Its calls must
  // fail quietly instead of using the data it lacks.
  CXBFont *old = Load(AbcFile(4));
  EXPECT_EQ(old->fileData, nullptr);
  EXPECT_EQ(old->texture, nullptr);
  float w = 1, h = 1;
  EXPECT_EQ(old->MeasureText(u"A", &w, &h, 0), -1);
  EXPECT_EQ(old->GetTextWidth(u"A"), 0.0f);
  EXPECT_EQ(old->DrawText(0, 0, u"A"), 0);
  EXPECT_TRUE(record->draws.empty());
}

TEST_F(CxbFontTest, Measuring) {
  struct Case {
    const char16_t *text;
    int firstLineOnly;
    float scaleX, scaleY;
    int charSpacing;
    float width, height;
  };
  // Height is 20 for each line before the last plus 16, times scaleY: "AA\ni\n" counts three
  // lines, so 56 times 3. Spacing is scaled too and also follows the last letter: (10 + 2) * 2 for
  // each of two letters is 48.
  const Case cases[] = {
      {u"", 0, 1, 1, 0, 0, 0},
      {u"A", 0, 1, 1, 0, 10, 16},
      {u"i\nAA", 0, 1, 1, 0, 20, 36},
      {u"i\nAA", 1, 1, 1, 0, 4, 16},
      {u"AA\ni\n", 0, 2, 3, 0, 40, 3 * 56},
      {u"AA", 0, 2, 1, 2, 48, 16},
      {u"\u00e9\u0100", 0, 1, 1, 0, 16, 16},  // above maxChar: glyph 0 twice
      {u"Z", 0, 1, 1, 0, 8, 16},              // mapped to 0
  };
  for (const Case &c : cases) {
    font->SetScale(c.scaleX, c.scaleY);
    font->SetCharSpacing(c.charSpacing);
    // Starting at -1 shows that the zeros for the empty text are really written.
    float w = -1, h = -1;
    ASSERT_EQ(font->MeasureText(c.text, &w, &h, c.firstLineOnly), 0);
    EXPECT_FLOAT_EQ(w, c.width) << static_cast<int>(c.text[0]);
    EXPECT_FLOAT_EQ(h, c.height) << static_cast<int>(c.text[0]);
  }
  font->SetScale(2, 1);
  font->SetCharSpacing(2);
  EXPECT_FLOAT_EQ(font->GetCharWidth(u'A'), 20.0f);  // spacing not counted
  // The wider line decides: two letters of 24 make 48, and the 24 of the second line is not added.
  EXPECT_FLOAT_EQ(font->GetTextWidthA("AA\nA"), 48.0f);
  float w, h;
  EXPECT_EQ(font->MeasureText(nullptr, &w, &h, 0), -1);
}

TEST_F(CxbFontTest, GlyphQuadAndCharactersAboveMaxChar) {
  font->SetColor(0x80FF0000u);
  font->DrawText(10.7f, 20.2f, u"A\u00e9");
  ASSERT_EQ(record->draws.size(), 1u);
  const Dx9Draw &d = record->draws[0];
  EXPECT_EQ(d.primitive, static_cast<uint32_t>(D3DPT_TRIANGLELIST));
  EXPECT_EQ(d.primCount, 4u);
  // 'A' at the floored cursor (10, 20): corners minus half a pixel.
  const DrawnVertex bottomLeft = Vertex(d, 0), topLeft = Vertex(d, 1), topRight = Vertex(d, 2);
  // The half pixel lines texels up with pixel centres in Direct3D 9. Left is 10 - 0.5, bottom is
  // 20 + 16 - 0.5, and right is 10 + 10 - 0.5.
  EXPECT_FLOAT_EQ(bottomLeft.x, 9.5f);
  EXPECT_FLOAT_EQ(bottomLeft.y, 35.5f);
  EXPECT_FLOAT_EQ(topLeft.y, 19.5f);
  EXPECT_FLOAT_EQ(topRight.x, 19.5f);
  EXPECT_FLOAT_EQ(topRight.u, 0.5f);
  EXPECT_FLOAT_EQ(topRight.v, 0.0f);
  EXPECT_EQ(bottomLeft.colour, 0x80FF0000u);
  // U+00E9 draws glyph 0: offset 1 after the advance of 10, its texture rectangle.
  const DrawnVertex second = Vertex(d, 6);
  // 10 + 10 + 1 - 0.5 gives 20.5.
  EXPECT_FLOAT_EQ(second.x, 20.5f);
  EXPECT_FLOAT_EQ(second.u, 0.0f);
  EXPECT_FLOAT_EQ(second.v, 0.5f);
  // The cursor moves by advances alone, 10 + 10 + 8; glyph 0's offset of 1 shifts its quad but not
  // the cursor.
  EXPECT_FLOAT_EQ(font->cursorX, 28.0f);
}

TEST_F(CxbFontTest, AlignmentCentresEachLineOnItsOwnWidth) {
  struct Case {
    int hAlign, vAlign;
    float firstLeft, secondLeft, top;
  };
  // Lines "AAAA" (40) and "A" (10) around x 100, y 50.
  for (const Case &c : {Case{0, 0, 99.5f, 99.5f, 49.5f}, Case{1, 1, 79.5f, 94.5f, 41.5f},
                        Case{2, 2, 59.5f, 89.5f, 33.5f}}) {
    // Recorded draws pile up, so the quads of the previous case must go before counting.
    record->draws.clear();
    font->SetHAlign(c.hAlign);
    font->SetVAlign(c.vAlign);
    font->DrawText(100, 50, u"AAAA\nA");
    ASSERT_EQ(QuadsDrawn(), 5);
    // Centred, the lines start at 100 - 20 and 100 - 5; right-aligned, at 100 - 40 and 100 - 10,
    // each less half a pixel.
    EXPECT_FLOAT_EQ(QuadLeft(0), c.firstLeft);
    EXPECT_FLOAT_EQ(QuadLeft(4), c.secondLeft);
    // The vertical shift comes from the 16 of a single line, not the 36 of both: 50 - 8 - 0.5 is
    // 41.5 and 50 - 16 - 0.5 is 33.5.
    EXPECT_FLOAT_EQ(Vertex(record->draws[0], 1).y, c.top);
  }
}

TEST_F(CxbFontTest, LineWiderThanMaxWidthIsCutWithEllipsis) {
  // Three dots take 9, so nine letters make 99 and fit in 100, while ten would make 109. The 12
  // quads leave none for the second line.
  font->maxWidth = 100;
  font->DrawText(0, 0, u"AAAAAAAAAAAAAAA\nAAA");  // first line 150
  ASSERT_EQ(QuadsDrawn(), 12);                      // 9 letters and "..."
  EXPECT_FLOAT_EQ(QuadLeft(8), 79.5f);
  EXPECT_FLOAT_EQ(QuadLeft(9), 89.5f);
  EXPECT_FLOAT_EQ(QuadLeft(11), 95.5f);
  record->draws.clear();
  font->DrawText(0, 0, u"AAAAAAAAA");  // 90: fits
  EXPECT_EQ(QuadsDrawn(), 9);
}

TEST_F(CxbFontTest, FindLineBreak) {
  struct Case {
    const char16_t *text;
    float width;
    int breakAt;
  };
  // The result is an index into the text. In "AAAAA" the widths run 10, 20, 30, so index 2 is the
  // first past 25. A non-empty text here never gives 0, so a caller that loops over lines keeps
  // moving forward.
  const Case cases[] = {
      {u"AA AA", 35, 2},    // inside the second word: the space
      {u"AAAAA", 25, 2},    // one long word: the overflowing character
      {u"AA", 100, 2},      // all fits: the terminator
      {u"A\nAAAA", 15, 1},  // the line feed
      {u"AB", 5, 1},        // first character wider than the box still advances
      {u" AAAA", 12, 1},    // only a leading space to break at
      {u"", 5, 0},
  };
  for (const Case &c : cases)
    EXPECT_EQ(font->FindLineBreak(c.text, c.width), c.breakAt) << static_cast<int>(c.text[0]);
}

TEST_F(CxbFontTest, TextsLongerThanOneBatchDrawWhole) {
  // The lengths step across 256 and then go well past it, so full, barely overflowing and repeated
  // batches are all drawn.
  for (int length : {255, 256, 257, 600, 1500}) {
    record->draws.clear();
    std::u16string text(static_cast<size_t>(length), u'A');
    font->DrawText(0, 0, text.c_str());
    EXPECT_EQ(QuadsDrawn(), length) << length;
    for (const Dx9Draw &d : record->draws)
      EXPECT_LE(d.primCount, 2u * CXBFONT_BATCH_GLYPHS);
    // The last letter's place shows that the cursor carries over between batches: for 257 letters
    // it is 2560 - 0.5.
    EXPECT_FLOAT_EQ(QuadLeft(length - 1), 10.0f * static_cast<float>(length - 1) - 0.5f) << length;
  }
}

TEST_F(CxbFontTest, OneBatchAroundSeveralDrawsIsOneDrawCall) {
  // End without a Begin is refused.
  EXPECT_EQ(font->End(), -1);
  // The argument is the expected number of glyphs, here two texts of two letters; their quads wait
  // until End and leave as 8 triangles.
  font->Begin(4);
  font->DrawText(0, 0, u"AA");
  font->DrawText(0, 20, u"AA");
  EXPECT_TRUE(record->draws.empty());
  EXPECT_EQ(font->End(), 0);
  ASSERT_EQ(record->draws.size(), 1u);
  EXPECT_EQ(record->draws[0].primCount, 8u);
  // A batch that counted short still draws everything.
  record->draws.clear();
  font->Begin(1);
  font->DrawText(0, 0, std::u16string(300, u'A').c_str());
  font->End();
  EXPECT_EQ(QuadsDrawn(), 300);
}

TEST_F(CxbFontTest, PrintContinuesAtTheCursor) {
  font->SetCursor(5.9f, 7.2f);
  font->PrintA("AA");
  font->Print(u"A");
  // The start is floored to (5, 7), so the third letter stands at 5 + 20 - 0.5, and the cursor
  // ends at 5 + 30.
  EXPECT_FLOAT_EQ(QuadLeft(2), 24.5f);
  EXPECT_FLOAT_EQ(font->cursorX, 35.0f);
  font->NewLine();
  // One line height of 20 below the floored 7.
  EXPECT_FLOAT_EQ(font->cursorY, 27.0f);
}

}  // namespace
