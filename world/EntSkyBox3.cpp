/*
 * Draws a textured box of four walls and a floor with an open middle as a backdrop. Declaring the
 * class builds one mesh and one shader for its entities to share, and releasing it lets them go.
 * Each entity holds its own texture, loaded by name in Start and released in Destroy. Draw sets
 * the matrix, texture and tint, then draws the shared mesh under the states of SkyCubePass.
 */
#include "world/EntSkyBox3.h"

#include <cmath>

#include "Graphics/I3dMesh.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dStages.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/I3dVertexBuffer.h"
#include "Graphics/Shader1.h"
#include "Src/MathMat4.h"
#include "Src/SlDataPath.h"
#include "world/WorldDraw.h"

const EntClassInfo ENTSKYBOX3::classInfo("ENTSKYBOX3", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTSKYBOX3::statics("SkyBox3");
I3DMESH *ENTSKYBOX3::box = nullptr;
SHADER1 *ENTSKYBOX3::shader = nullptr;

namespace {

struct BoxVertex {
  float x, y, z, u, v;
};

// Walls +z, -z, +x, -x (each a quarter of the texture's height, inset),
// then the four floor corners reaching in to half size.
const BoxVertex kBoxVertices[24] = {
    {-1, 1, 1, 0, 0.005f},     {1, 1, 1, 1, 0.005f},      {1, -1, 1, 1, 0.245f},     {-1, -1, 1, 0, 0.245f},
    {1, 1, -1, 0, 0.255f},     {-1, 1, -1, 1, 0.255f},    {-1, -1, -1, 1, 0.495f},   {1, -1, -1, 0, 0.495f},
    {1, 1, 1, 0, 0.505f},      {1, 1, -1, 1, 0.505f},     {1, -1, -1, 1, 0.745f},    {1, -1, 1, 0, 0.745f},
    {-1, 1, -1, 0, 0.755f},    {-1, 1, 1, 1, 0.755f},     {-1, -1, 1, 1, 0.995f},    {-1, -1, -1, 0, 0.995f},
    {-0.5f, -1, 0.5f, 0, 0.125f}, {0.5f, -1, 0.5f, 1, 0.125f}, {0.5f, -1, -0.5f, 0, 0.375f}, {-0.5f, -1, -0.5f, 1, 0.375f},
    {0.5f, -1, 0.5f, 0, 0.625f}, {0.5f, -1, -0.5f, 1, 0.625f}, {-0.5f, -1, -0.5f, 0, 0.875f}, {-0.5f, -1, 0.5f, 1, 0.875f},
};
// The last four quads are the floor. Each joins a wall's bottom edge to the half-size corners and
// runs v back up, for the first wall from 0.245 to 0.125, so the floor mirrors the lower half of
// that wall's picture.
const uint16_t kBoxQuads[8][4] = {
    {0, 1, 2, 3},    {4, 5, 6, 7},    {8, 9, 10, 11},  {12, 13, 14, 15},
    {3, 2, 17, 16}, {7, 6, 19, 18}, {11, 10, 21, 20}, {15, 14, 23, 22},
};

I3DMESH *SkyBoxCreateMesh() {
  I3DMESH *mesh = new I3DMESH();
  if (!mesh->Create(VF_POSITION | VF_TEX1, 24, 16) || !mesh->Lock()) {
    // On failure box stays null: Draw skips the entity, and the next declare tries to build the
    // mesh again.
    I3dMeshDelete(mesh);
    return nullptr;
  }
  for (const BoxVertex &v : kBoxVertices) {
    mesh->SetPosition(v.x, v.y, v.z);
    mesh->SetTexCoord(v.u, v.v);
    mesh->NextVertex();
  }
  for (const auto &q : kBoxQuads)
    mesh->AddQuad(q[0], q[1], q[2], q[3]);
  mesh->Unlock();
  return mesh;
}

void SkyBoxDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddSeparator("General:");
  db.AddStringDefault("name", VAR2_OFFSET(ENTBASE, name), "", sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddVector3Xyz("pos", VAR2_OFFSET(ENTTYPICAL, position), 0, 0, 0, VF_DEFAULT);
  db.AddVector3Xyz("scale", VAR2_OFFSET(ENTSKYBOX3, scale), 0, 0, 0, VF_DEFAULT);
  db.AddFloat("rotation", VAR2_OFFSET(ENTSKYBOX3, rotation), 0, VF_DEFAULT);
  db.AddString("texName", VAR2_OFFSET(ENTSKYBOX3, texName), sizeof(ENTSKYBOX3::texName), VF_DEFAULT);
  db.AddBool("fogEnable", VAR2_OFFSET(ENTSKYBOX3, fogEnable), true, VF_DEFAULT);
  db.AddBool("fullAmbient", VAR2_OFFSET(ENTSKYBOX3, fullAmbient), false, VF_DEFAULT);
  db.AddColor4bDefault("color", VAR2_OFFSET(ENTSKYBOX3, color), 0xFFFFFFFF, VF_DEFAULT);
}

void SkyBoxDeclareClass() {
  if (!ENTSKYBOX3::box)
    ENTSKYBOX3::box = SkyBoxCreateMesh();
  if (!ENTSKYBOX3::shader) {
    ENTSKYBOX3::shader = new SHADER1;
    ENTSKYBOX3::shader->SetName("SkyCube");
    ENTSKYBOX3::shader->SetPass(0, SkyCubePass);
  }
}

void SkyBoxReleaseClass() {
  I3dMeshDelete(ENTSKYBOX3::box);
  ENTSKYBOX3::box = nullptr;
  if (ENTSKYBOX3::shader)
    ENTSKYBOX3::shader->Release();
  ENTSKYBOX3::shader = nullptr;
}

}  // namespace

void SkyCubePass() {
  WorldSetBlendStates();
  // With a depth test that always passes, the box can cover what was drawn before it, so it
  // belongs ahead of the scene. As it writes no depth, it hides nothing drawn later.
  I3dSetZWriteEnable(0);
  I3dSetZFunc(D3DCMP_ALWAYS);
  I3dSetStagePlainCoords(0);
  // Linear filtering blends neighbouring texels. Clamping stops it wrapping at the outer edges,
  // and the 0.005 inset of v in the table holds it away from the next wall's quarter.
  I3dSetAddressU(0, D3DTADDRESS_CLAMP);
  I3dSetAddressV(0, D3DTADDRESS_CLAMP);
  I3dSetMinFilter(0, D3DTEXF_LINEAR);
  I3dSetMagFilter(0, D3DTEXF_LINEAR);
  I3dSetStageOp(0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_TFACTOR);
  I3dSetTexture(0, I3dGetShaderTexture(0));
  I3dDisableStage(1);
}

intptr_t EcSkyBox3(EntNode *node, int kind, int a, void *p, int b) {
  if (kind == ECM_DECLARE)
    SkyBoxDeclareClass();
  else if (kind == ECM_RELEASE)
    SkyBoxReleaseClass();
  return EntTypicalClassProc(&ENTSKYBOX3::statics, EntMake<ENTSKYBOX3>, SkyBoxDeclare, node, kind,
                             a, p, b);
}

int ENTSKYBOX3::Init(EntNode *node) {
  if (varDb)
    varDb->ResetDefaults(this);
  ENTTYPICAL::Init(node);
  // Set after the reset, since the table's default scale of zero would collapse the box.
  scale.Set(1, 1, 1);
  rotation = GetYaw();
  texture = nullptr;
  return 0;
}

int ENTSKYBOX3::Start() {
  ENTTYPICAL::Start();
  // An unchanged name keeps the loaded texture. After a failed load texture is null, so the next
  // Start tries again.
  if (texture && I3DTEXTURE2::HasFileName(texture, texName))
    return 0;
  if (texture)
    texture->Release();
  texture = nullptr;  // a refused load below must not leave the released one here
  texture = I3DTEXTURE2::CreateFromFile(gDp.MakePath(texName), nullptr, I3DTEX_REUSE);
  return 0;
}

int ENTSKYBOX3::Draw() {
  if (!box || !shader)
    return 1;
  MATRIX4 world;
  Mat4Identity(&world);
  Mat4RotateY(&world, rotation);
  WorldScaleAxes(&world, &scale);
  world.m[3][0] = position.x;
  world.m[3][1] = position.y;
  world.m[3][2] = position.z;
  I3dSetWorldTransform(&world);
  // The fog state is put back at the end so that this box's choice does not reach later draws. Its
  // own setting follows BeginPass, where the pass can no longer change it.
  uint32_t fog = gDx9.cache.fogEnable;
  I3dSetShaderTexture(0, texture);
  WorldSetTint(fullAmbient, color);
  shader->BeginPass(0);
  I3dSetFogEnable(fogEnable ? 1 : 0);
  box->Draw();
  shader->EndPass(0);
  I3dSetFogEnable(fog);
  return 1;
}

int ENTSKYBOX3::Destroy() {
  // The texture is the entity's own reference; box and shader must stay for other entities until
  // the class is released.
  if (texture)
    texture->Release();
  texture = nullptr;
  return ENTTYPICAL::Destroy();
}
