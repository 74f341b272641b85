// Buffered file access for the readers and writers.
// SioInFile knows the file's size and refuses every read that would run past
// it, so sizes taken from a file can never make a reader over-read or spin.
// SioOutFile remembers the first failed write; closing reports it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

struct SioInFile {
  std::FILE *fp;
  uint64_t size;
  uint64_t pos;
};

// 0, or -1 when the file cannot be opened (or its size cannot be learned)
// or is not a regular file (a folder, FIFO or device).
int SioInFileOpen(SioInFile *f, const char *path);
void SioInFileClose(SioInFile *f);
uint64_t SioInFileLeft(const SioInFile *f);
// -1 when pos lies beyond the end of the file.
int SioInFileSeek(SioInFile *f, uint64_t pos);
// Reads exactly n bytes: -1 when fewer remain or the read fails.
int SioInFileRead(SioInFile *f, void *buf, size_t n);
// Reads n bytes at pos (seek and read).
int SioInFileReadAt(SioInFile *f, uint64_t pos, void *buf, size_t n);

struct SioOutFile {
  std::FILE *fp;
  bool failed;
};

// Creates or truncates the file: 0, or -1 when it cannot be created or
// something other than a regular file has that path.
int SioOutFileOpen(SioOutFile *f, const char *path);
void SioOutFileWrite(SioOutFile *f, const void *bytes, size_t n);
// Flushes and closes: 0, or -1 when any write, the flush or the close failed.
int SioOutFileClose(SioOutFile *f);
