/*
 * Builds a dome mesh of unit size and draws it scaled, turned and covered with a scrolling
 * texture. The class procedure makes one shader for all domes. Refresh rebuilds the mesh from the
 * segment counts and reloads the texture when its name changes, while Update merely advances
 * scroll and yaw. Draw turns those into matrices and puts the texture and its matrix in slot 0
 * before BeginPass, because CloudDomePass reads them from there. Draw also saves the alpha test
 * and fog states and puts them back afterwards.
 */
#include "world/EntCloudDome2.h"

#include <cmath>
#include <memory>

#include "Graphics/I3dMesh.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dStages.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/Shader1.h"
#include "Src/SlDataPath.h"
#include "Src/SlSys.h"
#include "world/WorldDraw.h"

const EntClassInfo ENTCLOUDDOME2::classInfo("ENTCLOUDDOME2", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTCLOUDDOME2::statics("CloudDome2");
SHADER1 *ENTCLOUDDOME2::shader = nullptr;

namespace {

void CloudDomeDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddStringDefault("name", VAR2_OFFSET(ENTBASE, name), "", sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddColor4bDefault("color", VAR2_OFFSET(ENTCLOUDDOME2, color), 0xFFFFFFFF, VF_DEFAULT);
  db.AddVector3Xyz("pos", VAR2_OFFSET(ENTTYPICAL, position), 0, 0, 0, VF_DEFAULT);
  db.AddFloat("size", VAR2_OFFSET(ENTCLOUDDOME2, size), 100, VF_DEFAULT);
  if (VAR2 *v = db.AddFloat("height", VAR2_OFFSET(ENTCLOUDDOME2, height), 100, VF_DEFAULT))
    v->SetFloatRange(0, 1000, 10);
  if (VAR2 *v = db.AddFloat("tileFactor", VAR2_OFFSET(ENTCLOUDDOME2, tileFactor), 1, VF_DEFAULT))
    v->SetFloatRange(0.1f, 10, 0.1f);
  db.AddFloat("xRate", VAR2_OFFSET(ENTCLOUDDOME2, xRate), 0, VF_DEFAULT);
  db.AddFloat("yawRate", VAR2_OFFSET(ENTCLOUDDOME2, yawRate), 0, VF_DEFAULT);
  db.AddInt("mLatSegs", VAR2_OFFSET(ENTCLOUDDOME2, mLatSegs), 8, VF_DEFAULT);
  db.AddInt("mLonSegs", VAR2_OFFSET(ENTCLOUDDOME2, mLonSegs), 16, VF_DEFAULT);
  db.AddStringDefault("texture", VAR2_OFFSET(ENTCLOUDDOME2, texture), "",
                      sizeof(ENTCLOUDDOME2::texture), VF_DEFAULT);
  db.AddBool("fogOverride", VAR2_OFFSET(ENTCLOUDDOME2, fogOverride), true, VF_DEFAULT);
  if (VAR2 *v = db.AddFloat("fogStart", VAR2_OFFSET(ENTCLOUDDOME2, fogStart), 0, VF_DEFAULT))
    v->SetFloatRange(-1000, 5000, 100);
  if (VAR2 *v = db.AddFloat("fogEnd", VAR2_OFFSET(ENTCLOUDDOME2, fogEnd), 5000, VF_DEFAULT))
    v->SetFloatRange(-1000, 5000, 100);
  db.AddColor4bDefault("fogColor", VAR2_OFFSET(ENTCLOUDDOME2, fogColor), 0xFFFFFFFF, VF_DEFAULT);
  db.AddBool("draw", VAR2_OFFSET(ENTCLOUDDOME2, draw), true, VF_DEFAULT);
}

// The fog states the dome replaces while it draws.
struct CLOUDFOG {
  uint32_t enable, tableMode;
  float start, end;
  uint32_t argb;
};

// Reads the current fog from the state cache. The values are listed in the member order of
// CLOUDFOG, so the two must change together.
CLOUDFOG CloudFogKeep() {
  const I3DSTATECACHE &c = gDx9.cache;
  return {c.fogEnable, c.fogTableMode, c.fogStart, c.fogEnd, c.fogColor};
}

void CloudFogSet(const CLOUDFOG &fog) {
  I3dSetFogEnable(fog.enable);
  I3dSetFogTableMode(fog.tableMode);
  I3dSetFogStart(fog.start);
  I3dSetFogEnd(fog.end);
  I3dSetFogColorArgb(fog.argb);
}

// Rings climb from the horizon toward the pole, which is a single vertex added last. With 4 rings
// and 12 segments the rings lie at 0, 22.5, 45 and 67.5 degrees, with a vertex every 30 degrees
// around. CloudDomeIndices relies on this order.
void CloudDomeVertices(I3DMESH *mesh, int rings, int segments) {
  const float ringStep = 1.570796f / static_cast<float>(rings);
  const float segmentStep = 6.283185f / static_cast<float>(segments);
  for (int i = 0; i < rings; ++i) {
    float l = static_cast<float>(i) * ringStep;
    for (int j = 0; j < segments; ++j) {
      float h = static_cast<float>(j) * segmentStep;
      float x = std::cos(l) * std::sin(h), z = std::cos(l) * std::cos(h);
      mesh->SetPosition(x, std::sin(l), z);
      // The texture coordinates are the vertex's place seen from above, from -1 to 1 with the pole
      // at 0, 0. Since they do not depend on the angle around the dome, the first and last
      // segments can share vertices without a texture seam.
      mesh->SetTexCoord(x, z);
      mesh->NextVertex();
    }
  }
  mesh->SetPosition(0, 1, 0);
  mesh->SetTexCoord(0, 0);
  mesh->NextVertex();
}

void CloudDomeIndices(I3DMESH *mesh, int rings, int segments) {
  auto at = [segments](int ring, int segment) {
    return static_cast<uint16_t>(segments * ring + segment);
  };
  for (int i = 0; i + 1 < rings; ++i)
    for (int j = 0; j < segments; ++j) {
      // The modulo closes the ring: with 12 segments, segment 11 joins segment 0.
      int next = (j + 1) % segments;
      mesh->AddQuad(at(i, j), at(i + 1, j), at(i + 1, next), at(i, next));
    }
  // The pole follows all ring vertices, so its index is segments * rings, 48 for 4 rings of 12.
  // With a single ring the loop above adds nothing and these triangles are the whole dome.
  uint16_t top = at(rings, 0);
  for (int k = 0; k < segments; ++k) {
    int next = (k + 1) % segments;
    mesh->AddTriangle(top, at(rings - 1, next), at(rings - 1, k));
  }
}

}  // namespace

void CloudDomePass() {
  WorldSetBlendStates();
  // Clear sky in the cloud texture has alpha 0: tested away it leaves the
  // same picture, and the rasterizer skips blending it.
  I3dSetAlphaTestEnable(1);
  I3dSetAlphaFunc(D3DCMP_GREATER);
  I3dSetAlphaRef(0);
  I3dSetZEnable(1);
  I3dSetZWriteEnable(1);
  I3dSetZFunc(D3DCMP_LESSEQUAL);
  I3dSetTexCoordIndex(0, 0);
  I3dSetTextureTransformFlags(0, D3DTTFF_COUNT2);
  I3dSetTextureTransform(0, I3dGetShaderMatrix(0));
  I3dSetTexture(0, I3dGetShaderTexture(0));
  I3dSetStageWrapSampling(0, D3DTEXF_LINEAR);
  I3dSetStageOp(0, D3DTOP_MODULATE, D3DTA_TFACTOR, D3DTA_TEXTURE);
  I3dDisableStage(1);
}

intptr_t EcCloudDome2(EntNode *node, int kind, int a, void *p, int b) {
  // The null check keeps a repeated declare from making a second shader. Release clears the
  // pointer, so a later declare can make a new one and Draw skips the dome until then.
  if (kind == ECM_DECLARE && !ENTCLOUDDOME2::shader) {
    ENTCLOUDDOME2::shader = new SHADER1;
    ENTCLOUDDOME2::shader->SetName("CloudDome");
    ENTCLOUDDOME2::shader->SetPass(0, CloudDomePass);
  } else if (kind == ECM_RELEASE && ENTCLOUDDOME2::shader) {
    ENTCLOUDDOME2::shader->Release();
    ENTCLOUDDOME2::shader = nullptr;
  }
  return EntTypicalClassProc(&ENTCLOUDDOME2::statics, EntMake<ENTCLOUDDOME2>, CloudDomeDeclare,
                             node, kind, a, p, b);
}

// Rings are settled first and segments get what room is left. For 300 rings, 65533 / 300 allows
// 218 segments, giving 65402 vertices with the two extra. As rings never exceed 65533, the
// quotient is at least 1 and the segment limit cannot fall to zero.
void ENTCLOUDDOME2::ClampSegments(int *rings, int *segments) {
  const int most = CLOUDDOME_MAX_VERTICES - 2;
  *rings = *rings < 1 ? 1 : (*rings > most ? most : *rings);
  int fit = most / *rings;
  *segments = *segments < 1 ? 1 : (*segments > fit ? fit : *segments);
}

// The mesh and texture pointers are set to null without a release, so this is meant for a new
// object that owns neither yet.
int ENTCLOUDDOME2::Init(EntNode *) {
  size = 10000;
  height = 4000;
  mLatSegs = 4;
  mLonSegs = 12;
  cloudTexture = nullptr;
  texture[0] = 0;
  tileFactor = 5;
  xRate = yawRate = 0;
  position.Set(0, 0, 0);
  draw = true;
  color = 0xFFFFFFFF;
  fogOverride = false;
  fogStart = 0;
  fogEnd = 5000;
  fogColor = 0xFFFFFFFF;
  mesh = nullptr;
  scroll = yaw = 0;
  return 0;
}

int ENTCLOUDDOME2::Start() {
  Refresh();
  return 0;
}

int ENTCLOUDDOME2::Update(float dt) {
  scroll += xRate * dt;
  yaw += yawRate * dt;
  return 0;
}

int ENTCLOUDDOME2::Refresh() {
  // The old mesh goes first and the pointer is cleared, so if memory is refused or the build
  // fails, mesh stays null and Draw returns without drawing.
  I3dMeshDelete(mesh);
  mesh = nullptr;
  int rings = mLatSegs, segments = mLonSegs;
  ClampSegments(&rings, &segments);
  const int vertexCount = VertexCount(rings, segments), triangleCount = TriangleCount(rings, segments);
  const bool held = SlMemAsk(I3dMeshBytes(VF_POSITION | VF_TEX1, vertexCount, triangleCount));
  // Owned until it is whole: a refusal while it is built frees it.
  std::unique_ptr<I3DMESH> made(held ? new I3DMESH() : nullptr);
  if (made && made->Create(VF_POSITION | VF_TEX1, vertexCount, triangleCount) && made->Lock()) {
    CloudDomeVertices(made.get(), rings, segments);
    CloudDomeIndices(made.get(), rings, segments);
    made->Unlock();
    mesh = made.release();
  }
  // A texture whose file name still matches is kept, so changing only the segment counts does not
  // load it again.
  if (!cloudTexture || !I3DTEXTURE2::HasFileName(cloudTexture, texture)) {
    if (cloudTexture)
      cloudTexture->Release();
    cloudTexture = nullptr;  // a refused load below must not leave the released one here
    cloudTexture = I3DTEXTURE2::CreateFromFile(gDp.MakePath(texture), nullptr, I3DTEX_REUSE);
  }
  return 0;
}

int ENTCLOUDDOME2::Draw() {
  if (!(statics.classFlags & ECF_DRAW) || !draw || !mesh || !shader)
    return 1;
  MATRIX4 world;
  Mat4Identity(&world);
  // The unit dome gets its real size here. Equal scales in x and z keep its outline round, so
  // turning about y does not distort it. The position is written after the turn, which therefore
  // cannot swing the dome around the world origin.
  world.m[0][0] = world.m[2][2] = size;
  world.m[1][1] = height;
  Mat4RotateY(&world, yaw);
  world.m[3][0] = position.x;
  world.m[3][1] = position.y;
  world.m[3][2] = position.z;
  I3dSetWorldTransform(&world);
  CLOUDFOG kept = CloudFogKeep();
  const I3DSTATECACHE &cache = gDx9.cache;
  const uint32_t alphaTest = cache.alphaTestEnable, alphaFunc = cache.alphaFunc, alphaRef = cache.alphaRef;
  if (fogOverride)
    CloudFogSet({1, D3DFOG_LINEAR, fogStart, fogEnd, fogColor});
  MATRIX4 tex;
  Mat4Identity(&tex);
  // For two-component coordinates Direct3D supplies 1 as the third, so the third matrix row acts
  // as an offset. With tileFactor 5 and scroll 0.25, a vertex at x = 0.5 gets u = 2.75.
  tex.m[0][0] = tex.m[1][1] = tileFactor;
  tex.m[2][0] = scroll;
  I3dSetShaderMatrix(0, &tex);
  I3dSetShaderTexture(0, cloudTexture);
  I3dSetShaderColorArgb(0, color);
  shader->BeginPass(0);
  // The nearest mip level: soft clouds look the same as with a blend of two
  // levels, for half the reads of every sky pixel.
  const uint32_t mip = I3dSwapMipFilter(0, D3DTEXF_POINT);
  WORLDDEPTHRANGE depth = WorldBeginSkyDepth();
  mesh->Draw();
  WorldEndSkyDepth(depth);
  I3dSwapMipFilter(0, mip);
  shader->EndPass(0);
  // Passes that turn the test on may keep the reference they find.
  I3dSetAlphaTestEnable(alphaTest);
  I3dSetAlphaFunc(alphaFunc);
  I3dSetAlphaRef(alphaRef);
  // Draw does not change fogOverride in between, so the fog is put back exactly when it was
  // replaced.
  if (fogOverride)
    CloudFogSet(kept);
  return 0;
}

int ENTCLOUDDOME2::Destroy() {
  I3dMeshDelete(mesh);
  mesh = nullptr;
  if (cloudTexture)
    cloudTexture->Release();
  cloudTexture = nullptr;
  return ENTTYPICAL::Destroy();
}
