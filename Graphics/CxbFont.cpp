/*
 * Draws text as textured quads, one per glyph, from a glyph file and a texture of the same base
 * name. Load fills the glyph table and the character translator, GlyphOf looks characters up in
 * them for both measuring and drawing, and PutGlyph writes a quad and moves the cursor. Quads
 * gather in the dynamic vertex buffer between Begin and End, which nest, so several DrawText calls
 * can go out together. The fonts share an index buffer and a shader, made on demand and released
 * with the last font.
 */
#include "Graphics/CxbFont.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Graphics/I3dDraw.h"
#include "Graphics/I3dIndexBuffer.h"
#include "Graphics/I3dQuads.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/I3dVertexBuffer.h"
#include "Graphics/Shader1.h"
#include "Src/SlFile.h"
#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "platform/d3d9/Dx9Types.h"

namespace {

// Shared by all fonts while one lives.
int gLiveFonts;
I3DINDEXBUFFER *gQuadIndices;
SHADER1 *gFontShader;
CXBFont *gDefaultFont;

// The quad pattern and the pass are made once a device and the built-in
// shaders exist, so a font made before them still draws later.
bool CxbEnsureShared() {
  // The two parts are made separately, so a later call, such as the one in FlushBatch, makes just
  // what is still missing.
  if (!gQuadIndices) {
    I3DINDEXBUFFER *indices = new I3DINDEXBUFFER;
    if (!indices->Create(false, CXBFONT_BATCH_GLYPHS * 6) || !indices->LockAll()) {
      delete indices;
      return false;
    }
    // Glyph q uses vertices 4q to 4q + 3, so glyph 2 has 8 to 11. The casts need 4 *
    // CXBFONT_BATCH_GLYPHS to be at most 65536.
    for (int q = 0; q < CXBFONT_BATCH_GLYPHS; ++q)
      indices->AddQuad(static_cast<uint16_t>(4 * q), static_cast<uint16_t>(4 * q + 1),
                       static_cast<uint16_t>(4 * q + 2), static_cast<uint16_t>(4 * q + 3));
    indices->Unlock();
    gQuadIndices = indices;
  }
  if (!gFontShader)
    gFontShader = SHADER1::Find("FontBasic");
  return gFontShader != nullptr;
}

void CxbReleaseShared() {
  if (gQuadIndices) {
    gQuadIndices->Release();
    delete gQuadIndices;
    gQuadIndices = nullptr;
  }
  if (gFontShader) {
    gFontShader->Release();
    gFontShader = nullptr;
  }
}

int CxbLength(const char16_t *text) {
  int n = 0;
  while (text[n])
    ++n;
  return n;
}

}  // namespace

float FloorF(float x) { return std::floor(x); }

bool CXBFontIsBreakChar(char16_t c) { return c == u' '; }

// max must be at least 1, for the terminator; longer text is cut and null gives an empty string.
// Going through uint8_t keeps byte 0xE9 at 0x00E9, where a signed char would become 0xFFE9.
void CxbFontWiden(char16_t *out, int max, const char *text) {
  int n = 0;
  for (; text && text[n] && n < max - 1; ++n)
    out[n] = static_cast<char16_t>(static_cast<uint8_t>(text[n]));
  out[n] = 0;
}

CXBFont::CXBFont() {
  Init();
  if (++gLiveFonts == 1)
    CxbEnsureShared();
}

// A failed Load is not reported here: the font stays empty, draws nothing and MeasureText returns
// -1.
CXBFont::CXBFont(const char *name) : CXBFont() { Load(name); }

CXBFont::~CXBFont() {
  FreeData();
  if (--gLiveFonts == 0)
    CxbReleaseShared();
}

void CXBFont::Init() {
  fontHeight = 36.0f;
  metric2 = metric3 = 0.0f;
  lineHeight = 36.0f;
  scaleX = scaleY = 1.0f;
  slant = 0.0f;
  cursorX = cursorY = 0.0f;
  maxChar = 0;
  translator = nullptr;
  ownsTranslator = 0;
  glyphCount = 0;
  fileGlyphs = nullptr;
  glyphs = nullptr;
  batchDepth = 0;
  queued = 0;
  charSpacing = 0.0f;
  fileData = nullptr;
  texture = nullptr;
  hAlign = vAlign = 0;
  colour = 0xFFFFFFFFu;
  maxWidth = 0.0f;
  batchRoom = batchExpected = 0;
}

