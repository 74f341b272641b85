// Text forms of the descriptors: what the world files, the scripts and the
// editor read and write. Numbers are printed and parsed independently of
// the locale.
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Src/SlFile.h"
#include "Src/SlIni.h"
#include "Src/SlLog.h"
#include "Src/SlNumText.h"
#include "Src/SwNarrow.h"
#include "entity/Var2.h"
#include "entity/Var2Util.h"

namespace {

// A finite number beyond float's range saturates, as converting it would be
// undefined; infinities stay what they are, for the readers that refuse them.
float Var2TextToFloat(const char *text) {
  double value = SlTextToDouble(text);
  if (std::isfinite(value) && value > FLT_MAX)
    return FLT_MAX;
  if (std::isfinite(value) && value < -FLT_MAX)
    return -FLT_MAX;
  return static_cast<float>(value);
}

// "%f %f ..." of n floats into buf (VAR2_TEXT_MAX).
const char *Var2FloatsToText(const float *values, int n, char *buf) {
  char *out = buf;
  for (int i = 0; i < n; ++i) {
    if (i)
      *out++ = ' ';
    // The space left shrinks as out moves on. The separator of the next round overwrites this
    // number's terminator, so the last number's one ends the whole text.
    SlFloatToText(out, VAR2_TEXT_MAX - static_cast<int>(out - buf), values[i]);
    out += strlen(out);
  }
  return buf;
}

// n numbers separated by whitespace; missing ones read as 0.
void Var2TextToFloats(const char *text, float *values, int n) {
  // Leading blanks are passed first, so that word stands on the first number before SlSkipToken
  // steps from one to the next.
  const char *word = text;
  while (*word == ' ' || (*word >= '\t' && *word <= '\r'))
    ++word;
  for (int i = 0; i < n; ++i, word = SlSkipToken(word))
    values[i] = Var2TextToFloat(word);
}

}  // namespace

const char *VAR2INT::ToText(const void *obj, char *buf) const {
  int value;
  GetInt(obj, &value);
  snprintf(buf, VAR2_TEXT_MAX, "%d", value);
  return buf;
}

bool VAR2INT::FromText(void *obj, const char *text) {
  // Only the second character decides: "0x1F" is read as hex from "1F" and gives 31. Testing
  // text[0] first keeps an empty text from being read past its terminator.
  bool hex = text[0] && (text[1] == 'x' || text[1] == 'X');
  SetInt(obj, hex ? SlParseHex(text + 2) : SlTextToInt(text));
  return true;
}

const char *VAR2FLOAT::ToText(const void *obj, char *buf) const {
  float value;
  GetFloat(obj, &value);
  SlFloatToText(buf, VAR2_TEXT_MAX, value);
  SlTrimZeros(buf);
  return buf;
}

bool VAR2FLOAT::FromText(void *obj, const char *text) {
  SetFloat(obj, Var2TextToFloat(text));
  return true;
}

// The smaller of the field's length and the buffer bounds the copy, so a field without a
// terminator is not read past its end; it then yields maxLength - 1 characters.
const char *VAR2STRING::ToText(const void *obj, char *buf) const {
  Var2CopyText(buf, Field(obj), maxLength < VAR2_TEXT_MAX ? maxLength : VAR2_TEXT_MAX);
  return buf;
}

bool VAR2STRING::FromText(void *obj, const char *text) {
  SetString(obj, text);
  return true;
}

const char *VAR2BOOL::ToText(const void *obj, char *buf) const {
  strcpy(buf, *Field(obj) ? "TRUE" : "FALSE");
  return buf;
}

// Only the first character counts: 0, f and F mean false, and any other text, the empty one
// included, means true.
bool VAR2BOOL::FromText(void *obj, const char *text) {
  SetBool(obj, !(text[0] == '0' || text[0] == 'f' || text[0] == 'F'));
  return true;
}

// The object holds r, g, b, a while the text starts with alpha, so the values are turned round
// here and turned back in FromText.
const char *VAR2COLOR4F::ToText(const void *obj, char *buf) const {
  float rgba[4];
  memcpy(rgba, Field(obj), sizeof rgba);
  const float argb[4] = {rgba[3], rgba[0], rgba[1], rgba[2]};
  return Var2FloatsToText(argb, 4, buf);
}

bool VAR2COLOR4F::FromText(void *obj, const char *text) {
  float argb[4];
  // Missing words become 0: "1 0.5" gives alpha 1, red 0.5, and green and blue 0.
  Var2TextToFloats(text, argb, 4);
  const float rgba[4] = {argb[1], argb[2], argb[3], argb[0]};
  memcpy(Field(obj), rgba, sizeof rgba);
  return true;
}

const char *VAR2FLOAT3::ToText(const void *obj, char *buf) const {
  float abc[3];
  Get(obj, &abc[0], &abc[1], &abc[2]);
  return Var2FloatsToText(abc, 3, buf);
}

bool VAR2FLOAT3::FromText(void *obj, const char *text) {
  float abc[3];
  Var2TextToFloats(text, abc, 3);
  Set(obj, abc[0], abc[1], abc[2]);
  return true;
}

// Leading zeros are not printed, so a colour with alpha 0 comes out shorter: 0x00FF8000 prints as
// "0xFF8000".
const char *VAR2COLOR4B::ToText(const void *obj, char *buf) const {
  uint32_t argb;
  memcpy(&argb, Field(obj), sizeof argb);
  snprintf(buf, VAR2_TEXT_MAX, "0x%X", argb);
  return buf;
}

bool VAR2COLOR4B::FromText(void *obj, const char *text) {
  Set(obj, static_cast<uint32_t>(SlParseHex(text)));
  return true;
}

// Wide text converts one character for one byte (Latin-1).
const char *VAR2WCS::ToText(const void *obj, char *buf) const {
  const int size = maxLength < VAR2_TEXT_MAX ? maxLength : VAR2_TEXT_MAX;
  SwNarrow(buf, VAR2_TEXT_MAX, reinterpret_cast<const char16_t *>(Field(obj)), size - 1);
  return buf;
}

bool VAR2WCS::FromText(void *obj, const char *text) {
  char16_t *field = reinterpret_cast<char16_t *>(Field(obj));
  int i = 0;
  // maxLength counts characters with the terminator, so a field of 8 takes 7. The cast to unsigned
  // char stops sign extension: byte 0xE9 becomes 0x00E9, not 0xFFE9.
  for (; i < maxLength - 1 && text[i]; ++i)
    field[i] = static_cast<unsigned char>(text[i]);
  // With maxLength 0 the loop above does not run either, and the field stays untouched.
  if (maxLength > 0)
    field[i] = 0;
  return true;
}

// Prints the pointer's value in upper-case hex without a prefix; the cast to unsigned long long
// matches %llX whatever the pointer width.
const char *VAR2VOID::ToText(const void *obj, char *buf) const {
  void *value;
  GetPointer(obj, &value);
  snprintf(buf, VAR2_TEXT_MAX, "%llX",
           static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(value)));
  return buf;
}
