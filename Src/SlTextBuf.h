// SLTEXTBUF: a growable, always terminated text on the engine heap. Grows by
// half its capacity (at least 16 bytes) until an appended text fits.
#pragma once

class SLTEXTBUF {
public:
  explicit SLTEXTBUF(int capacity);
  ~SLTEXTBUF();
  SLTEXTBUF(const SLTEXTBUF &) = delete;
  SLTEXTBUF &operator=(const SLTEXTBUF &) = delete;

  int Append(const char *text);  // 0, or -1 when memory runs out (text unchanged)
  int Grow(int newCapacity);     // 0 or -1
  const char *GetText() const { return text ? text : ""; }
  int GetLength() const { return length; }
  int GetCapacity() const { return capacity; }
  void Free();

private:
  char *text;
  int length;
  int capacity;
};
