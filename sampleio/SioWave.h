// WAVE files: RIFF form "WAVE" with a "fmt " chunk (PCM fields) and a "data"
// chunk, in any order among other chunks. Written as the canonical 44-byte
// header, the samples (8-bit stored unsigned), and a pad byte after odd data.
// WAVE files carry no loop here: the reader reports none, the writer writes none.
#pragma once

#include "sampleio/SioFile.h"
#include "sampleio/SioRecord.h"

// 0, or -1 when the file is not a readable WAVE file.
int SioWaveReadHeader(SioInFile *file, SioSoundHeader *header);
// A SAMPLEIO_* result.
int SioWaveWrite(const char *path, const SoundInfo *info, const void *samples);
