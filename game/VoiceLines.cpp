/*
 * Joins a row's folder and file name into a path and returns it in a shared ring of buffers. Each
 * lookup takes the next buffer, even for a row outside the table, so a caller must copy a path it
 * wants to keep.
 */
#include "game/VoiceLines.h"

#include <cstdio>

#include "Src/SlLog.h"
#include "Src/SlSys.h"

static const char *const kFolders[] = {"", "Sound\\Voice\\", "Music\\"};

struct VOXROW {
  int folder;
  const char *file;
  const char *name;
};

#define VOX_TABLE_ROW(constant, stem) {1, "Tmb1" stem ".wav", #constant},
// The voice constants index this table, so both are expanded from VOX_VOICE_ROWS to keep the same
// order.
static const VOXROW kRows[VOX_ROW_COUNT] = {
    VOX_VOICE_ROWS(VOX_TABLE_ROW)
    {2, "Path The.ogg", nullptr},
    {2, "Gazelle.ogg", nullptr},
    {2, "Verdure.ogg", nullptr},
    {2, "Dim Horizon.ogg", nullptr},
    {2, "Gazelle.ogg", nullptr},
    {2, "Afterlife.ogg", nullptr},
    {1, "", nullptr},
};
#undef VOX_TABLE_ROW
static_assert(VOX_MUSIC_FIRST == 189, "189 voice rows come before the music");

static struct {
  char buffer[VOX_NAME_BUFFERS][VOX_NAME_MAX];
  int last;
} gVox;

static bool VoxRowValid(int row) { return row >= 0 && row < VOX_ROW_COUNT; }

const char *VoxGetFileName(int row) {
  gVox.last = (gVox.last + 1) % VOX_NAME_BUFFERS;
  char *out = gVox.buffer[gVox.last];
  if (!VoxRowValid(row)) {
    SlLog(SLLOG_ERROR, "Voice row %d is outside 0-%d\n", row, VOX_ROW_COUNT - 1);
    out[0] = 0;
    return out;
  }
  snprintf(out, VOX_NAME_MAX, "%s%s", kFolders[kRows[row].folder], kRows[row].file);
  return out;
}

// SlRandRange leaves out its upper bound, hence the added 1.
const char *VoxGetRandomFileName(int first, int last) { return VoxGetFileName(SlRandRange(first, last + 1)); }

const char *VoxGetRowName(int row) { return VoxRowValid(row) ? kRows[row].name : nullptr; }
