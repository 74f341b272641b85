#include "Graphics/I3dParticles.h"

#include <new>

#include "Graphics/I3dDraw.h"
#include "Graphics/I3dIndexBuffer.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dVertexBuffer.h"
#include "Src/Dx9KernelState.h"
#include "Src/Dx9KernelView.h"
#include "platform/d3d9/Dx9Types.h"

namespace {

constexpr uint32_t kQuadFormat = 0x27;  // position, normal, diffuse colour, one texture pair
constexpr int kMostQuads = 16384;       // four vertices each must stay 16-bit indices

struct I3DPARTICLESLOT {
  I3DPARTICLEFILLFN callback;
  void *data;
  int32_t maxQuads;
  int32_t quads;
  I3DINDEXBUFFER indices;
};

struct I3DPARTICLES {
  int32_t enabled;
  int32_t maxQuads;
  int32_t written, requested;
  int32_t lastWritten, lastRequested;
  int32_t slotCount;
  int32_t nextVertex;
  int32_t culling;
  I3DVERTEXBUFFER vertices;
  I3DPARTICLESLOT **slots;
  VECTOR3 corners[4];  // R + U, -R - U, R - U, U - R
};

I3DPARTICLES *gParticles;

bool I3dSlotUsed(int slot) {
  return gParticles && slot >= 0 && slot < gParticles->slotCount && gParticles->slots[slot];
}

void I3dParticlesComputeCorners() {
  const MATRIX4 &v = gDx9.view;
  const VECTOR3 r(v.m[0][0], v.m[1][0], v.m[2][0]), u(v.m[0][1], v.m[1][1], v.m[2][1]);
  VECTOR3 *c = gParticles->corners;
  c[0] = VECTOR3(r.x + u.x, r.y + u.y, r.z + u.z);
  c[1] = VECTOR3(-r.x - u.x, -r.y - u.y, -r.z - u.z);
  c[2] = VECTOR3(r.x - u.x, r.y - u.y, r.z - u.z);
  c[3] = VECTOR3(u.x - r.x, u.y - r.y, u.z - r.z);
}

void I3dParticlesStartFrame() {
  I3DPARTICLES &p = *gParticles;
  p.vertices.LockAll();
  p.lastWritten = p.written;
  p.lastRequested = p.requested;
  p.written = p.requested = p.nextVertex = 0;
  for (int i = 0; i < p.slotCount; ++i) {
    if (I3DPARTICLESLOT *slot = p.slots[i]) {
      slot->indices.Lock(slot->maxQuads * 6);
      slot->quads = 0;
    }
  }
  I3dParticlesComputeCorners();
}

bool I3dSlotCreateIndices(I3DPARTICLESLOT *slot) { return slot->indices.Create(false, slot->maxQuads * 6); }

}  // namespace

int I3dParticlesInit(int maxQuads, int slotCount) {
  if (gParticles || maxQuads < 1 || slotCount < 1)
    return -1;
  gParticles = new (std::nothrow) I3DPARTICLES();
  if (!gParticles)
    return -1;
  gParticles->slots = new (std::nothrow) I3DPARTICLESLOT *[slotCount]();
  if (!gParticles->slots) {
    delete gParticles;
    gParticles = nullptr;
    return -1;
  }
  gParticles->enabled = 1;
  gParticles->culling = 1;
  gParticles->maxQuads = maxQuads < kMostQuads ? maxQuads : kMostQuads;
  gParticles->slotCount = slotCount;
  I3dParticlesCreateBuffers();
  return 0;
}

void I3dParticlesCreateBuffers() {
  if (!gParticles)
    return;
  I3DVERTEXBUFFER &vb = gParticles->vertices;
  if (vb.Create(true, kQuadFormat, gParticles->maxQuads * 4) && vb.LockAll()) {
    static const float kUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < gParticles->maxQuads * 4; ++i) {
      vb.SetNormal(1, 1, 1);
      vb.SetTexCoord(kUv[i & 3][0], kUv[i & 3][1]);
      vb.NextVertex();
    }
    vb.Unlock();
  }
  for (int i = 0; i < gParticles->slotCount; ++i)
    if (I3DPARTICLESLOT *slot = gParticles->slots[i])
      I3dSlotCreateIndices(slot);
  I3dParticlesStartFrame();
}

void I3dParticlesFreeBuffers() {
  if (!gParticles)
    return;
  gParticles->vertices.Release();
  for (int i = 0; i < gParticles->slotCount; ++i)
    if (I3DPARTICLESLOT *slot = gParticles->slots[i])
      slot->indices.Release();
}

