/*
 * Keeps an array of falling drops in world space and draws them as textured quads with one indexed
 * call. Start looks up the entity to follow and calls Refresh, which loads the texture, scatters
 * the drops and readies the buffers. Update then moves the centre, recycles landed drops and
 * lowers the others, and Draw writes their corners into the vertex buffer. Drops and vertices
 * belong to each entity; the index buffer and shader are shared and let go when the class is
 * released.
 */
#include "world/EntRain1.h"

#include <algorithm>
#include <new>

#include "Graphics/I3dDraw.h"
#include "Graphics/I3dIndexBuffer.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/I3dVertexBuffer.h"
#include "Graphics/Shader1.h"
#include "Src/MathVec3Random.h"
#include "Src/SlDataPath.h"
#include "Src/SlSys.h"
#include "entity/EntLive.h"
#include "world/WorldDraw.h"

const EntClassInfo ENTRAIN1::classInfo("ENTRAIN1", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTRAIN1::statics("Rain1");
I3DINDEXBUFFER *ENTRAIN1::indices = nullptr;
SHADER1 *ENTRAIN1::shader = nullptr;

namespace {

const uint32_t kDropFormat = VF_POSITION | VF_TEX1;
// The order matches the positions written in Draw: lower left, lower right, upper right, upper
// left, with v running downwards. The two must change together.
const float kCornerUv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};

void RainDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddStringDefault("name", VAR2_OFFSET(ENTBASE, name), "", sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddSeparator("Position:");
  db.AddVector3Xyz("pos", VAR2_OFFSET(ENTTYPICAL, position), 0, 0, 0, VF_DEFAULT);
  db.AddStringDefault("entFollowName", VAR2_OFFSET(ENTRAIN1, entFollowName), "",
                      sizeof(ENTRAIN1::entFollowName), VF_DEFAULT);
  db.AddStringDefault("texName", VAR2_OFFSET(ENTRAIN1, texName), "", sizeof(ENTRAIN1::texName), VF_DEFAULT);
  db.AddVector3Xyz("dropScaleMin", VAR2_OFFSET(ENTRAIN1, dropScaleMin), 0, 0, 0, VF_DEFAULT);
  db.AddVector3Xyz("dropScaleMax", VAR2_OFFSET(ENTRAIN1, dropScaleMax), 0, 0, 0, VF_DEFAULT);
  db.AddFloat("speedMin", VAR2_OFFSET(ENTRAIN1, speedMin), 4, VF_DEFAULT);
  db.AddFloat("speedMax", VAR2_OFFSET(ENTRAIN1, speedMax), 7, VF_DEFAULT);
  db.AddFloat("altMin", VAR2_OFFSET(ENTRAIN1, altMin), 0, VF_DEFAULT);
  db.AddFloat("altMax", VAR2_OFFSET(ENTRAIN1, altMax), 50, VF_DEFAULT);
  db.AddFloat("radius", VAR2_OFFSET(ENTRAIN1, radius), 100, VF_DEFAULT);
  db.AddInt("numDrops", VAR2_OFFSET(ENTRAIN1, numDrops), 200, VF_DEFAULT);
  db.AddColor4bDefault("color", VAR2_OFFSET(ENTRAIN1, color), 0xFFFFFFFF, VF_DEFAULT);
  db.AddBool("fogEnable", VAR2_OFFSET(ENTRAIN1, fogEnable), true, VF_DEFAULT);
  db.AddBool("fullAmbient", VAR2_OFFSET(ENTRAIN1, fullAmbient), true, VF_DEFAULT);
}

void RainReleaseClass() {
  if (ENTRAIN1::indices) {
    ENTRAIN1::indices->Release();
    delete ENTRAIN1::indices;
  }
  ENTRAIN1::indices = nullptr;
  if (ENTRAIN1::shader)
    ENTRAIN1::shader->Release();
  ENTRAIN1::shader = nullptr;
}

// The shared index buffer holds at least count drops: two triangles each.
void RainEnsureIndices(int count) {
  I3DINDEXBUFFER *&shared = ENTRAIN1::indices;
  // The buffer is never shrunk: a rain with fewer drops uses the front part of one made for more.
  if (shared && shared->buffer && shared->capacity >= 6 * count)
    return;
  if (!shared)
    shared = new I3DINDEXBUFFER();
  if (!shared->Create(false, 6 * count) || !shared->LockAll())
    return;
  for (int i = 0; i < count; ++i) {
    // Drop 2 owns vertices 8 to 11 and gives the triangles 8, 9, 10 and 8, 10, 11. With 16384
    // drops the last index is 65535, which just fits 16 bits.
    auto at = [i](int k) { return static_cast<uint16_t>(4 * i + k); };
    shared->AddTriangle(at(0), at(1), at(2));
    shared->AddTriangle(at(0), at(2), at(3));
  }
  shared->Unlock();
}

}  // namespace

