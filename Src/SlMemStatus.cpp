/*
 * Answers each memory query with one field of a new platform snapshot; nothing is cached, so two
 * calls may describe different moments.
 */
#include "Src/SlMemStatus.h"

#include "platform/sys/PlatMemory.h"

static PLATMEMSTATUS SlMemStatus() {
  PLATMEMSTATUS status;
  PlatMemoryStatus(&status);
  return status;
}

uint64_t SlMemTotalPhysical() { return SlMemStatus().totalPhysical; }
uint64_t SlMemAvailPhysical() { return SlMemStatus().availPhysical; }
uint64_t SlMemFreePhysical() { return SlMemAvailPhysical(); }
uint64_t SlMemTotalVirtual() { return SlMemStatus().totalVirtual; }
uint64_t SlMemAvailVirtual() { return SlMemStatus().availVirtual; }
