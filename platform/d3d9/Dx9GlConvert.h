// The conversions made at the GL boundary, as plain arithmetic. The engine
// keeps Direct3D's conventions (row vectors, left-handed, clip z from 0 to
// w, pixel centres on integers, y down on screen); GL gets:
//   projection P x F, F mapping z to 2z - w and shifting x by +w/W and y by
//   -w/H (half a pixel each, for a W x H viewport);
//   the viewport rectangle flipped to GL's bottom-up rows;
//   texture matrices for 2-D coordinates with Direct3D's row 2 in GL's row 3.
// Row-major Direct3D matrices load into GL unchanged (GL reads them as the
// transpose, which is what column vectors need).
#pragma once

#include <cstdint>

#include "platform/d3d9/Dx9Types.h"

// out = a x b; out must not be a or b.
void Dx9MatrixMultiply(const D3DMATRIX &a, const D3DMATRIX &b, D3DMATRIX *out);
// The projection GL gets for a Direct3D projection and a viewport size.
void Dx9GlProjection(const D3DMATRIX &projection, uint32_t viewportWidth, uint32_t viewportHeight,
                     D3DMATRIX *out);
// A GL projection turned upside down, for drawing into a texture top row first.
void Dx9GlFlipProjection(D3DMATRIX *projection);
// GL's bottom row of a rectangle given from the top of a drawable.
int Dx9GlFlipY(int drawableHeight, int top, int height);
// The texture matrix GL gets for a stage: flags are the stage's transform
// flags, generated says whether coordinates come from a generator (camera
// position or reflection: x, y, z, 1) rather than the vertex (u, v).
void Dx9GlTextureMatrix(const D3DMATRIX &matrix, uint32_t flags, bool generated, D3DMATRIX *out);
// Four floats r, g, b, a of an ARGB word.
void Dx9ColorFloats(D3DCOLOR argb, float out[4]);
