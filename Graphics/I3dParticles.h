// The particle-quad system: one global instance with a dynamic vertex buffer
// of maxQuads camera-facing quads per frame and up to slotCount emitter
// slots. Emitters add quads one by one during the frame (into the vertex
// buffer and their slot's index buffer, with no device call); once a frame
// I3dParticlesDraw calls each slot's fill callback (which sets the slot's
// states and texture) and draws the slot's quads in one call, then starts
// the next frame with the current view's corners. A full system or a full
// slot drops further quads silently for the rest of the frame; culled quads
// are dropped but counted as requested. Window thread only.
#pragma once

#include <cstdint>

#include "Src/MathVec3.h"

class I3DINDEXBUFFER;

typedef void (*I3DPARTICLEFILLFN)(void *data);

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

void I3dParticlesAddQuad(int slot, const VECTOR3 *position, float size, uint32_t argb);
void I3dParticlesDraw();
// The last frame's counts: quads written, quads asked for.
int I3dParticlesGetDrawnCount();
int I3dParticlesGetRequestedCount();
// This frame's quads in a slot (0 for a free or bad slot).
int I3dParticlesGetSlotQuads(int slot);
