// Our own private-profile INI files. Sections "[name]" and "key=value" lines;
// section names and keys match without regard to case, and blanks around
// names, keys and values are trimmed. Lines starting with ";" are comments.
// The first matching key wins, in whichever same-named section it stands.
//
// A write replaces that one key's value in place (or adds the key at the end
// of its section, or the section at the end of the file) and keeps every
// other byte of the file, comments, foreign keys and line ends included. The
// new file is written beside the old one and renamed over it, so a failed
// write leaves the old file whole, with its permissions; a file that holds a
// password in section "Online" is written readable by its owner alone. A
// section with "]" or a line break, a key with "=" or a line break, or a value
// with a line break is refused.
#pragma once

#include <cstdint>
#include <string>

// Copies the value (or def when missing) into out[size], cut to size - 1
// characters; returns the length copied.
int SlIniFileGetString(const char *section, const char *key, const char *def, char *out, int size,
                       const char *path);
// Decimal, or hexadecimal after "0x"; def when the key is missing or empty.
int32_t SlIniFileGetInt(const char *section, const char *key, int32_t def, const char *path);
// 0, or -1 when refused or the file cannot be read or written.
int SlIniFileWriteString(const char *section, const char *key, const char *value, const char *path);

// Holding: writes to path change a copy in memory (reads see it) until
// SlIniFileFlush writes the file once, so a table of keys costs one write.
// One file at a time; 0, or -1 when a hold is active or path is empty.
int SlIniFileHold(const char *path);
// 0 (also when nothing is held or changed), or -1 when the write failed.
int SlIniFileFlush();

// The same on text in memory.
// 0 and the value's place in text, or -1 when missing.
int SlIniTextFind(const char *text, int length, const char *section, const char *key, int *valueStart,
                  int *valueLength);
// 0, or -1 when refused.
int SlIniTextSet(std::string *text, const char *section, const char *key, const char *value);
