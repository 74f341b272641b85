/* sampleio: reads WAVE and AIFF sound files into a SoundInfo record plus the
 * raw sample bytes, and writes such data as a WAVE file or as an AIFF file
 * with loop markers. No state is kept between calls; calls on different files
 * may run at once.
 *
 * Samples in memory are interleaved frame by frame; 16-bit samples are signed
 * little-endian, 8-bit samples are signed (-128..127) both when read and when
 * written. Only 8- and 16-bit widths carry sample data; other widths report
 * their frames with dataSize 0 and cannot be written.
 *
 * Results: SAMPLEIO_OK, or one of the failures below. On any failure the
 * caller's record is left untouched. */
#ifndef SAMPLEIO_SAMPLEIO_H
#define SAMPLEIO_SAMPLEIO_H

#include <stdint.h>

#if defined(__GNUC__)
#define SAMPLEIO_API __attribute__((visibility("default")))
#else
#define SAMPLEIO_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

enum {
  SAMPLEIO_OK = 0,
  /* Not a readable WAVE or AIFF file, or a record that cannot be written. */
  SAMPLEIO_BAD_FILE = 1,
  /* The file cannot be opened or created. */
  SAMPLEIO_CANNOT_OPEN = 2,
  /* Writing the file failed (disk full, I/O error). */
  SAMPLEIO_WRITE_FAILED = 3
};

typedef struct SoundInfo {
  int32_t channels;
  int32_t bitsPerSample;
  int32_t sampleRate;
  int32_t numFrames;
  int32_t loopStart; /* in frames */
  int32_t loopEnd;   /* in frames; 0 means no loop */
  int32_t dataSize;  /* numFrames x channels x bytes per sample; 0 for widths other than 8 and 16 */
} SoundInfo;

#ifdef __cplusplus
static_assert(sizeof(SoundInfo) == 28, "SoundInfo is seven 32-bit fields");
#else
_Static_assert(sizeof(SoundInfo) == 28, "SoundInfo is seven 32-bit fields");
#endif

/* Fills info from the file's header; reads no samples. */
SAMPLEIO_API int getSoundInfo(const char *path, SoundInfo *info);
/* As getSoundInfo, then, when samples is not null, reads dataSize bytes of
 * samples into it: the caller provides the dataSize that getSoundInfo gave. */
SAMPLEIO_API int getSoundSamples(const char *path, SoundInfo *info, void *samples);
/* Write info->dataSize bytes of samples; dataSize must equal numFrames x
 * channels x bytes per sample. The caller's samples are never modified.
 * A WAVE file carries no loop; an AIFF file carries one forward sustain loop
 * when loopEnd is not 0 (then loopStart < loopEnd <= numFrames). */
SAMPLEIO_API int writeWaveFile(const char *path, const SoundInfo *info, const void *samples);
SAMPLEIO_API int writeAiffFile(const char *path, const SoundInfo *info, const void *samples);

#ifdef __cplusplus
}
#endif

#endif
