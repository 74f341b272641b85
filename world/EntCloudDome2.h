// The cloud dome "CloudDome2": a textured half-ellipsoid of rings and
// segments over the world, the cloud texture projected from above and
// scrolling in u, drawn blended over the sky with depth writes off and,
// when asked, under a fog of its own. It can turn slowly about y. The ring
// and segment counts are held to at least 1 each and to a mesh that 16-bit
// indices can address. The "CloudDome" shader belongs to the class.
#pragma once

#include <cstdint>

#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"

class I3DMESH;
class I3DTEXTURE2;
class SHADER1;

enum { CLOUDDOME_MAX_VERTICES = 65535 };  // at most: 16-bit indices and one spare vertex

class ENTCLOUDDOME2 : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  static SHADER1 *shader;  // "CloudDome", made by the class

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // not on the instance list; 0
  int Start() override;              // Refresh; 0
  int Update(float dt) override;     // scrolls and turns; 0
  int Refresh() override;            // mesh and texture; 0
  int Draw() override;               // 0 when drawn, else 1
  int Destroy() override;

  // The ring and segment counts the mesh is built with.
  static void ClampSegments(int *rings, int *segments);
  static int VertexCount(int rings, int segments) { return rings * segments + 2; }
  static int TriangleCount(int rings, int segments) { return (rings - 1) * segments * 2 + segments; }

  uint32_t color;
  float size, height;
  float tileFactor;
  float xRate, yawRate;
  int32_t mLatSegs, mLonSegs;
  char texture[32];
  bool fogOverride;
  float fogStart, fogEnd;
  uint32_t fogColor;
  bool draw;

  I3DTEXTURE2 *cloudTexture = nullptr;
  I3DMESH *mesh = nullptr;
  float scroll = 0, yaw = 0;
};

// The single pass of "CloudDome".
void CloudDomePass();

intptr_t EcCloudDome2(EntNode *node, int kind, int a, void *p, int b);