int I3dParticlesShutdown() {
  if (!gParticles)
    return 0;
  for (int i = 0; i < gParticles->slotCount; ++i)
    I3dParticlesRemoveEmitter(i);
  I3dParticlesFreeBuffers();
  delete[] gParticles->slots;
  delete gParticles;
  gParticles = nullptr;
  return 0;
}

void I3dParticlesEnable(int flag) {
  if (gParticles)
    gParticles->enabled = flag;
}

void I3dParticlesSetCulling(int flag) {
  if (gParticles)
    gParticles->culling = flag;
}

int I3dParticlesFreeSlot() {
  if (!gParticles)
    return -1;
  for (int i = 0; i < gParticles->slotCount; ++i)
    if (!gParticles->slots[i])
      return i;
  return -1;
}

int I3dParticlesAddEmitter(int maxQuads, I3DPARTICLEFILLFN callback, void *data) {
  const int index = I3dParticlesFreeSlot();
  if (index < 0 || maxQuads < 1)
    return -1;
  I3DPARTICLESLOT *slot = new (std::nothrow) I3DPARTICLESLOT();
  if (!slot)
    return -1;
  slot->callback = callback;
  slot->data = data;
  slot->maxQuads = maxQuads < kMostQuads ? maxQuads : kMostQuads;
  if (I3dSlotCreateIndices(slot))
    slot->indices.Lock(slot->maxQuads * 6);
  gParticles->slots[index] = slot;
  return index;
}

void I3dParticlesRemoveEmitter(int slot) {
  if (!I3dSlotUsed(slot))
    return;
  gParticles->slots[slot]->indices.Release();
  delete gParticles->slots[slot];
  gParticles->slots[slot] = nullptr;
}

void I3dParticlesAddQuad(int slotIndex, const VECTOR3 *position, float size, uint32_t argb) {
  if (!gParticles || !gParticles->enabled)
    return;
  I3DPARTICLES &p = *gParticles;
  ++p.requested;
  if (p.culling && D3dProjectToScreen(position, nullptr) != 0)
    return;
  if (p.written >= p.maxQuads || !I3dSlotUsed(slotIndex))
    return;
  ++p.written;
  I3DPARTICLESLOT *slot = p.slots[slotIndex];
  if (slot->quads >= slot->maxQuads)
    return;
  // Corner order -R - U, U - R, R + U, R - U with (0, 0), (0, 1), (1, 1), (1, 0).
  static const int kCorner[4] = {1, 3, 0, 2};
  static const float kUv[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (int i = 0; i < 4; ++i) {
    const VECTOR3 &c = p.corners[kCorner[i]];
    p.vertices.SetPosition(position->x + size * c.x, position->y + size * c.y, position->z + size * c.z);
    p.vertices.SetNormal(1, 1, 1);
    p.vertices.SetColor(argb);
    p.vertices.SetTexCoord(kUv[i][0], kUv[i][1]);
    p.vertices.NextVertex();
  }
  const uint16_t b = static_cast<uint16_t>(p.nextVertex);
  slot->indices.AddQuad(b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 2), static_cast<uint16_t>(b + 3));
  p.nextVertex += 4;
  ++slot->quads;
}

void I3dParticlesDraw() {
  if (!gParticles || !gParticles->enabled)
    return;
  I3DPARTICLES &p = *gParticles;
  p.vertices.Unlock();
  MATRIX4 identity;
  Mat4Identity(&identity);
  I3dSetWorldTransform(&identity);
  for (int i = 0; i < p.slotCount; ++i) {
    I3DPARTICLESLOT *slot = p.slots[i];
    if (!slot)
      continue;
    slot->indices.Unlock();
    if (slot->quads == 0)
      continue;
    if (slot->callback)
      slot->callback(slot->data);
    I3dBindBuffers(&p.vertices, &slot->indices);
    I3dDrawIndexedPrimitive(D3DPT_TRIANGLELIST, 2 * slot->quads, 0, 0, 0, p.maxQuads * 4);
  }
  I3dParticlesStartFrame();
}

int I3dParticlesGetDrawnCount() { return gParticles ? gParticles->lastWritten : 0; }
int I3dParticlesGetRequestedCount() { return gParticles ? gParticles->lastRequested : 0; }
int I3dParticlesGetSlotQuads(int slot) { return I3dSlotUsed(slot) ? gParticles->slots[slot]->quads : 0; }
