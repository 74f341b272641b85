#include "world/EntGrassMesh.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "Graphics/EnvProjection.h"
#include "Graphics/I3dMesh.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/Shader1.h"
#include "Src/Dx9KernelLights.h"
#include "Src/Dx9KernelView.h"

const EntClassInfo ENTGRASSMESH::classInfo("ENTGRASSMESH", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTGRASSMESH::statics("GrassMesh");
SHADER1 *ENTGRASSMESH::shader = nullptr;
SHADER1 *ENTGRASSMESH::shaderProj = nullptr;

static int gGrassProjection;

void GrassMeshSetProjection(int on) { gGrassProjection = on; }
int GrassMeshGetProjection() { return gGrassProjection; }

// No properties: the texture is a counted reference the patch hands over,
// which no script or world file may overwrite.
static void GrassMeshDeclare(VARDB2 *) {}

static void GrassMeshRelease(SHADER1 **s) {
  if (*s)
    (*s)->Release();
  *s = nullptr;
}

intptr_t EcGrassMesh(EntNode *node, int kind, int a, void *p, int b) {
  if (kind == ECM_DECLARE) {
    if (!ENTGRASSMESH::shader)
      ENTGRASSMESH::shader = SHADER1::Find("DifTex2Side");
    if (!ENTGRASSMESH::shaderProj)
      ENTGRASSMESH::shaderProj = SHADER1::Find("DifTex2SideProj");
  } else if (kind == ECM_RELEASE) {
    GrassMeshRelease(&ENTGRASSMESH::shader);
    GrassMeshRelease(&ENTGRASSMESH::shaderProj);
  }
  return EntTypicalClassProc(&ENTGRASSMESH::statics, EntMake<ENTGRASSMESH>, GrassMeshDeclare, node, kind, a, p, b);
}

int ENTGRASSMESH::Init(EntNode *node) {
  ENTTYPICAL::Init(node);
  mesh = nullptr;
  texture = nullptr;
  owner = nullptr;
  fadeDistance = 0;
  return 0;
}

int ENTGRASSMESH::Start() {
  ENTTYPICAL::Start();
  return 0;
}

int ENTGRASSMESH::Refresh() {
  ENTTYPICAL::Refresh();
  if (mesh)
    Box3Center(&mesh->bounds, &position);
  return 1;
}

float ENTGRASSMESH::Fade(float d, float limit) { return d > 0.85f * limit ? (limit - d) / (0.15f * limit) : 1; }

static uint32_t GrassMeshChannel(float v) { return static_cast<uint32_t>(v * 255) & 0xFF; }

// Distance from the eye when the block shows in this view, else a negative.
float ENTGRASSMESH::ViewDistance() const {
  if (!mesh || !D3dBoxVisibleV(&mesh->bounds.min.x, nullptr))
    return -1;
  const float d = Vec3Distance(&position, &gDx9.eyePosition);
  return d > D3dGetLodFactor() * fadeDistance ? -1 : d;
}

// Every grass block is drawn at the turn of the class's first instance,
// nearest first: far blades then fail the depth test behind the near ones
// instead of being shaded and painted over.
int ENTGRASSMESH::Draw() {
  if (!(statics.classFlags & ECF_DRAW) || this != statics.instances)
    return 1;
  MATRIX4 identity;
  I3dSetWorldTransform(Mat4Identity(&identity));
  static std::vector<std::pair<float, ENTGRASSMESH *>> shown;
  shown.clear();
  for (ENTBASE *e = statics.instances; e; e = e->nextInstance) {
    ENTGRASSMESH *block = static_cast<ENTGRASSMESH *>(e);
    const float d = block->ViewDistance();
    if (d >= 0)
      shown.push_back({d, block});
  }
  std::sort(shown.begin(), shown.end(),
            [](const std::pair<float, ENTGRASSMESH *> &a, const std::pair<float, ENTGRASSMESH *> &b) {
              return a.first < b.first;
            });
  // The nearest mip level: the blades' cut-out edges look the same as with
  // a blend of two levels, for half the texel reads of every pixel tested.
  const uint32_t mip = I3dSwapMipFilter(0, D3DTEXF_POINT);
  for (const auto &s : shown)
    s.second->DrawBlock(s.first);
  I3dSwapMipFilter(0, mip);
  return 1;
}

void ENTGRASSMESH::DrawBlock(float d) {
  const float f = Fade(d, D3dGetLodFactor() * fadeDistance);
  float light[3];
  const VECTOR3 up(0, 1, 0);
  D3dLightsShade(light, &position, &up);
  I3DTEXTURE2 *projected = gGrassProjection ? EnvGetProjectedTexture() : nullptr;
  SHADER1 *pass = projected ? shaderProj : shader;
  if (!pass)
    return;
  I3dSetShaderColorArgb(0, GrassMeshChannel(f) << 24 | GrassMeshChannel(light[0]) << 16 |
                               GrassMeshChannel(light[1]) << 8 | GrassMeshChannel(light[2]));
  if (projected) {
    I3dSetShaderTexture(1, projected);
    I3dSetShaderMatrix(1, EnvGetProjectedTexMatrix());
  }
  I3dSetShaderTexture(0, texture);
  pass->BeginPass(0);
  I3dSetAlphaRef(static_cast<uint32_t>(f * 250));
  // The alpha test lets only texels above 250 through: blending them shows
  // only while the factor fades them, and costs a read of every pixel.
  I3dSetAlphaBlendEnable(f < 1);
  mesh->Draw();
  pass->EndPass(0);
}

void ENTGRASSMESH::CopyName(char *out) const { strcpy(out, "GrassMesh"); }

int ENTGRASSMESH::GetWorldBox(float *out) const {
  if (mesh)
    memcpy(out, &mesh->bounds, sizeof(BOX3));
  else
    memset(out, 0, sizeof(BOX3));
  return 1;
}

float *ENTGRASSMESH::GetWorldBoxRef() { return mesh ? &mesh->bounds.min.x : nullptr; }

int ENTGRASSMESH::DrawWorldBox(uint32_t argb) {
  if (!mesh || !D3dBoxVisibleView(&mesh->bounds.min.x))
    return 0;
  EntDrawWireBox(&mesh->bounds.min.x, nullptr, argb);
  return 1;
}

int ENTGRASSMESH::OnEntityRemoved(ENTBASE *gone) {
  if (gone == owner)
    owner = nullptr;
  return 1;
}

int ENTGRASSMESH::Destroy() {
  I3dMeshDelete(mesh);
  mesh = nullptr;
  SetTexture(nullptr);
  return ENTTYPICAL::Destroy();
}

void ENTGRASSMESH::SetMesh(I3DMESH *newMesh) {
  if (newMesh != mesh)
    I3dMeshDelete(mesh);
  mesh = newMesh;
  Refresh();
}

void ENTGRASSMESH::SetTexture(I3DTEXTURE2 *newTexture) {
  if (newTexture)
    newTexture->AddRef();
  if (texture)
    texture->Release();
  texture = newTexture;
}
