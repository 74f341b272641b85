// Whole files of the vegetation's record formats, through the engine's
// file layer: a record file is read into memory at once and parsed with
// explicit bounds, and replaced whole.
#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <vector>

// Reads the whole file and hands its bytes to parse, valid only during the
// call: 0, or -1 (parse not called) when it cannot be read.
int VegFileParse(const char *path, const std::function<void(const unsigned char *, size_t)> &parse);
// Replaces the file with bytes of data, written beside it and renamed over
// it: 0, or -1 with the old file as it was (also in the data folder outside
// the editor's saves, where nothing is written).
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
