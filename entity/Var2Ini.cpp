// INI forms of the descriptors: one entry per value, or one per component
// (key.r, key.g ...) for colours and vectors. Writing goes to the current
// INI file, reading to the selected section of the text configuration.
#include <cstdio>
#include <cstring>

#include "Src/Loc.h"
#include "Src/MathScalar.h"
#include "Src/SlCfg.h"
#include "Src/SlFile.h"
#include "Src/SlIni.h"
#include "Src/SlNumText.h"
#include "entity/Var2.h"
#include "entity/Var2Util.h"

namespace {

bool CfgRead(const char *key, char *out, int size) {
  return SlCfgGetString(out, key, "", size) == 1;
}

float CfgReadFloat(const char *key, float def) {
  float value;
  SlCfgGetFloat(&value, key, def);
  return value;
}

// One float entry per component: key + suffixes[i] holds values[i].
int SaveComponents(const VAR2 *var, const char *section, const char *const *suffixes,
                   const float *values, int n) {
  char key[VAR2_INI_KEY_MAX];
  // A failed write sets the result to -1 but does not end the loop, so the components after it are
  // still tried.
  int result = 0;
  for (int i = 0; i < n; ++i)
    if (SlIniWriteFloat(section, var->GetIniKey(key, suffixes[i]), values[i]) != 0)
      result = -1;
  return result;
}

void LoadComponents(const VAR2 *var, const char *const *suffixes, float *values,
                    const float *defaults, int n) {
  char key[VAR2_INI_KEY_MAX];
  // Each component falls back alone: a section that holds just the second key still gets
  // defaults[0] and defaults[2] beside the value it read.
  for (int i = 0; i < n; ++i)
    values[i] = CfgReadFloat(var->GetIniKey(key, suffixes[i]), defaults[i]);
}

// Alpha comes first, so an array paired with these suffixes must hold a, r, g, b, whatever the
// order in the object.
const char *const kArgb[4] = {".a", ".r", ".g", ".b"};

}  // namespace

// out must hold VAR2_INI_KEY_MAX bytes; a longer key is cut there. With name "title", language
// code "en" and suffix ".r" the key is "title.en.r" under VF_LANGKEY and "title.r" without it.
const char *VAR2::GetIniKey(char *out, const char *suffix) const {
  if (flags & VF_LANGKEY)
    snprintf(out, VAR2_INI_KEY_MAX, "%s.%s%s", name, LocGetLanguageCode(), suffix);
  else
    snprintf(out, VAR2_INI_KEY_MAX, "%s%s", name, suffix);
  return out;
}

int VAR2::SaveIni(const void *obj, const char *section) const {
  char text[VAR2_TEXT_MAX];
  char key[VAR2_INI_KEY_MAX];
  // A descriptor without a text form writes nothing and still counts as success.
  if (!ToText(obj, text))
    return 0;
  return SlIniWriteString(section, GetIniKey(key), text) == 0 ? 0 : -1;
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

int VAR2COLOR4F::SaveIni(const void *obj, const char *section) const {
  float rgba[4];
  memcpy(rgba, Field(obj), sizeof rgba);
  const float argb[4] = {rgba[3], rgba[0], rgba[1], rgba[2]};
  return SaveComponents(this, section, kArgb, argb, 4);
}

// Returns true even when entries are missing, as each component has its own default. defValue lies
// in r, g, b, a order, like the field.
bool VAR2COLOR4F::LoadIni(void *obj) {
  const float defArgb[4] = {defValue[3], defValue[0], defValue[1], defValue[2]};
  float argb[4];
  LoadComponents(this, kArgb, argb, defArgb, 4);
  const float rgba[4] = {argb[1], argb[2], argb[3], argb[0]};
  memcpy(Field(obj), rgba, sizeof rgba);
  return true;
}

int VAR2FLOAT3::SaveIni(const void *obj, const char *section) const {
  float abc[3];
  Get(obj, &abc[0], &abc[1], &abc[2]);
  return SaveComponents(this, section, suffixes, abc, 3);
}

bool VAR2FLOAT3::LoadIni(void *obj) {
  float abc[3];
  LoadComponents(this, suffixes, abc, defValue, 3);
  Set(obj, abc[0], abc[1], abc[2]);
  return true;
}

// Bytes in a, r, g, b order: shifts 24, 16, 8, 0.
int VAR2COLOR4B::SaveIni(const void *obj, const char *section) const {
  uint32_t argb;
  memcpy(&argb, Field(obj), sizeof argb);
  float values[4];
  for (int i = 0; i < 4; ++i)
    values[i] = static_cast<float>((argb >> (24 - 8 * i)) & 0xFF) / 255.0f;
  return SaveComponents(this, section, kArgb, values, 4);
}

// Components written as fractions ("0.501961") or as bytes ("128") both read.
bool VAR2COLOR4B::LoadIni(void *obj) {
  // The four texts are read before the first is converted, since the choice between fractions and
  // bytes covers them together. One missing entry sets the whole colour to its default.
  char texts[4][64];
  char key[VAR2_INI_KEY_MAX];
  bool fractions = false;
  for (int i = 0; i < 4; ++i) {
    if (!CfgRead(GetIniKey(key, kArgb[i]), texts[i], sizeof texts[i])) {
      SetDefault(obj);
      return false;
    }
    // One point is enough: "1" next to "0.5" is then a fraction too and gives 255, not 1.
    fractions = fractions || strchr(texts[i], '.');
  }
  uint32_t argb = 0;
  for (int i = 0; i < 4; ++i) {
    int value = fractions ? FloatTruncToInt(static_cast<float>(SlTextToDouble(texts[i])) * 255.0f)
                          : SlTextToInt(texts[i]);
    // The mask keeps a value above 255 out of the neighbouring component's bits. A value of 128 at
    // i = 1 is shifted by 16 and adds 0x800000.
    argb |= static_cast<uint32_t>(value & 0xFF) << (24 - 8 * i);
  }
  Set(obj, argb);
  return true;
}
