/*
 * Draws groups of camera-facing square particles through one vertex and one index buffer shared by
 * all groups. The first group made creates the basic shader, each constructor may enlarge the
 * shared buffers, and the last destructor frees both. The index buffer holds a fixed pattern
 * written once, so a draw rewrites just the vertices: Draw takes the camera axes from the view,
 * FillBuffers packs the visible particles at the front, and one indexed call per shader pass draws
 * them. Each draw overwrites the vertices of the one before, so a group has to be filled and drawn
 * before the next.
 */
#include "Graphics/I3dParticleGroup.h"

#include <cstring>

#include "Graphics/I3dDraw.h"
#include "Graphics/I3dIndexBuffer.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dStages.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/I3dVertexBuffer.h"
#include "Graphics/Shader1.h"
#include "Src/Dx9KernelState.h"
#include "Src/SlFile.h"
#include "Src/SlSys.h"
#include "platform/d3d9/Dx9Types.h"

namespace {

constexpr uint32_t kGroupFormat = 0x25;  // position, diffuse colour, one texture pair
constexpr int kMostParticles = 16384;    // four vertices each stay 16-bit indices

int gLiveGroups;
SHADER1 *gBasicShader;
// Particles the shared buffers are sized for. It outlives I3dParticleGroupFreeBuffers, so that
// I3dParticleGroupCreateBuffers can make the same size again; shutdown sets it to 0.
int gCapacity;
I3DVERTEXBUFFER gVertices;
I3DINDEXBUFFER gIndices;

void I3dGroupReleaseShader() {
  if (gBasicShader) {
    gBasicShader->Release();
    gBasicShader = nullptr;
  }
}

}  // namespace

void I3dParticleGroupCreateShader() {
  I3dGroupReleaseShader();
  gBasicShader = new SHADER1;
  gBasicShader->SetName("ParticleBasic");
  gBasicShader->SetPass(0, I3dParticleBasicPass);
}

// Gives 0 whether or not the buffers could be made, so the result tells a caller nothing.
int I3dParticleGroupCreateBuffers() {
  if (gCapacity < 1)
    return 0;
  I3dParticleGroupFreeBuffers();
  if (!gVertices.Create(true, kGroupFormat, gCapacity * 4) || !gIndices.Create(true, gCapacity * 6) ||
      !gIndices.LockAll())
    return 0;
  // Particle k uses vertices 4k to 4k + 3 in every draw, so these indices need no rewriting until
  // the buffers are made again.
  for (int k = 0; k < gCapacity; ++k)
    gIndices.AddQuad(static_cast<uint16_t>(4 * k), static_cast<uint16_t>(4 * k + 1), static_cast<uint16_t>(4 * k + 2),
                     static_cast<uint16_t>(4 * k + 3));
  gIndices.Unlock();
  return 0;
}

void I3dParticleGroupFreeBuffers() {
  gVertices.Release();
  gIndices.Release();
}

void I3dParticleGroupGrowBuffers(int count) {
  // Clamped before doubling, so a huge count cannot overflow. A count of 100 asks for 200, and
  // 10000 asks for 20000, cut to 16384 below.
  int wanted = 2 * (count < kMostParticles ? count : kMostParticles);
  if (wanted > kMostParticles)
    wanted = kMostParticles;
  // The buffers do not shrink: the capacity stays at least as large as each live group's
  // maxParticles, which FillBuffers relies on.
  if (wanted <= gCapacity)
    return;
  gCapacity = wanted;
  I3dParticleGroupCreateBuffers();
}

void I3dParticleGroupShutdown() {
  I3dGroupReleaseShader();
  I3dParticleGroupFreeBuffers();
  gCapacity = 0;
}

int I3dParticleGroupGetCapacity() { return gCapacity; }

