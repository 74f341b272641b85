#include "world/SprayPool.h"

#include <algorithm>
#include <new>

#include "Graphics/I3dParticles.h"
#include "Graphics/I3dStages.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Src/D3dTexFormat.h"
#include "Src/Image.h"
#include "platform/d3d9/Dx9Types.h"

static const float kSwirlTurn = 0.8f;
static const float kSwirlPull = 2.5f;
static const float kSwirlRise = 0.06f;
// A puff the eye passes through would cover the screen several times over
// with blended pixels for a faint veil: near the eye it fades out.
static const float kNearFadeStart = 4.0f, kNearFadeEnd = 1.5f;
// The smoke's faintest puffs, its oldest and largest, cost as many pixels as
// any; under this alpha (of 255) they are left out.
static const uint32_t kFaintestAlpha = 16;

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

static int SprayPoolCount(int count) {
  return count < 0 ? 0 : count > SPRAY_MAX_PARTICLES ? SPRAY_MAX_PARTICLES : count;
}

size_t SprayPoolBytes(int count) {
  return size_t(SprayPoolCount(count)) * (sizeof(SPRAYPARTICLE) + sizeof(SPRAYREUSE));
}

SPRAYPOOL *SprayPoolCreate(int count) {
  SPRAYPOOL *pool = new (std::nothrow) SPRAYPOOL();
  if (!pool)
    return nullptr;
  pool->slot = -1;
  count = SprayPoolCount(count);
  if (count > 0) {
    pool->particles = new (std::nothrow) SPRAYPARTICLE[size_t(count)]();
    pool->reuse = new (std::nothrow) SPRAYREUSE[size_t(count)];
    if (!pool->particles || !pool->reuse) {
      delete[] pool->particles;
      delete[] pool->reuse;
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
  delete[] pool->reuse;
  delete pool;
}

void SprayPoolSetTexture(SPRAYPOOL *pool, I3DTEXTURE2 *texture) {
  pool->texture = texture;
  float outline[I3D_PARTICLE_MAX_CORNERS][2];
  int corners = 0;
  IMAGE level;
  if (texture && texture->format == TEXFMT_A8R8G8B8 && I3DTEXTURE2::GetLockInfo(texture, 0, &level) == 0) {
    corners = I3dParticlesOutlineFromAlpha(level.pixels, level.width, level.height, level.pitch, outline);
    I3DTEXTURE2::Unlock(texture, 0);
  }
  I3dParticlesSetOutline(pool->slot, corners ? outline : nullptr, corners);
}

// Heap order: the greater comes out later (less life, then earlier place first).
static bool SprayReuseLater(const SPRAYREUSE &a, const SPRAYREUSE &b) {
  if (a.particle->life != b.particle->life)
    return a.particle->life > b.particle->life;
  return a.place > b.place;
}

// Every active particle a candidate again (the pool is full: all of them).
static void SprayPoolFillReuse(SPRAYPOOL *pool) {
  int place = 0;
  for (SPRAYPARTICLE *p = pool->activeList; p; p = p->next, ++place)
    pool->reuse[place] = SPRAYREUSE{p, place};
  pool->reuseCount = place;
  std::make_heap(pool->reuse, pool->reuse + place, SprayReuseLater);
}

SPRAYPARTICLE *SprayPoolTake(SPRAYPOOL *pool) {
  if (SPRAYPARTICLE *p = pool->freeList) {
    pool->freeList = p->next;
    p->next = pool->activeList;
    pool->activeList = p;
    pool->reuseCount = 0;
    return p;
  }
  if (pool->count <= 0)
    return nullptr;
  if (pool->reuseCount == 0)
    SprayPoolFillReuse(pool);
  std::pop_heap(pool->reuse, pool->reuse + pool->reuseCount, SprayReuseLater);
  return pool->reuse[--pool->reuseCount].particle;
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
  pool->reuseCount = 0;  // lives and the list change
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

// A particle's alpha factor by its distance from the eye in sizes: 1 from
// kNearFadeStart on, falling to 0 at kNearFadeEnd.
static float SprayNearFade(const SPRAYPARTICLE *p, const VECTOR3 *eye) {
  if (!eye || !(p->size > 0))
    return 1;
  const float sizes = Vec3Distance(&p->position, eye) / p->size;
  if (sizes >= kNearFadeStart)
    return 1;
  return sizes <= kNearFadeEnd ? 0 : (sizes - kNearFadeEnd) / (kNearFadeStart - kNearFadeEnd);
}

void SprayPoolDraw(const SPRAYPOOL *pool, const VECTOR3 *fadeEye) {
  if (pool->slot < 0)
    return;
  for (const SPRAYPARTICLE *p = pool->activeList; p; p = p->next) {
    const uint32_t alpha = SprayColourByte(p->a * SprayNearFade(p, fadeEye));
    if (alpha < kFaintestAlpha && fadeEye)
      continue;
    const uint32_t argb = alpha << 24 | SprayColourByte(p->r) << 16 | SprayColourByte(p->g) << 8 | SprayColourByte(p->b);
    I3dParticlesAddQuad(pool->slot, &p->position, p->size, argb);
  }
}