int CXBFont::Load(const char *name) {
  // The old font goes first, so a failed load leaves this one empty rather than as it was.
  FreeData();
  if (!name)
    return -1;
  char path[SL_MAX_PATH], base[SL_MAX_PATH];
  SlStripExtension(name, base);
  const size_t length = std::strlen(base);
  if (length + 5 > sizeof(path))
    return -1;
  std::memcpy(path, base, length);
  std::memcpy(path + length, ".abc", 5);
  void *data = nullptr;
  const int size = SlLoadFile(&data, path, 0);
  if (size <= 0) {
    SlFree(data);
    return -1;
  }
  // Stored before the next steps can fail, so that FreeData releases it on the error path below.
  fileData = data;
  texture = I3DTEXTURE2::CreateFromFile(base, nullptr, I3DTEX_REUSE);
  CXBFONTFILE file;
  if (!texture || CxbFontParse(data, size, &file) != 0) {
    SlLog(SLLOG_ERROR, "Font \"%s\" not loaded\n", path);
    FreeData();
    return -1;
  }
  fontHeight = file.fontHeight;
  metric2 = file.metric2;
  metric3 = file.metric3;
  lineHeight = file.lineHeight;
  maxChar = file.maxChar;
  // translator and fileGlyphs are borrowed pointers: FreeData clears them without freeing them.
  translator = file.translator;
  glyphCount = file.glyphCount;
  fileGlyphs = file.glyphs;
  glyphs = new CXBGLYPH[static_cast<size_t>(glyphCount)];
  for (int i = 0; i < glyphCount; ++i)
    CxbFontReadGlyph(&file, i, &glyphs[i]);
  return 0;
}

void CXBFont::FreeData() {
  delete[] glyphs;
  glyphs = nullptr;
  SlFree(fileData);
  fileData = nullptr;
  if (texture) {
    texture->Release();
    texture = nullptr;
  }
  fontHeight = metric2 = metric3 = lineHeight = 0.0f;
  glyphCount = 0;
  fileGlyphs = nullptr;
  translator = nullptr;  // never a separate allocation here
  ownsTranslator = 0;
  maxChar = 0;
  batchDepth = 0;
  // Load comes through here too, so the default font has to be set again after it is reloaded.
  if (gDefaultFont == this)
    gDefaultFont = nullptr;
}

void CXBFont::SetDefault() { gDefaultFont = this; }
CXBFont *CXBFont::GetDefault() { return gDefaultFont; }

void CXBFont::SetCursor(float x, float y) {
  cursorX = FloorF(x);
  cursorY = FloorF(y);
}

void CXBFont::SetCursorX(float x) { cursorX = FloorF(x); }

// Characters above maxChar share glyph 0. The font must be loaded, as neither table is tested for
// null.
const CXBGLYPH &CXBFont::GlyphOf(char16_t c) const {
  return glyphs[c <= maxChar ? translator[c] : 0];
}

int CXBFont::MeasureText(const char16_t *text, float *outWidth, float *outHeight, int firstLineOnly) const {
  if (!fileData || !text || !outWidth || !outHeight)
    return -1;
  // Sums stay unscaled until the end. The first line counts fontHeight and each newline adds
  // lineHeight, even at the end of the text: with 36 and 40, two lines are 76 high. Empty text
  // measures 0 by 0.
  float width = 0, height = 0, line = 0, running = fontHeight;
  for (; *text; ++text) {
    if (*text == u'\n') {
      if (firstLineOnly)
        break;
      line = 0;
      running += lineHeight;
    } else {
      const CXBGLYPH &g = GlyphOf(*text);
      line += static_cast<float>(g.offset + g.advance) + charSpacing;
    }
    if (line > width)
      width = line;
    height = running;
  }
  *outWidth = width * scaleX;
  *outHeight = height * scaleY;
  return 0;
}

float CXBFont::GetTextWidth(const char16_t *text) const {
  float width = 0, height = 0;
  return MeasureText(text, &width, &height, 0) == 0 ? width : 0.0f;
}

float CXBFont::GetTextWidthA(const char *text) const {
  char16_t wide[CXBFONT_TEXT_MAX];
  CxbFontWiden(wide, CXBFONT_TEXT_MAX, text);
  return GetTextWidth(wide);
}