void I3dParticleBasicPass() {
  I3dSetAlphaTestEnable(0);
  // Particles do not write depth, so they cannot hide one another. As each one adds its colour
  // times its alpha to the target, they need no sorting.
  I3dSetZWriteEnable(0);
  I3dSetZFunc(D3DCMP_LESSEQUAL);
  I3dSetCullMode(D3DCULL_NONE);
  I3dSetFillMode(D3DFILL_SOLID);
  I3dSetLighting(0);
  I3dSetSpecularEnable(0);
  I3dSetAlphaBlendEnable(1);
  I3dSetSrcBlend(D3DBLEND_SRCALPHA);
  I3dSetDestBlend(D3DBLEND_ONE);
  I3dSetStagePlainCoords(0);
  I3dSetAddressU(0, D3DTADDRESS_CLAMP);
  I3dSetAddressV(0, D3DTADDRESS_CLAMP);
  I3dSetMinFilter(0, D3DTEXF_LINEAR);
  I3dSetMagFilter(0, D3DTEXF_LINEAR);
  I3dSetStageOp(0, D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTA_TEXTURE);
  I3dSetTexture(0, I3dGetShaderTexture(0));
  I3dDisableStage(1);
}

I3DPARTICLEGROUP::I3DPARTICLEGROUP(int maxParticlesIn)
    : shader(nullptr), maxParticles(0), inUse(0), visibleAtLastDraw(0), frames(), texture(nullptr), allVisible(0),
      particles(nullptr), corners() {
  if (gLiveGroups++ == 0)
    I3dParticleGroupCreateShader();
  maxParticles = maxParticlesIn < 0 ? 0 : (maxParticlesIn < kMostParticles ? maxParticlesIn : kMostParticles);
  I3dParticleGroupGrowBuffers(maxParticles);
  // The parentheses zero the records, so no particle is visible until it is filled in.
  particles = new I3DPARTICLE[static_cast<size_t>(maxParticles)]();
}

I3DPARTICLEGROUP::~I3DPARTICLEGROUP() {
  if (--gLiveGroups == 0)
    I3dParticleGroupShutdown();
  delete[] particles;
  if (texture)
    texture->Release();
}

I3DPARTICLEGROUP *I3DPARTICLEGROUP::Create(const char *file, int maxParticles) {
  char key[SL_MAX_PATH];
  SlGetBaseName(file ? file : "", key);
  // The base name is the key: files of the same name in different folders share one group, and an
  // existing group keeps its own size whatever maxParticles says.
  if (MANAGEDRES *found = MANAGEDRES::FindAddRef(key, &g_particleGroupList))
    return static_cast<I3DPARTICLEGROUP *>(found);
  I3DPARTICLEGROUP *group = new I3DPARTICLEGROUP(maxParticles);
  group->texture = I3DTEXTURE2::CreateFromFile(file, nullptr, I3DTEX_REUSE);
  group->SetName(key);
  group->Link(&g_particleGroupList);
  static const float kDefaultFrames[5][4] = {
      {0, 0, 0.25f, 0.25f}, {0.25f, 0, 0.5f, 0.25f}, {0.5f, 0, 0.75f, 0.25f}, {0.75f, 0, 0.99f, 0.25f},
      {0, 0.25f, 0.125f, 0.375f}};
  // Fills frames 0-4; the constructor left the other eleven as zero rectangles, to be set with
  // SetFrame.
  std::memcpy(group->frames, kDefaultFrames, sizeof(kDefaultFrames));
  return group;
}

// The first two columns of the view matrix are the camera's right and up in world space. The
// translation row is not read, so the same four offsets serve each particle.
void I3DPARTICLEGROUP::ComputeBillboardAxes(I3DPARTICLEGROUP *group, const MATRIX4 *view) {
  const float r[3] = {view->m[0][0], view->m[1][0], view->m[2][0]};
  const float u[3] = {view->m[0][1], view->m[1][1], view->m[2][1]};
  for (int i = 0; i < 3; ++i) {
    group->corners[0][i] = u[i] - r[i];
    group->corners[1][i] = -r[i] - u[i];
    group->corners[2][i] = r[i] + u[i];
    group->corners[3][i] = r[i] - u[i];
  }
}

