// Engine paths on a POSIX file system. Engine code spells paths the Windows
// way ("Data\Maps\x.lua", any letter case); here '\' becomes '/', and a path
// that does not exist as spelled is matched one component at a time against
// each folder's entries without regard to ASCII letter case. A component with
// no match, and everything after it, is kept as spelled, so a file about to
// be created keeps its new name inside the existing folder it resolved to.
// A miss in a folder whose entries have not changed for a while is
// remembered until that folder changes, so looking again costs one stat.
#pragma once

#include <cstddef>

enum { PLATPATH_MAX = 260 };  // bytes including the terminator, as the engine's buffers

// Host path for an engine path into out (outSize >= PLATPATH_MAX).
// 0, or -1 when the path does not fit (nothing past outSize is written).
int PlatPathResolve(const char *path, char *out, size_t outSize);
