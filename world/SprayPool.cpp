#include "world/SprayPool.h"

#include <new>

#include "Graphics/I3dParticles.h"
#include "Graphics/I3dStages.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "platform/d3d9/Dx9Types.h"

static const float kSwirlTurn = 0.8f;
static const float kSwirlPull = 2.5f;
static const float kSwirlRise = 0.06f;

// The states of the pool's slot, set by the particle system before its quads.
static void SprayPoolFillStates(void *data) {
  const SPRAYPOOL *pool = static_cast<const SPRAYPOOL *>(data);
  I3dSetZEnable(1);
  I3dSetZFunc(D3DCMP_LESSEQUAL);
  I3dSetZWriteEnable(0);
  I3dSetCullMode(D3DCULL_NONE);
  I3dSetLighting(0);
  I3dSetAlphaTestEnable(0);
  I3dSetAlphaBlendEnable(1);
  I3dSetSrcBlend(D3DBLEND_SRCALPHA);
  I3dSetDestBlend(pool->destBlend ? D3DBLEND_ONE : D3DBLEND_INVSRCALPHA);
  I3dSetTexture(0, pool->texture ? pool->texture : I3dGetDefaultTexture());
  I3dSetStageOp(0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE);
  I3dSetStagePlainCoords(0);
  I3dDisableStage(1);
}

SPRAYPOOL *SprayPoolCreate(int count) {
  SPRAYPOOL *pool = new (std::nothrow) SPRAYPOOL();
  if (!pool)
    return nullptr;
  pool->slot = -1;
  if (count > 0) {
    pool->particles = new (std::nothrow) SPRAYPARTICLE[size_t(count)]();
    if (!pool->particles) {
      delete pool;
      return nullptr;
    }
    pool->count = count;
    for (int i = count - 1; i >= 0; --i) {
      pool->particles[i].next = pool->freeList;
      pool->freeList = &pool->particles[i];
    }
    pool->slot = I3dParticlesAddEmitter(count, SprayPoolFillStates, pool);
  }
  return pool;
}

void SprayPoolDelete(SPRAYPOOL *pool) {
  if (!pool)
    return;
  I3dParticlesRemoveEmitter(pool->slot);
  delete[] pool->particles;
  delete pool;
}

SPRAYPARTICLE *SprayPoolTake(SPRAYPOOL *pool) {
  if (SPRAYPARTICLE *p = pool->freeList) {
    pool->freeList = p->next;
    p->next = pool->activeList;
    pool->activeList = p;
    return p;
  }
  SPRAYPARTICLE *least = pool->activeList;
  for (SPRAYPARTICLE *p = least; p; p = p->next)
    if (p->life < least->life)
      least = p;
  return least;
}

int SprayPoolCountActive(const SPRAYPOOL *pool) {
  int n = 0;
  for (const SPRAYPARTICLE *p = pool->activeList; p; p = p->next)
    ++n;
  return n;
}

// False when the particle died in this step (nothing else then changes).
static bool SprayParticleAdvance(SPRAYPARTICLE *p, float dt) {
  p->life -= dt;
  if (p->life < 0)
    return false;
  p->position.x += p->velocity.x * dt;
  p->position.y += p->velocity.y * dt;
  p->position.z += p->velocity.z * dt;
  p->a += p->aRate * dt;
  p->r += p->rRate * dt;
  p->g += p->gRate * dt;
  p->b += p->bRate * dt;
  p->size += p->sizeRate * dt;
  return true;
}

// The swirl's pull at the particle's offset from its emission point.
static VECTOR3 SprayParticleSwirl(const SPRAYPARTICLE *p) {
  const float dx = p->position.x - p->emissionPoint.x;
  const float dz = p->position.z - p->emissionPoint.z;
  return VECTOR3(kSwirlTurn * dz - kSwirlPull * dx, kSwirlRise, -kSwirlTurn * dx - kSwirlPull * dz);
}

// Shared walk of both kinds: acceleration null means the swirl.
static int SprayPoolStep(SPRAYPOOL *pool, float dt, const VECTOR3 *acceleration) {
  int living = 0;
  SPRAYPARTICLE **link = &pool->activeList;
  while (SPRAYPARTICLE *p = *link) {
    const VECTOR3 accel = acceleration ? *acceleration : SprayParticleSwirl(p);
    if (!SprayParticleAdvance(p, dt)) {
      *link = p->next;
      p->next = pool->freeList;
      pool->freeList = p;
      continue;
    }
    p->velocity.x += accel.x * dt;
    p->velocity.y += accel.y * dt;
    p->velocity.z += accel.z * dt;
    ++living;
    link = &p->next;
  }
  return living;
}

int SprayPoolUpdate(SPRAYPOOL *pool, float dt, const VECTOR3 *acceleration) {
  return SprayPoolStep(pool, dt, acceleration);
}

int SprayPoolUpdateSwirl(SPRAYPOOL *pool, float dt) { return SprayPoolStep(pool, dt, nullptr); }

// The component x 255, truncated, kept to a byte.
static uint32_t SprayColourByte(float c) {
  const int v = int(c * 255);
  return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v);
}

void SprayPoolDraw(const SPRAYPOOL *pool) {
  if (pool->slot < 0)
    return;
  for (const SPRAYPARTICLE *p = pool->activeList; p; p = p->next) {
    const uint32_t argb = SprayColourByte(p->a) << 24 | SprayColourByte(p->r) << 16 |
                          SprayColourByte(p->g) << 8 | SprayColourByte(p->b);
    I3dParticlesAddQuad(pool->slot, &p->position, p->size, argb);
  }
}