int I3DPARTICLEGROUP::FillBuffers(I3DPARTICLEGROUP *group) {
  // The owner can write inUse directly, so it is clamped here to the records that exist.
  const int inUse = group->inUse < group->maxParticles ? group->inUse : group->maxParticles;
  if (inUse <= 0 || !gVertices.Lock(inUse * 4))
    return 0;
  // Corners U - R, R + U, R - U, -R - U with (uMin, vMin), (uMax, vMin), (uMax, vMax), (uMin, vMax).
  static const int kCorner[4] = {0, 2, 3, 1};
  // Positions within a frame rectangle: 0 is uMin, 1 vMin, 2 uMax and 3 vMax.
  static const int kU[4] = {0, 2, 2, 0}, kV[4] = {1, 1, 3, 3};
  int visible = 0;
  for (int i = 0; i < inUse; ++i) {
    const I3DPARTICLE &p = group->particles[i];
    // A hidden particle takes no vertices, so the visible ones stay contiguous and match the start
    // of the index pattern.
    if (!p.visible)
      continue;
    // The mask wraps any frame number into 0-15: 17 draws frame 1.
    const float *frame = group->frames[p.frame & (I3DPG_FRAMES - 1)];
    for (int k = 0; k < 4; ++k) {
      const float *c = group->corners[kCorner[k]];
      // The offsets are whole axes, so size is half the square's edge: size 2 reaches 2 units each
      // way from the centre.
      gVertices.SetPosition(p.position[0] + p.size * c[0], p.position[1] + p.size * c[1],
                            p.position[2] + p.size * c[2]);
      gVertices.SetColor(p.colour);
      gVertices.SetTexCoord(frame[kU[k]], frame[kV[k]]);
      gVertices.NextVertex();
    }
    ++visible;
  }
  gVertices.Unlock();
  return visible;
}

void I3DPARTICLEGROUP::Draw(I3DPARTICLEGROUP *group) {
  if (group->inUse <= 0)
    return;
  SHADER1 *pass = group->shader ? group->shader : gBasicShader;
  ComputeBillboardAxes(group, &gDx9.view);
  if (group->allVisible)
    ShowAll(group);
  const int visible = FillBuffers(group);
  group->visibleAtLastDraw = visible;
  if (visible == 0 || !pass)
    return;
  MATRIX4 identity;
  // The vertices are already in world space.
  Mat4Identity(&identity);
  I3dSetWorldTransform(&identity);
  I3dBindBuffers(&gVertices, &gIndices);
  for (int i = 0; i < pass->GetNumPasses(); ++i) {
    // Set before the pass begins, because I3dParticleBasicPass reads slot 0 to bind the texture.
    I3dSetShaderTexture(0, group->texture);
    pass->BeginPass(i);
    // Three visible particles give 6 triangles over 12 vertices.
    I3dDrawIndexedPrimitive(D3DPT_TRIANGLELIST, 2 * visible, 0, 0, 0, 4 * visible);
    pass->EndPass(i);
  }
}

void I3DPARTICLEGROUP::SetTexture(I3DPARTICLEGROUP *group, const char *file) {
  if (group->texture)
    group->texture->Release();
  group->texture = I3DTEXTURE2::CreateFromFile(file, nullptr, I3DTEX_REUSE);
}

void I3DPARTICLEGROUP::AttachTexture(I3DPARTICLEGROUP *group, I3DTEXTURE2 *image) {
  // The previous texture's reference goes back, so attaching twice leaks nothing.
  if (image)
    image->AddRef();
  // Released after the AddRef above, so attaching the texture the group already holds cannot drop
  // its last reference. A null image just detaches.
  if (group->texture)
    group->texture->Release();
  group->texture = image;
}

void I3DPARTICLEGROUP::SetFrame(I3DPARTICLEGROUP *group, int index, float uMin, float vMin, float uMax, float vMax) {
  if (index < 0 || index >= I3DPG_FRAMES)
    return;
  float *frame = group->frames[index];
  frame[0] = uMin;
  frame[1] = vMin;
  frame[2] = uMax;
  frame[3] = vMax;
}

SHADER1 *I3DPARTICLEGROUP::GetShader(I3DPARTICLEGROUP *group) { return group->shader; }

void I3DPARTICLEGROUP::ShowAll(I3DPARTICLEGROUP *group) {
  for (int i = 0; i < group->inUse && i < group->maxParticles; ++i)
    group->particles[i].visible = 1;
}

int I3DPARTICLEGROUP::AddParticle(I3DPARTICLEGROUP *group, float x, float y, float z, float size, uint32_t colour,
                                  int frame, int flags) {
  if (!group || group->inUse < 0 || group->inUse >= group->maxParticles)
    return -1;
  I3DPARTICLE &p = group->particles[group->inUse++];
  // The frame is cut to a byte here and wrapped to 0-15 when drawn.
  p = I3DPARTICLE{{x, y, z}, size, colour, static_cast<uint8_t>(frame), static_cast<uint8_t>(flags), 1, 0};
  return 0;
}
