// Bitmap fonts (".abc"): the glyph file parsed from memory, then loaded as
// the engine's font (with a tiny texture beside it) and asked to measure and
// wrap texts.
#include <cstring>
#include <vector>

#include "Graphics/CxbFont.h"
#include "Graphics/CxbFontFile.h"
#include "fuzz/FuzzSupport.h"

TMB_FUZZ_TARGET(Font) {
  FuzzQuiet();
  FuzzDevice();
  std::vector<uint16_t> aligned((size + 1) / 2);  // the parser wants 2-byte alignment
  if (size)
    memcpy(aligned.data(), data, size);
  CXBFONTFILE file;
  if (CxbFontParse(aligned.data(), int(size), &file) == 0) {
    CXBGLYPH glyph;
    for (int i = 0; i < file.glyphCount && i < 4096; ++i)
      CxbFontReadGlyph(&file, i, &glyph);
  }
  FuzzWriteFile("f.dds", FuzzTinyDds());
  std::string path = FuzzWriteFile("f.abc", data, size);
  CXBFont font;
  if (font.Load(path.c_str()) == 0) {
    const char16_t *texts[] = {u"", u"A. i ?", u"\xFFFF\x0100\n\x7F wide", u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"};
    for (const char16_t *text : texts) {
      float width, height;
      font.MeasureText(text, &width, &height, 0);
      font.MeasureText(text, &width, &height, 1);
      font.FindLineBreak(text, 40.0f);
      font.GetCharWidth(text[0]);
    }
    font.GetTextWidthA("plain \xFF text");
  }
  font.FreeData();
  FuzzDeviceForget();
  FuzzClearFolder();
}
