// The animal sounds, synthesised: per species a grunt, two calls, two death
// cries and two collapse thuds in its voice, and the shared body fall and
// the running loops of hooves and paws. WAVE files of 16-bit mono samples
// at 22050 Hz written through sampleio.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/datagen/DgAnimalKinds.h"

enum { DG_SOUND_RATE = 22050 };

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

std::vector<int16_t> DgAnimalSound(const DGANIMALKIND &kind, int sound);

// Into folder (ending with a separator, created when missing): every
// species' sounds, "BodyFall.wav", "Hooves.wav" and "Paws.wav". 0, or -1
// after a message on standard error.
int DgAnimalSoundsWriteAll(const char *folder);