float CXBFont::GetCharWidth(char16_t c) const {
  if (!fileData)
    return 0.0f;
  const CXBGLYPH &g = GlyphOf(c);
  return static_cast<float>(g.offset + g.advance) * scaleX;
}

// Returns how many characters go on the line, walking back from the overflow to the nearest space.
// With characters 10 wide and a width of 45, "abc defg" overflows at index 4 (sum 50) and breaks
// at the space, index 3; "abcdefg" has no space and breaks at 4. The result is 0 when the text is
// empty or starts with a newline.
int CXBFont::FindLineBreak(const char16_t *text, float width) const {
  float sum = 0;
  for (int i = 0;; ++i) {
    if (!text[i] || text[i] == u'\n')
      return i;
    sum += GetCharWidth(text[i]);
    if (sum <= width)
      continue;
    float remainder = sum;
    for (int j = i; j >= 0; --j) {
      // A space at index 0 gives 1, so that a caller's loop moves on.
      if (CXBFontIsBreakChar(text[j]))
        return j > 0 ? j : 1;
      remainder -= GetCharWidth(text[j]);
      if (remainder <= 0)
        break;
    }
    // A first character wider than the box still goes on the line.
    return i > 0 ? i : 1;
  }
}

bool CXBFont::LockBatch() {
  I3DVERTEXBUFFER *vb = I3dGetDynamicVertexBuffer();
  // Room is what is still expected, at least 1 and at most a full batch. Without a lock batchRoom
  // is 0, and PutGlyph then moves the cursor but writes no vertices.
  int room = batchExpected < CXBFONT_BATCH_GLYPHS ? batchExpected : CXBFONT_BATCH_GLYPHS;
  if (room < 1)
    room = 1;
  queued = 0;
  batchRoom = vb && vb->Lock(4 * room) ? room : 0;
  return batchRoom > 0;
}

void CXBFont::FlushBatch() {
  I3DVERTEXBUFFER *vb = I3dGetDynamicVertexBuffer();
  if (batchRoom == 0)
    return;
  // vb is not null here: LockBatch sets batchRoom above 0 after a successful lock and not
  // otherwise.
  vb->Unlock();
  batchRoom = 0;
  if (queued == 0 || !CxbEnsureShared())
    return;
  I3dBindBuffers(vb, gQuadIndices);
  I3dSetShaderTexture(0, texture);
  gFontShader->BeginPass(0);
  // The kernel's mip bias of -1 had a text drawn down to half its size
  // count as magnified, blended between texels: a shrunk line never reached
  // its full colour and looked dimmer than its neighbours. The font's one
  // level needs no bias; shrunk text takes each pixel from one texel (no
  // mip filter, whose presence would move the switch again), grown text
  // still blends.
  const float bias = I3dSwapLodBias(0, 0);
  const uint32_t mip = I3dSwapMipFilter(0, D3DTEXF_NONE);
  I3dSetMinFilter(0, D3DTEXF_POINT);
  I3dDrawIndexedPrimitive(D3DPT_TRIANGLELIST, 2 * queued, 0, 0, 0, 4 * queued);
  I3dSetMinFilter(0, D3DTEXF_LINEAR);  // as the pass set it
  I3dSwapMipFilter(0, mip);
  I3dSwapLodBias(0, bias);
  gFontShader->EndPass(0);
}

int CXBFont::Begin(int n) {
  // The outermost Begin alone locks the buffer. The n of an inner one is ignored, which is why
  // DrawText raises batchExpected itself.
  if (batchDepth++ == 0) {
    batchExpected = n;
    LockBatch();
  }
  return 0;
}

int CXBFont::End() {
  if (batchDepth <= 0)
    return -1;
  if (--batchDepth == 0)
    FlushBatch();
  return 0;
}

