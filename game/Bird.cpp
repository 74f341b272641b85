/*
 * Flies one bird in two separate steps that share its velocity, timers and perch state. Update
 * counts the timers, moves the bird and rebuilds its matrix and boxes, while FlockUpdate steers by
 * changing the velocity that the next Update applies. Both take their parameters from the parent
 * flock and do nothing without one. Start runs Refresh before the first searches, since the
 * obstacle search needs the box that Refresh builds. The searches store plain entity pointers, so
 * the rules look each one up among the live entities before using it.
 */
#include "game/Bird.h"

#include <cmath>
#include <cstdio>

#include "Graphics/I3dScene.h"
#include "Graphics/Mdl3Ex.h"
#include "Graphics/Mdl3Lod.h"
#include "Src/Ds2Device.h"
#include "Src/Dx9KernelView.h"
#include "Src/MathScalar.h"
#include "Src/SlSys.h"
#include "entity/EntLive.h"
#include "world/EntEnvironment.h"
#include "world/EntWaterPlane1.h"
#include "world/WorldDraw.h"

const EntClassInfo BIRD::classInfo("BIRD", &FLOCKBIRD::classInfo);
ENTCLASSSTATICS BIRD::statics("Bird");

namespace {

// Half the edge of the cube in which obstacles count: 5 units across at scale 1.
const float kSearchHalf = 2.5f;
// In radians, about 34 degrees to either side.
const float kMaxRoll = 0.6f;
const float kPerchedLowering = 0.17f;
// Height counts for a third in the neighbour search: a mate 3 units above is taken as about 1 unit
// away.
const float kNeighbourHeightWeight = 0.33f;
// The longest wait between two calls, in seconds; each wait is drawn anew between 0 and this.
const float kCallDelay = 400;
const int kCallGroup = 1;

void BirdDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddStringDefault("name", VAR2_OFFSET(ENTBASE, name), "", sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddSeparator("Position:");
  db.AddVector3("pos", VAR2_OFFSET(ENTTYPICAL, position), VF_DEFAULT);
  db.AddVector3("velocity", VAR2_OFFSET(BIRD, velocity), VF_DEFAULT);
  db.AddBool("agl", VAR2_OFFSET(BIRD, groundRelative), true, VF_DEFAULT);
  db.AddSeparator("Orientation:");
  db.AddAngleZero("yaw", VAR2_OFFSET(BIRD, yaw), VF_DEFAULT);
  db.AddAngleZero("pitch", VAR2_OFFSET(BIRD, pitch), VF_DEFAULT);
  db.AddAngleZero("roll", VAR2_OFFSET(BIRD, roll), VF_DEFAULT);
  db.AddSeparator("Misc:");
  db.AddVector3Xyz("scale", VAR2_OFFSET(BIRD, scale), 1, 1, 1, VF_DEFAULT);
  db.AddFloat("visFactor", VAR2_OFFSET(BIRD, visFactor), 1, VF_DEFAULT);
  db.AddCommand("Start", EntCmdStart, VF_DEFAULT);
}

// A flock mate that still lives, else null.
const FLOCKBIRD *BirdLive(ENTBASE *held) {
  // The lookup comes first, because a pointer to a removed mate must not be asked for its class.
  ENTBASE *live = EntLiveFind(held);
  return EntIsKindOf(&FLOCKBIRD::classInfo, live) ? static_cast<const FLOCKBIRD *>(live) : nullptr;
}

float BirdClamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

void BirdAddScaled(VECTOR3 *to, const VECTOR3 &v, float s) {
  to->x += v.x * s;
  to->y += v.y * s;
  to->z += v.z * s;
}

// Yaw 0 looks along +z and a quarter turn along +x: (0, 0, 1) gives 0 and (1, 0, 0) gives 1.57.
float BirdHeading(const VECTOR3 &v) { return MATH_HALF_PI - std::atan2(v.z, v.x); }

}  // namespace

float WaterGetLevel() {
  if (ENTWATERPLANE1 *water = WaterPlaneGetEntity())
    return water->GetHeight();
  if (ENTENVIRONMENT *env = EnvGetEntity())
    return env->GetWaterElevation();
  return 0;
}

intptr_t EcBird(EntNode *node, int kind, int a, void *p, int b) {
  return EntTypicalClassProc(&BIRD::statics, EntMake<BIRD>, BirdDeclare, node, kind, a, p, b);
}

