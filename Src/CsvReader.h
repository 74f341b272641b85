// Reader of comma-separated text, field by field. The text is bytes (the
// string tables' sources are Latin-1). Rules of a field:
// - a double quote as its first character opens a quoted part (not copied);
// - a doubled quote copies one quote; any other quote closes the quoted part
//   and is dropped (so a stray quote in an unquoted field disappears);
// - outside quotes a comma ends the field (and is passed), a line feed ends it
//   (and is not passed); inside quotes both are copied;
// - carriage returns are never copied; a quote left open ends at the end of
//   the text.
// Fields longer than the caller's buffer are cut; the rest is passed over.
#pragma once

#include <cstddef>

class CSVREADER {
public:
  CSVREADER();
  explicit CSVREADER(const char *path);
  ~CSVREADER();
  CSVREADER(const CSVREADER &) = delete;
  CSVREADER &operator=(const CSVREADER &) = delete;

  // Reads the whole file; false when it cannot be read. Rewinds.
  bool Load(const char *path);
  // Takes a copy of size bytes of text. Rewinds.
  bool SetText(const char *text, size_t size);
  void Rewind();

  // Copies the next field into out (outSize bytes with the terminator) and
  // returns true when it ended at a comma or the cursor moved.
  bool ReadField(char *out, size_t outSize);
  bool SkipField();
  // Passes the rest of the line, fields and quotes read as by ReadField; true
  // when a line end was passed, false at the end of the text.
  bool SkipLine();
  // Copies the raw text up to the next line feed (passed, not copied;
  // carriage returns and quotes are copied) into out, cut to outSize bytes
  // with the terminator; true when the cursor moved.
  bool ReadLine(char *out, size_t outSize);
  // The number of line feeds from the cursor to the end; the cursor ends at
  // the end.
  int CountLines();

  bool AtLineEnd() const;  // at a line feed or the end of the text
  bool AtEnd() const;

private:
  void Free();

  char *text;
  size_t size;
  size_t cursor;
};
