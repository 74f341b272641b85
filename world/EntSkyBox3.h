// The sky box "SkyBox3": four textured walls and a partial floor (no top)
// around pos, scaled per axis and turned about y, drawn with its own
// one-pass "SkyCube" shader without depth test or writes. The texture
// stacks the four walls from top to bottom; the tint is the box's colour
// or the current ambient light. Mesh and shader belong to the class.
#pragma once

#include <cstdint>

#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"

class I3DMESH;
class I3DTEXTURE2;
class SHADER1;

class ENTSKYBOX3 : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  static I3DMESH *box;     // 24 vertices, 16 triangles, while declared
  static SHADER1 *shader;  // "SkyCube", made by the class

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;
  int Start() override;  // (re)loads texName when it changed; 0
  int Refresh() override { return 1; }
  int Draw() override;  // 1
  int Destroy() override;

  VECTOR3 scale;
  float rotation;
  char texName[260];
  bool fogEnable;
  bool fullAmbient;
  uint32_t color;
  I3DTEXTURE2 *texture = nullptr;
};

// The single pass of "SkyCube".
void SkyCubePass();

intptr_t EcSkyBox3(EntNode *node, int kind, int a, void *p, int b);
