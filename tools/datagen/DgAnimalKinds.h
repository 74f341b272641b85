// The animal family the generator builds: one low-poly body whose
// proportions, hide and voice each species sets, on four legs or, for the
// birds, on two legs with a pair of wings. Lengths are world units
// (metres) in the skinned model's own z-up space: x across the body, y
// forward, z up.
#pragma once

#include "game/AnimalSpeciesIds.h"

enum DGHORN {
  DGHORN_NONE,
  DGHORN_PAIR,   // two horns up and back from the top of the head
  DGHORN_NOSE,   // one horn up from the tip of the nose
  DGHORN_TRUNK,  // a trunk hanging from the tip of the nose
  DGHORN_BEAK,   // a bill forward from the tip of the nose
};

enum DGHIDE {
  DGHIDE_PLAIN,    // the main colour, lighter underneath
  DGHIDE_STRIPES,  // bands of the second colour across the length
  DGHIDE_SPOTS,    // dots of the second colour
  DGHIDE_PATCHES,  // cells of the main colour parted by lines of the second
};

enum DGFEET { DGFEET_HOOVES, DGFEET_PAWS, DGFEET_WINGS };

enum DGPLAN {
  DGPLAN_LEGS,   // four legs
  DGPLAN_WINGS,  // two legs under the middle; the front pair are wings
};

struct DGANIMALKIND {
  const char *stem;  // file names: Models\Animals\<stem>*.*, Sound\Animals\<stem>*.wav
  float bodyLength, bodyHeight, bodyWidth;
  float legLength;
  float neckLength, neckAngle;  // degrees above the horizontal
  float headLength, headDroop;  // degrees below the horizontal
  int horn;                     // DGHORN
  float hornLength;
  unsigned char colour[3], second[3];  // red, green, blue
  int hide;                            // DGHIDE
  float hideTile;                      // world units one texture repeat covers
  float voiceHz;                       // pitch of the calls
  int feet;                            // DGFEET: which running sound
  int plan;                            // DGPLAN
  float wingLength;                    // one wing, shoulder to tip (DGPLAN_WINGS)
};

// The look of each species, indexed by ANIMALSPECIES (the order of the
// animal records).
extern const DGANIMALKIND gDgAnimalKinds[SPECIES_COUNT];
