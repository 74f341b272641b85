// Whole files of the vegetation's record formats, through the engine's
// file layer: a record file is read into memory at once and parsed with
// explicit bounds, and written in one go.
#pragma once

#include <cstddef>
#include <vector>

// The file's bytes into out: 0, or -1 (out empty) when it cannot be read.
int VegFileLoad(const char *path, std::vector<unsigned char> *out);
// Creates or truncates the file and writes bytes of data: 0, or -1 when it
// cannot be opened (nothing written) or not written whole.
int VegFileWrite(const char *path, const void *data, size_t bytes);
