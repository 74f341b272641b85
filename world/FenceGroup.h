// The fence "FenceGroup": posts spaced along the line through its
// "FenceLine" children (in child order, closed back to the first with
// autoComplete), standing on the terrain, a textured rail panel between
// each two neighbouring posts, and optional random jitter so that it looks
// hand-made. Built in world coordinates; a fence with more vertices than
// 16-bit indices address is split into several meshes. Posts have
// FENCE_MIN_SIDES to FENCE_MAX_SIDES sides (postPoly is held to that).
// The texture holds four post looks in the columns of its upper half and
// the rail in v 0.52-0.99. Drawn with cloud shadows ("DifCloud") while the
// environment projects a texture and the switch is on. Window thread only.
#pragma once

#include <vector>

#include "entity/EntTypical.h"
#include "world/FenceBuild.h"

class I3DMESH;
class I3DTEXTURE2;
class SHADER1;

class FENCEGROUP : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  static SHADER1 *shader;     // "Fence", made by the class
  static SHADER1 *difCloud;   // found at the first shadowed draw

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // 0
  int Start() override;              // the texture, then Refresh; 0
  int Refresh() override;            // rebuilds the fence; 1
  int Draw() override;               // 1: the points are walked
  int Destroy() override;

  FENCESHAPE Shape() const;

  float textureScale, visFactor, postDistance, postHeight;
  int32_t postPoly;
  float postRadius, postRotation, yOffset, yScale;
  bool autoComplete;
  char textureFile[260];
  float randPostRotation, randPostTilt, randPostOffset, randFenceOffset;

  std::vector<I3DMESH *> meshes;  // owned
  I3DTEXTURE2 *texture = nullptr;

private:
  void FreeMeshes();
  VECTOR3 Ground(const VECTOR3 &p);
  void BuildSegment(FENCEBUILDER *b, class FENCELINE *from, const VECTOR3 &to, bool closing);
};

// The cloud-shadow switch of every fence (on at start); the rules entity
// sets it from the setting "drawCloudShadows".
void FenceSetCloudShadows(bool on);
bool FenceGetCloudShadows();
void FencePass();  // the one pass of "Fence"

intptr_t EcFenceGroup(EntNode *node, int kind, int a, void *p, int b);