void CXBFont::PutGlyph(char16_t c) {
  const CXBGLYPH &g = GlyphOf(c);
  const float off = static_cast<float>(g.offset) * scaleX, w = static_cast<float>(g.width) * scaleX;
  const float adv = (static_cast<float>(g.advance) + charSpacing) * scaleX, h = fontHeight * scaleY;
  const float left = cursorX + off, top = cursorY, right = left + w, bottom = top + h;
  cursorX = left + adv;
  // A full batch is drawn and a new one locked for the rest, batchExpected having counted down
  // glyph by glyph. If a batch held 100, then 253 expected glyphs would lock room for 100, 100 and
  // 53.
  if (batchRoom > 0 && queued == batchRoom) {
    FlushBatch();
    LockBatch();
  }
  if (batchRoom == 0)
    return;
  --batchExpected;
  I3DVERTEXBUFFER *vb = I3dGetDynamicVertexBuffer();
  const float corners[4][4] = {{left, bottom, g.texLeft, g.texBottom},
                               {left + slant, top, g.texLeft, g.texTop},
                               {right + slant, top, g.texRight, g.texTop},
                               {right, bottom, g.texRight, g.texBottom}};
  for (const auto &v : corners) {
    // Direct3D 9 puts pixel centres at whole coordinates, so the half pixel shift lines texels up
    // with pixels.
    vb->SetPosition(v[0] - 0.5f, v[1] - 0.5f, 0.0f);
    vb->SetColor(colour);
    vb->SetTexCoord(v[2], v[3]);
    vb->NextVertex();
  }
  ++queued;
}

void CXBFont::AlignLine(float x, const char16_t *line) {
  if (hAlign != 1 && hAlign != 2)
    return;
  float width = 0, height = 0;
  MeasureText(line, &width, &height, 1);
  cursorX = FloorF(hAlign == 1 ? x - width / 2 : x - width);
}

int CXBFont::DrawText(float x, float y, const char16_t *text) {
  if (!fileData || !text)
    return 0;
  const int glyphsAtMost = CxbLength(text) + 3;  // with a possible "..."
  Begin(glyphsAtMost);
  if (batchExpected < glyphsAtMost)
    batchExpected = glyphsAtMost;  // an outer batch that counted short
  cursorX = FloorF(x);
  cursorY = FloorF(y);
  const CXBGLYPH &dot = GlyphOf(u'.');
  const float ellipsis = 3.0f * static_cast<float>(dot.offset + dot.advance) * scaleX;
  bool cut = false;
  if (maxWidth > 0) {
    float width = 0, height = 0;
    MeasureText(text, &width, &height, 1);
    cut = width > maxWidth;
  }
  if (vAlign == 1)
    cursorY = FloorF(cursorY - fontHeight / 2);
  else if (vAlign == 2)
    cursorY = FloorF(cursorY - fontHeight);
  AlignLine(x, text);
  for (const char16_t *p = text; *p; ++p) {
    if (*p == u'\n') {
      cursorX = x;
      cursorY += lineHeight;
      AlignLine(x, p + 1);
      continue;
    }
    const CXBGLYPH &g = GlyphOf(*p);
    // Stops while the three dots still fit: with x 0, no slant, maxWidth 100 and dots 12 wide
    // together, a glyph that would end at 90 gives 102 and is replaced by the dots. The break
    // drops the rest of the text, later lines included.
    if (cut && cursorX + static_cast<float>(g.offset) * scaleX + static_cast<float>(g.width) * scaleX + ellipsis +
                       slant >
                   x + maxWidth) {
      for (int i = 0; i < 3; ++i)
        PutGlyph(u'.');
      break;
    }
    PutGlyph(*p);
  }
  End();
  return 0;
}

int CXBFont::DrawTextColor(float x, float y, uint32_t argb, const char16_t *text) {
  // The colour stays set for later draws.
  SetColor(argb);
  return DrawText(x, y, text);
}

int CXBFont::DrawTextAtCursor(uint32_t argb, const char16_t *text) {
  return DrawTextColor(cursorX, cursorY, argb, text);
}

int CXBFont::DrawTextA(float x, float y, const char *text) {
  char16_t wide[CXBFONT_TEXT_MAX];
  CxbFontWiden(wide, CXBFONT_TEXT_MAX, text);
  return DrawText(x, y, wide);
}

// Carries on where the last text left the cursor, as PutGlyph moves it past each glyph.
int CXBFont::Print(const char16_t *text) { return DrawText(cursorX, cursorY, text); }

int CXBFont::PrintA(const char *text) { return DrawTextA(cursorX, cursorY, text); }

int CXBFont::Printf(const char *format, ...) {
  char text[CXBFONT_TEXT_MAX];
  va_list args;
  va_start(args, format);
  // Output longer than the buffer is cut, with its terminator kept.
  std::vsnprintf(text, sizeof(text), format, args);
  va_end(args);
  return PrintA(text);
}
