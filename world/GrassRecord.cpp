/*
 * Reads, writes and compiles grass position records as raw memory images of GRASSREC. Parsing a
 * buffer and loading a file share one rule for how many records count, so both accept the same
 * data, while compiling applies the record limit as it appends.
 */
#include "world/GrassRecord.h"


#include "Src/SlFile.h"
#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "world/VegFile.h"
#include "world/VegMap.h"

namespace {

// The whole records of a file of size bytes the buffer takes, with a log
// line for a partial tail and for records beyond the buffer.
size_t GrassRecordsTaken(size_t size) {
  // 50 bytes hold 2 records and a tail of 10 bytes.
  size_t count = size / sizeof(GRASSREC);
  if (size % sizeof(GRASSREC))
    SlLog(SLLOG_LOAD, "Grass: %u bytes after the last whole position record ignored\n",
          static_cast<unsigned>(size % sizeof(GRASSREC)));
  if (count > GRASS_MAX_RECORDS) {
    SlLog(SLLOG_LOAD, "Grass: %u position records beyond the first %i ignored\n",
          static_cast<unsigned>(count - GRASS_MAX_RECORDS), GRASS_MAX_RECORDS);
    count = GRASS_MAX_RECORDS;
  }
  return count;
}

}  // namespace

int GrassRecordsParse(const void *data, size_t size, std::vector<GRASSREC> *out) {
  const size_t count = GrassRecordsTaken(size);
  VegRecordsCopy(data, count, out);
  return static_cast<int>(count);
}

// Read straight into the records: no whole-file buffer to fill and copy.
int GrassRecordsLoad(const char *path, std::vector<GRASSREC> *out) {
  const int handle = SlFileOpen(path, 0);
  const int size = handle >= 0 ? SlFileSize(handle) : -1;
  const size_t count = size >= 0 ? GrassRecordsTaken(static_cast<size_t>(size)) : 0;
  out->resize(count);
  // At most 150000 * 20 = 3000000 bytes, well within an int.
  const int bytes = static_cast<int>(count * sizeof(GRASSREC));
  // A short read counts as failure, so no partly filled records are handed out.
  const bool read = size >= 0 && SlFileRead(handle, out->data(), bytes) == bytes;
  SlFileClose(handle);
  if (!read) {
    out->clear();
    return -1;
  }
  return static_cast<int>(count);
}

int GrassRecordsWrite(const char *path, const GRASSREC *records, int count) {
  // A count of 0 or less writes no bytes.
  return VegFileWrite(path, records, count > 0 ? static_cast<size_t>(count) * sizeof(GRASSREC) : 0);
}

int GrassCompileMap(const IMAGE *map, int type, float scale, float minHeight, float maxHeight,
                    std::vector<GRASSREC> *out) {
  bool full = false;
  VegMapVisit(map, [&](int column, int row) {
    // The limit is on out as a whole, including records of maps compiled into it before. The
    // remaining pixels are still visited but draw no random numbers.
    if (out->size() >= GRASS_MAX_RECORDS) {
      full = true;
      return;
    }
    // Zeroed first, so the reserved bytes written to the file are defined.
    GRASSREC r{};
    r.type = static_cast<uint8_t>(type);
    r.random = static_cast<uint8_t>(SlRand(255));
    r.x = scale * static_cast<float>(column) + SlRandFloat(scale);
    r.z = scale * static_cast<float>(row) + SlRandFloat(scale);
    r.height = SlRandFloatRange(minHeight, maxHeight);
    r.end = -1;
    out->push_back(r);
  });
  return full ? -1 : 0;
}
