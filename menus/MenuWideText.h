// Wide-text steps the menus use to build labels from table strings and
// record names: bounded copies and appends that always terminate. out holds
// size units (size >= 1); a null source counts as empty.
#pragma once

// out := text; the units written.
int MenuTextCopy(char16_t *out, int size, const char16_t *text);
// Appends text to the terminated text in out; its new length.
int MenuTextAppend(char16_t *out, int size, const char16_t *text);
// out := text with the letters a-z and the Latin-1 small letters in
// capitals; the units written.
int MenuUpperCopy(char16_t *out, int size, const char16_t *text);
