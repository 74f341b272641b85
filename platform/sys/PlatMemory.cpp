/*
 * Gathers memory figures by reading two /proc text files and asking for the address-space limit.
 * Physical figures pass through a parser that works on text alone, so it also runs on text from
 * elsewhere. The virtual ones are worked out in the status call itself, which zeroes the result
 * first, so a failed step leaves its field at 0.
 */
#include "platform/sys/PlatMemory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The kB figure of a "Name:   123 kB" line, or false.
bool MeminfoValue(const std::string &text, const char *name, uint64_t *bytes) {
  const std::string key = std::string("\n") + name + ":";
  size_t at = ("\n" + text).find(key);
  if (at == std::string::npos)
    return false;
  // The newline put before the text shifts positions by one, hence the minus 1: "MemTotal:" at the
  // start gives at 0 and a key of 10, so p lands on index 9, just past the colon.
  const char *p = text.c_str() + at + key.size() - 1;
  while (*p == ' ' || *p == '\t')
    ++p;
  if (*p < '0' || *p > '9')
    return false;
  uint64_t kb = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    if (kb > (UINT64_MAX >> 10) / 10)
      return false;
    kb = kb * 10 + static_cast<uint64_t>(*p - '0');
  }
  *bytes = kb << 10;
  return true;
}

// A small /proc file read whole; empty when it cannot be read.
std::string ReadProcFile(const char *path) {
  std::string text;
  if (FILE *f = std::fopen(path, "r")) {
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0 && text.size() < (1u << 20))
      text.append(chunk, n);
    std::fclose(f);
  }
  return text;
}

}  // namespace

int PlatMemParseMeminfo(const char *text, size_t size, PLATMEMSTATUS *out) {
  const std::string lines(text, size);
  out->totalPhysical = out->availPhysical = 0;
  if (!MeminfoValue(lines, "MemTotal", &out->totalPhysical))
    return -1;
  // Kernels before 3.14 have no MemAvailable: free memory is the nearest.
  if (!MeminfoValue(lines, "MemAvailable", &out->availPhysical))
    MeminfoValue(lines, "MemFree", &out->availPhysical);
  return 0;
}

int PlatMemoryStatus(PLATMEMSTATUS *out) {
  std::memset(out, 0, sizeof *out);
  const std::string meminfo = ReadProcFile("/proc/meminfo");
  // The result is held back, not returned, so the virtual fields are filled even when this fails.
  int result = PlatMemParseMeminfo(meminfo.data(), meminfo.size(), out);
  rlimit limit;
  out->totalVirtual = getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
                          ? static_cast<uint64_t>(limit.rlim_cur)
                          : uint64_t(1) << 47;
  unsigned long long pages = 0;
  const std::string statm = ReadProcFile("/proc/self/statm");
  if (std::sscanf(statm.c_str(), "%llu", &pages) != 1)
    return -1;
  const uint64_t mapped = pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
  // A limit lowered after mapping can be below the mapped size; the unsigned subtraction would
  // then wrap.
  out->availVirtual = mapped < out->totalVirtual ? out->totalVirtual - mapped : 0;
  return result;
}
