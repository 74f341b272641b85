// The INI layer: getters and writers on one current INI file (window thread
// only). Numbers are read and written under the C locale's rules. Floats are
// written as "%f" without trailing zeros (0.5, 2.0), colours are read as four
// decimal numbers "alpha red green blue".
#pragma once

#include <cstdint>

// 1 and the path copied; 0 for null or a path too long (no current file then).
int SlIniSetFile(const char *path);
int SlIniClearFile();
const char *SlIniGetFile();

// Each returns the value read (or def) and stores it in *out.
int32_t SlIniGetInt(int32_t *out, const char *section, const char *key, int32_t def);
float SlIniGetFloat(float *out, const char *section, const char *key, float def);
// (first << 24) | (second << 16) | (third << 8) | fourth; missing numbers are 0
// and numbers are not limited to 8 bits.
uint32_t SlIniGetColor(uint32_t *out, const char *section, const char *key, uint32_t def);
// Up to size - 1 characters; returns the length.
int SlIniGetString(char *out, const char *section, const char *key, const char *def, int size);

// Writers: 0, or -1 when there is no current file or the write fails.
int SlIniWriteString(const char *section, const char *key, const char *text);
int SlIniWriteInt(const char *section, const char *key, int32_t value);
int SlIniWriteFloat(const char *section, const char *key, float value);
int SlIniWriteHex(const char *section, const char *key, uint32_t value);

// Raw wrappers. SlIniReadString's out holds 256 characters; SlIniReadInt
// reads the current file.
int SlIniReadString(const char *section, const char *key, const char *def, char *out, int ignored,
                    const char *path);
int32_t SlIniReadInt(const char *section, const char *key, int32_t def, int ignored);
int SlIniWriteRaw(const char *section, const char *key, const char *text, const char *path);

// The start of the next word: skips the current word, then the blanks.
const char *SlSkipToken(const char *text);
