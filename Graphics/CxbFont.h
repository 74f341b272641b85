// Bitmap fonts: a glyph table from a ".abc" file (CxbFontFile.h) and the
// texture of the same name, drawn as textured quads batched into the shared
// dynamic vertex buffer over a shared index pattern of 256 quads, with the
// built-in "FontBasic" pass. Measures wide (UTF-16) texts, aligns them around
// a point, cuts a line wider than maxWidth with "...", and finds wrap points.
// A batch holds at most 256 glyphs; longer texts and batches are drawn in
// several draws, so any length draws. Characters above maxChar use glyph 0.
// An empty font (not loaded, or refused) draws and measures nothing.
// Window thread only.
#pragma once

#include <cstdint>

#include "Graphics/CxbFontFile.h"
#include "Src/ManagedRes.h"

class I3DTEXTURE2;

enum { CXBFONT_BATCH_GLYPHS = 256, CXBFONT_TEXT_MAX = 2048 };

class CXBFont : public MANAGEDRES {
public:
  CXBFont();
  explicit CXBFont(const char *name);
  ~CXBFont() override;

  // name's extension replaced by "abc" is the glyph file, name without
  // extension the texture. 0, or -1 (the font stays empty) for a missing,
  // empty or damaged file, a missing texture or a wrong version.
  int Load(const char *name);
  void FreeData();

  void SetScale(float x, float y) {
    scaleX = x;
    scaleY = y;
  }
  void SetSpacing(float italicSlant) { slant = italicSlant; }
  void SetCharSpacing(int n) { charSpacing = static_cast<float>(n); }
  void SetColor(uint32_t argb) { colour = argb; }
  void SetHAlign(int align) { hAlign = align; }  // 0 left, 1 centre, 2 right
  void SetVAlign(int align) { vAlign = align; }  // 0 top, 1 centre, 2 bottom
  float GetLineHeight() const { return lineHeight; }
  void SetDefault();
  static CXBFont *GetDefault();

  void SetCursor(float x, float y);
  void SetCursorX(float x);
  void NewLine() { cursorY += lineHeight; }

  // Scaled size; 0, or -1 without file data or with a null argument.
  int MeasureText(const char16_t *text, float *outWidth, float *outHeight, int firstLineOnly) const;
  float GetTextWidth(const char16_t *text) const;
  float GetTextWidthA(const char *text) const;
  // (offset + advance) x scaleX of c's glyph, without charSpacing.
  float GetCharWidth(char16_t c) const;
  // Where text must wrap to fit width: a terminator or line feed that fits,
  // else the last space before the overflow, else the overflowing
  // character; at least 1 once a character overflows.
  int FindLineBreak(const char16_t *text, float width) const;

  int DrawText(float x, float y, const char16_t *text);
  int DrawTextColor(float x, float y, uint32_t argb, const char16_t *text);
  int DrawTextAtCursor(uint32_t argb, const char16_t *text);
  int DrawTextA(float x, float y, const char *text);
  int Print(const char16_t *text);
  int PrintA(const char *text);
  int Printf(const char *format, ...) __attribute__((format(printf, 2, 3)));

  // Only the outermost Begin locks room (four vertices per glyph, at most
  // one batch); End draws what was queued. End without Begin: -1.
  int Begin(int n);
  int End();

  float fontHeight, metric2, metric3, lineHeight;
  float scaleX, scaleY;
  float slant;
  float cursorX, cursorY;
  uint16_t maxChar;
  const uint16_t *translator;
  int32_t ownsTranslator;
  int32_t glyphCount;
  const uint8_t *fileGlyphs;
  CXBGLYPH *glyphs;
  int32_t batchDepth;
  int32_t queued;
  float charSpacing;
  void *fileData;
  I3DTEXTURE2 *texture;
  int32_t hAlign, vAlign;
  uint32_t colour;
  float maxWidth;

private:
  void Init();
  const CXBGLYPH &GlyphOf(char16_t c) const;
  // Glyph room of the open batch, and glyphs still expected in it.
  bool LockBatch();
  void FlushBatch();
  void PutGlyph(char16_t c);
  void AlignLine(float x, const char16_t *line);
  int32_t batchRoom;
  int32_t batchExpected;
};

float FloorF(float x);
bool CXBFontIsBreakChar(char16_t c);
// Narrow bytes to UTF-16 code units, at most max - 1 characters and a terminator.
void CxbFontWiden(char16_t *out, int max, const char *text);
