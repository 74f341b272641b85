// The orbit camera "CamOrbit": an eye circling pos at radius and elevation,
// the azimuth turning at angVel radians a second (not wrapped), always
// looking at pos. With agl, pos.y is aglOffset above the terrain from
// Refresh on. Does not hand its view to picking.
#pragma once

#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"

class I3DMESH;
class SHADER1;

class ENTCAMORBIT : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  static I3DMESH *sphere;  // diameter 1, while the class is declared
  static SHADER1 *shader;  // "ColorUnlit", one reference while declared

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;
  int Start() override;  // placed start, then Refresh; 1
  int Update(float dt) override;
  int GetCameraView(EntView *out) override;
  // The placed overlay, then a green sphere of diameter 2 at the centre.
  int DrawDev() override;

  int Refresh() override;  // 1

  float radius;
  float elevation;
  float azimuth;
  float fov;
  float angVel;
  VECTOR3 eye;
};

intptr_t EcCamOrbit(EntNode *node, int kind, int a, void *p, int b);
