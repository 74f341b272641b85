// Memory-status queries in bytes (nothing in the game calls them): physical
// memory total and available, the process's virtual address space total and
// available. SlMemFreePhysical is a second name of SlMemAvailPhysical.
#pragma once

#include <cstdint>

uint64_t SlMemTotalPhysical();
uint64_t SlMemAvailPhysical();
uint64_t SlMemFreePhysical();
uint64_t SlMemTotalVirtual();
uint64_t SlMemAvailVirtual();
