// The particle pool of a spray: a fixed array of particles made once, a free
// and an active list linked through the particles, and the spray's slot in
// the particle-quad system with the states that slot draws under. Nothing is
// allocated after SprayPoolCreate: a full pool recycles the active particle
// with the least life left, through a heap of the active particles built once
// between updates, so a high rate never rescans the pool per particle.
// Window thread only.
#pragma once

#include <cstddef>
#include <cstdint>

// A world file cannot make a pool larger than one particle-quad slot draws.
enum { SPRAY_MAX_PARTICLES = 16384 };

#include "Src/MathVec3.h"

class I3DTEXTURE2;

struct SPRAYPARTICLE {
  VECTOR3 position;
  float life;  // seconds left; below 0 the particle is dead
  float size, sizeRate;
  float r, g, b, a;
  float rRate, gRate, bRate, aRate;
  VECTOR3 velocity;
  SPRAYPARTICLE *next;
  VECTOR3 emissionPoint;
};

// A reuse candidate: the particle and its place in the active list, which
// breaks ties of life toward the first in list order.
struct SPRAYREUSE {
  SPRAYPARTICLE *particle;
  int32_t place;
};

struct SPRAYPOOL {
  SPRAYPARTICLE *particles;
  int32_t count;
  SPRAYPARTICLE *freeList;
  SPRAYPARTICLE *activeList;
  SPRAYREUSE *reuse;   // count entries: a min-heap on life of the reuse candidates
  int32_t reuseCount;  // candidates left; 0 after a take from the free list or an update
  int32_t slot;  // particle-quad slot, -1 when none was free
  I3DTEXTURE2 *texture;  // not owned: the spray holds the reference
  bool destBlend;        // additive instead of alpha blending
};

// Every particle free in array order; the slot asks for count quads. Null
// when out of memory; a count of 0 or less gives an empty pool, one above
// SPRAY_MAX_PARTICLES a pool of that many.
SPRAYPOOL *SprayPoolCreate(int count);
// The bytes the particles of a pool of count take (count limited as Create does).
size_t SprayPoolBytes(int count);
void SprayPoolDelete(SPRAYPOOL *pool);  // also frees the slot; null is fine
// The texture the particles show (not owned; null: the default texture).
// The slot draws each particle as the outline of the texels that show when
// the texture's level 0 can be read (A8R8G8B8), else as the whole square.
void SprayPoolSetTexture(SPRAYPOOL *pool, I3DTEXTURE2 *texture);

// The head of the free list moved to the head of the active list; with none
// free, the active particle with the least life left (the first of equals in
// list order), left where it is. Particles reused since the last update are
// not candidates again until every other one has been reused: a burst never
// replaces what it has just emitted. Null for an empty pool.
SPRAYPARTICLE *SprayPoolTake(SPRAYPOOL *pool);
int SprayPoolCountActive(const SPRAYPOOL *pool);

// Advance every active particle by dt, release the dead ones, then speed the
// living ones up by their acceleration; the living count.
int SprayPoolUpdate(SPRAYPOOL *pool, float dt, const VECTOR3 *acceleration);
// The same with each particle's acceleration swirling about the vertical
// line through its emission point, pulled inward and rising slowly.
int SprayPoolUpdateSwirl(SPRAYPOOL *pool, float dt);

// One quad per active particle into the slot (nothing without a slot).
// With fadeEye, particles within a few of their sizes of that point fade
// out, and those faded below a sixteenth of full alpha are left out.
void SprayPoolDraw(const SPRAYPOOL *pool, const VECTOR3 *fadeEye);
