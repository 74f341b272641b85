// The rest pose of one species: its skeleton (bone positions in the model's
// z-up space), the boxes its mesh is made of, each following one bone, and
// the hit zones, spheres around bones in the engine's axes (x, z, y of the
// model's) as the skinned model's ".ini" lists them.
#pragma once

#include <vector>

#include "Src/MathVec3.h"
#include "tools/datagen/DgAnimalKinds.h"

enum DGBONE {
  DGBONE_ROOT,  // "Bip01", the middle of the body
  DGBONE_NECK,
  DGBONE_HEAD,
  DGBONE_HEART,
  DGBONE_LEG_LF,  // left front; the animal's left is -x
  DGBONE_LEG_RF,
  DGBONE_LEG_LR,
  DGBONE_LEG_RR,
  DGBONE_TAIL,
  DGBONE_COUNT,
};

extern const char *const gDgBoneNames[DGBONE_COUNT];
extern const int gDgBoneParents[DGBONE_COUNT];  // -1 for the root

// A box from a to b with half sizes across it; its vertices follow one bone.
struct DGPART {
  int bone;
  VECTOR3 a, b;
  float halfSide;  // along the part's side axis (x for parts in the y-z plane)
  float halfUp;    // along the third axis
};

struct DGZONE {
  int bone;
  VECTOR3 offset;  // engine axes, added to the bone's drawn position
  float radius;
};

struct DGANIMALRIG {
  VECTOR3 bone[DGBONE_COUNT];  // absolute rest positions
  std::vector<DGPART> parts;
  std::vector<DGZONE> zones;  // 0 encloses, 1 head, 2 heart, then body and neck
};

void DgAnimalRigMake(const DGANIMALKIND &kind, DGANIMALRIG *out);

// Model space (z up) to the engine's axes (y up): y and z exchanged.
inline VECTOR3 DgToEngine(const VECTOR3 &v) { return VECTOR3(v.x, v.z, v.y); }