int BIRD::Init(EntNode *node) {
  ENTTYPICAL::Init(node);
  model = nullptr;
  poses = nullptr;
  scale.Set(1, 1, 1);
  position.Set(0, 0, 0);
  velocity.Set(0, 0, 0);
  flapPhase = 0;
  groundRelative = true;
  yaw = pitch = roll = 0;
  visFactor = 1;
  Box3SetCube(&localBox, 0.5f);
  Box3SetCube(&searchBox, kSearchHalf);
  // Passable entities are skipped by SearchObstacles, so birds do not become obstacles to one
  // another.
  flags = (flags & ~uint32_t(EF_PICKUPABLE)) | EF_PASSABLE;
  return 0;
}

BIRDFLOCK *BIRD::GetFlock() const {
  ENTBASE *parent = GetParent();
  return EntIsKindOf(&BIRDFLOCK::classInfo, parent) ? static_cast<BIRDFLOCK *>(parent) : nullptr;
}

// The bird only borrows the model and never releases it, so the flock must keep it for as long as
// the bird may draw. A null file name is stored as an empty one.
void BIRD::SetModel(MDL3EX *flockModel, const char *file) {
  model = flockModel;
  snprintf(modelFile, sizeof modelFile, "%s", file ? file : "");
}

int BIRD::Start() {
  ENTTYPICAL::Start();
  Box3SetCube(&localBox, 0.5f);
  const BIRDFLOCK *flock = GetFlock();
  // The timers start at random points, so the birds of one flock do not drift, perch, search and
  // call all at once.
  driftTimer = flock ? SlRandFloatRange(0, flock->driftFrequency) : 0;
  perchState = BIRD_FLYING;
  perchTimer = flock ? SlRandFloatRange(0, flock->perchFrequency) : 0;
  flapPhase = SlRandFloatRange(0, 10);
  flapRate = SlRandFloatRange(0.7f, 1.3f);
  flapLimit = MATH_PI * static_cast<float>(SlRand(7) + 1);
  callTimer = SlRandFloatRange(0, kCallDelay);
  searchTimer = flock ? SlRandFloatRange(0, flock->searchFrequency) : 0;
  // Gives the bird its ground height and search box, which SearchObstacles tests against.
  Refresh();
  if (flock) {
    SearchNeighbours(flock);
    SearchObstacles();
  }
  return 1;
}

// Adds the ground to the bird's own height: at height 0.3 over ground at 10, a perched bird
// lowered by 0.17 is drawn at 10.13. The search box is rebuilt with the matrix and so follows each
// move.
void BIRD::BuildMatrix(float lowering) {
  WorldScaleAxes(Mat4FromEuler(&matrix, roll, pitch, yaw), &scale);
  matrix.m[3][0] = position.x;
  matrix.m[3][1] = position.y + groundHeight - lowering;
  matrix.m[3][2] = position.z;
  Box3Transform(&localBox, &matrix, &worldBox);
  BOX3 cube;
  Box3SetCube(&cube, kSearchHalf);
  Box3Transform(&cube, &matrix, &searchBox);
}

int BIRD::Refresh() {
  // With "agl" off this stays 0 here, which makes position.y a world height.
  groundHeight = 0;
  if (groundRelative) {
    ENTTYPICAL::Start();
    Box3SetCube(&localBox, 0.5f);
    EntTerrainGetHeight(GetTerrain(), &position, &groundHeight);
  }
  waterLevel = WaterGetLevel();
  BuildMatrix(0);
  return 1;
}

void BIRD::Call(const BIRDFLOCK *flock) {
  VECTOR3 at(position.x, position.y + groundHeight, position.z);
  Ds2Play3d(kCallGroup, flock->GetRandomSound(), SlRandRange(1, 5), 1.0f, &at, 30, 120);
  callTimer = SlRandFloatRange(0, kCallDelay);
}

