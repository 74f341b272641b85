/*
 * Writes textured rectangles, fans and line boxes into a borrowed vertex buffer and draws them
 * straight away. Each draw locks its vertices first, fills them through I3dPutVertexUv, then
 * unlocks before it binds and draws. Fans and triangle lists finish in I3dDrawLocked without
 * indices, while the two outlines also fill the borrowed index buffer. The two buffer pointers are
 * the only state kept between calls.
 */
#include "Graphics/I3dQuads.h"

#include "Graphics/I3dDraw.h"
#include "Graphics/I3dIndexBuffer.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/I3dVertexBuffer.h"
#include "platform/d3d9/Dx9Types.h"

namespace {

I3DVERTEXBUFFER *gDynamicVertices;
I3DINDEXBUFFER *gDynamicIndices;

// False when no buffer is set or the lock fails. Nothing is locked then, so callers can return -1
// without an unlock.
bool I3dLockDynamic(int n) { return gDynamicVertices && gDynamicVertices->Lock(n); }

// Needs a successful I3dLockDynamic first, since the pointer is used unchecked. The unlock
// precedes the draw because Direct3D must not draw from a buffer that is still mapped. count is in
// primitives, not vertices.
int I3dDrawLocked(uint32_t type, int count) {
  gDynamicVertices->Unlock();
  I3dBindBuffers(gDynamicVertices, nullptr);
  return I3dDrawPrimitive(type, count, 0);
}

}  // namespace

// The pointer is replaced without releasing the old buffer. After a null here the draws return -1
// until a buffer is set again.
void I3dSetDynamicVertexBuffer(I3DVERTEXBUFFER *buffer) { gDynamicVertices = buffer; }
void I3dSetDynamicIndexBuffer(I3DINDEXBUFFER *buffer) { gDynamicIndices = buffer; }
I3DVERTEXBUFFER *I3dGetDynamicVertexBuffer() { return gDynamicVertices; }
I3DINDEXBUFFER *I3dGetDynamicIndexBuffer() { return gDynamicIndices; }
void I3dBindDynamicBuffers() { I3dBindBuffers(gDynamicVertices, gDynamicIndices); }

void I3dPutVertexUv(I3DVERTEXBUFFER *buffer, float x, float y, float z, float u, float v) {
  buffer->SetPosition(x, y, z);
  buffer->SetTexCoord(u, v);
  buffer->NextVertex();
}

int I3dDrawLockedFan(int count) { return I3dDrawLocked(D3DPT_TRIANGLEFAN, count); }

int I3dDrawQuad(float x0, float y0, float x1, float y1, float z) {
  COLOR4F rect, uv;
  rect.Set(x0, y0, x1, y1);
  uv.Set(0, 0, 1, 1);
  return I3dDrawQuadUv(&rect, &uv, z);
}

// The COLOR4F fields serve as edges: r left, g top, b right, a bottom, in rect and uv alike. The
// corners go round the perimeter, so the fan's triangles 0-1-2 and 0-2-3 cover the rectangle; a
// crossed order would fold it.
int I3dDrawQuadUv(const COLOR4F *rect, const COLOR4F *uv, float z) {
  if (!I3dLockDynamic(4))
    return -1;
  I3DVERTEXBUFFER *vb = gDynamicVertices;
  I3dPutVertexUv(vb, rect->r, rect->g, z, uv->r, uv->g);
  I3dPutVertexUv(vb, rect->b, rect->g, z, uv->b, uv->g);
  I3dPutVertexUv(vb, rect->b, rect->a, z, uv->b, uv->a);
  I3dPutVertexUv(vb, rect->r, rect->a, z, uv->r, uv->a);
  return I3dDrawLockedFan(2);
}

int I3dDrawQuadOutline(float x0, float y0, float x1, float y1, float z) {
  // The index buffer is tested before the vertex lock, so a missing one cannot leave the vertices
  // locked.
  if (!gDynamicIndices || !I3dLockDynamic(4))
    return -1;
  I3DVERTEXBUFFER *vb = gDynamicVertices;
  I3dPutVertexUv(vb, x0, y0, z, 0, 0);
  I3dPutVertexUv(vb, x1, y0, z, 1, 0);
  I3dPutVertexUv(vb, x1, y1, z, 1, 1);
  I3dPutVertexUv(vb, x0, y1, z, 0, 1);
  // Unlocked before the indices are requested, so a failed index lock can return at once with
  // nothing left open.
  vb->Unlock();
  static const uint16_t kEdges[8] = {0, 1, 1, 2, 2, 3, 3, 0};
  uint16_t *indices = gDynamicIndices->Lock(8);
  if (!indices)
    return -1;
  for (uint16_t index : kEdges)
    *indices++ = index;
  gDynamicIndices->Unlock();
  I3dBindBuffers(vb, gDynamicIndices);
  return I3dDrawIndexedPrimitive(D3DPT_LINELIST, 4, 0, 0, 0, 4);
}

