// A text file of the data folder as the wide, null-terminated line list a
// scrolling text shows: one entry per line (CR LF or LF), bytes outside
// 7-bit ASCII shown as '?', at most MENU_TEXT_LINES_MAX lines of at most
// MENU_TEXT_LINE_MAX characters (longer ones are cut), files of at most
// MENU_TEXT_FILE_MAX bytes.
#pragma once

enum { MENU_TEXT_LINES_MAX = 512, MENU_TEXT_LINE_MAX = 160, MENU_TEXT_FILE_MAX = 64 * 1024 };

struct MENUTEXTLINES {
  char16_t *text;          // every line, each terminated
  const char16_t **lines;  // count entries and a null one
  int count;
};

// The lines of bytes[0..size): 0, or -1 without memory (out empty).
int MenuTextLinesParse(MENUTEXTLINES *out, const char *bytes, int size);
// The lines of the file: 0, or -1 (out empty) when it is missing, too
// large or there is no memory.
int MenuTextLinesLoad(MENUTEXTLINES *out, const char *path);
// Frees both blocks; out empty (count 0, no lines).
void MenuTextLinesFree(MENUTEXTLINES *out);
