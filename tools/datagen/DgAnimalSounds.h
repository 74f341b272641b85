// The animal sounds, synthesised: per species a grunt, two calls, two death
// cries and two collapse thuds in its voice, and the shared body fall and
// the running loops of hooves, paws and wings. WAVE files of 16-bit mono samples
// at 22050 Hz written through sampleio.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datagen/DgAnimalKinds.h"

enum { DG_SOUND_RATE = 22050 };

// A seeded generator of white noise for the synthesised sounds.
struct DGNOISE {
  uint32_t state;
  float Next() {  // -1 .. 1
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
  }
};

enum DGSOUND {
  DGSOUND_GRUNT,
  DGSOUND_CALL_A,
  DGSOUND_CALL_B,
  DGSOUND_DEATH_A,
  DGSOUND_DEATH_B,
  DGSOUND_COLLAPSE_A,
  DGSOUND_COLLAPSE_B,
  DGSOUND_SPECIES_COUNT,
};

// File name part of each species sound: Sound\Animals\<stem><part>.wav.
extern const char *const gDgSoundNames[DGSOUND_SPECIES_COUNT];

// A wave scaled to 80 % of full range as 16-bit samples.
std::vector<int16_t> DgPcm(const std::vector<float> &wave);
// A mono WAVE file at DG_SOUND_RATE: 0, or -1 after a message.
int DgWriteWave(const std::string &path, const std::vector<int16_t> &pcm);

std::vector<int16_t> DgAnimalSound(const DGANIMALKIND &kind, int sound);

// A sound scaled to 80 % of full scale at its peak, as 16-bit samples.
std::vector<int16_t> DgPcm(const std::vector<float> &wave);
// A mono WAVE file at DG_SOUND_RATE through sampleio, its folder made first:
// 0, or -1 after a message on standard error.
int DgWriteWave(const std::string &path, const std::vector<int16_t> &pcm);

// Into folder (ending with a separator, created when missing): every
// species' sounds, "BodyFall.wav", "Hooves.wav", "Paws.wav" and "Wings.wav". 0, or -1
// after a message on standard error.
int DgAnimalSoundsWriteAll(const char *folder);
