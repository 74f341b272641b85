// The shadow builder "ShadowBuilder": a developer tool that bakes a terrain
// shadow map by looking at the sun from every cell of a 1024 x 1024 grid,
// one cell a frame. The command "Do Shadow" makes it the camera of the first
// viewport, hides the sky, clouds, sun and water (they stay hidden), and
// starts or resumes the bake. Each frame the builder clears the target to
// magenta; whatever covers the centre pixel hides the sun there, and that
// cell becomes 0 (shadow) in an 8-bit grey map, else it stays 255.
// The map is written after every row and at the end to "ShadowMap.tga" in
// the program folder.
#pragma once

#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"

struct IMAGE;

enum { SHADOWMAP_SIZE = 1024 };

class ENTSHADOWBUILDER : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // idle; not in the instance list; 0
  int Start() override { return 0; }
  int Refresh() override { return 0; }
  int Destroy() override;  // Stop first
  int Update(float dt) override;  // one cell while active; 1
  int Draw() override;            // magenta clear while active; 1
  int GetCameraView(EntView *out) override;  // from the current cell towards lightPos

  void DoShadow();
  void Stop();  // writes the map, frees it

  uint8_t active;
  int32_t cellX, cellZ;
  int32_t mapWidth, mapHeight;
  float cellSizeX, cellSizeZ;
  IMAGE *map;
  float fov;
  VECTOR3 lightPos;
};

intptr_t EcShadowBuilder(EntNode *node, int kind, int a, void *p, int b);
// Where the map goes: the folder + "ShadowMap.tga"; the program folder
// unless another folder (with its trailing separator) was set. Null sets
// the program folder again.
const char *EntShadowMapPath();
void EntShadowMapSetFolder(const char *folder);
