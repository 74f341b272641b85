// Output files of the generator: written whole (an old file survives a failed
// write), with their folders created first.
#pragma once

#include <cstddef>

// 0, or -1 after a message on standard error naming the file.
int DgFileWrite(const char *path, const void *data, size_t size);
