/*
 * Wraps stdio streams so that reads stay inside the size measured at open and write errors surface
 * at close. Reads go through SioInFileSeek and SioInFileRead, which track the stream's position in
 * pos, so nothing else may move fp. A writer can issue its writes unchecked and look only at the
 * result of SioOutFileClose.
 */
#include "sampleio/SioFile.h"

#include <filesystem>
#include <system_error>

// Only regular files hold sound: opening a FIFO or a device would wait for
// the other end or read for ever. A file still to be made passes when absent.
static bool SioIsRegular(const char *path, bool mayBeAbsent) {
  // With an error_code, a failing status query yields a type to compare instead of an exception.
  std::error_code error;
  const std::filesystem::file_type type = std::filesystem::status(path, error).type();
  return type == std::filesystem::file_type::regular ||
         (mayBeAbsent && type == std::filesystem::file_type::not_found);
}

int SioInFileOpen(SioInFile *f, const char *path) {
  if (!path || !SioIsRegular(path, false))
    return -1;
  std::FILE *fp = std::fopen(path, "rb");
  if (!fp)
    return -1;
  long size = -1;
  if (std::fseek(fp, 0, SEEK_END) == 0)
    size = std::ftell(fp);
  if (size < 0 || std::fseek(fp, 0, SEEK_SET) != 0) {
    std::fclose(fp);
    return -1;
  }
  *f = SioInFile{fp, (uint64_t)size, 0};
  return 0;
}

void SioInFileClose(SioInFile *f) {
  if (f->fp)
    std::fclose(f->fp);
  f->fp = nullptr;
}

uint64_t SioInFileLeft(const SioInFile *f) { return f->pos < f->size ? f->size - f->pos : 0; }

int SioInFileSeek(SioInFile *f, uint64_t pos) {
  if (pos > f->size)
    return -1;
  // Sequential reads skip fseek, which may throw away the stream's buffer.
  if (pos == f->pos)
    return 0;
  if (std::fseek(f->fp, (long)pos, SEEK_SET) != 0)
    return -1;
  f->pos = pos;
  return 0;
}

int SioInFileRead(SioInFile *f, void *buf, size_t n) {
  if (n > SioInFileLeft(f))
    return -1;
  size_t got = std::fread(buf, 1, n, f->fp);
  f->pos += got;
  return got == n ? 0 : -1;
}

int SioInFileReadAt(SioInFile *f, uint64_t pos, void *buf, size_t n) {
  if (SioInFileSeek(f, pos) != 0)
    return -1;
  return SioInFileRead(f, buf, n);
}

int SioOutFileOpen(SioOutFile *f, const char *path) {
  std::FILE *fp = path && SioIsRegular(path, true) ? std::fopen(path, "wb") : nullptr;
  if (!fp)
    return -1;
  *f = SioOutFile{fp, false};
  return 0;
}

void SioOutFileWrite(SioOutFile *f, const void *bytes, size_t n) {
  // After the first failure nothing more is written. The test of n lets a sound without frames
  // pass null samples.
  if (!f->failed && n > 0 && std::fwrite(bytes, 1, n, f->fp) != n)
    f->failed = true;
}

int SioOutFileClose(SioOutFile *f) {
  bool failed = f->failed || std::fflush(f->fp) != 0;
  // Runs even after a failure, so the stream is released either way.
  if (std::fclose(f->fp) != 0)
    failed = true;
  f->fp = nullptr;
  return failed ? -1 : 0;
}
