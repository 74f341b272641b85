// Memory whose last byte touches an unreadable page: a read one byte past
// the end faults at once, also inside libraries built without sanitizers.
// The fuzz harnesses hand their inputs to such libraries (Cal3D, freealut,
// libvorbisfile) this way.
#pragma once

#include <cstddef>

// size bytes (at least one page is mapped for 0), or null when out of memory.
void *PlatGuardAlloc(size_t size);
// Frees a block of PlatGuardAlloc; size as given there.
void PlatGuardFree(void *block, size_t size);
