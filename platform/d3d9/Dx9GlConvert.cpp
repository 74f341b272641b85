/*
 * Stateless arithmetic for the GL boundary: each function works on its arguments alone and makes
 * no GL call.
 */
#include "platform/d3d9/Dx9GlConvert.h"

#include <cstring>

#include "platform/d3d9/Dx9State.h"

void Dx9MatrixMultiply(const D3DMATRIX &a, const D3DMATRIX &b, D3DMATRIX *out) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      out->m[r][c] = a.m[r][0] * b.m[0][c] + a.m[r][1] * b.m[1][c] + a.m[r][2] * b.m[2][c] +
                     a.m[r][3] * b.m[3][c];
}

// The correction is built as its own matrix and multiplied on the right, so it acts on the clip
// coordinates that the projection has produced.
void Dx9GlProjection(const D3DMATRIX &projection, uint32_t viewportWidth, uint32_t viewportHeight,
                     D3DMATRIX *out) {
  D3DMATRIX fix;
  Dx9MatrixIdentity(&fix);
  fix.m[2][2] = 2.0f;
  fix.m[3][2] = -1.0f;
  // A zero size leaves its axis unshifted instead of dividing by zero. For a width of 640 the
  // entry is 1/640, half a pixel, since clip space spans 2 units.
  if (viewportWidth > 0)
    fix.m[3][0] = 1.0f / static_cast<float>(viewportWidth);
  if (viewportHeight > 0)
    fix.m[3][1] = -1.0f / static_cast<float>(viewportHeight);
  Dx9MatrixMultiply(projection, fix, out);
}

void Dx9GlFlipProjection(D3DMATRIX *projection) {
  for (int r = 0; r < 4; ++r)
    projection->m[r][1] = -projection->m[r][1];
}

int Dx9GlFlipY(int drawableHeight, int top, int height) { return drawableHeight - top - height; }

void Dx9GlTextureMatrix(const D3DMATRIX &matrix, uint32_t flags, bool generated, D3DMATRIX *out) {
  // The low byte is the coordinate count; the projected flag lies above it. With count 3 and
  // projection, column 2 is copied into q, so GL divides by the third coordinate.
  uint32_t count = flags & 0xFF;
  if (count == D3DTTFF_DISABLE) {
    Dx9MatrixIdentity(out);
    return;
  }
  *out = matrix;
  if (!generated) {
    // Direct3D feeds (u, v, 1, 0), GL (s, t, 0, 1): the translation row moves.
    std::memcpy(out->m[3], matrix.m[2], sizeof(out->m[3]));
    std::memset(out->m[2], 0, sizeof(out->m[2]));
  }
  // The q output: the last counted coordinate when projected, else 1.
  for (int r = 0; r < 4; ++r)
    out->m[r][3] = (flags & D3DTTFF_PROJECTED) && count >= 2 ? out->m[r][count - 1] : (r == 3 ? 1.0f : 0.0f);
}

void Dx9ColorFloats(D3DCOLOR argb, float out[4]) {
  out[0] = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
  out[1] = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
  out[2] = static_cast<float>(argb & 0xFF) / 255.0f;
  out[3] = static_cast<float>(argb >> 24) / 255.0f;
}
