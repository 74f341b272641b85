// The particle-quad system: one global instance with a dynamic vertex buffer
// of maxQuads camera-facing quads per frame and up to slotCount emitter
// slots. Emitters add quads one by one during the frame (into the vertex
// buffer and their slot's index buffer, with no device call); once a frame
// I3dParticlesDraw calls each slot's fill callback (which sets the slot's
// states and texture) and draws the slot's quads in one call, then starts
// the next frame with the current view's corners. A full system or a full
// slot drops further quads silently for the rest of the frame; culled quads
// are dropped but counted as requested. A slot may draw each particle as
// an outline of its texture's shown part (up to I3D_PARTICLE_MAX_CORNERS
// corners) in place of the whole square: the same picture for far fewer
// blended pixels; a particle of n corners takes n of the buffer's
// 4 x maxQuads vertices. Window thread only.
#pragma once

#include <cstdint>

#include "Src/MathVec3.h"

class I3DINDEXBUFFER;

typedef void (*I3DPARTICLEFILLFN)(void *data);

enum { I3D_PARTICLE_MAX_CORNERS = 8, I3D_PARTICLE_OUTLINE_MARGIN = 3 };

// 0, or -1 out of memory; enabled and culling on, then the buffers.
int I3dParticlesInit(int maxQuads, int slotCount);
// Around a device reset: the buffers go before it and come back after it
// (which restarts the frame).
void I3dParticlesCreateBuffers();
void I3dParticlesFreeBuffers();
int I3dParticlesShutdown();  // 0
void I3dParticlesEnable(int flag);
void I3dParticlesSetCulling(int flag);

// The lowest free slot with room for maxQuads quads a frame, or -1.
int I3dParticlesAddEmitter(int maxQuads, I3DPARTICLEFILLFN callback, void *data);
void I3dParticlesRemoveEmitter(int slot);  // a negative slot does nothing
int I3dParticlesFreeSlot();

// The slot's particles as the convex outline of corners (3 to
// I3D_PARTICLE_MAX_CORNERS) texture coordinates, u across and v up the
// square as its corners (0, 0), (0, 1), (1, 1), (1, 0) go round; anything
// else gives the square back. This frame's particles of the slot are dropped.
void I3dParticlesSetOutline(int slot, const float (*outline)[2], int corners);
// The octagon round the texels of a width x height texture (4 bytes each,
// alpha the fourth, rows pitch bytes apart) whose alpha is not zero, grown
// by I3D_PARTICLE_OUTLINE_MARGIN texels for the smaller mip levels and kept
// in the square, into outline; its corner count: 8, or 4 (the square) when
// no texel shows.
int I3dParticlesOutlineFromAlpha(const uint8_t *texels, int width, int height, int pitch,
                                 float (*outline)[2]);

void I3dParticlesAddQuad(int slot, const VECTOR3 *position, float size, uint32_t argb);
void I3dParticlesDraw();
// The last frame's counts: quads written, quads asked for.
int I3dParticlesGetDrawnCount();
int I3dParticlesGetRequestedCount();
// This frame's quads in a slot (0 for a free or bad slot).
int I3dParticlesGetSlotQuads(int slot);
