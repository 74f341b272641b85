// The texture plane "TexturePlane": a flat textured rectangle in the world
// (a decal, a sign, a sheet of mist or light over the ground). Its texture
// tiles over the rectangle and scrolls along v; a mask texture, stretched
// once over the whole rectangle, cuts its shape through the alpha channel.
// Lit with material colours, blended by alpha or (addBlend) additively;
// texels of alpha 2 or less are discarded. A mask file that is empty or
// missing still gives the default texture as the mask. Never hit by
// queries. Window thread only.
#pragma once

#include "Src/Color4f.h"
#include "entity/EntTypical.h"

class I3DMESH;
class I3DTEXTURE2;
class SHADER1;

class TEXTUREPLANE : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  static I3DMESH *quad;  // the unit quad in the x-z plane

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // 0
  int Start() override;              // both textures afresh, Refresh; 1
  int Destroy() override;
  int Update(float dt) override;  // scrolls; 1
  int Draw() override;            // 1
  int Refresh() override;         // matrix, boxes, shader; 0
  int TestCollision(EntCollisionQuery *) override { return 1; }  // never hit

  char textureFile[260], maskFile[260];
  float yaw, pitch, roll;
  float length, width;  // along z and x
  float texTileU, texTileV, texSpeed, texDir;
  bool addBlend, zEnable;
  COLOR4F diffuse;
  float specular[4], emissive[4];  // r, g, b and a fourth value

  I3DTEXTURE2 *texture = nullptr, *mask = nullptr;
  float scroll;
  SHADER1 *shader;  // a class shader, not referenced here

private:
  void ReleaseTextures();
};

void TexPlanePass();      // "EntTexPlane"
void TexPlaneMaskPass();  // "EntTexPlaneMask"

intptr_t EcTexturePlane(EntNode *node, int kind, int a, void *p, int b);
