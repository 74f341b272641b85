// The animal family the generator builds: one low-poly quadruped whose
// proportions, hide and voice each species sets. Lengths are world units
// (metres) in the skinned model's own z-up space: x across the body, y
// forward, z up.
#pragma once

enum DGHORN {
  DGHORN_NONE,
  DGHORN_PAIR,   // two horns up and back from the top of the head
  DGHORN_NOSE,   // one horn up from the tip of the nose
  DGHORN_TRUNK,  // a trunk hanging from the tip of the nose
};

enum DGHIDE {
  DGHIDE_PLAIN,    // the main colour, lighter underneath
  DGHIDE_STRIPES,  // bands of the second colour across the length
  DGHIDE_SPOTS,    // dots of the second colour
  DGHIDE_PATCHES,  // cells of the main colour parted by lines of the second
};

enum DGFEET { DGFEET_HOOVES, DGFEET_PAWS };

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
};

// The 17 species, male record order of "AnimalData.ini".
extern const DGANIMALKIND gDgAnimalKinds[];
extern const int gDgAnimalKindCount;
