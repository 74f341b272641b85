/*
 * Collects camera-facing particles from several emitters during a frame and draws them once per
 * frame, one call per emitter slot. All slots write into one shared vertex buffer, while each has
 * its own index buffer, so particles of different slots may be added in any order. The buffers
 * stay locked between draws: I3dParticlesStartFrame locks them and clears the counts,
 * I3dParticlesAddQuad appends, and I3dParticlesDraw unlocks, draws and starts the next frame.
 * I3dParticlesInit must come first; without it the other calls do nothing or return 0 or -1. A
 * slot's outline can trim the square to the visible part of its texture.
 */
#include "Graphics/I3dParticles.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "Graphics/I3dDraw.h"
#include "Graphics/I3dIndexBuffer.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dVertexBuffer.h"
#include "Src/Dx9KernelState.h"
#include "Src/Dx9KernelView.h"
#include "platform/d3d9/Dx9Types.h"

namespace {

constexpr uint32_t kQuadFormat = 0x27;  // position, normal, diffuse colour, one texture pair
constexpr int kMostQuads = 16384;       // four vertices each must stay 16-bit indices

// The square's corners in drawing order: -R - U, U - R, R + U, R - U.
const float kSquare[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

struct I3DPARTICLESLOT {
  I3DPARTICLEFILLFN callback;
  void *data;
  int32_t maxQuads;  // particles a frame
  int32_t quads;     // particles this frame
  int32_t corners;
  float outline[I3D_PARTICLE_MAX_CORNERS][2];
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
  VECTOR3 right, up;  // the view's, for camera-facing particles
};

I3DPARTICLES *gParticles;

// The guard for slot numbers from callers: false before init, out of range, or for an empty slot.
bool I3dSlotUsed(int slot) {
  return gParticles && slot >= 0 && slot < gParticles->slotCount && gParticles->slots[slot];
}

// The view's first two columns, the camera's right and up in world space. They are read once per
// frame start, so particles added afterwards use the view as it was then.
void I3dParticlesComputeCorners() {
  const MATRIX4 &v = gDx9.view;
  gParticles->right = VECTOR3(v.m[0][0], v.m[1][0], v.m[2][0]);
  gParticles->up = VECTOR3(v.m[0][1], v.m[1][1], v.m[2][1]);
}

// Indices of one particle: a fan of corners - 2 triangles.
int I3dSlotIndicesEach(const I3DPARTICLESLOT *slot) { return 3 * (slot->corners - 2); }

// Leaves the vertex buffer and each slot's index buffer locked for I3dParticlesAddQuad. The
// finished frame's counts move to the last pair, which the getters report.
void I3dParticlesStartFrame() {
  I3DPARTICLES &p = *gParticles;
  p.vertices.LockAll();
  p.lastWritten = p.written;
  p.lastRequested = p.requested;
  p.written = p.requested = p.nextVertex = 0;
  for (int i = 0; i < p.slotCount; ++i) {
    if (I3DPARTICLESLOT *slot = p.slots[i]) {
      slot->indices.Lock(slot->maxQuads * I3dSlotIndicesEach(slot));
      slot->quads = 0;
    }
  }
  I3dParticlesComputeCorners();
}

bool I3dSlotCreateIndices(I3DPARTICLESLOT *slot) {
  // Sized by the outline: 100 particles need 600 indices as squares and 1800 with eight corners. A
  // change of corner count therefore needs a new buffer.
  return slot->indices.Create(false, slot->maxQuads * I3dSlotIndicesEach(slot));
}

void I3dSlotSetOutline(I3DPARTICLESLOT *slot, const float (*outline)[2], int corners) {
  slot->corners = corners;
  std::memcpy(slot->outline, outline, sizeof(float) * 2 * static_cast<size_t>(corners));
}

// The outline's eight edges: lines of constant x, y, x + y and x - y, each
// at its tightest bound over the shown texels.
struct I3DOUTLINEBOUNDS {
  float x0, x1, y0, y1, s0, s1, t0, t1;  // s = x + y, t = x - y
};

}  // namespace

int I3dParticlesInit(int maxQuads, int slotCount) {
  if (gParticles || maxQuads < 1 || slotCount < 1)
    return -1;
  gParticles = new (std::nothrow) I3DPARTICLES();
  if (!gParticles)
    return -1;
  // The parentheses make each entry null, which marks the slot as free.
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

// Makes the buffers anew from the kept settings. Slots survive I3dParticlesFreeBuffers, so the two
// calls in turn bring back each emitter's index buffer. Particles added so far are dropped,
// because a new frame starts at the end.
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
  // Empty slots are skipped inside I3dParticlesRemoveEmitter.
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
  I3dSlotSetOutline(slot, kSquare, 4);
  // The current frame has already started, so the new slot is locked here to take particles at
  // once. If the buffer cannot be made the slot is still kept, and I3dParticlesCreateBuffers tries
  // again.
  if (I3dSlotCreateIndices(slot))
    slot->indices.Lock(slot->maxQuads * I3dSlotIndicesEach(slot));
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

// The outline is in texture coordinates, 0 to 1 each way, and is drawn as a fan from its first
// corner, so it should be convex. A null outline or a bad corner count brings back the square.
void I3dParticlesSetOutline(int slotIndex, const float (*outline)[2], int corners) {
  if (!I3dSlotUsed(slotIndex))
    return;
  I3DPARTICLESLOT *slot = gParticles->slots[slotIndex];
  const bool valid = outline && corners >= 3 && corners <= I3D_PARTICLE_MAX_CORNERS;
  I3dSlotSetOutline(slot, valid ? outline : kSquare, valid ? corners : 4);
  slot->indices.Release();
  // The slot's particles of this frame are dropped with the old index buffer, though the vertices
  // they took stay used until the next frame. Set the outline before adding particles.
  slot->quads = 0;
  if (I3dSlotCreateIndices(slot))
    slot->indices.Lock(slot->maxQuads * I3dSlotIndicesEach(slot));
}

// Finds an eight-sided outline round the texels whose alpha is not zero. Texels are 4 bytes with
// alpha last, and pitch is in bytes. The outline must have room for 8 corners; the result is the
// number written, 8 or 4.
int I3dParticlesOutlineFromAlpha(const uint8_t *texels, int width, int height, int pitch, float (*outline)[2]) {
  I3DOUTLINEBOUNDS b = {1e9f, -1e9f, 1e9f, -1e9f, 1e9f, -1e9f, 1e9f, -1e9f};
  for (int y = 0; texels && y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (!texels[static_cast<size_t>(y) * static_cast<size_t>(pitch) + static_cast<size_t>(x) * 4 + 3])
        continue;
      // The texel's square from (x, y) to (x + 1, y + 1).
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      // Each bound uses the corner of the texel's square that reaches furthest. Texel (2, 3)
      // covers x 2-3 and y 3-4, so x + y runs from 5 to 7 and x - y from -2 to 0.
      b = {std::min(b.x0, fx), std::max(b.x1, fx + 1), std::min(b.y0, fy), std::max(b.y1, fy + 1),
           std::min(b.s0, fx + fy), std::max(b.s1, fx + fy + 2), std::min(b.t0, fx - fy - 1),
           std::max(b.t1, fx - fy + 1)};
    }
  // The starting bounds are inside out and stay so when no texel shows, also for null texels or a
  // zero size. The whole square is used then, and the divisions below never meet a zero width or
  // height.
  if (b.x0 > b.x1) {
    std::memcpy(outline, kSquare, sizeof kSquare);
    return 4;
  }
  // Grown by the margin every way, kept in the texture; the cuts across the
  // corners no further in than the box's own corners.
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // Moving a diagonal line outwards by m changes x + y or x - y by m times the square root of 2.
  const float m = I3D_PARTICLE_OUTLINE_MARGIN, diagonal = m * std::sqrt(2.0f);
  const float x0 = std::max(b.x0 - m, 0.0f), x1 = std::min(b.x1 + m, w);
  const float y0 = std::max(b.y0 - m, 0.0f), y1 = std::min(b.y1 + m, h);
  const float s0 = std::max(b.s0 - diagonal, x0 + y0), s1 = std::min(b.s1 + diagonal, x1 + y1);
  const float t0 = std::max(b.t0 - diagonal, x0 - y1), t1 = std::min(b.t1 + diagonal, x1 - y0);
  // Round as the square's corners go: up the left side, across the top,
  // down the right side, back along the bottom.
  const float corners[8][2] = {{x0, s0 - x0}, {x0, x0 - t0}, {t0 + y1, y1}, {s1 - y1, y1},
                               {x1, s1 - x1}, {x1, x1 - t1}, {t1 + y0, y0}, {s0 - y0, y0}};
  // Where a cut only touches the box's corner, two outline corners coincide. A fully opaque
  // texture gives the square's four corners twice each, still returned as 8, and the extra
  // triangles have no area.
  for (int i = 0; i < 8; ++i) {
    outline[i][0] = corners[i][0] / w;
    outline[i][1] = corners[i][1] / h;
  }
  return 8;
}

void I3dParticlesAddQuad(int slotIndex, const VECTOR3 *position, float size, uint32_t argb) {
  if (!gParticles || !gParticles->enabled)
    return;
  I3DPARTICLES &p = *gParticles;
  // Counted before any test, so requested includes particles that are culled or find no room.
  ++p.requested;
  // Just the centre is tested; the particle's size plays no part.
  if (p.culling && D3dProjectToScreen(position, nullptr) != 0)
    return;
  if (!I3dSlotUsed(slotIndex))
    return;
  I3DPARTICLESLOT *slot = p.slots[slotIndex];
  // Room is counted in vertices, not particles: a maxQuads of 100 gives 400 vertices, enough for
  // 100 squares or 50 particles of eight corners.
  if (p.nextVertex + slot->corners > 4 * p.maxQuads)
    return;
  ++p.written;
  if (slot->quads >= slot->maxQuads)
    return;
  const VECTOR3 &r = p.right, &u = p.up;
  for (int i = 0; i < slot->corners; ++i) {
    // u runs from -R to R, v from -U to U.
    const float a = 2 * slot->outline[i][0] - 1, b = 2 * slot->outline[i][1] - 1;
    // Outline point (0.25, 1) gives a = -0.5 and b = 1, so the corner lies half of R to the left
    // and a whole U up.
    const VECTOR3 c(a * r.x + b * u.x, a * r.y + b * u.y, a * r.z + b * u.z);
    p.vertices.SetPosition(position->x + size * c.x, position->y + size * c.y, position->z + size * c.z);
    // I3dParticlesCreateBuffers laid out normals and coordinates for squares; they are written
    // again because an outline has its own corners and coordinates.
    p.vertices.SetNormal(1, 1, 1);
    p.vertices.SetColor(argb);
    p.vertices.SetTexCoord(slot->outline[i][0], slot->outline[i][1]);
    p.vertices.NextVertex();
  }
  const uint16_t first = static_cast<uint16_t>(p.nextVertex);
  // A fan from the first corner: a square starting at vertex 8 gives (8, 9, 10) and (8, 10, 11).
  // The indices are absolute, as slots share the vertex buffer.
  for (int k = 1; k + 1 < slot->corners; ++k)
    slot->indices.AddTriangle(first, static_cast<uint16_t>(first + k), static_cast<uint16_t>(first + k + 1));
  p.nextVertex += slot->corners;
  ++slot->quads;
}

void I3dParticlesDraw() {
  if (!gParticles || !gParticles->enabled)
    return;
  I3DPARTICLES &p = *gParticles;
  // Direct3D needs the buffers unlocked before it draws from them.
  p.vertices.Unlock();
  MATRIX4 identity;
  Mat4Identity(&identity);
  I3dSetWorldTransform(&identity);
  // Particles face the eye as soft puffs, mostly magnified: sampled from
  // the full image alone, their pixels skip the choice of a mip level, the
  // dearest part of a blended puff on a software rasterizer.
  const uint32_t mip = I3dSwapMipFilter(0, D3DTEXF_NONE);
  for (int i = 0; i < p.slotCount; ++i) {
    I3DPARTICLESLOT *slot = p.slots[i];
    if (!slot)
      continue;
    // Done for empty slots as well, since I3dParticlesStartFrame locks each slot again.
    slot->indices.Unlock();
    if (slot->quads == 0)
      continue;
    // Called only for slots with particles. The buffers are bound afterwards, so a callback that
    // binds others does not disturb this draw.
    if (slot->callback)
      slot->callback(slot->data);
    I3dBindBuffers(&p.vertices, &slot->indices);
    // The vertex range is the whole buffer, because a slot's particles may lie anywhere among
    // those of other slots.
    I3dDrawIndexedPrimitive(D3DPT_TRIANGLELIST, (slot->corners - 2) * slot->quads, 0, 0, 0, p.maxQuads * 4);
  }
  // Puts back the filter that was set before, so later drawing is not affected.
  I3dSwapMipFilter(0, mip);
  I3dParticlesStartFrame();
}

int I3dParticlesGetDrawnCount() { return gParticles ? gParticles->lastWritten : 0; }
int I3dParticlesGetRequestedCount() { return gParticles ? gParticles->lastRequested : 0; }
// Counts the frame being filled, unlike the two getters above, so it is 0 again right after
// I3dParticlesDraw.
int I3dParticlesGetSlotQuads(int slot) { return I3dSlotUsed(slot) ? gParticles->slots[slot]->quads : 0; }
