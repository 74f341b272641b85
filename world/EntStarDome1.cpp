/*
 * Builds a field of stars as one mesh, a single triangle per star, and draws it in one pass. Start
 * leads to Refresh, which replaces the mesh; Draw uses whatever mesh Refresh left and skips the
 * work when there is none. Vertices are stored relative to the dome's centre and Draw adds the
 * position, so moving the entity needs no rebuild, while a new radius, count or size does.
 */
#include "world/EntStarDome1.h"

#include <memory>

#include "Graphics/I3dMesh.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/Shader1.h"
#include "Src/SlSys.h"
#include "world/WorldDraw.h"

const EntClassInfo ENTSTARDOME1::classInfo("ENTSTARDOME1", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTSTARDOME1::statics("StarDome1");

namespace {

void StarDomeDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddStringDefault("name", VAR2_OFFSET(ENTBASE, name), "", sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddSeparator("Position:");
  db.AddVector3Xyz("pos", VAR2_OFFSET(ENTTYPICAL, position), 0, 0, 0, VF_DEFAULT);
  if (VAR2 *v = db.AddFloat("radius", VAR2_OFFSET(ENTSTARDOME1, radius), 100, VF_DEFAULT))
    v->SetFloatRange(10, 2000, 50);
  if (VAR2 *v = db.AddInt("numStars", VAR2_OFFSET(ENTSTARDOME1, numStars), 100, VF_DEFAULT))
    v->SetIntRange(0, 2000, 50);
  db.AddFloat("sizeMin", VAR2_OFFSET(ENTSTARDOME1, sizeMin), 1, VF_DEFAULT);
  db.AddFloat("sizeMax", VAR2_OFFSET(ENTSTARDOME1, sizeMax), 20, VF_DEFAULT);
  db.AddColor4bDefault("color0", VAR2_OFFSET(ENTSTARDOME1, color0), 0xFFFFFFFF, VF_DEFAULT);
  db.AddSeparator("Orientation:");
  db.AddSeparator("Misc:");
  db.AddCommand("Start", EntCmdStart, VF_DEFAULT);
}

// One star of size s about the point p on the sphere, facing the centre.
void StarDomeStar(I3DMESH *mesh, const VECTOR3 &p, float s) {
  // Builds a frame tangent to the sphere: n points outward, side is level and up completes it. For
  // p = (0, 0, 100) and s = 2 the corners are (0, 2, 100), (2, -2, 100) and (-2, -2, 100).
  VECTOR3 n = p, side, up;
  Vec3Normalize(&n);
  Vec3Cross(Vec3UnitY(), &n, &side);
  Vec3Normalize(&side);
  Vec3Cross(&n, &side, &up);
  Vec3Normalize(&up);
  const float corners[3][4] = {{0, 1, 0.5f, 0}, {1, -1, 1, 1}, {-1, -1, 0, 1}};  // side, up, u, v
  for (const auto &c : corners) {
    mesh->SetPosition(p.x + s * (c[0] * side.x + c[1] * up.x), p.y + s * (c[0] * side.y + c[1] * up.y),
                      p.z + s * (c[0] * side.z + c[1] * up.z));
    mesh->SetTexCoord(c[2], c[3]);
    mesh->NextVertex();
  }
}

}  // namespace

intptr_t EcStarDome1(EntNode *node, int kind, int a, void *p, int b) {
  return EntTypicalClassProc(&ENTSTARDOME1::statics, EntMake<ENTSTARDOME1>, StarDomeDeclare, node,
                             kind, a, p, b);
}

int ENTSTARDOME1::Init(EntNode *node) {
  ENTTYPICAL::Init(node);
  if (varDb)
    varDb->ResetDefaults(this);
  mesh = nullptr;
  texture = nullptr;
  shader = SHADER1::Find("ColorUnlit");
  return 0;
}

int ENTSTARDOME1::Start() {
  ENTTYPICAL::Start();
  Refresh();
  return 0;
}

int ENTSTARDOME1::Refresh() {
  // The old mesh goes first, so any early return below leaves mesh null and Draw shows no stars.
  I3dMeshDelete(mesh);
  mesh = nullptr;
  // A count of -5 becomes 0 and 30000 becomes 21845, whose last vertex index is 65534.
  const int count = numStars <= 0 ? 0 : numStars > STARDOME_MAX_STARS ? STARDOME_MAX_STARS : numStars;
  if (!SlMemAsk(I3dMeshBytes(VF_POSITION | VF_TEX1, 3 * count, count)) || count == 0)
    return 1;
  // Owned until it is whole: a refusal while it is built frees it.
  std::unique_ptr<I3DMESH> owned(new I3DMESH());
  I3DMESH *made = owned.get();
  if (!made->Create(VF_POSITION | VF_TEX1, 3 * count, count) || !made->Lock())
    return 1;
  // Stars share no vertices: star 2 uses 6, 7 and 8. The loop below must therefore write exactly
  // three vertices per star, in the same order.
  for (int i = 0; i < count; ++i)
    made->AddTriangle(static_cast<uint16_t>(3 * i), static_cast<uint16_t>(3 * i + 1),
                      static_cast<uint16_t>(3 * i + 2));
  for (int i = 0; i < count; ++i) {
    float s = SlRandFloatRange(sizeMin, sizeMax);
    float x = SlRandFloatRange(-1, 1), y = SlRandFloatRange(0, 1), z = SlRandFloatRange(-1, 1);
    // y is drawn from 0 to 1, which keeps the star in the upper half. SetLength then pushes the
    // point out to the sphere: with radius 100, (0.6, 0.8, 0) becomes (60, 80, 0).
    VECTOR3 p(x, y, z);
    p.SetLength(radius);
    StarDomeStar(made, p, s);
  }
  made->Unlock();
  mesh = owned.release();
  return 1;
}

int ENTSTARDOME1::Draw() {
  if (numStars <= 0 || !mesh || !shader)
    return 1;
  MATRIX4 world;
  Mat4ScaleTranslate(&world, 1, &position);
  I3dSetWorldTransform(&world);
  // The fog switch is saved here because the pass runs with fog off and later drawing needs the
  // old setting back.
  uint32_t fog = gDx9.cache.fogEnable;
  I3dSetShaderTexture(0, texture);
  I3dSetShaderColorArgb(0, color0);
  shader->BeginPass(0);
  I3dSetFogEnable(0);
  WORLDDEPTHRANGE depth = WorldBeginSkyDepth();
  mesh->Draw();
  WorldEndSkyDepth(depth);
  shader->EndPass(0);
  I3dSetFogEnable(fog);
  return 1;
}

int ENTSTARDOME1::Destroy() {
  I3dMeshDelete(mesh);
  mesh = nullptr;
  // Gives back the shader reference taken in Init. The base Destroy comes last, after the members
  // have been cleared.
  if (shader)
    shader->Release();
  shader = nullptr;
  if (texture)
    texture->Release();
  texture = nullptr;
  return ENTTYPICAL::Destroy();
}