int BIRD::Update(float dt) {
  const BIRDFLOCK *flock = GetFlock();
  if (!flock)
    return 1;
  // Climbing beats the wings faster and sinking slower: at a flap rate of 1 the phase gains 1.25 a
  // second when rising at 1, and 0.75 when falling at 1.
  flapPhase += (velocity.y * 0.25f + flapRate) * dt;
  perchTimer -= dt;
  driftTimer -= dt;
  callTimer -= dt;
  searchTimer += dt;
  // Above 0 the bird follows its mates and below 0 it drifts. With a drift time of 3, a timer
  // drawn as 5 gives five seconds with the flock, then three apart.
  if (driftTimer < -flock->driftTime)
    driftTimer = SlRandFloatRange(0, flock->driftFrequency);
  if (callTimer < 0)
    Call(flock);
  BirdAddScaled(&position, velocity, dt);
  // The height is above the ground, so below 0 would be under the terrain.
  if (position.y < 0)
    position.y = 0.1f;
  // A perched bird has no velocity to take a direction from: it keeps the yaw it landed with and
  // the pitch PerchStep sets.
  if (perchState != BIRD_PERCHED) {
    yaw = BirdHeading(velocity);
    float ground = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
    // Level flight gives 0, a climb a negative pitch and a dive a positive one: sinking as fast as
    // it moves forward gives 0.785.
    pitch = std::atan2(ground, velocity.y) - MATH_HALF_PI;
  }
  BuildMatrix(perchState == BIRD_PERCHED ? kPerchedLowering : 0);
  return 1;
}

// Takes the first eight mates in reach in child order, not the nearest. Slots fill from 0 without
// gaps, so an empty first slot means no neighbours were found.
void BIRD::SearchNeighbours(const BIRDFLOCK *flock) {
  int n = 0;
  for (ENTBASE *&slot : neighbours)
    slot = nullptr;
  float reach = flock->neighborDist * flock->neighborDist;
  for (ENTBASE *other = flock->GetChild(); other && n < BIRD_NEIGHBOURS; other = other->GetNext()) {
    if (other == this || !other->IsKindOf(&FLOCKBIRD::classInfo))
      continue;
    VECTOR3 offset;
    Vec3Sub(other->GetPos(), &position, &offset);
    offset.y *= kNeighbourHeightWeight;
    if (offset.LengthSq() < reach)
      neighbours[n++] = other;
  }
}

void BIRD::SearchObstacles() {
  int n = 0;
  for (ENTBASE *&slot : obstacles)
    slot = nullptr;
  ENTBASE *root = GetRoot();
  // Only the direct children of the entity named "First" are looked at; without it there are no
  // obstacles.
  ENTBASE *first = root ? root->FindName("First") : nullptr;
  for (ENTBASE *e = first ? first->GetChild() : nullptr; e && n < BIRD_OBSTACLES; e = e->GetNext()) {
    BOX3 box;
    if (e->TestFlag(EF_PASSABLE) || !e->GetWorldBox(&box.min.x) || !Box3Overlaps(&box, &searchBox))
      continue;
    obstacles[n++] = e;
  }
}

int BIRD::CountObstacles() const {
  int n = 0;
  for (ENTBASE *e : obstacles)
    n += EntLiveFind(e) ? 1 : 0;
  return n;
}

void BIRD::Cohesion(VECTOR3 *out) const {
  VECTOR3 sum(0, 0, 0);
  float weight = 0;
  for (ENTBASE *e : neighbours) {
    const FLOCKBIRD *mate = BirdLive(e);
    if (!mate)
      continue;
    // A perched mate pulls twice as hard: the flock settles where one lands.
    float w = mate->GetPerchState() == BIRD_PERCHED ? 2.0f : 1.0f;
    BirdAddScaled(&sum, *mate->GetPos(), w);
    weight += w;
  }
  out->Set(0, 0, 0);
  // With no living mate there is nothing to divide by, and the pull stays zero.
  if (weight == 0)
    return;
  // A flying mate at x 0 and a perched one at x 3 give a centre of 6 / 3 = 2. The pull in height
  // is cut to 0.6.
  out->Set(sum.x / weight - position.x, (sum.y / weight - position.y) * 0.6f, sum.z / weight - position.z);
}

void BIRD::Separation(const BIRDFLOCK *flock, VECTOR3 *out) const {
  out->Set(0, 0, 0);
  for (ENTBASE *e : neighbours) {
    const FLOCKBIRD *mate = BirdLive(e);
    if (!mate)
      continue;
    VECTOR3 d;
    Vec3Sub(mate->GetPos(), &position, &d);
    float length = d.Length();
    if (length >= flock->minDistance)
      continue;
    VECTOR3 unit = d;
    Vec3Normalize(&unit);
    // The two steps add up to a push away by the missing distance: a mate 1 unit off with a
    // minimum of 3 gives 1 - 3, so 2 units away from it.
    BirdAddScaled(out, d, 1);
    BirdAddScaled(out, unit, -flock->minDistance);
  }
  out->y *= 0.5f;
}

