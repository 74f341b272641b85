// Scrolling-text files (the credits' ".txt"): read from the data folder as
// the credits do, every line walked to its end.
#include "menus/MenuTextLines.h"
#include "fuzz/FuzzSupport.h"

TMB_FUZZ_TARGET(TextLines) {
  FuzzQuiet();
  const std::string path = FuzzWriteFile("Tmb1Credits.txt", data, size);
  MENUTEXTLINES text;
  if (MenuTextLinesLoad(&text, path.c_str()) == 0) {
    size_t characters = 0;
    for (int line = 0; line < text.count; ++line)
      for (const char16_t *c = text.lines[line]; *c; ++c)
        characters++;
    if (text.lines[text.count])
      abort();  // the list must end with a null entry
    (void)characters;
  }
  MenuTextLinesFree(&text);
  FuzzClearFolder();
}
