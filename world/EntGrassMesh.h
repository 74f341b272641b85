// The grass mesh "GrassMesh": one block of grass as a grass patch grows it
// (GrassGrow.h), hung under the entity named "Last" and drawn there with
// the grass texture: culled by the frustum, gone beyond the patch's fade
// distance times the level-of-detail factor and fading out over its last
// 15 percent, blended only then. All blocks are drawn together, nearest
// first, when the tree reaches the class's first instance (the others draw
// nothing themselves). Lit like an upward normal by the ambient and directional
// lights; the projected cloud texture joins when the module switch allows
// it (off until the rules entity switches it on). Made only by a patch.
#pragma once

#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"

class I3DMESH;
class I3DTEXTURE2;
class SHADER1;

class ENTGRASSMESH : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  static SHADER1 *shader;      // "DifTex2Side", one reference while declared
  static SHADER1 *shaderProj;  // "DifTex2SideProj"

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // no mesh, no texture; 0
  int Start() override;              // typical Start; 0
  int Refresh() override;            // position = the mesh box's centre; 1
  int Draw() override;               // every block, at the first instance's turn; 1
  const char *GetName() const override { return "GrassMesh"; }
  void CopyName(char *out) const override;
  int GetWorldBox(float *out) const override;  // the mesh box; zeros without a mesh
  float *GetWorldBoxRef() override;            // null without a mesh
  int DrawWorldBox(uint32_t argb) override;    // 1 when it may be seen, else 0
  int TestCollision(EntCollisionQuery *) override { return 1; }
  int OnEntityRemoved(ENTBASE *gone) override;  // forgets its owner
  int Destroy() override;

  void SetMesh(I3DMESH *newMesh);  // owned from now on; then Refresh
  void SetTexture(I3DTEXTURE2 *newTexture);  // a reference of its own
  void SetFadeDistance(float distance) { fadeDistance = distance; }
  void SetOwner(ENTBASE *patch) { owner = patch; }
  ENTBASE *GetOwner() const { return owner; }
  // Fade at view distance d with limit: 1 up to 0.85 x limit, then down to
  // 0 at the limit.
  static float Fade(float d, float limit);

  I3DTEXTURE2 *texture;  // counted; set only through SetTexture
  I3DMESH *mesh;
  ENTBASE *owner;
  float fadeDistance;

private:
  float ViewDistance() const;  // from the eye when in view and range, else -1
  void DrawBlock(float d);     // seen from distance d
};

intptr_t EcGrassMesh(EntNode *node, int kind, int a, void *p, int b);

// Whether grass meshes may draw the projected texture (off at start).
void GrassMeshSetProjection(int on);
int GrassMeshGetProjection();
