// The water plane "WaterPlane1": the animated surface of a lake or river, a
// horizontal rectangle drawn with two texture layers (each a numbered frame
// set, "<texFile>000", "001", ..., that cycles and scrolls) and the fader
// texture "Qvr1WaterFader.dds" that varies its transparency. With
// underwater set the surface turns to be seen from below. Water planes are
// never picked (the class clears ECF_SELECTABLE) and never hit by queries.
//
// A layer without frames passes the colour of the stage before it through
// (the first layer: the lit material colour). Window thread only.
#pragma once

#include <cstdint>

#include "Graphics/TexSet.h"
#include "Src/MathMat4.h"
#include "entity/EntTypical.h"

class I3DMESH;
class I3DTEXTURE2;
class SHADER1;

struct WATERLAYER {
  char texFile[33];  // frame-set base name, relative to the data folder
  TEXSET frames;
  float frameTime;   // seconds per frame
  float frameTimer;  // seconds left of the current frame
  int32_t frame;
  float uScale, vScale;  // repeats per world unit
  float uRate, vRate;    // scroll, world units per second
  float uOffset, vOffset;
  MATRIX4 texMatrix;
};

class ENTWATERPLANE1 : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  static I3DMESH *grid;       // 4 x 4 cells over the unit square
  static SHADER1 *shader;     // "WaterPlane"
  static I3DTEXTURE2 *fader;  // "Qvr1WaterFader.dds"

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // 0
  int Start() override;              // unit local box, Refresh; 1
  int Destroy() override;            // releases both frame sets
  int Update(float dt) override;     // scrolls and cycles the layers; 1
  int Draw() override;               // 1
  // Frame sets (the old ones released first), terrain snap, matrix, box; 1.
  int Refresh() override;
  int TestCollision(EntCollisionQuery *) override { return 1; }  // never hit

  float GetHeight() const { return position.y; }  // the water height

  float yaw, pitch, roll;
  uint8_t underwater;
  uint32_t diffuse, emissive, rvlMinAlpha;  // ARGB
  float alphaControlScale;  // fader repeats over the surface
  VECTOR3 scale;            // x and z: size in world units
  WATERLAYER layers[2];
  int32_t myCats, collideCats;
  float mu;
  uint8_t geomActive;
  float mGeomDepth;
};

intptr_t EcWaterPlane1(EntNode *node, int kind, int a, void *p, int b);
// The most recently initialised water plane that still exists, or null.
ENTWATERPLANE1 *WaterPlaneGetEntity();
void WaterPlanePass();  // the one pass of the shader "WaterPlane"
