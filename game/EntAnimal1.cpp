/*
 * Sets an animal up, runs its frame and takes it down again around the state machine. Start loads
 * the model and samples before entering ST_IDLE, whose clip needs them, and makes the dust last.
 * Update steps the state first, so the dust, the fade-in and the world box follow the new
 * position, and it removes the animal once the state has raised removeFlag. The path, waypoints,
 * player and dust are entities that may vanish, so they are fetched through methods that clear a
 * dead pointer. Debris models, dust colours, hit sphere scale and attack defence record are shared
 * by all animals.
 */
#include "game/EntAnimal1.h"

#include <cstdio>
#include <cstring>

#include "Graphics/Hyp2.h"
#include "Graphics/Hyp2Inst.h"
#include "Graphics/Hyp2Model.h"
#include "Graphics/Mdl3Ex.h"
#include "Graphics/Shader1.h"
#include "Src/Ds2Sample.h"
#include "Src/MathVec3Angle.h"
#include "Src/SlDataPath.h"
#include "Src/SlSys.h"
#include "entity/EntLive.h"
#include "entity/EntTree.h"
#include "entity/GameEvents.h"
#include "game/AnimalSpecies.h"
#include "world/EntWptPath.h"
#include "world/ParticleSpray.h"

const EntClassInfo ENTANIMAL1::classInfo("ENTANIMAL1", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTANIMAL1::statics("Animal1");

namespace {

// Far below any ground, so that the water test in Update fails and dust stays on where there is no
// water.
const float kNoWater = -100000.0f;
const uint32_t kBarBackground = 0x80000000u;
// The bar's colour tells the sex and not the health: SetSpecies gives all three levels the same
// one.
const uint32_t kBarMale = 0x8000FF00u;
const uint32_t kBarFemale = 0x80FF0000u;

// What the class holds while it is declared: the debris models (loaded
// here so that they never load during play) and a shader reference.
struct ANIMALCLASS {
  SHADER1 *colorUnlit;
  MDL3EX *feather;
  MDL3EX *fur;
} gAnimalClass;

float gHitSphereScale = 1.0f;
// The colour stays the same from start to end and only its last part drops from 1 to 0.
COLOR4F gDustColors[2] = {{0.6f, 0.5f, 0.3f, 1.0f}, {0.6f, 0.5f, 0.3f, 0.0f}};
int gAttackDefenceRecord = 0;

// The caller owns the returned reference; AnimalReleaseClass gives it back and copes with a null
// model.
MDL3EX *AnimalLoadDebris(const char *file) {
  char path[SL_MAX_PATH];
  gDp.MakePathTo(file, path);
  return MDL3EX::Create(path);
}

void AnimalDeclare(VARDB2 *vars) {
  VARDB2 &db = *vars;
  db.AddString("name", VAR2_OFFSET(ENTBASE, name), sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddInt("type", VAR2_OFFSET(ENTANIMAL1, type), 0, VF_DEFAULT);
  db.AddSeparator("Position:");
  db.AddVector3("pos", VAR2_OFFSET(ENTANIMAL1, position), VF_DEFAULT);
  db.AddSeparator("Misc:");
  db.AddFloat("visFactor", VAR2_OFFSET(ENTANIMAL1, visFactor), 1.0f, VF_DEFAULT);
  db.AddFloat("animVisDist", VAR2_OFFSET(ENTANIMAL1, animVisDist), 100.0f, VF_DEFAULT);
  db.AddBool("snapToTerrain", VAR2_OFFSET(ENTANIMAL1, snapToTerrain), true, VF_DEFAULT);
  db.AddBool("chargeWhenShot", VAR2_OFFSET(ENTANIMAL1, chargeWhenShot), false, VF_DEFAULT);
  // Limits the value to the two attack types that AnimalAttackCheck knows.
  if (VAR2 *v = db.AddInt("attackType", VAR2_OFFSET(ENTANIMAL1, attackType), ATK_STATIC, VF_DEFAULT))
    v->SetIntRange(ATK_STATIC, ATK_STRAFE, 1);
  db.AddFloat("staticAttackDelay", VAR2_OFFSET(ENTANIMAL1, staticAttackDelay), 1.5f, VF_DEFAULT);
  db.AddFloat("strafeAttackDelay", VAR2_OFFSET(ENTANIMAL1, strafeAttackDelay), 1.5f, VF_DEFAULT);
  db.AddFloat("postAttackDir", VAR2_OFFSET(ENTANIMAL1, postAttackDir), 90.0f, VF_DEFAULT);
  db.AddBool("postAttackRand", VAR2_OFFSET(ENTANIMAL1, postAttackRand), true, VF_DEFAULT);
  db.AddFloat("postAttackTimer", VAR2_OFFSET(ENTANIMAL1, postAttackTimer), 2.0f, VF_DEFAULT);
  db.AddInt("femaleType", VAR2_OFFSET(ENTANIMAL1, femaleType), 0, VF_DEFAULT);
  db.AddBool("fadeIn", VAR2_OFFSET(ENTANIMAL1, fadeIn), true, VF_DEFAULT);
  db.AddBool("allowVitalShots", VAR2_OFFSET(ENTANIMAL1, allowVitalShots), true, VF_DEFAULT);
  db.AddBool("makeDust", VAR2_OFFSET(ENTANIMAL1, makeDust), true, VF_DEFAULT);
}

int AnimalReleaseClass() {
  if (gAnimalClass.colorUnlit)
    gAnimalClass.colorUnlit->Release();
  for (MDL3EX *model : {gAnimalClass.feather, gAnimalClass.fur})
    if (model)
      model->Release();
  // Clearing the pointers makes a second release harmless, which the declaration relies on when it
  // releases before loading.
  gAnimalClass = ANIMALCLASS{};
  return ENTTYPICAL::ReleaseClass();
}

}  // namespace

intptr_t EcAnimal1(EntNode *node, int kind, int a, void *p, int b) {
  switch (kind) {
  case ECM_DECLARE:
    ENTTYPICAL::SetDataPath(static_cast<const char *>(p));
    ENTANIMAL1::statics.varDb.SetName(ENTANIMAL1::statics.name);
    AnimalDeclare(&ENTANIMAL1::statics.varDb);
    AnimalReleaseClass();  // a second declaration does not leak the first's
    gAnimalClass.colorUnlit = SHADER1::Find("ColorUnlit");
    gAnimalClass.feather = AnimalLoadDebris("Models\\Effects\\Feather");
    gAnimalClass.fur = AnimalLoadDebris("Models\\Effects\\Fur");
    return 0;
  case ECM_RESET:
    return ENTTYPICAL::ResetClass();
  case ECM_RELEASE:
    return AnimalReleaseClass();
  default:
    return EntClassProcCommon(&ENTANIMAL1::statics, EntMake<ENTANIMAL1>, node, kind, a, p, b);
  }
}

void ENTANIMAL1::SetHitSphereScale(float scale) { gHitSphereScale = scale; }
float ENTANIMAL1::GetHitSphereScale() { return gHitSphereScale; }

void ENTANIMAL1::SetDustColors(const COLOR4F *initial, const COLOR4F *final) {
  gDustColors[0] = *initial;
  gDustColors[1] = *final;
}
const COLOR4F *ENTANIMAL1::GetDustColors() { return gDustColors; }

void ENTANIMAL1::SetAttackDefenceRecord(int record) { gAttackDefenceRecord = record; }
int ENTANIMAL1::GetAttackDefenceRecord() { return gAttackDefenceRecord; }

// Puts every field in a known state before the scripts set the animal up; nothing is loaded until
// Start.
int ENTANIMAL1::Init(EntNode *n) {
  ENTBASE::Init(n);
  // Runs first, so the assignments below win: type ends as -1 and not as its declared 0. Fields
  // such as fadeIn and snapToTerrain get their start value only here.
  if (VARDB2 *db = GetVarDb())
    db->ResetDefaults(this);
  collisionCats = 1024;
  visFactor = 1;
  type = -1;
  // ST_NONE marks an animal that has not entered a state yet, which gives its first idle a random
  // heading.
  state = prevState = ST_NONE;
  model = nullptr;
  instance = nullptr;
  zoneCount = 0;
  rootBone = -1;
  path = nullptr;
  nextIndex = 0;
  nextWaypoint = prevWaypoint = nullptr;
  targetPoint.Set(0, 0, 0);
  removeFlag = false;
  SetHitPoints(100);
  pathOffset.Set(0, 0, 0);
  velocity.Set(0, 0, 0);
  recordIndex = -1;
  male = true;
  aiTimer = attackTimer = 1;
  debugColor = 0;
  // An empty name means that there is nothing to load for that slot.
  memset(files, 0, sizeof files);
  memset(samples, 0, sizeof samples);
  coinOffset = 0.7f;
  coinMode = CM_TERRAINREL;
  coinValue = coinProbability = 0;
  runVoice = nullptr;
  runVoiceSerial = 0;
  dustSpray = nullptr;
  currentDustRate = 0;
  dustRateRun = 10;
  dustRateWalk = 3;
  dustSizeInitial = 0.5f;
  dustSizeFinal = 2.5f;
  makeDust = 1;
  waterLevel = kNoWater;
  hitZone = -1;
  headShotDamage = heartShotDamage = 0;
  playerEntity = nullptr;
  callTimer = callDelayMin = callDelayMax = 0;
  chargeWhenShot = 0;
  attackType = ATK_STATIC;
  staticAttackDelay = strafeAttackDelay = 1.5f;
  staticAttackDist = strafeAttackDist = 0;
  postAttackDir = 90;
  postAttackRand = 1;
  postAttackTimer = 2;
  // Below 0 means not fading out; 0 already counts as fading.
  fadeOutTimer = -1;
  killedWhileAttacking = false;
  goneFadeTime = 0;
  fadeInTimer = 0;
  fadeInTime = 0.5f;
  healthBar.backgroundColor = kBarBackground;
  healthBar.greenColor = healthBar.yellowColor = healthBar.redColor = kBarMale;
  fear = true;
  elevationOffset = 0;
  speed.Reset(0);
  speed.SetSmoothTime(0.5f);
  heading.Reset(0);
  heading.SetSmoothTime(0.5f);
  walkSpeed = runSpeed = 0;
  loopAtPathEnd = false;
  collapseType = CT_LEFT;
  autoChargeDist = 0;
  // Swings in a static attack: AnimalStaticAttack counts one off after each and leaves at 0.
  attackRepeat = 3;
  return 0;
}

void ENTANIMAL1::LoadModel() {
  // The instance goes before the model it was created from. Clearing everything first also lets
  // the method run again for a new file.
  delete instance;
  instance = nullptr;
  if (model)
    model->Release();
  model = nullptr;
  zoneCount = 0;
  rootBone = -1;
  // An animal without a model is allowed: its states still run, and the code that uses the model
  // or instance tests for null.
  if (!files[AFILE_MODEL][0])
    return;
  char file[SL_MAX_PATH];
  gDp.MakePathTo(files[AFILE_MODEL], file);
  model = HYPMODEL2::Create(file, nullptr);
  if (!model)
    return;
  instance = model->CreateInstance();
  instance->SetNearDistance(animVisDist);
  instance->GetBounds(&localBox.min, &localBox.max);
  // The species may set its own top for the box in place of the model's.
  localBox.max.z = AnimalBoxTop(recordIndex, localBox.max.z);
  // The member is the loop counter, so it ends as the number of zones copied, even when the model
  // has more than fit.
  for (zoneCount = 0; zoneCount < ANIMAL_ZONES_MAX && zoneCount < model->GetZoneCount(); ++zoneCount)
    zones[zoneCount] = model->GetZone(zoneCount);
  rootBone = instance->FindBone("Bip01");
  // Update raises the opacity while this runs down: with 0.5 seconds in all, 0.1 seconds in gives
  // 1 - 0.4 / 0.5 = 0.2.
  fadeInTimer = fadeInTime;
}

void ENTANIMAL1::ReleaseSamples() {
  for (DS2SAMPLE *&sample : samples) {
    if (sample)
      sample->Release();
    sample = nullptr;
  }
}

void ENTANIMAL1::LoadSamples() {
  ReleaseSamples();
  for (int i = 0; i < ASAMPLE_COUNT; ++i) {
    // Sample i belongs to file AFILE_GRUNT + i, so the two lists must keep the same order.
    const char *file = files[AFILE_GRUNT + i];
    char path[SL_MAX_PATH];
    // MakePathTo gives 0 on success. A sample with no file or no path stays null.
    if (file[0] && gDp.MakePathTo(file, path) == 0)
      samples[i] = Ds2LoadSample(path);
  }
}

void ENTANIMAL1::CreateDust() {
  ENTBASE *parent = GetParent();
  // At most one live spray for each animal. It needs the parent because it becomes the animal's
  // sibling and not its child, which is why Destroy shuts it down by hand.
  if (!makeDust || LiveDust() || !parent)
    return;
  dustSpray = static_cast<PARTICLESPRAY *>(EntCreate("ParticleSpray", parent));
  if (!dustSpray)
    return;
  PARTICLESPRAY &d = *dustSpray;
  d.SetEmitterPos(&position);
  d.SetMaxParticles(40);
  d.pitch = 1.570796f;
  d.yaw = 0;
  d.SetRate(10);
  d.SetTheta(0.1f);
  d.SetLifeSpan(0);
  d.SetGravity(0, 0.2f, 0);
  d.SetTextureFile("Models\\Effects\\SmokeTrail2");
  d.SetLifeSpanMin(2);
  d.SetLifeSpanMax(3.5f);
  d.SetSizeInitial(dustSizeInitial);
  d.SetSizeFinal(dustSizeFinal);
  d.SetSizeVar(0.5f);
  d.SetSpeedMin(0);
  d.SetSpeedMax(0);
  d.SetColorInitial(&gDustColors[0]);
  d.SetColorFinal(&gDustColors[1]);
  d.SetColorVar(0, 0, 0, 0);
  d.SetDestBlend(false);
  d.Start();
  // Starts silent: the states turn the dust on when the animal moves.
  DustOff();
}

int ENTANIMAL1::Start() {
  ENTTYPICAL::Start();
  Box3Transform(&localBox, &matrix, &worldBox);
  ENTBASE *root = GetRoot();
  ENTBASE *water = root ? root->FindName("Water") : nullptr;
  // The height of the entity named "Water" is read once, here; water that moves later is not
  // followed.
  waterLevel = EntIsKindOf(&ENTTYPICAL::classInfo, water) ? water->GetPos()->y : kNoWater;
  LoadModel();
  LoadSamples();
  SetState(ST_IDLE);
  CreateDust();
  callTimer = SlRandFloatRange(callDelayMin, callDelayMax);
  return 0;
}

int ENTANIMAL1::Destroy() {
  // Told first, while the animal is still whole, so that others can let go of it.
  if (ENTBASE *root = GetRoot())
    root->BroadcastEntityRemoved(this);
  if (PARTICLESPRAY *dust = LiveDust())
    dust->Shutdown();
  dustSpray = nullptr;
  StopRunVoice();
  if (instance)
    for (int animation = ANIM_RUN; animation <= ANIM_POPUP; ++animation)
      instance->ClearCycle(animation, 0);
  // The same order as in LoadModel: the instance first, then the model's reference.
  delete instance;
  instance = nullptr;
  if (model)
    model->Release();
  model = nullptr;
  ReleaseSamples();
  return ENTTYPICAL::Destroy();
}

int ENTANIMAL1::Update(float dt) {
  UpdateState(dt);
  if (PARTICLESPRAY *dust = LiveDust(); dust && makeDust) {
    // An animal below the water level raises no dust, but its rate is kept for when it comes out.
    dust->SetRate(waterLevel > position.y ? 0 : currentDustRate);
    dust->SetEmitterPos(&position);
  }
  if (fadeInTimer > 0) {
    // Stops at exactly 0, so the last step sets full opacity and the block then no longer runs.
    fadeInTimer = fadeInTimer - dt > 0 ? fadeInTimer - dt : 0;
    if (fadeIn && instance && fadeInTime > 0)
      instance->SetOpacity(1 - fadeInTimer / fadeInTime);
  }
  MATRIX4 drawn;
  // With the "Bip01" bone found, the box is turned by the Hyp2 axis matrix before the world
  // matrix; without it, the world matrix alone is used.
  Box3Transform(&localBox, rootBone >= 0 ? Mat4Multiply(Hyp2GetAxisMatrix(), &matrix, &drawn) : &matrix, &worldBox);
  if (fadeOutTimer < 0 && instance)
    instance->SetAnimationTime(dt);
  // Comes last and returns at once, so that nothing works on an animal that has been taken down.
  if (removeFlag) {
    DestroyTree();
    return 0;
  }
  return 1;
}

// Turns at once; a smoothed turn goes through SetTarget, as after an attack.
void ENTANIMAL1::SetHeading(float radians) {
  heading.Reset(radians);
}

int ENTANIMAL1::GameEvent(int id, GAMEEVENT *) {
  if (id != GE_SHOTFIRED || !fear)
    return 1;
  // Only a grazing, walking or perched animal bolts. One that runs, charges, attacks or dies is
  // left alone, and so is one in ST_IDLE.
  if (state == ST_GRAZING || state == ST_WPT_WALK)
    SetState(ST_WPT_RUN);
  else if (state == ST_PERCH)
    SetState(ST_WPT_FLY);
  return 1;
}

void ENTANIMAL1::SetPath(ENTWPTPATH *newPath, int startIndex) {
  path = newPath;
  ENTWPTPATH *live = LivePath();
  prevWaypoint = live ? live->GetWaypoint(startIndex) : nullptr;
  // The animal stands at startIndex and heads for the next point: 2 puts it on waypoint 2 with 3
  // as its target.
  nextIndex = startIndex + 1;
  nextWaypoint = live ? live->GetWaypoint(nextIndex) : nullptr;
  // A dead path or one without a next waypoint leaves the position and target as they were.
  if (!prevWaypoint || !nextWaypoint)
    return;
  targetPoint = *nextWaypoint->GetPos();
  VECTOR3 at;
  Vec3Add(prevWaypoint->GetPos(), &pathOffset, &at);
  SetPos(&at);
}

void ENTANIMAL1::FaceEntity(ENTBASE *entity) {
  if (!EntIsKindOf(&ENTTYPICAL::classInfo, entity))
    return;
  VECTOR3 toward;
  Vec3Sub(entity->GetPos(), &position, &toward);
  heading.Reset(Vec3Heading(&toward));
  // The matrix does not follow the heading by itself, so it is rebuilt here and not left to the
  // next state step.
  BuildMatrix();
}

int ENTANIMAL1::SetSpecies(int record) {
  // A bad record changes nothing, so the animal keeps the species it had.
  if (!AnimalRecordValid(record))
    return -1;
  recordIndex = record;
  // Even records are male and odd ones female: 4 is the male lion, 5 the female.
  male = record % 2 == 0;
  uint32_t fill = male ? kBarMale : kBarFemale;
  healthBar.greenColor = healthBar.yellowColor = healthBar.redColor = fill;
  return 0;
}

// Sets the full health as well as the current one, so it is for setting up and not for taking
// damage.
void ENTANIMAL1::SetHitPoints(int points) { hitPoints = initialHitPoints = points; }

void ENTANIMAL1::SetFileName(int which, const char *file) {
  if (which < 0 || which >= AFILE_COUNT)
    return;
  // Cuts a name that is too long and stores null as empty. It takes effect at the next load, not
  // at once.
  snprintf(files[which], ANIMAL_FILE_MAX, "%s", file ? file : "");
}

ENTWPTPATH *ENTANIMAL1::LivePath() {
  // Alive is not enough: the class is checked too, so a different entity found under the old
  // pointer is refused. The dead pointer is cleared for good.
  if (path && !EntIsKindOf(&ENTWPTPATH::classInfo, EntLiveFind(path)))
    path = nullptr;
  return path;
}

ENTBASE *ENTANIMAL1::LiveWaypoint(ENTBASE **slot) {
  // Takes the slot's address so that the caller's own pointer, next or previous, is cleared.
  if (*slot && !EntIsKindOf(&ENTTYPICAL::classInfo, EntLiveFind(*slot)))
    *slot = nullptr;
  return *slot;
}

ENTTYPICAL *ENTANIMAL1::LivePlayer() {
  if (playerEntity && !EntIsKindOf(&ENTTYPICAL::classInfo, EntLiveFind(playerEntity)))
    playerEntity = nullptr;
  return static_cast<ENTTYPICAL *>(playerEntity);
}

PARTICLESPRAY *ENTANIMAL1::LiveDust() {
  if (dustSpray && !EntIsKindOf(&PARTICLESPRAY::classInfo, EntLiveFind(dustSpray)))
    dustSpray = nullptr;
  return dustSpray;
}

bool ENTANIMAL1::PlayerDistanceSq(float *out) {
  ENTTYPICAL *player = LivePlayer();
  // On false the output is left unset, so callers must test the result before reading it. They
  // compare the square with a squared distance and need no root.
  if (!player)
    return false;
  *out = Vec3DistanceSq(&position, &player->position);
  return true;
}