void BIRD::Alignment(VECTOR3 *out) const {
  VECTOR3 sum(0, 0, 0);
  int count = 0;
  for (ENTBASE *e : neighbours) {
    const FLOCKBIRD *mate = BirdLive(e);
    if (!mate)
      continue;
    VECTOR3 v;
    mate->GetVelocity(&v);
    BirdAddScaled(&sum, v, 1);
    ++count;
  }
  out->Set(0, 0, 0);
  // Mates moving at 4 and 2 along x give a mean of 3; a bird at 1 is asked for 2 more.
  if (count)
    out->Set(sum.x / count - velocity.x, sum.y / count - velocity.y, sum.z / count - velocity.z);
}

// Outside the range the push is the same however far out the bird is, and a corner adds up its
// sides. The small sideways parts bend the turn so that it does not go straight back.
void BIRD::StayInRange(const BIRDFLOCK *flock, VECTOR3 *out) const {
  const BOX3 &r = flock->GetRange();
  out->Set(0, 0, 0);
  if (position.x < r.min.x)
    BirdAddScaled(out, VECTOR3(1, -0.234f, 0.213f), 1);
  else if (position.x > r.max.x)
    BirdAddScaled(out, VECTOR3(-1, -0.234f, 0.213f), 1);
  if (position.z < r.min.z)
    BirdAddScaled(out, VECTOR3(0.213f, 0.234f, 1), 1);
  else if (position.z > r.max.z)
    BirdAddScaled(out, VECTOR3(0.213f, 0.234f, -1), 1);
  if (position.y < r.min.y)
    BirdAddScaled(out, VECTOR3(0, 1, 0.214f), 1);
  else if (position.y > r.max.y)
    BirdAddScaled(out, VECTOR3(0.123f, -1, 0.123f), 1);
}

void BIRD::AvoidObstacles(const BIRDFLOCK *flock, VECTOR3 *out) const {
  out->Set(0, 0, 0);
  for (ENTBASE *e : obstacles) {
    ENTBASE *obstacle = EntLiveFind(e);
    BOX3 box;
    // Tested again because the search box has moved since the search: an obstacle already passed
    // no longer pushes.
    if (!obstacle || !obstacle->GetWorldBox(&box.min.x) || !Box3Overlaps(&box, &searchBox))
      continue;
    VECTOR3 centre, away;
    Box3Center(&box, &centre);
    Vec3Sub(&position, &centre, &away);
    // A bird below the centre is pushed sideways, never down towards the ground.
    if (away.y < 0)
      away.y = 0;
    Vec3Normalize(&away);
    BirdAddScaled(out, away, flock->minDistance);
  }
}

// Only a flying bird whose perch timer has run out gets a pull through out. The other states set
// the velocity directly or leave it alone.
void BIRD::PerchStep(const BIRDFLOCK *flock, VECTOR3 *out) {
  out->Set(0, 0, 0);
  const float floor = flock->GetRange().min.y;
  switch (perchState) {
  case BIRD_FLYING:
    if (perchTimer < 0)
      out->Set(0, -1, 0);
    // Holds for any bird below the range's floor, whether or not its perch timer has run out.
    if (position.y < floor)
      perchState = BIRD_LANDING;
    break;
  case BIRD_LANDING:
    if (ENTBASE *terrain = GetTerrain())
      EntTerrainGetHeight(terrain, &position, &groundHeight);
    // Over water the bird keeps flying in this state.
    if (groundHeight > waterLevel) {
      // The sink slows with height: -0.8 at 2.4, and never slower than -0.7 so that the bird does
      // reach the ground. From 6 up it is -2, which LimitSpeed then cuts to -1.
      velocity.y = BirdClamp(-position.y / 3, -2, -0.7f);
      if (position.y < 0.4f) {
        perchState = BIRD_PERCHED;
        // The one timer now measures the stay on the ground; take-off sets it back to the time
        // until the next landing.
        perchTimer = SlRandFloatRange(0, flock->perchDuration);
      }
    }
    break;
  case BIRD_PERCHED:
    velocity.Set(0, 0, 0);
    if (perchTimer < 0)
      perchState = BIRD_TAKINGOFF;
    pitch = -0.8f;
    roll = 0;
    break;
  default:
    // Nothing here lifts the bird: below the floor, the upward push of StayInRange does.
    if (position.y > floor) {
      perchState = BIRD_FLYING;
      perchTimer = SlRandFloatRange(0, flock->perchFrequency);
    }
    break;
  }
}

