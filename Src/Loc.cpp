/*
 * Answers language questions from one global id and a constant table. LocSetLanguageId stores the
 * id unchecked and LocGetLanguageId returns it as stored, while the name, code and separator
 * lookups go through LocCurrent, which falls back to English.
 */
#include "Src/Loc.h"

#include <cstring>

#include "Src/SlFile.h"
#include "Src/SlSys.h"

struct LOCLANGUAGE {
  const char *name;
  const char *code;
  const char16_t *thousands;
  const char16_t *decimal;
};

// Index 0 is English, the answer for every id outside 1-9.
static const LOCLANGUAGE kLocLanguages[] = {
    {"English", "eng", u",", u"."},   {"German", "ger", u".", u","},
    {"French", "fre", u" ", u"."},    {"Spanish", "spa", u".", u","},
    {"Italian", "ita", u".", u","},   {"Dutch", "dut", u".", u","},
    {"Portuguese", "por", u".", u","}, {"Danish", "dan", u".", u","},
    {"Norwegian", "nor", u",", u"."}, {"Swedish", "swe", u" ", u"."},
};

static int gLocLanguageId;

// The range test here is what lets any id be stored: 42 reads entry 0.
static const LOCLANGUAGE &LocCurrent() {
  int id = gLocLanguageId;
  return kLocLanguages[id >= 1 && id <= 9 ? id : LANG_ENGLISH];
}

void LocSetLanguageId(int id) { gLocLanguageId = id; }

int LocGetLanguageId() { return gLocLanguageId; }

const char *LocGetLanguageName() { return LocCurrent().name; }

const char *LocGetLanguageCode() { return LocCurrent().code; }

const char16_t *LocGetThousandsSeparator() { return LocCurrent().thousands; }

const char16_t *LocGetDecimalSeparator() { return LocCurrent().decimal; }

// Ids outside 1-9 count as English here too, in step with LocCurrent.
bool LocIsEnglishOrDanish() {
  int id = gLocLanguageId;
  return id == LANG_DANISH || id < 1 || id > 9;
}

// The buffer must have room for one more character.
static void LocAddDot(char *text) {
  size_t n = strlen(text);
  if (n == 0 || text[n - 1] != '.')
    strcpy(text + n, ".");
}

char *LocMakeFileName(char *out, const char *path, const char *extension) {
  const char *ext = extension;
  while (ext && *ext == '.')
    ext++;
  // path, two dots, the code and the extension must fit with the terminator
  size_t need = strlen(path) + 2 + strlen(LocGetLanguageCode()) + (ext ? strlen(ext) : 0) + 1;
  // For "menu" and ".txt" in English, need is 4 + 2 + 3 + 3 + 1 = 13, exactly "menu.eng.txt" with
  // its terminator.
  if (need > SL_MAX_PATH) {
    out[0] = 0;
    return out;
  }
  strcpy(out, path);
  LocAddDot(out);
  strcat(out, LocGetLanguageCode());
  LocAddDot(out);
  SlSetExtension(out, extension);
  return out;
}
