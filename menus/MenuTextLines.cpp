/*
 * Turns text bytes into a line list in two passes: the first counts the lines so that each block
 * is allocated once, the second copies every line into a slot of fixed size. Loading a file runs
 * the same parser and then frees the raw bytes, which the copied text no longer needs.
 */
#include "menus/MenuTextLines.h"

#include <new>

#include "Src/SlFile.h"
#include "Src/SlSys.h"

void MenuTextLinesFree(MENUTEXTLINES *out) {
  delete[] out->text;
  delete[] out->lines;
  *out = MENUTEXTLINES{nullptr, nullptr, 0};
}

int MenuTextLinesParse(MENUTEXTLINES *out, const char *bytes, int size) {
  *out = MENUTEXTLINES{nullptr, nullptr, 0};
  if (size < 0)
    return -1;
  int count = 0;
  for (int i = 0; i < size; ++i)
    count += bytes[i] == '\n';
  // A last line without a line feed counts too: "a\nb" and "a\nb\n" both give 2.
  if (size > 0 && bytes[size - 1] != '\n')
    ++count;
  if (count > MENU_TEXT_LINES_MAX)
    count = MENU_TEXT_LINES_MAX;
  // Every line gets a full slot with its terminator, 161 units, so 512 lines take 82433 with the
  // spare one.
  out->text = new (std::nothrow) char16_t[static_cast<size_t>(count) * (MENU_TEXT_LINE_MAX + 1) + 1];
  out->lines = new (std::nothrow) const char16_t *[static_cast<size_t>(count) + 1];
  if (!out->text || !out->lines) {
    MenuTextLinesFree(out);
    return -1;
  }
  int at = 0;
  for (int line = 0; line < count; ++line) {
    char16_t *dst = out->text + static_cast<size_t>(line) * (MENU_TEXT_LINE_MAX + 1);
    int length = 0;
    for (; at < size && bytes[at] != '\n'; ++at) {
      const unsigned char c = static_cast<unsigned char>(bytes[at]);
      // Skips without leaving the loop, so the rest of an overlong line is passed over and does
      // not become the next line.
      if (c == '\r' || length == MENU_TEXT_LINE_MAX)
        continue;
      dst[length++] = c < 0x80 ? c : u'?';
    }
    ++at;  // past the line feed
    dst[length] = 0;
    out->lines[line] = dst;
  }
  out->lines[count] = nullptr;
  out->count = count;
  return 0;
}

int MenuTextLinesLoad(MENUTEXTLINES *out, const char *path) {
  *out = MENUTEXTLINES{nullptr, nullptr, 0};
  void *bytes = nullptr;
  const int size = SlLoadFile(&bytes, path, 0);
  const bool fits = size >= 0 && size <= MENU_TEXT_FILE_MAX;
  const int result = fits ? MenuTextLinesParse(out, static_cast<const char *>(bytes), size) : -1;
  SlFree(bytes);
  return result;
}