void BIRD::LimitSpeed(const BIRDFLOCK *flock) {
  velocity.y = BirdClamp(velocity.y, -1, 1);
  float ground = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
  float limited = ground > flock->maxSpeed ? flock->maxSpeed : (ground < flock->minSpeed ? flock->minSpeed : ground);
  // Scales both parts alike, so the direction holds: (1.2, 1.6) is a speed of 2 and becomes (2.4,
  // 3.2) for a minimum of 4. At 0 there is no direction to scale.
  if (ground > 0 && limited != ground) {
    velocity.x *= limited / ground;
    velocity.z *= limited / ground;
  }
}

void BIRD::Glide() {
  if (flapPhase <= flapLimit)
    return;
  // A phase below 0 is a glide, which ChoosePose shows with still wings until the phase climbs
  // back to 0, about three seconds at most at a flap rate near 1.
  flapPhase = -SlRandFloatRange(0, 3 - velocity.y / 4);
  flapLimit = MATH_PI * static_cast<float>(SlRand(7) + 1);
}

void BIRD::FlockUpdate(float dt) {
  const BIRDFLOCK *flock = GetFlock();
  if (!flock)
    return;
  VECTOR3 rule;
  if (perchState == BIRD_PERCHED) {
    PerchStep(flock, &rule);
    BirdAddScaled(&velocity, rule, dt);
    Glide();
    return;
  }
  // Damps the vertical speed: a step of 0.1 keeps 95 percent of it.
  velocity.y *= 1 - dt / 2;
  if (searchTimer > flock->searchFrequency) {
    SearchNeighbours(flock);
    SearchObstacles();
    searchTimer = 0;
  }
  // A drifting bird drops the three flock rules but still keeps to the range and avoids obstacles.
  if (BirdLive(neighbours[0]) && driftTimer > 0) {
    Cohesion(&rule);
    BirdAddScaled(&velocity, rule, dt * flock->GetRuleWeight(1) * (perchState == BIRD_LANDING ? 3 : 1));
    Separation(flock, &rule);
    BirdAddScaled(&velocity, rule, dt * flock->GetRuleWeight(2));
    Alignment(&rule);
    BirdAddScaled(&velocity, rule, dt * flock->GetRuleWeight(3));
  }
  StayInRange(flock, &rule);
  BirdAddScaled(&velocity, rule, dt * flock->GetRuleWeight(4));
  if (CountObstacles() > 0) {
    AvoidObstacles(flock, &rule);
    BirdAddScaled(&velocity, rule, dt * flock->GetRuleWeight(5));
  }
  // Comes after the rules because landing overwrites the vertical speed they have added to. The
  // limit comes last to bound the sum.
  PerchStep(flock, &rule);
  BirdAddScaled(&velocity, rule, dt);
  LimitSpeed(flock);
  // Bank into the turn since the last update; a paused step turns nothing.
  if (dt > 0) {
    // yaw still holds the heading of the last Update: a turn from 1.0 to 0.97 in 0.1 seconds gives
    // a roll of 0.3. A NaN would pass through the clamp, hence the test.
    float bank = (yaw - BirdHeading(velocity)) / dt;
    if (!std::isnan(bank))
      roll = BirdClamp(bank, -kMaxRoll, kMaxRoll);
  }
  Glide();
}

int BIRD::ChoosePose() const {
  if (perchState == BIRD_PERCHED)
    return BIRD_POSE_PERCHED;
  if (pitch > 0.45f)
    return BIRD_POSE_DIVE;
  // Hard banking, drifting and gliding all hold the wings in one pose.
  if (std::fabs(roll) > 0.3f || driftTimer < 0 || flapPhase < 0)
    return BIRD_POSE_FLAP02;
  // Maps the sine to the five flap poses: -1 gives 0, 0 gives 2 and 1 gives 4.
  int n = static_cast<int>((std::sin(flapPhase * 10) + 0.99f) * 2.2f);
  return BIRD_POSE_FLAP00 + (n < 0 ? 0 : (n > 4 ? 4 : n));
}

int BIRD::Draw() {
  if (!(statics.classFlags & ECF_DRAW))
    return 1;
  // Without a pose table the plain model is drawn in every pose.
  MDL3EX *shown = poses ? poses[ChoosePose()] : model;
  if (!shown || !shown->geometry)
    return 1;
  Mdl3SetLodScale(D3dGetLodFactor() * visFactor);
  I3dSetWorldTransform(&matrix);
  shown->SetDrawLights(0);
  shown->SetEmissive(0);
  shown->Draw();
  return 1;
}
