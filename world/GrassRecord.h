// Grass position files ("<name>.fol"): 20-byte records, little-endian, no
// header, the record count the file size / 20. A grass patch's "Compile"
// writes one record per non-zero pixel of its grass maps; growing reads the
// type and the position back. Everything here is bounded by the record
// buffer of GRASS_MAX_RECORDS records: more are neither compiled nor read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct IMAGE;

enum { GRASS_TYPES = 12, GRASS_MAX_RECORDS = 150000 };

struct GRASSREC {
  uint8_t type;    // 0 .. GRASS_TYPES - 1 (a to l)
  uint8_t random;  // 0 .. 254; not read back
  uint8_t reserved[2];
  float x, z;      // world units
  float height;    // not read back: growing draws a new height
  int32_t end;     // -1
};
static_assert(sizeof(GRASSREC) == 20, "the grass record is 20 bytes");

// Whole records of size bytes, at most GRASS_MAX_RECORDS, into out
// (replacing it); a partial tail and records beyond the buffer are
// ignored with a log line. The record count.
int GrassRecordsParse(const void *data, size_t size, std::vector<GRASSREC> *out);
// The file parsed as GrassRecordsParse does: its count, or -1 (out
// empty) when it cannot be read whole.
int GrassRecordsLoad(const char *path, std::vector<GRASSREC> *out);
// Replaces the file with count records: 0, or -1.
int GrassRecordsWrite(const char *path, const GRASSREC *records, int count);

// One record per non-zero pixel of map (column j, row i from the bottom):
// x = scale x j + random in [0, scale), z likewise with i, height random in
// [minHeight, maxHeight). Appended to out until it holds GRASS_MAX_RECORDS;
// 0, or -1 when the limit cut the map short.
int GrassCompileMap(const IMAGE *map, int type, float scale, float minHeight, float maxHeight,
                    std::vector<GRASSREC> *out);
