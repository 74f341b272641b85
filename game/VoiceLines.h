// Voice lines: every spoken line and menu music track is a row of one
// built-in table. A row's path is relative to the data folder: rows 0-188
// are voice files under "Sound\Voice\", 189-194 music tracks under "Music\",
// 195 the voice folder alone. Paths come back in a ring of ten buffers, each
// valid until ten further calls. A row outside the table gives an empty path
// and a log line. Window thread only.
#pragma once

#include "game/VoiceRows.h"

#define VOX_ENUM_ROW(constant, stem) constant,
enum { VOX_VOICE_ROWS(VOX_ENUM_ROW) VOX_MUSIC_FIRST };
#undef VOX_ENUM_ROW

enum { VOX_ROW_COUNT = 196, VOX_NAME_BUFFERS = 10, VOX_NAME_MAX = 260 };

const char *VoxGetFileName(int row);
// A row drawn evenly from first to last inclusive.
const char *VoxGetRandomFileName(int first, int last);
// The row's name in scripts ("VOX_GOLD"), null for the rows without one.
const char *VoxGetRowName(int row);
