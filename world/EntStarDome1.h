// The star dome "StarDome1": small triangles scattered at random over the
// upper half of a sphere about its position, drawn unlit in one colour and
// without fog. Every Start (and its "Start" command) places them anew. The
// star count is held to what 16-bit indices can address.
#pragma once

#include <cstdint>

#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"

class I3DMESH;
class I3DTEXTURE2;
class SHADER1;

enum { STARDOME_MAX_STARS = 21845 };  // three vertices each below 65536

class ENTSTARDOME1 : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // takes "ColorUnlit"; 0
  int Start() override;              // Refresh; 0
  int Refresh() override;            // places the stars; 1
  int Update(float) override { return 1; }
  int Draw() override;  // 1
  int Destroy() override;

  float radius;
  int32_t numStars;
  float sizeMin, sizeMax;
  uint32_t color0;

  I3DMESH *mesh = nullptr;
  SHADER1 *shader = nullptr;
  I3DTEXTURE2 *texture = nullptr;  // never set: the pass draws in color0
};

intptr_t EcStarDome1(EntNode *node, int kind, int a, void *p, int b);
