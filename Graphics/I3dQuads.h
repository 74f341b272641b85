// Immediate quads: textured rectangles written into the one shared dynamic
// vertex buffer (4000 vertices, format 0x27, stride 36) and drawn at once.
// Each call locks the vertices it needs from the ring, writes position and
// the first texture pair only (normal and colour stay as the buffer holds
// them, so the pass must take colour from the texture factor or the
// material), unlocks, binds and draws from the lock's first vertex. The
// caller sets the look first (a shader pass, or states and the stage-0
// texture). Coordinates are those of the current transforms. Results are
// the draw's: 0, or -1 when nothing could be drawn. Window thread only.
#pragma once

#include "Src/Color4f.h"
#include "Src/MathVec3.h"

class I3DVERTEXBUFFER;
class I3DINDEXBUFFER;
class I3DTEXTURE2;

enum {
  I3D_DYNAMIC_VERTICES = 4000,
  I3D_DYNAMIC_INDICES = 8000,
  I3D_DYNAMIC_FORMAT = 0x27,  // position, normal, diffuse colour, one texture pair
};

// The shared buffers are made by the application after the device (and
// again after a reset) and kept here, not owned.
void I3dSetDynamicVertexBuffer(I3DVERTEXBUFFER *buffer);
void I3dSetDynamicIndexBuffer(I3DINDEXBUFFER *buffer);
I3DVERTEXBUFFER *I3dGetDynamicVertexBuffer();
I3DINDEXBUFFER *I3dGetDynamicIndexBuffer();
void I3dBindDynamicBuffers();

// Triangle fans of two triangles; (x0, y0) gets (0, 0) or (uLeft, vTop).
int I3dDrawQuad(float x0, float y0, float x1, float y1, float z);
int I3dDrawQuadUv(const COLOR4F *rect, const COLOR4F *uv, float z);
// The four edges as an indexed line list.
int I3dDrawQuadOutline(float x0, float y0, float x1, float y1, float z);
// The 12 edges of the box between two corners as an indexed line list.
int I3dDrawBoxOutline(const VECTOR3 *boxMin, const VECTOR3 *boxMax);
// A triangle list of count rectangles (at most 666; 0 draws nothing).
int I3dDrawQuads(const COLOR4F *rects, const COLOR4F *uvs, int count, float z);
// A fan of n vertices (3 to 4000).
int I3dDrawQuadArray(const VECTOR3 *positions, const float *uvPairs, int n);
// Corners a, b, c, d get (0, 0), (1, 0), (1, 1), (0, 1).
int I3dDrawQuadPoints(const VECTOR3 *a, const VECTOR3 *b, const VECTOR3 *c, const VECTOR3 *d);
// The texel rectangle drawn at its pixel size at (x, y), with the texture set
// on stage 0; flag bit 0 mirrors left to right. Nothing for a null texture.
int I3dDrawTextureRect(const COLOR4F *texels, I3DTEXTURE2 *texture, int x, int y, float z, int flags);

// Internal to the immediate modules: puts position and texture pair on the
// vertex at the cursor and moves on.
void I3dPutVertexUv(I3DVERTEXBUFFER *buffer, float x, float y, float z, float u, float v);
// Unlocks the shared vertex buffer, binds it and draws a fan of count triangles.
int I3dDrawLockedFan(int count);
