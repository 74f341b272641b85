// INI forms of the descriptors: one entry per value, or one per component
// (key.r, key.g ...) for colours and vectors. Writing goes to the current
// INI file, reading to the selected section of the text configuration.
#include <cstdio>
#include <cstring>

#include "Src/SlFile.h"
#include "entity/Var2.h"
#include "entity/Var2Util.h"

namespace {

// Stand-in until the INI layer and the languages land: nothing is written, nothing is found.
void IniWrite(const char *, const char *, const char *) {}
bool CfgRead(const char *, char *out, int) { return out[0] = 0, false; }
const char *LanguageCode() { return "eng"; }

void IniWriteFloat(const char *section, const char *key, float value) {
  char text[VAR2_NUMBER_MAX];
  Var2FormatFloat(text, sizeof text, value);
  SlTrimZeros(text);
  IniWrite(section, key, text);
}

float CfgReadFloat(const char *key, float def) {
  char text[VAR2_NUMBER_MAX];
  return CfgRead(key, text, sizeof text) ? static_cast<float>(Var2ParseDouble(text, nullptr)) : def;
}

// One float entry per component: key + suffixes[i] holds values[order[i]].
void SaveComponents(const VAR2 *var, const char *section, const char *const *suffixes,
                    const float *values, int n) {
  char key[VAR2_INI_KEY_MAX];
  for (int i = 0; i < n; ++i)
    IniWriteFloat(section, var->GetIniKey(key, suffixes[i]), values[i]);
}

void LoadComponents(const VAR2 *var, const char *const *suffixes, float *values,
                    const float *defaults, int n) {
  char key[VAR2_INI_KEY_MAX];
  for (int i = 0; i < n; ++i)
    values[i] = CfgReadFloat(var->GetIniKey(key, suffixes[i]), defaults[i]);
}

const char *const kRgb[3] = {".r", ".g", ".b"};
const char *const kXyz[3] = {".x", ".y", ".z"};
const char *const kArgb[4] = {".a", ".r", ".g", ".b"};

}  // namespace

const char *VAR2::GetIniKey(char *out, const char *suffix) const {
  if (flags & VF_LANGKEY)
    snprintf(out, VAR2_INI_KEY_MAX, "%s.%s%s", name, LanguageCode(), suffix);
  else
    snprintf(out, VAR2_INI_KEY_MAX, "%s%s", name, suffix);
  return out;
}

void VAR2::SaveIni(const void *obj, const char *section) const {
  char text[VAR2_TEXT_MAX];
  char key[VAR2_INI_KEY_MAX];
  if (ToText(obj, text))
    IniWrite(section, GetIniKey(key), text);
}

bool VAR2::LoadIni(void *obj) {
  char text[VAR2_TEXT_MAX];
  char key[VAR2_INI_KEY_MAX];
  if (!CfgRead(GetIniKey(key), text, sizeof text)) {
    SetDefault(obj);
    return false;
  }
  FromText(obj, text);
  return true;
}

void VAR2COLOR4F::SaveIni(const void *obj, const char *section) const {
  float rgba[4];
  memcpy(rgba, Field(obj), sizeof rgba);
  const float argb[4] = {rgba[3], rgba[0], rgba[1], rgba[2]};
  SaveComponents(this, section, kArgb, argb, 4);
}

bool VAR2COLOR4F::LoadIni(void *obj) {
  const float defArgb[4] = {defValue[3], defValue[0], defValue[1], defValue[2]};
  float argb[4];
  LoadComponents(this, kArgb, argb, defArgb, 4);
  const float rgba[4] = {argb[1], argb[2], argb[3], argb[0]};
  memcpy(Field(obj), rgba, sizeof rgba);
  return true;
}

void VAR2COLOR3F::SaveIni(const void *obj, const char *section) const {
  float rgb[3];
  memcpy(rgb, Field(obj), sizeof rgb);
  SaveComponents(this, section, kRgb, rgb, 3);
}

bool VAR2COLOR3F::LoadIni(void *obj) {
  float rgb[3];
  LoadComponents(this, kRgb, rgb, defValue, 3);
  Set(obj, rgb[0], rgb[1], rgb[2]);
  return true;
}

void VAR2VECTOR3::SaveIni(const void *obj, const char *section) const {
  float xyz[3];
  Get(obj, &xyz[0], &xyz[1], &xyz[2]);
  SaveComponents(this, section, kXyz, xyz, 3);
}

bool VAR2VECTOR3::LoadIni(void *obj) {
  float xyz[3];
  LoadComponents(this, kXyz, xyz, defValue, 3);
  Set(obj, xyz[0], xyz[1], xyz[2]);
  return true;
}

// Bytes in a, r, g, b order: shifts 24, 16, 8, 0.
void VAR2COLOR4B::SaveIni(const void *obj, const char *section) const {
  uint32_t argb;
  memcpy(&argb, Field(obj), sizeof argb);
  float values[4];
  for (int i = 0; i < 4; ++i)
    values[i] = static_cast<float>((argb >> (24 - 8 * i)) & 0xFF) / 255.0f;
  SaveComponents(this, section, kArgb, values, 4);
}

// Components written as fractions ("0.501961") or as bytes ("128") both read.
bool VAR2COLOR4B::LoadIni(void *obj) {
  char texts[4][64];
  char key[VAR2_INI_KEY_MAX];
  bool fractions = false;
  for (int i = 0; i < 4; ++i) {
    if (!CfgRead(GetIniKey(key, kArgb[i]), texts[i], sizeof texts[i])) {
      SetDefault(obj);
      return false;
    }
    fractions = fractions || strchr(texts[i], '.');
  }
  uint32_t argb = 0;
  for (int i = 0; i < 4; ++i) {
    int value = fractions ? Var2FloatToInt(static_cast<float>(Var2ParseDouble(texts[i], nullptr)) * 255.0f)
                          : Var2ParseInt(texts[i]);
    argb |= static_cast<uint32_t>(value & 0xFF) << (24 - 8 * i);
  }
  Set(obj, argb);
  return true;
}
