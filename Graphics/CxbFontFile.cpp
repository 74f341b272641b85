/*
 * Parses a bitmap-font file already in memory without copying it. CxbFontParse checks the sizes
 * from front to back, each before the data behind it is read, and fills a CXBFONTFILE with
 * pointers into the caller's bytes, which must therefore outlive it. CxbFontReadGlyph then copies
 * out single records.
 */
#include "Graphics/CxbFontFile.h"

#include <cstring>

#include "Src/SlLog.h"

namespace {

constexpr int kHeaderSize = 22;  // version, four metrics, maxChar

template <typename T> T CxbRead(const uint8_t *p) {
  T value;
  std::memcpy(&value, p, sizeof(value));
  return value;
}

int CxbRefuse(const char *why) {
  SlLog(SLLOG_ERROR, "Font file refused: %s\n", why);
  return -1;
}

}  // namespace

int CxbFontParse(const void *data, int size, CXBFONTFILE *out) {
  const uint8_t *bytes = static_cast<const uint8_t *>(data);
  if (!bytes || size < kHeaderSize)
    return CxbRefuse("too short for its header");
  if (CxbRead<int32_t>(bytes) != CXBFONT_VERSION)
    return CxbRefuse("version is not 5");
  // With maxChar 255 the table ends at 22 + 2 * 256 = 534, where the glyph count sits; that is not
  // a multiple of 4, hence the reads through CxbRead.
  const int64_t translatorEnd = kHeaderSize + 2 * (static_cast<int64_t>(CxbRead<uint16_t>(bytes + 20)) + 1);
  if (translatorEnd + 4 > size)
    return CxbRefuse("too short for its translator table");
  const int32_t glyphCount = CxbRead<int32_t>(bytes + translatorEnd);
  if (glyphCount < 1)
    return CxbRefuse("no glyphs");
  // The product is formed in 64 bits because a damaged count times 24 could overflow 32.
  if (static_cast<int64_t>(glyphCount) * static_cast<int64_t>(sizeof(CXBGLYPH)) > size - (translatorEnd + 4))
    return CxbRefuse("too short for its glyphs");

  CXBFONTFILE file;
  file.fontHeight = CxbRead<float>(bytes + 4);
  file.metric2 = CxbRead<float>(bytes + 8);
  file.metric3 = CxbRead<float>(bytes + 12);
  file.lineHeight = CxbRead<float>(bytes + 16);
  file.maxChar = CxbRead<uint16_t>(bytes + 20);
  file.translator = reinterpret_cast<const uint16_t *>(bytes + kHeaderSize);
  file.glyphCount = glyphCount;
  file.glyphs = bytes + translatorEnd + 4;
  for (int c = 0; c <= file.maxChar; ++c)
    if (file.translator[c] >= glyphCount)
      return CxbRefuse("translator names a missing glyph");
  *out = file;
  return 0;
}

void CxbFontReadGlyph(const CXBFONTFILE *file, int index, CXBGLYPH *out) {
  std::memcpy(out, file->glyphs + static_cast<size_t>(index) * sizeof(CXBGLYPH), sizeof(CXBGLYPH));
}