intptr_t EcRain1(EntNode *node, int kind, int a, void *p, int b) {
  if (kind == ECM_DECLARE && !ENTRAIN1::shader)
    ENTRAIN1::shader = SHADER1::Find("DifTex");
  else if (kind == ECM_RELEASE)
    RainReleaseClass();
  return EntTypicalClassProc(&ENTRAIN1::statics, EntMake<ENTRAIN1>, RainDeclare, node, kind, a, p, b);
}

int ENTRAIN1::Init(EntNode *node) {
  if (varDb)
    varDb->ResetDefaults(this);
  ENTTYPICAL::Init(node);
  texture = nullptr;
  texName[0] = 0;
  drops = nullptr;
  dropCount = 0;
  vertices = nullptr;
  dropScaleMin.Set(1, 1, 1);
  dropScaleMax.Set(2, 2, 2);
  fall.Set(0, -1, 0);
  followed = nullptr;
  entFollowName[0] = 0;
  return 0;
}

ENTBASE *ENTRAIN1::GetFollowed() {
  followed = EntLiveFind(followed);
  return followed;
}

int ENTRAIN1::Start() {
  ENTTYPICAL::Start();
  ENTBASE *root = GetRoot();
  // The name is resolved here and not in Update, so a changed entFollowName takes effect at the
  // next Start.
  followed = root ? root->FindName(entFollowName) : nullptr;
  Refresh();
  return 1;
}

void ENTRAIN1::PlaceDrop(RAINDROP *drop, float yLow, float yHigh) {
  // The disc point is relative to the origin until the centre is added. The height comes straight
  // from the limits passed in, so altMin and altMax are world heights, not offsets from position.
  RandPointInDisc(&drop->x, &drop->z, radius);
  drop->x += position.x;
  drop->z += position.z;
  drop->y = SlRandFloatRange(yLow, yHigh);
  drop->speed = SlRandFloatRange(speedMin, speedMax);
}

int ENTRAIN1::Refresh() {
  if (!texture || !I3DTEXTURE2::HasFileName(texture, texName)) {
    if (texture)
      texture->Release();
    texture = nullptr;  // a refused load below must not leave the released one here
    texture = I3DTEXTURE2::CreateFromFile(gDp.MakePath(texName), nullptr, I3DTEX_REUSE);
  }
  delete[] drops;
  drops = nullptr;
  dropCount = numDrops < 0 ? 0 : (numDrops > RAIN_MAX_DROPS ? RAIN_MAX_DROPS : numDrops);
  // The vertex buffer is kept while it holds enough.
  const int vertexCount = std::max(4 * dropCount, vertices && vertices->buffer ? int(vertices->capacity) : 0);
  // Refused memory empties the rain: DropDrops frees the vertex buffer too and sets dropCount to
  // 0, so the method returns below with nothing to draw.
  if (!SlMemAsk(dropCount * sizeof(RAINDROP) + I3dVertexBufferBytes(kDropFormat, vertexCount)))
    DropDrops();
  drops = dropCount ? new (std::nothrow) RAINDROP[dropCount] : nullptr;
  if (!drops)
    dropCount = 0;
  for (int i = 0; i < dropCount; ++i)
    PlaceDrop(&drops[i], altMin, altMax);
  if (dropCount == 0)
    return 1;
  if (!vertices || !vertices->buffer || vertices->capacity < 4 * dropCount) {
    if (!vertices)
      vertices = new I3DVERTEXBUFFER();
    vertices->Create(false, kDropFormat, 4 * dropCount);
  }
  if (vertices->LockAll()) {
    for (int i = 0; i < 4 * dropCount; ++i) {
      // Draw rewrites positions alone, so a newly created vertex buffer must pass through this
      // loop once to get its texture coordinates.
      vertices->SetTexCoord(kCornerUv[i & 3][0], kCornerUv[i & 3][1]);
      vertices->NextVertex();
    }
    vertices->Unlock();
  }
  RainEnsureIndices(dropCount);
  return 1;
}

