/*
 * Places a model in the world, draws it with lights that follow the time of day, and answers
 * collision and ray queries against it. Start loads the model and its local box, and Refresh
 * derives the matrix and world box that drawing and the hit tests rely on, so a change of
 * position, angle or scale must be followed by Refresh. The flash counter, the cached clock entity
 * and the function that reads it are shared by the objects of the class.
 */
#include "world/StaticObject.h"

#include "Graphics/I3dScene.h"
#include "Graphics/Mdl3Collide.h"
#include "Graphics/Mdl3Ex.h"
#include "Graphics/Mdl3Lod.h"
#include "Src/Dx9KernelView.h"
#include "Src/MathBox3Hit.h"
#include "Src/SlSys.h"
#include "entity/EntLive.h"
#include "world/WorldModel.h"

const EntClassInfo STATICOBJECT::classInfo("STATICOBJECT", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS STATICOBJECT::statics("StaticObject");

static const float kFlashPeriod = 0.0625f;
static const float kRayReach = 10000;
// Times of day are fractions of 24 hours: 19/24 = 0.7916667 and 6/24 = 0.25.
static const float kDefaultLightsOn = 0.7916667f;  // 19:00
static const float kDefaultLightsOff = 0.25f;      // 06:00

static ENTBASE *gTimeOfDay;
static STATICOBJTIMEFN gTimeFn;
static int gFlashCounter;
static float gFlashTimer;

void StaticObjectFlashTick(float dt) {
  gFlashTimer -= dt;
  // A call advances one step at most, however long dt is, and the timer restarts at a full period
  // instead of catching up. After a reset the timer is 0, so the first positive dt steps at once.
  if (gFlashTimer < 0) {
    gFlashTimer = kFlashPeriod;
    gFlashCounter = (gFlashCounter + 1) % STATICOBJECT_FLASH_STEPS;
  }
}

int StaticObjectGetFlashCounter() { return gFlashCounter; }

void StaticObjectResetFlash() {
  gFlashCounter = 0;
  gFlashTimer = 0;
}

// Until a function is set here, SwitchLights leaves the lights off.
void StaticObjectSetTimeFn(STATICOBJTIMEFN fn) { gTimeFn = fn; }

// The cached time-of-day entity, forgotten once it has been destroyed. The
// kind is checked too: another entity may live at a freed one's address,
// and the clock query reads a time of day's fields.
static ENTBASE *StaticObjectTimeOfDay() {
  if (gTimeOfDay && (!EntLiveFind(gTimeOfDay) || !gTimeOfDay->IsClassName("TimeOfDay")))
    gTimeOfDay = nullptr;
  return gTimeOfDay;
}

// Searches the entity tree only when the cached clock is missing or no longer valid. Start calls
// this; drawing uses just the cache, so a clock created after the objects is picked up at the next
// Start of one of them.
void STATICOBJECT::FindTimeOfDay() {
  if (!StaticObjectTimeOfDay())
    gTimeOfDay = GetRoot()->FindClass("TimeOfDay");
}

int STATICOBJECT::ResetClass() {
  // Dropped without a release, since the class only borrows the pointer.
  gTimeOfDay = nullptr;
  return ENTTYPICAL::ResetClass();
}

static int StaticObjectCmdStart(void *entity) {
  static_cast<STATICOBJECT *>(entity)->Start();
  return 0;
}

void StaticObjectDeclareKeys(VARDB2 &db, const char *tableName) {
  db.SetName(tableName);
  db.AddString("name", VAR2_OFFSET(ENTBASE, name), sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddSeparator("Position:");
  db.AddVector3("pos", VAR2_OFFSET(STATICOBJECT, position), VF_DEFAULT);
  db.AddBool("agl", VAR2_OFFSET(STATICOBJECT, agl), true, VF_DEFAULT);
  db.AddFloat("aglOffset", VAR2_OFFSET(STATICOBJECT, aglOffset), 1.0f, VF_DEFAULT);
  db.AddSeparator("Orientation:");
  db.AddAngleZero("yaw", VAR2_OFFSET(STATICOBJECT, yaw), VF_DEFAULT);
  db.AddAngleZero("pitch", VAR2_OFFSET(STATICOBJECT, pitch), VF_DEFAULT);
  db.AddAngleZero("roll", VAR2_OFFSET(STATICOBJECT, roll), VF_DEFAULT);
  db.AddSeparator("Misc:");
  db.AddVector3Xyz("scale", VAR2_OFFSET(STATICOBJECT, scale), 1, 1, 1, VF_DEFAULT);
  db.AddStringDefault("modelFile", VAR2_OFFSET(STATICOBJECT, modelFile), "",
                      sizeof(STATICOBJECT::modelFile), VF_DEFAULT);
  // The range is set only if the variable was really added.
  if (VAR2 *v = db.AddFloat("visFactor", VAR2_OFFSET(STATICOBJECT, visFactor), 1.0f, VF_DEFAULT))
    v->SetFloatRange(0.1f, 10.0f, 0.1f);
  db.AddBool("clsnBox", VAR2_OFFSET(STATICOBJECT, clsnBox), true, VF_DEFAULT);
  db.AddFloat("lightsOn", VAR2_OFFSET(STATICOBJECT, lightsOn), kDefaultLightsOn, VF_DEFAULT);
  db.AddFloat("lightsOff", VAR2_OFFSET(STATICOBJECT, lightsOff), kDefaultLightsOff, VF_DEFAULT);
  db.AddInt("mapIcon", VAR2_OFFSET(STATICOBJECT, mapIcon), -1, VF_DEFAULT);
  db.AddInt("clsnCats", VAR2_OFFSET(STATICOBJECT, collisionCats), 0, VF_DEFAULT);
}

static void StaticObjectDeclare(VARDB2 &db) {
  StaticObjectDeclareKeys(db, STATICOBJECT::statics.name);
  db.AddCommand("Start", StaticObjectCmdStart, VF_DEFAULT);
}

intptr_t EcStaticObject(EntNode *node, int kind, int a, void *p, int b) {
  // Declaring, resetting and releasing are handled here because this class has its own table and
  // cached clock; the other kinds go to the common procedure.
  switch (kind) {
  case ECM_DECLARE:
    ENTTYPICAL::SetDataPath(static_cast<const char *>(p));
    StaticObjectDeclare(STATICOBJECT::statics.varDb);
    return 0;
  case ECM_RESET:
    return STATICOBJECT::ResetClass();
  case ECM_RELEASE:
    return ENTTYPICAL::ReleaseClass();
  default:
    return EntClassProcCommon(&STATICOBJECT::statics, EntMake<STATICOBJECT>, node, kind, a, p,
                              b);
  }
}

int STATICOBJECT::Init(EntNode *n) {
  ENTBASE::Init(n);
  // agl and clsnBox start at 0 here, while the variable table defaults both to true.
  agl = 0;
  model = nullptr;
  yaw = pitch = roll = 0;
  scale.Set(1, 1, 1);
  visFactor = 1;
  clsnBox = 0;
  lightsOn = kDefaultLightsOn;
  lightsOff = kDefaultLightsOff;
  // A random phase keeps objects started together from blinking in unison.
  flashPhase = SlRand(STATICOBJECT_FLASH_STEPS);
  position.Set(0, 0, 0);
  mapIcon = -1;
  flags = (flags & ~uint32_t(EF_PICKUPABLE)) | EF_VISIBLE;
  modelFile[0] = 0;
  return 0;
}

// The mesh tests read the vertices and indices, so a model that lacks either falls back to box
// tests.
bool STATICOBJECT::HasMesh() const {
  return model && model->geometry && model->geometry->verts && model->geometry->indices;
}

int STATICOBJECT::Start() {
  ENTTYPICAL::Start();
  // Start can run again, for instance from the table's command, so the previous model is let go
  // before the pointer is overwritten.
  if (model) {
    model->Release();
    model = nullptr;
  }
  FindTimeOfDay();
  model = WorldLoadModel(modelFile, &localBox);
  // Must follow the load, which fills the local box that the world box is built from.
  Refresh();
  return 1;
}

int STATICOBJECT::Destroy() {
  if (model) {
    model->Release();
    model = nullptr;
  }
  return ENTBASE::Destroy();
}

int STATICOBJECT::Refresh() {
  // Comes first because the matrix below copies the position, which the snap may change.
  SnapToTerrain();
  Mat4Identity(&matrix);
  matrix.m[0][0] = scale.x;
  matrix.m[1][1] = scale.y;
  matrix.m[2][2] = scale.z;
  Mat4RotateY(&matrix, yaw);
  Mat4RotateX(&matrix, pitch);
  Mat4RotateZ(&matrix, roll);
  // The last column is (0, 0, 0, 1), so translating is writing the row.
  matrix.m[3][0] = position.x;
  matrix.m[3][1] = position.y;
  matrix.m[3][2] = position.z;
  // The world box encloses the turned and scaled local box; the hit tests use it as their cheap
  // first rejection.
  Box3Transform(&localBox, &matrix, &worldBox);
  return 1;
}

void STATICOBJECT::SetYaw(float angle) {
  yaw = angle;
  Refresh();
}

void STATICOBJECT::SetPitch(float angle) {
  pitch = angle;
  Refresh();
}

// Lights on strictly after lightsOn or strictly before lightsOff.
void STATICOBJECT::SwitchLights() {
  // The caller must have checked that there is a model. Both switches go off first, so the early
  // return below leaves the object dark.
  model->SetDrawLights(0);
  model->SetEmissive(0);
  ENTBASE *clock = StaticObjectTimeOfDay();
  if (!clock || !gTimeFn)
    return;
  float t = gTimeFn(clock);
  // The two tests are joined by "or" because the lit period runs across midnight. With 19:00 and
  // 06:00, t = 0.9 passes the first, t = 0.1 the second, and noon, 0.5, neither.
  if (lightsOn < t || t < lightsOff) {
    model->SetDrawLights(1);
    model->SetEmissive(1);
  }
}

int STATICOBJECT::Draw() {
  if (!(statics.classFlags & ECF_DRAW) || !(flags & EF_VISIBLE) || !model || !model->geometry)
    return 1;
  // The scale is set outside the model, so it is set again before each draw; a larger visFactor
  // affects this object alone.
  Mdl3SetLodScale(D3dGetLodFactor() * visFactor);
  // The remainder keeps the bit number below the step count, so just one flash bit is set at a
  // time and it moves on with the shared counter.
  int blinkBit = (flashPhase + gFlashCounter) % STATICOBJECT_FLASH_STEPS;
  I3dSetWorldTransform(&matrix);
  SwitchLights();
  model->SetFlashBits(int32_t(1u << blinkBit));
  model->Draw();
  return 1;
}

int STATICOBJECT::DrawAlt() {
  if (!(statics.classFlags & ECF_DRAW) || !model || !model->geometry)
    return 1;
  Mdl3SetLodScale(D3dGetLodFactor() * visFactor);
  I3dSetWorldTransform(&matrix);
  // This pass draws the model plain, so lights left on by an earlier Draw are switched off.
  model->SetDrawLights(0);
  model->SetEmissive(0);
  model->DrawPlain(&matrix);
  return 1;
}

int STATICOBJECT::TestSegment(EntCollisionQuery *q, bool allowMesh) {
  SEG3 seg;
  Seg3Set(&seg, &q->start, &q->end);
  // The result is 1 whether or not anything is hit; a hit is reported only through q->hit.
  if (!Box3HitSegment(&worldBox, &seg))
    return 1;
  // The mesh is tested only when the caller allows it and clsnBox is off. Otherwise the segment is
  // tested against the local box under the matrix, which fits a turned object more closely than
  // the world box.
  if (allowMesh && !clsnBox && HasMesh()) {
    if (Mdl3CollideRay(model->geometry, &model->geometry->nodes[0], &q->start, &q->end,
                       &q->contact, &matrix) > 0)
      q->hit = this;
  } else if (Box3HitSegmentTransformed(&seg, nullptr, &localBox, &matrix, nullptr)) {
    q->hit = this;
  }
  return 1;
}

int STATICOBJECT::TestCollision(EntCollisionQuery *q) {
  if (q->querier == this)
    return 1;
  if (q->kind == ENT_QUERY_SEGMENT)
    return TestSegment(q, true);
  if (q->kind == ENT_QUERY_BOX) {
    BOX3 box;
    Box3Set(&box, &q->boxMin, &q->boxMax);
    // Box queries stop at the world box, so a turned object can be hit at a corner its model does
    // not fill.
    if (Box3Overlaps(&box, &worldBox))
      q->hit = this;
  }
  return 1;
}

int STATICOBJECT::TestCollisionExact(EntCollisionQuery *q) {
  // Segments are held to the oriented box here, never the mesh; other queries behave as in
  // TestCollision.
  if (q->kind == ENT_QUERY_SEGMENT && q->querier != this)
    return TestSegment(q, false);
  return TestCollision(q);
}

bool STATICOBJECT::RayTest(const VECTOR3 *origin, const VECTOR3 *direction, float *distance) {
  RAY3 ray;
  Ray3Set(&ray, origin, direction);
  // On a miss the distance is left unwritten, so callers must look at the result first.
  if (!Box3HitRay(&worldBox, &ray, 0, kRayReach))
    return false;
  if (!HasMesh()) {
    *distance = Vec3Distance(&position, origin);
    return true;
  }
  VECTOR3 end = *direction, hit;
  // The mesh test wants a segment, so the ray becomes one from origin to origin + direction *
  // 10000. The reach is 10000 units only for a direction of length 1.
  Vec3Scale(&end, kRayReach);
  Vec3Add(&end, origin, &end);
  if (Mdl3CollideRay(model->geometry, &model->geometry->nodes[0], origin, &end, &hit, &matrix) <= 0)
    return false;
  *distance = Vec3Distance(&hit, origin);
  return true;
}

void STATICOBJECT::ScalePos(const VECTOR3 *factors) {
  VECTOR3 p = position;
  p.x *= factors->x;
  p.z *= factors->z;
  // With factors (2, 3, 2) the point (10, 4, 5) becomes (20, 12, 10), or (20, 4, 10) when agl is
  // on.
  if (!agl)
    p.y *= factors->y;
  SetPos(&p);
}
