/*
 * Moves and draws a cloud of flies that share one model. Start loads the model and scatters the
 * flies, whose positions are relative to the swarm. Each Update first moves every fly along its
 * velocity, then asks PaceTargets how many may be offered a new target and hands out that many
 * offers from a cursor that goes round the array. OfferTarget turns an accepted offer into a
 * velocity, a heading and an arrival time on the swarm's own clock, and Draw places the model once
 * per fly from these.
 */
#include "world/EntFlySwarm2.h"

#include <cmath>
#include <new>

#include "Graphics/D3dPrimitives.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dStages.h"
#include "Graphics/I3dState.h"
#include "Graphics/Mdl3Ex.h"
#include "Graphics/Mdl3Lod.h"
#include "Src/Dx9KernelView.h"
#include "Src/MathVec3Angle.h"
#include "Src/MathVec3Random.h"
#include "Src/SlSys.h"
#include "world/WorldModel.h"

const EntClassInfo ENTFLYSWARM2::classInfo("ENTFLYSWARM2", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTFLYSWARM2::statics("FlySwarm2");

namespace {

void FlySwarmDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddStringDefault("name", VAR2_OFFSET(ENTBASE, name), "", sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddSeparator("Position:");
  db.AddVector3Xyz("pos", VAR2_OFFSET(ENTTYPICAL, position), 0, 0, 0, VF_DEFAULT);
  db.AddStringDefault("modelFile", VAR2_OFFSET(ENTFLYSWARM2, modelFile), "",
                      sizeof(ENTFLYSWARM2::modelFile), VF_DEFAULT);
  db.AddStringDefault("mSampleIo", VAR2_OFFSET(ENTFLYSWARM2, mSampleIo), "",
                      sizeof(ENTFLYSWARM2::mSampleIo), VF_DEFAULT);
  db.AddFloat("mMinY", VAR2_OFFSET(ENTFLYSWARM2, mMinY), 0, VF_DEFAULT);
  db.AddFloat("mMaxY", VAR2_OFFSET(ENTFLYSWARM2, mMaxY), 5, VF_DEFAULT);
  db.AddFloat("radius", VAR2_OFFSET(ENTFLYSWARM2, radius), 5, VF_DEFAULT);
  db.AddInt("num", VAR2_OFFSET(ENTFLYSWARM2, num), 100, VF_DEFAULT);
  db.AddFloat("scale", VAR2_OFFSET(ENTFLYSWARM2, scale), 1, VF_DEFAULT);
  db.AddFloat("speed", VAR2_OFFSET(ENTFLYSWARM2, speed), 5, VF_DEFAULT);
  db.AddFloat("updatePerSec", VAR2_OFFSET(ENTFLYSWARM2, updatePerSec), 10, VF_DEFAULT);
  db.AddInt("numGlowing", VAR2_OFFSET(ENTFLYSWARM2, numGlowing), 0, VF_DEFAULT);
  db.AddFloat("glowRefresh", VAR2_OFFSET(ENTFLYSWARM2, glowRefresh), 0, VF_DEFAULT);
  db.AddFloat("visFactor", VAR2_OFFSET(ENTFLYSWARM2, visFactor), 1, VF_DEFAULT);
}

}  // namespace

intptr_t EcFlySwarm2(EntNode *node, int kind, int a, void *p, int b) {
  return EntTypicalClassProc(&ENTFLYSWARM2::statics, EntMake<ENTFLYSWARM2>, FlySwarmDeclare, node,
                             kind, a, p, b);
}

int ENTFLYSWARM2::Init(EntNode *node) {
  // Fields the list below leaves alone keep the table's defaults, so an
  // entity a script makes has no unset property.
  if (varDb)
    varDb->ResetDefaults(this);
  ENTTYPICAL::Init(node);
  modelFile[0] = mSampleIo[0] = 0;
  model = nullptr;
  numGlowing = 0;
  glowRefresh = 1;
  visFactor = 1;
  return 0;
}

// The radius is drawn evenly, not by area, so flies gather toward the axis: half the points fall
// within half the radius, which is only a quarter of the disc. Heights are relative to the swarm's
// position, like x and z.
void ENTFLYSWARM2::RandomPoint(VECTOR3 *out) const {
  float a = SlRandFloatRange(0, 6.283185f);
  float r = SlRandFloatRange(0, radius);
  out->Set(r * std::cos(a), SlRandFloatRange(mMinY, mMaxY), r * std::sin(a));
}

int ENTFLYSWARM2::Start() {
  ENTTYPICAL::Start();
  if (model)
    model->Release();
  model = nullptr;  // a refused load below must not leave the released one here
  model = WorldLoadModel(modelFile, &localBox);
  delete[] flies;
  // A num of -5 gives no flies and 20000 gives 10000. From here on flyCount, not num, is the
  // length of the array, and it drops to 0 when the memory is refused, so no loop runs over a null
  // array.
  flyCount = num < 0 ? 0 : (num > FLYSWARM_MAX_FLIES ? FLYSWARM_MAX_FLIES : num);
  if (!SlMemAsk(flyCount * sizeof(FLYSWARMFLY)))
    flyCount = 0;
  flies = flyCount ? new (std::nothrow) FLYSWARMFLY[flyCount] : nullptr;
  if (!flies)
    flyCount = 0;
  for (int i = 0; i < flyCount; ++i) {
    FLYSWARMFLY &f = flies[i];
    RandomPoint(&f.pos);
    Vec3RandomAroundZ(&f.velocity);
    Vec3Scale(&f.velocity, speed);
    // Equal to the clock's start, so each fly accepts the first target it is offered; until then
    // it keeps its random course.
    f.arrival = 0;
    f.heading = 0;
  }
  Refresh();
  cursor = 0;
  accumulator = 0;
  clock = 0;
  Refresh();
  return 0;
}

// Pointers and count are cleared along with what they own, so a Draw or a second Destroy after
// this finds nothing to use or free.
int ENTFLYSWARM2::Destroy() {
  if (model)
    model->Release();
  model = nullptr;
  delete[] flies;
  flies = nullptr;
  flyCount = 0;
  return ENTTYPICAL::Destroy();
}

int ENTFLYSWARM2::Refresh() {
  Mat4ScaleTranslate(&matrix, 1, &position);
  Box3Transform(&localBox, &matrix, &worldBox);
  return 1;
}

int ENTFLYSWARM2::PaceTargets(float dt) {
  // Written as a negation so that a NaN rate stops the offers as zero and negative rates do.
  if (!(updatePerSec > 0)) {
    accumulator = 0;
    return 0;
  }
  accumulator += dt;
  // At 10 a second and steps of 0.016, six steps save up 0.96 of a target and give none; the
  // seventh reaches 1.12, gives one and leaves 0.012 seconds saved.
  float due = std::floor(updatePerSec * accumulator);
  // A backlog beyond one round of the swarm is dropped rather than looped over.
  if (!(due <= static_cast<float>(flyCount))) {
    accumulator = 0;
    return flyCount;
  }
  // Each target spends 1 / updatePerSec of the time saved up, so the rate
  // holds at any frame rate (taking one frame step per target instead
  // would offer a target nearly every frame).
  accumulator -= due / updatePerSec;
  // Rounding in the subtraction can leave a tiny negative rest.
  if (accumulator < 0)
    accumulator = 0;
  return static_cast<int>(due);
}

void ENTFLYSWARM2::OfferTarget(FLYSWARMFLY *fly) {
  // A fly still under way lets the offer pass, and the offer is used up all the same, so the rate
  // counts offers and not changes of course.
  if (fly->arrival > clock)
    return;
  VECTOR3 target, way;
  RandomPoint(&target);
  Vec3Sub(&target, &fly->pos, &way);
  float distance = Vec3Length(&way);
  fly->velocity = way;
  Vec3Normalize(&fly->velocity);
  Vec3Scale(&fly->velocity, speed);
  fly->heading = Vec3Heading(&way);
  // A target 10 units away at speed 5 is reached 2 seconds from now. With no positive speed the
  // division is avoided and the fly can take a new target at its next turn.
  fly->arrival = speed > 0 ? clock + distance / speed : clock;
}

int ENTFLYSWARM2::Update(float dt) {
  clock += dt;
  for (int i = 0; i < flyCount; ++i) {
    FLYSWARMFLY &f = flies[i];
    f.pos.x += f.velocity.x * dt;
    f.pos.y += f.velocity.y * dt;
    f.pos.z += f.velocity.z * dt;
  }
  Refresh();
  // PaceTargets returns at most flyCount, so no fly gets two offers in one update. The flyCount
  // test keeps the modulo below from dividing by zero.
  for (int n = PaceTargets(dt); n > 0 && flyCount > 0; --n) {
    OfferTarget(&flies[cursor]);
    cursor = (cursor + 1) % flyCount;
  }
  return 1;
}

int ENTFLYSWARM2::Draw() {
  if (!(statics.classFlags & ECF_DRAW) || !model || !model->geometry)
    return 1;
  Mdl3SetLodScale(D3dGetLodFactor() * visFactor);
  for (int i = 0; i < flyCount; ++i) {
    const FLYSWARMFLY &f = flies[i];
    MATRIX4 world;
    Mat4Identity(&world);
    world.m[0][0] = world.m[1][1] = world.m[2][2] = scale;
    Mat4RotateY(&world, f.heading);
    // The translation is written after the rotation so that the heading turns the model on the
    // spot and does not swing its offset round the origin.
    world.m[3][0] = position.x + f.pos.x;
    world.m[3][1] = position.y + f.pos.y;
    world.m[3][2] = position.z + f.pos.z;
    I3dSetWorldTransform(&world);
    model->Draw();
  }
  return 1;
}

int ENTFLYSWARM2::DrawDev() {
  I3dSetFogEnable(1);
  I3dSetLighting(0);
  I3dSetSpecularEnable(0);
  I3dSetAlphaBlendEnable(1);
  // Drawn over everything whatever the depth, and without writing depth, so the marker shows
  // through walls and hides nothing drawn later. The factor colour is blue with an alpha of 48 in
  // 255.
  I3dSetZFunc(D3DCMP_ALWAYS);
  I3dSetZWriteEnable(0);
  I3dSetCullMode(D3DCULL_CCW);
  I3dSetTextureFactor(0x300000FF);
  I3dSetStageOp(0, D3DTOP_SELECTARG1, D3DTA_TFACTOR, D3DTA_TFACTOR);
  I3dDisableStage(1);
  I3dSetAlphaTestEnable(0);
  MATRIX4 world;
  I3dSetWorldTransform(Mat4ScaleTranslate(&world, radius, &position));
  D3dDrawSphere();
  DrawWorldBox(0xFFFFFFFF);
  return 1;
}