int ENTRAIN1::Update(float dt) {
  if (ENTBASE *leader = GetFollowed())
    leader->CopyPos(&position);
  for (int i = 0; i < dropCount; ++i) {
    RAINDROP &d = drops[i];
    // The test comes before the move, so a drop that has just passed altMin is still drawn there
    // once. With altMin 0, speed 5 and dt 0.1, a drop at 0.2 falls to -0.3 and goes back to altMax
    // at the next Update.
    if (d.y < altMin) {
      PlaceDrop(&d, altMax, altMax);
    } else {
      float step = dt * d.speed;
      d.x += fall.x * step;
      d.y += fall.y * step;
      d.z += fall.z * step;
    }
  }
  return 1;
}

int ENTRAIN1::Draw() {
  // LockAll stands last so that no other failed test can leave the buffer locked. The capacity
  // test covers a shared index buffer that could not be grown.
  if (!(statics.classFlags & ECF_DRAW) || dropCount == 0 || !vertices || !indices || !shader ||
      indices->capacity < 6 * dropCount || !vertices->LockAll())
    return 1;
  // Each quad lies in a plane of constant z and does not turn to the camera; culling is off below,
  // so it shows from behind as well.
  float w = dropScaleMin.x / 2, h = dropScaleMin.y / 2;
  for (int i = 0; i < dropCount; ++i) {
    const RAINDROP &d = drops[i];
    vertices->SetPosition(d.x - w, d.y - h, d.z);
    vertices->NextVertex();
    vertices->SetPosition(d.x + w, d.y - h, d.z);
    vertices->NextVertex();
    vertices->SetPosition(d.x + w, d.y + h, d.z);
    vertices->NextVertex();
    vertices->SetPosition(d.x - w, d.y + h, d.z);
    vertices->NextVertex();
  }
  vertices->Unlock();
  MATRIX4 identity;
  I3dSetWorldTransform(Mat4Identity(&identity));
  I3dSetShaderTexture(0, texture);
  WorldSetTint(fullAmbient, color);
  shader->BeginPass(0);
  // Fog and culling are set after BeginPass, so that states set by the pass cannot override them.
  I3dSetFogEnable(fogEnable ? 1 : 0);
  I3dSetCullMode(D3DCULL_NONE);
  I3dBindBuffers(vertices, indices);
  I3dDrawIndexedPrimitive(D3DPT_TRIANGLELIST, 2 * dropCount, 0, 0, 0, 4 * dropCount);
  shader->EndPass(0);
  return 1;
}

void ENTRAIN1::DropDrops() {
  // Refresh relies on this leaving null pointers and a zero count, as it goes on to allocate from
  // them.
  if (vertices) {
    vertices->Release();
    delete vertices;
  }
  vertices = nullptr;
  delete[] drops;
  drops = nullptr;
  dropCount = 0;
}

int ENTRAIN1::Destroy() {
  DropDrops();
  if (texture)
    texture->Release();
  texture = nullptr;
  return ENTTYPICAL::Destroy();
}
