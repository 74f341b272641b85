// The sky dome "SkyDome": a hemisphere of radius 1200 with baked vertex
// colours (fog colour at the horizon blending to the sky colour at 45
// degrees, a sun glow about a highlight direction, a flat ground disc under
// it). It can turn slowly. Whoever changes the colours or the highlight
// (the time of day does so every frame) calls Refresh to rebuild the mesh.
#pragma once

#include <cstdint>

#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"

class I3DMESH;
class SHADER1;

enum { SKYDOME_VERTICES = 130, SKYDOME_TRIANGLES = 256 };

class ENTSKYDOME : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  static SHADER1 *shader;  // "SkyDome", one reference while declared

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;
  int Start() override;             // placed start, then Refresh; 1
  int Update(float dt) override;    // turns; 0
  int Refresh() override;           // rebuilds the mesh; 0
  int Draw() override;              // 0 when drawn, 1 when the class is hidden
  int DrawDev() override { return 1; }
  int Destroy() override;

  void SetSkyColor(uint32_t argb) { skyColor = argb; }
  void SetFogColor(uint32_t argb) { fogColor = argb; }
  void SetSunColor(uint32_t argb) { sunColor = argb; }
  void SetSunElevation(float radians) { sunElevation = radians; }
  // fogColor from the first Environment in the tree; 0, or -1 without one.
  int CopyFogFromEnvironment();

  uint32_t skyColor, sunColor, fogColor, groundColor;
  float sunAzimuth, sunElevation;
  float yawRate, pitchRate, yOffset;
  float waterElv;  // stored only
  float yaw = 0, pitch = 0;
  I3DMESH *mesh = nullptr;
};

intptr_t EcSkyDome(EntNode *node, int kind, int a, void *p, int b);
