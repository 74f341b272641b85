// Cached text-configuration reader: one INI-style file at a time, loaded
// whole and searched in place. A section header is "[name]" as the first
// non-blank text of a line (exact case); its body runs to the next such
// header. A key is "key=value" at the start of a line (blanks before the key
// allowed, none between key and "="); the first such line of the selected
// section wins. Blanks after "=" and at the end of the value are dropped; a
// key with nothing after "=" reads as missing. Every copy is bounded by the
// caller's buffer size; longer values and lines are cut.
//
// The reader's state (loaded file, selection, enumeration) belongs to the
// calling thread, so the model-loading worker and the window thread can each
// read their own file at the same time. Iterators own a copy of their section.
#pragma once

#include <cstdint>

enum {
  SL_CFG_VALUE_MAX = 1024,  // value buffer, terminator included
  SL_CFG_LINE_MAX = 1024,   // line buffer of SlCfgNextLine
  SL_CFG_NAME_MAX = 256,    // section-name buffer of SlCfgNextSection
};

struct SLCFGSECTION;

// 1 when this file (name compared without regard to case) is already loaded,
// 0 when loaded now, -1 when it cannot be read. Another loaded file is closed
// first; nothing is selected afterwards. A text ends at its first zero byte.
int SlCfgOpen(const char *fileName, int ignored = 0);
void SlCfgClose();

// Selects the section of that name: 0, or -1 (nothing selected) when missing
// or nothing is loaded. A null name keeps the selection and returns 0.
int SlCfgFindSection(const char *name);
// Bound the selection at the next header / deselect.
void SlCfgCutSection();
void SlCfgRestoreSection();

// 0 and the value, or -1 and an empty out.
int SlCfgGetValue(const char *key, char *out, int outSize = SL_CFG_VALUE_MAX);
// These return 0 when the key was found, else nonzero, and store the default.
// Integers beginning "0x" or "0X" are hexadecimal.
int SlCfgGetInt(int32_t *out, const char *key, int32_t def);
int SlCfgGetFloat(float *out, const char *key, float def);
// 1 when found, else 0. Copies the value or def into out[maxLength], padding
// with zero bytes; a text of maxLength characters or more is cut to
// maxLength - 1.
int SlCfgGetString(char *out, const char *key, const char *def, int maxLength);

// Line iteration over one section, independent of the selection: null when
// nothing is loaded, the section is missing or memory is short.
SLCFGSECTION *SlCfgOpenSection(const char *name);
// The next non-blank line (leading blanks skipped, no line end), or an empty
// out when the section has no more.
void SlCfgNextLine(SLCFGSECTION *section, char *out, int outSize = SL_CFG_LINE_MAX);
void SlCfgRewindSection(SLCFGSECTION *section);
void SlCfgCloseSection(SLCFGSECTION *section);

// Enumeration of the sections in file order: each SlCfgNextSection selects
// the next one and returns 1 with its name, or 0 and an empty out at the end
// of the text or at a header line without "]".
void SlCfgFirstSection();
int SlCfgNextSection(char *out, int outSize = SL_CFG_NAME_MAX);
