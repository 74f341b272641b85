// AIFF files: FORM "AIFF" with a COMM chunk (channels, frames, sample size,
// 80-bit rate), an SSND chunk (offset, block size, big-endian samples) and
// optionally INST and MARK chunks for the loop; chunks in any order. AIFC is
// not read. Written as COMM, SSND (with a pad byte after odd data) and, for a
// looped sound, INST and MARK with one forward sustain loop between markers
// 1 and 2.
#pragma once

#include "sampleio/SioFile.h"
#include "sampleio/SioRecord.h"

// 0, or -1 when the file is not a readable AIFF file.
int SioAiffReadHeader(SioInFile *file, SioSoundHeader *header);
// A SAMPLEIO_* result.
int SioAiffWrite(const char *path, const SoundInfo *info, const void *samples);
