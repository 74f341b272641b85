// Whole files of the vegetation's record formats, through the engine's
// file layer: a record file is read into memory at once and parsed with
// explicit bounds, and written in one go.
#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <vector>

// Reads the whole file and hands its bytes to parse, valid only during the
// call: 0, or -1 (parse not called) when it cannot be read.
int VegFileParse(const char *path, const std::function<void(const unsigned char *, size_t)> &parse);
// Creates or truncates the file and writes bytes of data: 0, or -1 when it
// cannot be opened (nothing written) or not written whole.
int VegFileWrite(const char *path, const void *data, size_t bytes);

// The first count records of type T at data into out, replacing what it
// held: copied one by one (no clearing pass first, no alignment assumed).
template <typename T> void VegRecordsCopy(const void *data, size_t count, std::vector<T> *out) {
  out->clear();
  out->reserve(count);
  const unsigned char *at = static_cast<const unsigned char *>(data);
  for (size_t i = 0; i < count; ++i, at += sizeof(T)) {
    T record;
    std::memcpy(&record, at, sizeof(T));
    out->push_back(record);
  }
}
