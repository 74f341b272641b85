// The rain "Rain1": a fixed number of drops falling in a cylinder about its
// position (which may follow another entity, named at Start), each drawn as
// a small upright textured quad; every drop is rewritten into one vertex
// buffer each frame and drawn with one call. A drop that falls below altMin
// starts again at altMax somewhere in the disc about the current centre.
// All rains share one index buffer sized for the largest count seen. The
// drop count is held to what 16-bit indices can address.
#pragma once

#include <cstdint>

#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"

class I3DINDEXBUFFER;
class I3DTEXTURE2;
class I3DVERTEXBUFFER;
class SHADER1;

enum { RAIN_MAX_DROPS = 16384 };  // four vertices each below 65536

struct RAINDROP {
  float x, y, z;
  float speed;
};
static_assert(sizeof(RAINDROP) == 16, "a drop is four floats");

class ENTRAIN1 : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  static I3DINDEXBUFFER *indices;  // shared, 6 per drop of the largest count
  static SHADER1 *shader;          // "DifTex"

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // 0
  int Start() override;              // finds the followed entity, Refresh; 1
  int Refresh() override;            // texture, drops placed anew, buffers; 1
  int Update(float dt) override;     // follows, then the drops fall; 1
  int Draw() override;               // 1
  int Destroy() override;

  int DropCount() const { return dropCount; }
  const RAINDROP *Drops() const { return drops; }
  // The followed entity while it lives, else null.
  ENTBASE *GetFollowed();

  char entFollowName[32];
  char texName[260];
  VECTOR3 dropScaleMin, dropScaleMax;
  float speedMin, speedMax;
  float altMin, altMax;
  float radius;
  int32_t numDrops;
  uint32_t color;
  bool fogEnable, fullAmbient;

private:
  // x and z in the disc about the centre, y in [yLow, yHigh), a new speed.
  void PlaceDrop(RAINDROP *drop, float yLow, float yHigh);
  void DropDrops();  // and their vertex buffer

  I3DTEXTURE2 *texture = nullptr;
  RAINDROP *drops = nullptr;
  int dropCount = 0;
  I3DVERTEXBUFFER *vertices = nullptr;
  VECTOR3 fall;
  ENTBASE *followed = nullptr;
};

intptr_t EcRain1(EntNode *node, int kind, int a, void *p, int b);
