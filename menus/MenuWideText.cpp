/*
 * Copies, appends and capitalises UTF-16 text within a fixed buffer; append and capitals both
 * build on the bounded copy.
 */
#include "menus/MenuWideText.h"

int MenuTextCopy(char16_t *out, int size, const char16_t *text) {
  // One unit is kept for the terminator: with size 4, HELLO becomes HEL and 3 is returned.
  int n = 0;
  for (; text && n < size - 1 && text[n]; ++n)
    out[n] = text[n];
  out[n] = 0;
  return n;
}

int MenuTextAppend(char16_t *out, int size, const char16_t *text) {
  int n = 0;
  while (n < size - 1 && out[n])
    ++n;
  return n + MenuTextCopy(out + n, size - n, text);
}

static char16_t MenuUpper(char16_t c) {
  // 0xF7 is the division sign, not a letter.
  if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
    return static_cast<char16_t>(c - 0x20);
  // The capital of 0xFF lies outside Latin-1.
  return c == 0xFF ? char16_t(0x178) : c;
}

int MenuUpperCopy(char16_t *out, int size, const char16_t *text) {
  const int n = MenuTextCopy(out, size, text);
  for (int i = 0; i < n; ++i)
    out[i] = MenuUpper(out[i]);
  return n;
}
