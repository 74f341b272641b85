/*
 * Runs a particle emitter that places, colours and ages particles from a fixed pool and removes
 * itself when done. Start makes the pool and sets the state; each Update runs the timer, emits
 * what is due, moves the particles, rebuilds the bounding box that Draw culls with, and follows
 * the attached entity. Stopping only ends emission: the spray lives on until its last particle has
 * died. Refresh derives the matrix and the emission axis from position, pitch and yaw, so it has
 * to follow changes to them.
 */
#include "world/ParticleSpray.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "Graphics/D3dPrimitives.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dStages.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Src/Dx9KernelView.h"
#include "Src/MathVec3Random.h"
#include "Src/SlDataPath.h"
#include "Src/SlSys.h"
#include "entity/EntLive.h"
#include "platform/d3d9/Dx9Types.h"
#include "world/EntEnvironment.h"
#include "world/SprayPool.h"

const EntClassInfo PARTICLESPRAY::classInfo("PARTICLESPRAY", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS PARTICLESPRAY::statics("ParticleSpray");

// The 0.5 is that of the distance a * t * t / 2; Update multiplies by dt twice.
static const float kWindDrift = 20 * 0.5f;
static const uint32_t kDevSphereArgb = 0x300000FF;
static const uint32_t kDevBoxArgb = 0xFFFF0000;

// Init applies these defaults and then sets some fields itself, so a spray made in code can differ
// from the table: visDist is 10 here but 400 after Init.
static void SprayDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddString("name", VAR2_OFFSET(ENTBASE, name), sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddSeparator("Position and Orientation");
  db.AddVector3("pos", VAR2_OFFSET(PARTICLESPRAY, position), VF_DEFAULT);
  db.AddBool("agl", VAR2_OFFSET(PARTICLESPRAY, agl), true, VF_DEFAULT);
  db.AddFloat("aglOffset", VAR2_OFFSET(PARTICLESPRAY, aglOffset), 0.0f, VF_DEFAULT);
  db.AddAngle("pitch", VAR2_OFFSET(PARTICLESPRAY, pitch), 1.0f, VF_DEFAULT);
  db.AddAngle("yaw", VAR2_OFFSET(PARTICLESPRAY, yaw), 1.0f, VF_DEFAULT);
  db.AddSeparator("Emitter Properties");
  db.AddInt("maxParticles", VAR2_OFFSET(PARTICLESPRAY, maxParticles), 100, VF_DEFAULT);
  db.AddInt("particleType", VAR2_OFFSET(PARTICLESPRAY, particleType), 0, VF_DEFAULT);
  db.AddInt("type", VAR2_OFFSET(PARTICLESPRAY, type), 0, VF_DEFAULT);
  db.AddFloat("length", VAR2_OFFSET(PARTICLESPRAY, length), 10.0f, VF_DEFAULT);
  db.AddFloat("width", VAR2_OFFSET(PARTICLESPRAY, width), 2.0f, VF_DEFAULT);
  db.AddFloat("radius", VAR2_OFFSET(PARTICLESPRAY, radius), 1.0f, VF_DEFAULT);
  db.AddFloat("rate", VAR2_OFFSET(PARTICLESPRAY, rate), 1.0f, VF_DEFAULT);
  db.AddFloat("theta", VAR2_OFFSET(PARTICLESPRAY, theta), 1.0f, VF_DEFAULT);
  db.AddFloat("lifeSpan", VAR2_OFFSET(PARTICLESPRAY, lifeSpan), 1.0f, VF_DEFAULT);
  db.AddVector3("gravity", VAR2_OFFSET(PARTICLESPRAY, gravity), VF_DEFAULT);
  db.AddStringDefault("textureFile", VAR2_OFFSET(PARTICLESPRAY, textureFile), "",
                      sizeof(PARTICLESPRAY::textureFile), VF_DEFAULT);
  db.AddSeparator("Particle Properties");
  db.AddFloat("lifeSpanMin", VAR2_OFFSET(PARTICLESPRAY, lifeSpanMin), 0.0f, VF_DEFAULT);
  db.AddFloat("lifeSpanMax", VAR2_OFFSET(PARTICLESPRAY, lifeSpanMax), 0.0f, VF_DEFAULT);
  db.AddFloat("sizeInitial", VAR2_OFFSET(PARTICLESPRAY, sizeInitial), 0.0f, VF_DEFAULT);
  db.AddFloat("sizeFinal", VAR2_OFFSET(PARTICLESPRAY, sizeFinal), 0.0f, VF_DEFAULT);
  db.AddFloat("sizeVar", VAR2_OFFSET(PARTICLESPRAY, sizeVar), 0.0f, VF_DEFAULT);
  db.AddFloat("speedMin", VAR2_OFFSET(PARTICLESPRAY, speedMin), 0.0f, VF_DEFAULT);
  db.AddFloat("speedMax", VAR2_OFFSET(PARTICLESPRAY, speedMax), 0.0f, VF_DEFAULT);
  // Opaque white fading out, without variation, where a world file says nothing.
  db.AddColor4Values("colorInitial", VAR2_OFFSET(PARTICLESPRAY, colorInitial), 1, 1, 1, 1,
                     VF_DEFAULT);
  db.AddColor4Values("colorFinal", VAR2_OFFSET(PARTICLESPRAY, colorFinal), 0, 1, 1, 1, VF_DEFAULT);
  db.AddColor4Values("colorVar", VAR2_OFFSET(PARTICLESPRAY, colorVar), 0, 0, 0, 0, VF_DEFAULT);
  db.AddBool("destBlend", VAR2_OFFSET(PARTICLESPRAY, destBlend), true, VF_DEFAULT);
  db.AddFloat("visDist", VAR2_OFFSET(PARTICLESPRAY, visDist), 10.0f, VF_DEFAULT);
  db.AddStringDefault("entAttached", VAR2_OFFSET(PARTICLESPRAY, entAttached), "",
                      sizeof(PARTICLESPRAY::entAttached), VF_DEFAULT);
  db.AddFloat("attachedOffset.x", VAR2_OFFSET(PARTICLESPRAY, attachedOffset.x), 0.0f, VF_DEFAULT);
  db.AddFloat("attachedOffset.y", VAR2_OFFSET(PARTICLESPRAY, attachedOffset.y), 0.0f, VF_DEFAULT);
  db.AddFloat("attachedOffset.z", VAR2_OFFSET(PARTICLESPRAY, attachedOffset.z), 0.0f, VF_DEFAULT);
  db.AddSeparator("Commands");
  db.AddCommand("Start", EntCmdStart, VF_DEFAULT);
}

intptr_t EcParticleSpray(EntNode *node, int kind, int a, void *p, int b) {
  // The flags belong to the class, not to one spray: they switch Update and DrawDev for all sprays
  // at once.
  if (kind == ECM_DECLARE)
    PARTICLESPRAY::statics.classDb.AddInt("flags", VAR2_OFFSET(ENTCLASSSTATICS, classFlags), 0,
                                          VF_DEFAULT);
  return EntTypicalClassProc(&PARTICLESPRAY::statics, EntMake<PARTICLESPRAY>, SprayDeclare, node,
                             kind, a, p, b);
}

int PARTICLESPRAY::Init(EntNode *n) {
  ENTBASE::Init(n);
  // The table's defaults first, so that nothing a creator leaves unset is undefined.
  if (varDb)
    varDb->ResetDefaults(this);
  // These come after the reset, which would otherwise overwrite those that are in the table.
  state = SPRAY_STOPPED;
  emitTimer = remainder = 0;
  axis.Set(0, 1, 0);
  // Both pointers must be null before the first Start, because DropPool frees what they hold.
  pool = nullptr;
  texture = nullptr;
  visDist = 400;
  radius = 0;
  visible = 1;
  particleType = 0;
  pitch = yaw = 0;
  type = 0;
  environment = nullptr;
  attached = nullptr;
  entAttached[0] = 0;
  attachedOffset.Set(0, 0, 0);
  return 0;
}

void PARTICLESPRAY::DropPool() {
  // The pool goes first, since it was given the texture; the reference is released after it.
  // Clearing both pointers lets Start and Destroy call this in any order.
  SprayPoolDelete(pool);
  pool = nullptr;
  if (texture)
    texture->Release();
  texture = nullptr;
}

int PARTICLESPRAY::Start() {
  ENTTYPICAL::Start();
  DropPool();
  // Anything from an earlier Start is gone by now, so a restart begins with an empty pool. If
  // memory is refused there is no pool, and the next moving Update removes the spray.
  pool = SlMemAsk(SprayPoolBytes(maxParticles)) ? SprayPoolCreate(maxParticles) : nullptr;
  attached = entAttached[0] ? GetRoot()->FindName(entAttached) : nullptr;
  if (!pool)
    return 0;
  char path[SL_MAX_PATH];
  if (textureFile[0] && gDp.MakePathTo(textureFile, path) == 0)
    texture = I3DTEXTURE2::CreateFromFile(path, nullptr, I3DTEX_REUSE);
  SprayPoolSetTexture(pool, texture);
  pool->destBlend = destBlend;
  // A lifeSpan of 0 or less emits until Shutdown; 5 emits for five seconds.
  state = lifeSpan <= 0 ? SPRAY_EMITTING : SPRAY_EMITTING_TIMED;
  visible = 1;
  remainder = 0;
  emitTimer = lifeSpan;
  // There are no particles yet, so the box is just a point until Update grows it.
  Box3Set(&worldBox, &position, &position);
  Refresh();
  environment = EntFindNamed<ENTENVIRONMENT>(GetRoot(), "Environment");
  return 0;
}

int PARTICLESPRAY::Shutdown() {
  // The pool stays, so living particles finish; Update removes the spray after the last one.
  state = SPRAY_STOPPED;
  return -1;
}

int PARTICLESPRAY::Destroy() {
  DropPool();
  return ENTBASE::Destroy();
}

int PARTICLESPRAY::Refresh() {
  // First, because snapping can change the position copied into the matrix below.
  SnapToTerrain();
  Mat4Identity(&matrix);
  Mat4RotateX(&matrix, pitch);
  Mat4RotateY(&matrix, yaw);
  matrix.m[3][0] = position.x;
  matrix.m[3][1] = position.y;
  matrix.m[3][2] = position.z;
  // Row 1 is the emitter's own y axis in the world, the middle of the emission cone. Without pitch
  // and yaw it is (0, 1, 0), straight up.
  axis.Set(matrix.m[1][0], matrix.m[1][1], matrix.m[1][2]);
  if (pool)
    pool->destBlend = destBlend;
  return 1;
}

void PARTICLESPRAY::SetYaw(float angle) {
  yaw = angle;
  Refresh();
}

void PARTICLESPRAY::SetPitch(float angle) {
  pitch = angle;
  Refresh();
}

// Leaves the matrix alone; Refresh brings it up to date.
void PARTICLESPRAY::SetPosXYZ(float x, float y, float z) {
  position.Set(x, y, z);
  Box3Set(&worldBox, &position, &position);
}

void PARTICLESPRAY::SetEmitterPos(const VECTOR3 *point) { SetPosXYZ(point->x, point->y, point->z); }

void PARTICLESPRAY::SetTextureFile(const char *file) {
  // A longer name is cut to fit and null clears it. The texture itself is loaded by the next
  // Start.
  snprintf(textureFile, sizeof textureFile, "%s", file ? file : "");
}

void PARTICLESPRAY::Emit(float dt) {
  if (!(rate > 0) || !pool)  // NaN too
    return;
  const float perSecond = rate < SPRAY_MAX_RATE ? rate : SPRAY_MAX_RATE;
  remainder += dt;
  // The remainder is unspent time in seconds, not particles. At rate 10 and steps of 0.16, 1.6 are
  // due: one is emitted and 0.06 s kept; the next step has 0.22 s and emits two.
  const float due = remainder * perSecond;
  // More than the pool in one step would only replace this step's own particles.
  const int n = due < float(pool->count) ? int(due) : pool->count;
  // When the pool is the limit, the backlog is dropped, or the following steps would go on
  // emitting full pools.
  remainder = due < float(pool->count) ? remainder - float(n) / perSecond : 0;
  for (int i = 0; i < n; ++i)
    EmitParticle(&position);
}

// Birth value of a component: base plus or minus its variation, kept in 0..1.
static float SprayVaried(float base, float variation) {
  // Base 0.9 with variation 0.2 draws from 0.7 to 1.1, and anything above 1 becomes 1.
  const float v = SlRandFloatRange(-1, 1) * variation + base;
  return v < 0 ? 0 : v > 1 ? 1 : v;
}

void PARTICLESPRAY::SetEmissionPosition(VECTOR3 *out, const VECTOR3 *point) const {
  // Type 1 spreads births over a width by length rectangle centred on the emitter, which the
  // matrix tilts and turns.
  if (type == 1) {
    const VECTOR3 local(SlRandFloat(width) - width / 2, 0, SlRandFloat(length) - length / 2);
    Mat4TransformPoint(&local, &matrix, out);
  } else if (radius <= 0) {
    *out = *point;
  } else {
    // The disc stays level whatever the pitch and yaw, and is centred on the emitter's position,
    // not on point.
    float dx, dz;
    RandPointInDisc(&dx, &dz, radius);
    out->Set(position.x + dx, position.y, position.z + dz);
  }
}

void PARTICLESPRAY::EmitParticle(const VECTOR3 *point) {
  if (!pool)
    return;
  SPRAYPARTICLE *p = SprayPoolTake(pool);
  if (!p)
    return;
  p->life = SlRandFloatRange(lifeSpanMin, lifeSpanMax);
  if (!std::isfinite(p->life))
    p->life = 0;  // a damaged file: it dies in its first update
  // A life of 0 or less dies in its first update: no rates to reach the end with.
  const float k = p->life > 0 ? 1 / p->life : 0;
  p->a = SprayVaried(colorInitial.a, colorVar.a);
  p->r = SprayVaried(colorInitial.r, colorVar.r);
  p->g = SprayVaried(colorInitial.g, colorVar.g);
  p->b = SprayVaried(colorInitial.b, colorVar.b);
  // Rates start from the varied birth values, so each particle still ends at exactly the final
  // colour. Alpha going from 1 to 0 over a life of 2 gives -0.5 per second.
  p->aRate = (colorFinal.a - p->a) * k;
  p->rRate = (colorFinal.r - p->r) * k;
  p->gRate = (colorFinal.g - p->g) * k;
  p->bRate = (colorFinal.b - p->b) * k;
  // A sizeVar of 0.25 scales the size by 0.75 to 1.25. The final size below gets a draw of its
  // own, so a particle born large need not end large.
  p->size = (SlRandFloatRange(-1, 1) * sizeVar + 1) * sizeInitial;
  const float endSize = (SlRandFloatRange(-1, 1) * sizeVar + 1) * sizeFinal;
  p->sizeRate = (endSize - p->size) * k;
  const float speed = SlRandFloatRange(speedMin, speedMax);
  VECTOR3 direction;
  Vec3RandomInCone(&direction, &axis, theta);
  p->velocity.Set(direction.x * speed, direction.y * speed, direction.z * speed);
  // Keeps the point asked for, while the position may be scattered around it.
  p->emissionPoint = *point;
  SetEmissionPosition(&p->position, point);
}

void PARTICLESPRAY::GrowWorldBox() {
  // Starts again from the emitter each time, so the box also shrinks as particles die. Each
  // particle is padded by its size on every side.
  Box3Set(&worldBox, &position, &position);
  for (const SPRAYPARTICLE *p = pool->activeList; p; p = p->next) {
    const VECTOR3 lo(p->position.x - p->size, p->position.y - p->size, p->position.z - p->size);
    const VECTOR3 hi(p->position.x + p->size, p->position.y + p->size, p->position.z + p->size);
    Box3AddPoint(&worldBox, &lo);
    Box3AddPoint(&worldBox, &hi);
  }
}

int PARTICLESPRAY::Update(float dt) {
  // Without the flag the spray stands still entirely: timer, emission and particles.
  if (!(statics.classFlags & ECF_MOVE))
    return 1;
  if (state == SPRAY_EMITTING_TIMED) {
    // Runs before the emission, so the step in which the time runs out emits nothing.
    emitTimer -= dt;
    if (emitTimer < 0)
      state = SPRAY_STOPPED;
  }
  if (!pool) {
    DestroyTree();
    return 0;
  }
  if (state != SPRAY_STOPPED)
    Emit(dt);
  int living;
  if (particleType == 1) {
    // Gone, or another entity made since at its address: no wind.
    if (!EntAs<ENTENVIRONMENT>(EntLiveFind(environment)))
      environment = nullptr;
    if (environment) {
      ENVWIND wind;
      environment->GetWind(&wind);
      // Wind carries the emitter itself along; Refresh then snaps it to the terrain and rebuilds
      // the matrix.
      position.x += kWindDrift * wind.force.x * dt * dt;
      position.z += kWindDrift * wind.force.z * dt * dt;
      Refresh();
    }
    living = SprayPoolUpdateSwirl(pool, dt);
  } else {
    // Gravity acts on this kind only, wind on the swirling kind only.
    living = SprayPoolUpdate(pool, dt, &gravity);
  }
  GrowWorldBox();
  if (state == SPRAY_STOPPED && living == 0) {
    DestroyTree();
    return 0;
  }
  if (attached && !EntLiveFind(attached))
    attached = nullptr;
  // Done after emission, so the new place counts from the next step on. The offset is in the
  // entity's own frame: (0, 1, 0) lies one unit along its y axis.
  if (const float *m = attached ? attached->GetMatrix() : nullptr) {
    memcpy(&matrix, m, sizeof matrix);
    Mat4TransformPoint(&attachedOffset, &matrix, &position);
  }
  return 1;
}

int PARTICLESPRAY::Draw() {
  if (!pool)
    return 1;
  MATRIX4 identity;
  // Particle positions are already in world space.
  I3dSetWorldTransform(Mat4Identity(&identity));
  float depth = 0;
  // The LOD factor scales the range: with visDist 400 and a factor of 0.5, the spray disappears
  // beyond 200.
  if (!D3dBoxVisibleV(&worldBox.min.x, &depth) || depth > D3dGetLodFactor() * visDist) {
    visible = 0;
    return 0;
  }
  visible = 1;
  // The swirling kind is a fire's smoke, which the rail camera passes close by.
  SprayPoolDraw(pool, particleType == 1 ? &gDx9.eyePosition : nullptr);
  return 1;
}

int PARTICLESPRAY::DrawDev() {
  if (!(statics.classFlags & ECF_DRAWDEV) || !D3dPrimitivesReady())
    return 1;
  MATRIX4 sphere;
  Mat4ScaleTranslate(&sphere, 1, &position);
  I3dSetWorldTransform(&sphere);
  I3dSetLighting(0);
  I3dSetAlphaBlendEnable(1);
  I3dSetSrcBlend(D3DBLEND_SRCALPHA);
  I3dSetDestBlend(D3DBLEND_INVSRCALPHA);
  // The sphere is translucent and must not hide what is drawn behind it later; depth writes and
  // blending are set back after it.
  I3dSetZWriteEnable(0);
  // Takes the colour from the texture factor alone, whatever texture is set.
  I3dSetStageOp(0, D3DTOP_SELECTARG1, D3DTA_TFACTOR, D3DTA_CURRENT);
  I3dSetTextureFactor(kDevSphereArgb);
  D3dDrawSphere();
  I3dSetZWriteEnable(1);
  I3dSetAlphaBlendEnable(0);
  if (type == 1) {
    // The same flat rectangle SetEmissionPosition draws from, placed by the same matrix, so the
    // outline shows where particles are born.
    const float rect[6] = {-width / 2, 0, -length / 2, width / 2, 0, length / 2};
    EntDrawWireBox(rect, &matrix.m[0][0], kDevBoxArgb);
  }
  DrawWorldBox(kDevBoxArgb);
  return 1;
}