int I3dDrawBoxOutline(const VECTOR3 *boxMin, const VECTOR3 *boxMax) {
  if (!gDynamicIndices || !I3dLockDynamic(8))
    return -1;
  I3DVERTEXBUFFER *vb = gDynamicVertices;
  // Corner k takes x from bit 0, y from bit 1 and z from bit 2 of k.
  for (int k = 0; k < 8; ++k)
    I3dPutVertexUv(vb, (k & 1) ? boxMax->x : boxMin->x, (k & 2) ? boxMax->y : boxMin->y,
                   (k & 4) ? boxMax->z : boxMin->z, 0, 0);
  vb->Unlock();
  // Each pair joins corners whose numbers differ in one bit: the first four edges run along x
  // (0-1), the next four along y (0-2), the last four along z (0-4). The table therefore depends
  // on the bit numbering used for the corners.
  static const uint16_t kEdges[24] = {0, 1, 2, 3, 4, 5, 6, 7, 0, 2, 1, 3, 4, 6, 5, 7, 0, 4, 1, 5, 2, 6, 3, 7};
  uint16_t *indices = gDynamicIndices->Lock(24);
  if (!indices)
    return -1;
  for (uint16_t index : kEdges)
    *indices++ = index;
  gDynamicIndices->Unlock();
  I3dBindBuffers(vb, gDynamicIndices);
  return I3dDrawIndexedPrimitive(D3DPT_LINELIST, 12, 0, 0, 0, 8);
}

int I3dDrawQuads(const COLOR4F *rects, const COLOR4F *uvs, int count, float z) {
  // Six vertices a rectangle: 666 rectangles take 3996 of the 4000, while 667 would need 4002.
  if (count <= 0 || !I3dLockDynamic(6 * count))
    return -1;
  I3DVERTEXBUFFER *vb = gDynamicVertices;
  for (int i = 0; i < count; ++i) {
    const COLOR4F &r = rects[i], &t = uvs[i];
    // A triangle list shares no vertices, so the top left and bottom right corners are written
    // twice, as triangles 0-1-2 and 0-2-3.
    I3dPutVertexUv(vb, r.r, r.g, z, t.r, t.g);
    I3dPutVertexUv(vb, r.b, r.g, z, t.b, t.g);
    I3dPutVertexUv(vb, r.b, r.a, z, t.b, t.a);
    I3dPutVertexUv(vb, r.r, r.g, z, t.r, t.g);
    I3dPutVertexUv(vb, r.b, r.a, z, t.b, t.a);
    I3dPutVertexUv(vb, r.r, r.a, z, t.r, t.a);
  }
  return I3dDrawLocked(D3DPT_TRIANGLELIST, 2 * count);
}

// uvPairs holds 2 x n floats. A fan of n vertices makes n - 2 triangles, so 6 points give 4 and
// fewer than 3 give none. All triangles start at the first point, which suits convex outlines
// given in order.
int I3dDrawQuadArray(const VECTOR3 *positions, const float *uvPairs, int n) {
  if (n < 3 || !I3dLockDynamic(n))
    return -1;
  for (int i = 0; i < n; ++i)
    I3dPutVertexUv(gDynamicVertices, positions[i].x, positions[i].y, positions[i].z, uvPairs[2 * i],
                   uvPairs[2 * i + 1]);
  return I3dDrawLockedFan(n - 2);
}

int I3dDrawQuadPoints(const VECTOR3 *a, const VECTOR3 *b, const VECTOR3 *c, const VECTOR3 *d) {
  if (!I3dLockDynamic(4))
    return -1;
  I3DVERTEXBUFFER *vb = gDynamicVertices;
  I3dPutVertexUv(vb, a->x, a->y, a->z, 0, 0);
  I3dPutVertexUv(vb, b->x, b->y, b->z, 1, 0);
  I3dPutVertexUv(vb, c->x, c->y, c->z, 1, 1);
  I3dPutVertexUv(vb, d->x, d->y, d->z, 0, 1);
  return I3dDrawLockedFan(2);
}

int I3dDrawTextureRect(const COLOR4F *texels, I3DTEXTURE2 *texture, int x, int y, float z, int flags) {
  if (!texture)
    return -1;
  I3dSetTexture(0, texture);
  const float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
  COLOR4F rect, uv;
  // The texel bounds are inclusive, hence the added 1: texels 0 to 31 drawn at x = 100 span 100 to
  // 132, which is 32 pixels.
  rect.Set(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x) + texels->b - texels->r + 1.0f,
           static_cast<float>(y) + texels->a - texels->g + 1.0f);
  uv.Set(texels->r / w, texels->g / h, texels->b / w, texels->a / h);
  // Swapping only the u ends mirrors the picture while the rectangle and its winding stay the
  // same, so culling is not affected.
  if (flags & 1) {
    const float left = uv.r;
    uv.r = uv.b;
    uv.b = left;
  }
  return I3dDrawQuadUv(&rect, &uv, z);
}
