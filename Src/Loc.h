// Languages: the current language id and, per language, its name, three-letter
// code and number separators. Ids 1-9 are the table below; every other id
// (0 included) is English.
#pragma once

enum {
  LANG_ENGLISH = 0,
  LANG_GERMAN = 1,
  LANG_FRENCH = 2,
  LANG_SPANISH = 3,
  LANG_ITALIAN = 4,
  LANG_DUTCH = 5,
  LANG_PORTUGUESE = 6,
  LANG_DANISH = 7,
  LANG_NORWEGIAN = 8,
  LANG_SWEDISH = 9,
};

void LocSetLanguageId(int id);
int LocGetLanguageId();
const char *LocGetLanguageName();        // "English", "German", ...
const char *LocGetLanguageCode();        // "eng", "ger", ...
const char16_t *LocGetThousandsSeparator();  // one character
const char16_t *LocGetDecimalSeparator();    // one character
bool LocIsEnglishOrDanish();
// out (SL_MAX_PATH bytes) = path + "." + code + "." + extension (leading dots
// of extension skipped; without extension: path + "." + code). A path ending
// with "." gets no second one. out is empty when the result would not fit.
char *LocMakeFileName(char *out, const char *path, const char *extension);
