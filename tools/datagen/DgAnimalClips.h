// The eleven animations of the animal family, in the slot order the animal
// states play them by, each a pose as a function of time. Cycles end in the
// pose they start with; the collapses end lying down and hold.
#pragma once

#include "Src/MathVec3.h"
#include "tools/datagen/DgAnimalKinds.h"

enum DGCLIP {
  DGCLIP_RUN,
  DGCLIP_COLLAPSE_LEFT,
  DGCLIP_COLLAPSE_RIGHT,
  DGCLIP_POPUP,
  DGCLIP_WALK,
  DGCLIP_IDLE,
  DGCLIP_CHARGE,
  DGCLIP_STRAFE,
  DGCLIP_ATTACK,
  DGCLIP_COLLAPSE_FORWARD,
  DGCLIP_STUMBLE,
  DGCLIP_COUNT,
};

struct DGCLIPINFO {
  const char *name;  // file name part: <stem><name>.caf
  float duration;    // seconds
};
extern const DGCLIPINFO gDgClips[DGCLIP_COUNT];

// Angles in radians, each a turn by the right hand about a model axis:
// pitch about x (positive lifts the front), roll about y (positive lays the
// back over to the animal's right, +x), yaw about z. Legs swing about x,
// positive forward.
struct DGPOSE {
  VECTOR3 rootShift;  // added to the root's rest position
  float rootPitch, rootRoll;
  float neckPitch, neckYaw, headPitch;
  float leg[4];  // left front, right front, left hind, right hind
  float tailYaw;
  // Wings (DGPLAN_WINGS, on the front pair's bones): the beat, positive
  // lifting the tips, and how far they are folded back along the flanks,
  // 0 spread to 1 folded.
  float wingBeat, wingFold;
};

// The pose of clip at time t (0 .. its duration).
DGPOSE DgClipPose(const DGANIMALKIND &kind, int clip, float t);
