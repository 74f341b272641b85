/*
 * Reads comma-separated text from one owned buffer by moving a cursor forward. Load and SetText
 * replace the buffer and put the cursor at 0; each read then starts where the last one stopped.
 * ReadField stays at a line feed, so a caller has to pass it with SkipLine or ReadLine before
 * reading the next row.
 */
#include "Src/CsvReader.h"

#include <cstring>

#include "Src/SlFile.h"
#include "Src/SlSys.h"

CSVREADER::CSVREADER() : text(nullptr), size(0), cursor(0) {}

CSVREADER::CSVREADER(const char *path) : CSVREADER() { Load(path); }

CSVREADER::~CSVREADER() { Free(); }

void CSVREADER::Free() {
  SlFree(text);
  text = nullptr;
  size = 0;
  cursor = 0;
}

bool CSVREADER::Load(const char *path) {
  Free();
  void *data = nullptr;
  int loaded = SlLoadFile(&data, path, 1);
  // The count includes two bytes beyond the text, taken off below; fewer than 2 is a failure, and
  // whatever was allocated is freed.
  if (loaded < 2) {
    SlFree(data);
    return false;
  }
  text = (char *)data;
  size = (size_t)loaded - 2;
  return true;
}

bool CSVREADER::SetText(const char *source, size_t n) {
  Free();
  text = (char *)SlMalloc(n + 2);
  if (!text)
    return false;
  memcpy(text, source, n);
  text[n] = text[n + 1] = 0;
  size = n;
  return true;
}

void CSVREADER::Rewind() { cursor = 0; }

bool CSVREADER::AtEnd() const { return cursor >= size; }

bool CSVREADER::AtLineEnd() const { return AtEnd() || text[cursor] == '\n'; }

bool CSVREADER::ReadField(char *out, size_t outSize) {
  size_t start = cursor;
  size_t length = 0;
  bool quoted = false;
  bool endedAtComma = false;
  if (!AtEnd() && text[cursor] == '"') {
    quoted = true;
    cursor++;
  }
  while (!AtEnd()) {
    char c = text[cursor];
    if (c == '"') {
      // In "a""b" the inner pair passes two bytes and copies one quote; the last quote passes one
      // and copies none.
      bool doubled = cursor + 1 < size && text[cursor + 1] == '"';
      cursor += doubled ? 2 : 1;
      if (!doubled) {
        quoted = false;
        continue;
      }
    } else if (c == ',' && !quoted) {
      cursor++;
      endedAtComma = true;
      break;
    } else if (c == '\n' && !quoted) {
      break;
    } else {
      cursor++;
      if (c == '\r')
        continue;
    }
    // With outSize 0 this is never true, which is what lets SkipField pass a null out.
    if (length + 1 < outSize)
      out[length++] = c;
  }
  if (outSize > 0)
    out[length] = 0;
  return endedAtComma || cursor != start;
}

bool CSVREADER::SkipField() { return ReadField(nullptr, 0); }

bool CSVREADER::ReadLine(char *out, size_t outSize) {
  const size_t start = cursor;
  size_t length = 0;
  while (!AtLineEnd()) {
    if (length + 1 < outSize)
      out[length++] = text[cursor];
    cursor++;
  }
  if (outSize > 0)
    out[length] = 0;
  if (!AtEnd())
    cursor++;
  return cursor != start;
}

int CSVREADER::CountLines() {
  int lines = 0;
  for (; !AtEnd(); cursor++)
    lines += text[cursor] == '\n';
  return lines;
}

bool CSVREADER::SkipLine() {
  // Going field by field keeps a line feed inside quotes from ending the line.
  while (!AtLineEnd())
    SkipField();
  if (AtEnd())
    return false;
  cursor++;
  return true;
}
