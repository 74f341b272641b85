// The machine's memory status: physical memory from /proc/meminfo, virtual
// memory as the process's address space (its limit, or the 47-bit user space)
// less what the process has mapped. Sizes in bytes.
#pragma once

#include <cstddef>
#include <cstdint>

struct PLATMEMSTATUS {
  uint64_t totalPhysical, availPhysical;
  uint64_t totalVirtual, availVirtual;
};

// 0, or -1 when /proc cannot be read (the fields it could not read are 0).
int PlatMemoryStatus(PLATMEMSTATUS *out);
// The physical fields from the text of /proc/meminfo ("MemTotal" and
// "MemAvailable", in kB); -1 when MemTotal is missing or damaged.
int PlatMemParseMeminfo(const char *text, size_t size, PLATMEMSTATUS *out);
