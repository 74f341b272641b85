/*
 * Runs a gun held in front of the camera: its firing cycle, ammunition, sounds, recoil, muzzle
 * flash and ejected shells. The setters only store file names and Start loads them, so
 * configuration comes first. Update drives the state machine, in which a shot goes from ready
 * through fire and chamber back to ready, and a requested reload starts from ready. Entering a
 * state does its work and sets the shared stateTimer, which UpdateState counts down. Nothing in
 * UpdateState leaves the holstered state; that takes a SetState call. Drawing rebuilds gunMatrix,
 * on which the scope, flash and shells are placed.
 */
#include "game/EntWeapon1.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "Graphics/I3dScene.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dStages.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/Mdl3.h"
#include "Graphics/Mdl3Ex.h"
#include "Graphics/Mdl3Lod.h"
#include "Graphics/Shader1.h"
#include "Src/Ds2Device.h"
#include "Src/Ds2Sample.h"
#include "Src/Dx9KernelView.h"
#include "Src/SlDataPath.h"
#include "Src/SlSys.h"
#include "entity/EntTree.h"
#include "entity/GameEvents.h"
#include "world/BallisticObject.h"

const EntClassInfo ENTWEAPON1::classInfo("ENTWEAPON1", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTWEAPON1::statics("Weapon1");

namespace {

const float kFlashTime = 0.04f;
const float kTwoPi = 6.283185f;
// The order matters to LoadNewResources: entry 0 is the dry click, and entries 1 to 3 fill the
// three consecutive shell fall slots.
const char *const kFixedSamples[] = {"Sound\\Weapons\\GunDry1.wav", "Sound\\Weapons\\ShellFall1.wav",
                                     "Sound\\Weapons\\ShellFall2.wav", "Sound\\Weapons\\ShellFall3.wav"};

SHADER1 *gMzlFlash;  // held while the class is declared

// Blended, unlit, drawn over the scene without writing depth, both sides.
void WeaponMzlFlashPass() {
  I3dSetAlphaTestEnable(1);
  I3dSetAlphaFunc(D3DCMP_GREATER);
  // With the greater-than test, texels of alpha 0 and 1 (of 255) are dropped, so the empty border
  // of the flash costs no blending.
  I3dSetAlphaRef(1);
  I3dSetZWriteEnable(0);
  I3dSetZFunc(D3DCMP_LESSEQUAL);
  I3dSetCullMode(D3DCULL_NONE);
  I3dSetFillMode(D3DFILL_SOLID);
  I3dSetLighting(0);
  I3dSetSpecularEnable(0);
  I3dSetAlphaBlendEnable(1);
  I3dSetSrcBlend(D3DBLEND_SRCALPHA);
  I3dSetDestBlend(D3DBLEND_INVSRCALPHA);
  I3dSetAmbientMaterialSource(D3DMCS_MATERIAL);
  I3dSetDiffuseMaterialSource(D3DMCS_MATERIAL);
  I3dSetSpecularMaterialSource(D3DMCS_MATERIAL);
  I3dSetEmissiveMaterialSource(D3DMCS_MATERIAL);
  const COLOR4F *c = I3dGetShaderColor(0);
  const float ambient[3] = {c->r, c->g, c->b};
  c = I3dGetShaderColor(1);
  const float diffuse[4] = {c->r, c->g, c->b, c->a};
  c = I3dGetShaderColor(2);
  const float specular[3] = {c->r, c->g, c->b};
  c = I3dGetShaderColor(3);
  const float emissive[3] = {c->r, c->g, c->b};
  I3dSetMaterialAmbient(ambient);
  I3dSetMaterialDiffuse(diffuse);
  I3dSetMaterialSpecular(specular);
  I3dSetMaterialEmissive(emissive);
  I3dSetMaterialPower(10);
  I3dSetStagePlainCoords(0);
  I3dSetStageWrapSampling(0, D3DTEXF_LINEAR);
  I3dSetTexture(0, I3dGetShaderTexture(0));
  I3dSetStageOp(0, D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTA_TEXTURE);
  // Ends the stage chain here, so texture stages left set by an earlier draw cannot mix into the
  // flash.
  I3dDisableStage(1);
}

int WeaponReleaseClass() {
  if (gMzlFlash)
    gMzlFlash->Release();
  // Cleared so that a repeated release, or a declaration after a release, finds nothing to free.
  gMzlFlash = nullptr;
  return ENTTYPICAL::ReleaseClass();
}

void WeaponDeclare(VARDB2 *vars) {
  VARDB2 &db = *vars;
  db.AddString("name", VAR2_OFFSET(ENTBASE, name), sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddSeparator("Position:");
  db.AddVector3("pos", VAR2_OFFSET(ENTTYPICAL, position), VF_DEFAULT);
  db.AddSeparator("Misc:");
}

// Stores a file name in a buffer of WEAPON_FILE_MAX bytes, cutting longer names and always
// terminating them. Null becomes an empty string, which LoadNewResources reads as no file.
void WeaponCopyFile(char *out, const char *file) { snprintf(out, WEAPON_FILE_MAX, "%s", file ? file : ""); }

}  // namespace

intptr_t EcWeapon1(EntNode *node, int kind, int a, void *p, int b) {
  switch (kind) {
  case ECM_DECLARE:
    ENTTYPICAL::SetDataPath(static_cast<const char *>(p));
    ENTWEAPON1::statics.varDb.SetName(ENTWEAPON1::statics.name);
    WeaponDeclare(&ENTWEAPON1::statics.varDb);
    WeaponReleaseClass();  // a second declaration does not leak the first's
    gMzlFlash = new SHADER1;
    gMzlFlash->SetName("MzlFlash");
    gMzlFlash->SetPass(0, WeaponMzlFlashPass);
    return 0;
  case ECM_RESET:
    return ENTTYPICAL::ResetClass();
  case ECM_RELEASE:
    return WeaponReleaseClass();
  default:
    return EntClassProcCommon(&ENTWEAPON1::statics, EntMake<ENTWEAPON1>, node, kind, a, p, b);
  }
}

int ENTWEAPON1::Init(EntNode *n) {
  ENTTYPICAL::Init(n);
  if (VARDB2 *db = GetVarDb())
    db->ResetDefaults(this);
  collisionCats = 0;
  // The slots must be null before the first LoadResources, which releases whatever they held.
  memset(models, 0, sizeof(models));
  memset(samples, 0, sizeof(samples));
  state = WS_NONE;
  // No exit step here, since there is no earlier state to leave.
  SetStateNoExit(WS_HOLSTERED);
  clipCapacity = 5;
  postShotPeriod = 0.5f;
  chamberPeriod = 0;
  reloadPeriod = 0.5f;
  reloadRepeat = 0;
  damageNear = damageMid = damageFar = 0;
  gunRecoil = 0.1f;
  viewRecoil = 0.02f;
  hitZoneScale = 1;
  category = weaponType = 0;
  ejectMode = 0;
  offset.Set(0.1f, -0.3f, 0);
  secondary = false;
  modelFile[0] = flashFile[0] = shellFile[0] = scopeFile[0] = 0;
  shotFiles[0][0] = shotFiles[1][0] = chamberFile[0] = reloadFile[0] = 0;
  stateTimer = 0;
  reloadRequested = false;
  active = true;
  aimX = aimY = 0;
  aimDirection.Set(0, 0, 1);
  aimPoint.Set(0, 0, 300);
  Mat4Identity(&gunMatrix);
  muzzlePoint.Set(0, 0, 0);
  ejectionPort.Set(0, 0, 0);
  scopeMount.Set(0, 0, 0);
  flashTimer = flashAngle = 0;
  prevPosition = position;
  velocity.Set(0, 0, 0);
  ammo = clipCapacity;
  recoil.Reset();
  return 0;
}

void ENTWEAPON1::SetModelFile(const char *file) { WeaponCopyFile(modelFile, file); }
void ENTWEAPON1::SetScopeModelFile(const char *file) { WeaponCopyFile(scopeFile, file); }
void ENTWEAPON1::SetMuzzleFlashFile(const char *file) { WeaponCopyFile(flashFile, file); }
void ENTWEAPON1::SetShellModelFile(const char *file) { WeaponCopyFile(shellFile, file); }
void ENTWEAPON1::SetReloadSample(const char *file) { WeaponCopyFile(reloadFile, file); }
void ENTWEAPON1::SetChamberSample(const char *file) { WeaponCopyFile(chamberFile, file); }

void ENTWEAPON1::SetShotSample(int index, const char *file) {
  if (index == 0 || index == 1)
    WeaponCopyFile(shotFiles[index], file);
}

void ENTWEAPON1::SetAim(float x, float y) {
  // Clamped to -1..1, which limits the sway in BuildGunMatrix to 0.05 units sideways and 0.04 up
  // or down.
  aimX = x < -1 ? -1 : x > 1 ? 1 : x;
  aimY = y < -1 ? -1 : y > 1 ? 1 : y;
}

void ENTWEAPON1::ReleaseResources() {
  for (MDL3EX *&model : models)
    if (model) {
      model->Release();
      model = nullptr;
    }
  for (DS2SAMPLE *&sample : samples)
    if (sample) {
      sample->Release();
      sample = nullptr;
    }
}

// The new set is loaded before the old one goes, so a sample both name (a
// flying shell's landing sound) stays alive through a reconfiguration.
void ENTWEAPON1::LoadResources() {
  MDL3EX *oldModels[WMODEL_COUNT];
  DS2SAMPLE *oldSamples[WSAMPLE_COUNT];
  memcpy(oldModels, models, sizeof(models));
  memcpy(oldSamples, samples, sizeof(samples));
  LoadNewResources();
  for (MDL3EX *model : oldModels)
    if (model)
      model->Release();
  for (DS2SAMPLE *sample : oldSamples)
    if (sample)
      sample->Release();
}

// Overwrites each slot without releasing what it held, so it has to be reached through
// LoadResources, which keeps the old pointers and releases them afterwards.
void ENTWEAPON1::LoadNewResources() {
  char path[SL_MAX_PATH];
  // An empty name or a path that cannot be built gives null, and the drawing and sound helpers
  // skip null entries, so each file is optional.
  auto model = [&](const char *file) { return file[0] && gDp.MakePathTo(file, path) == 0 ? MDL3EX::Create(path) : nullptr; };
  auto sample = [&](const char *file) {
    return file[0] && gDp.MakePathTo(file, path) == 0 ? Ds2LoadSample(path) : nullptr;
  };
  models[WMODEL_GUN] = model(modelFile);
  if (models[WMODEL_GUN] && models[WMODEL_GUN]->geometry && models[WMODEL_GUN]->geometry->numNodes > 0) {
    const MDL3NODE *root = &models[WMODEL_GUN]->geometry->nodes[0];
    Box3Set(&localBox, &root->boundMin, &root->boundMax);
    models[WMODEL_GUN]->GetNodePosition("Muzzle", &muzzlePoint);
    models[WMODEL_GUN]->GetNodePosition("EjectionPort", &ejectionPort);
    models[WMODEL_GUN]->GetNodePosition("AttachScope", &scopeMount);
  } else {
    // Without a usable gun model the box falls back to size 1 and the attachment points to the
    // gun's origin, so no values from a previous model linger.
    Box3FromSize(&localBox, 1, 1, 1);
    muzzlePoint.Set(0, 0, 0);
    ejectionPort.Set(0, 0, 0);
    scopeMount.Set(0, 0, 0);
  }
  models[WMODEL_FLASH] = model(flashFile);
  if (models[WMODEL_FLASH])
    if (MDL3MTRL *material = models[WMODEL_FLASH]->GetMaterial(0))
      material->overrideShader = gMzlFlash;
  models[WMODEL_SCOPE] = model(scopeFile);
  models[WMODEL_SHELL] = model(shellFile);
  samples[WSAMPLE_SHOT0] = sample(shotFiles[0]);
  samples[WSAMPLE_SHOT1] = sample(shotFiles[1]);
  samples[WSAMPLE_DRY] = sample(kFixedSamples[0]);
  samples[WSAMPLE_RELOAD] = sample(reloadFile);
  samples[WSAMPLE_CHAMBER] = sample(chamberFile);
  for (int i = 0; i < 3; ++i)
    samples[WSAMPLE_SHELLFALL0 + i] = sample(kFixedSamples[1 + i]);
}

int ENTWEAPON1::Start() {
  ENTTYPICAL::Start();
  LoadResources();
  WorldAddOccluder(this);
  // Needs localBox, which LoadResources has just set from the model.
  Box3Transform(&localBox, &matrix, &worldBox);
  // Filled again because the capacity may have been changed since Init.
  ammo = clipCapacity;
  flashTimer = flashAngle = 0;
  stateTimer = 0;
  SetState(WS_HOLSTERED);
  return 0;
}

int ENTWEAPON1::Destroy() {
  if (ENTBASE *root = GetRoot())
    root->BroadcastEntityRemoved(this);
  ReleaseResources();
  return ENTTYPICAL::Destroy();
}

void ENTWEAPON1::PlaySample(int slot, int plays) {
  if (samples[slot])
    Ds2Play2d(2, samples[slot], plays, 1.0f, 0, 1.0f);
}

bool ENTWEAPON1::TryFire() {
  if (state != WS_READY)
    return false;
  // Read before the state change, because entering WS_FIRE spends the round at once: with one
  // round left this returns true although ammo is then 0. An empty gun clicks and returns false.
  const bool loaded = ammo > 0;
  SetState(WS_FIRE);
  return loaded;
}

// Only records the wish; the reload begins in the next Update that finds the weapon ready, so a
// running shot finishes first. A full clip ignores the request, and the capacity is returned
// either way.
int ENTWEAPON1::RequestReload() {
  if (ammo < clipCapacity)
    reloadRequested = true;
  return clipCapacity;
}

bool ENTWEAPON1::TryHolster() {
  if (state != WS_READY)
    return false;
  SetState(WS_HOLSTERED);
  return true;
}

void ENTWEAPON1::SetState(int newState) {
  ExitState(state);
  SetStateNoExit(newState);
}

void ENTWEAPON1::SetStateNoExit(int newState) {
  // Set before EnterState, since entering may change state again: a dry shot goes back to WS_READY
  // from inside Shot, and assigning afterwards would overwrite that with WS_FIRE.
  state = newState;
  EnterState(newState);
}

void ENTWEAPON1::EnterState(int s) {
  switch (s) {
  case WS_FIRE:
    Shot();
    break;
  case WS_CHAMBER:
    stateTimer = chamberPeriod;
    // A weapon with no chamber period still passes through this state, but silently and only until
    // the next Update.
    if (stateTimer > 0)
      PlaySample(WSAMPLE_CHAMBER, 1);
    break;
  case WS_RELOAD:
    Reload();
    break;
  default:
    break;
  }
}

// The shell leaves at the end of chambering, so a weapon ejecting this way drops it even when its
// chamber period is 0.
void ENTWEAPON1::ExitState(int s) {
  if (s == WS_CHAMBER && ejectMode == WEAPON_EJECT_ON_CHAMBER)
    EjectShell();
}

// Makes at most one timed transition per call and drops any time left over. With the Init defaults
// a shot holds WS_FIRE for 0.5 seconds, then WS_CHAMBER with a zero timer for one more call before
// the gun is ready.
void ENTWEAPON1::UpdateState(float dt) {
  switch (state) {
  case WS_READY:
    if (reloadRequested)
      SetState(WS_RELOAD);
    break;
  case WS_FIRE:
    stateTimer -= dt;
    if (stateTimer <= 0)
      SetState(WS_CHAMBER);
    break;
  case WS_CHAMBER:
    stateTimer -= dt;
    if (stateTimer <= 0)
      SetState(WS_READY);
    break;
  case WS_RELOAD:
    stateTimer -= dt;
    if (stateTimer <= 0) {
      // The whole clip is credited at the end, so a reload cut short by another SetState adds no
      // rounds.
      ammo = clipCapacity;
      SetState(WS_READY);
    }
    break;
  default:
    break;
  }
}

// A shot sound at random; with only one of the two loaded, that one.
void ENTWEAPON1::Shot() {
  if (ammo <= 0) {
    PlaySample(WSAMPLE_DRY, 1);
    SetState(WS_READY);
    return;
  }
  --ammo;
  int slot = WSAMPLE_SHOT0 + SlRand(2);
  if (!samples[slot])
    slot = slot == WSAMPLE_SHOT0 ? WSAMPLE_SHOT1 : WSAMPLE_SHOT0;
  PlaySample(slot, 1);
  // Negative because BuildGunMatrix adds the recoil value to the gun's z offset, pulling it back
  // towards the camera.
  recoil.SetKick(-gunRecoil, 0.01f, 0.3f);
  stateTimer = postShotPeriod;
  flashTimer = kFlashTime;
  flashAngle = SlRandFloat(kTwoPi);
  if (ejectMode == WEAPON_EJECT_ON_FIRE)
    EjectShell();
}

void ENTWEAPON1::Reload() {
  // Cleared on entry, so a request made while reloading survives into WS_READY and causes a second
  // pass. That pass finds nothing missing, plays no sound and ends at the next Update on the
  // already spent timer.
  reloadRequested = false;
  const int missing = clipCapacity - ammo;
  if (missing <= 0)
    return;
  stateTimer = reloadPeriod;
  // With capacity 5 and 2 rounds left, missing is 3: a repeating sample plays three times, any
  // other once.
  PlaySample(WSAMPLE_RELOAD, reloadRepeat ? missing : 1);
  GameSendReload(padIndex, reloadPeriod);
  if (ejectMode == WEAPON_EJECT_ON_RELOAD)
    for (int i = 0; i < missing; ++i)
      EjectShell();
}

int ENTWEAPON1::Update(float) {
  if (!active)
    return 1;
  // The step comes from the game clock; the argument is ignored.
  const float dt = GameGetDelta();
  UpdateState(dt);
  recoil.Update(dt);
  if (flashTimer > 0)
    flashTimer -= dt;
  // Velocity is measured from the movement since the last step, for example 0.1 units in 0.02
  // seconds gives 5 per second. A zero step keeps the old value instead of dividing by zero.
  if (dt > 0) {
    Vec3Sub(&position, &prevPosition, &velocity);
    Vec3Scale(&velocity, 1 / dt);
  }
  prevPosition = position;
  return 1;
}

// At the offset from the camera, moved a little with the aim and back with
// the recoil, pointing at the aim point.
void ENTWEAPON1::BuildGunMatrix(MATRIX4 *out) const {
  const VECTOR3 local(offset.x + aimX * 0.05f, offset.y + aimY * 0.04f, offset.z + recoil.GetValue());
  VECTOR3 at, forward, right, up;
  Mat4TransformPoint(&local, &matrix, &at);
  // Aiming from the gun's own place rather than the camera's makes it converge on the target: with
  // an identity matrix and the Init values, forward is about (-0.0003, 0.001, 1).
  Vec3Sub(&aimPoint, &at, &forward);
  forward.Normalize();
  const VECTOR3 unitY(0, 1, 0);
  Vec3Cross(&unitY, &forward, &right);
  right.Normalize();
  Vec3Cross(&forward, &right, &up);
  up.Normalize();
  Mat4FromAxes(out, &right, &up, &forward);
  out->m[3][0] = at.x;
  out->m[3][1] = at.y;
  out->m[3][2] = at.z;
}

void ENTWEAPON1::DrawModel(MDL3EX *model, const MATRIX4 *world) const {
  if (!model || !model->geometry)
    return;
  I3dSetWorldTransform(world);
  model->Draw();
}

MDL3EX *ENTWEAPON1::MountedScope() const { return secondary ? nullptr : models[WMODEL_SCOPE]; }

void ENTWEAPON1::DrawGunAndScope() {
  // Kept in the member because Draw places the flash with it, also when the gun itself was drawn
  // earlier by DrawOccluder.
  BuildGunMatrix(&gunMatrix);
  Mdl3SetLodScale(D3dGetLodFactor());
  DrawModel(models[WMODEL_GUN], &gunMatrix);
  if (MDL3EX *scope = MountedScope()) {
    MATRIX4 mount, world;
    Mat4Identity(&mount);
    mount.m[3][0] = scopeMount.x;
    mount.m[3][1] = scopeMount.y;
    mount.m[3][2] = scopeMount.z;
    // The mount offset is applied first and the gun's placement second, so the scope follows the
    // gun's turn and recoil.
    DrawModel(scope, Mat4Multiply(&mount, &gunMatrix, &world));
  }
}

bool ENTWEAPON1::IsShown() const { return (flags & EF_VISIBLE) && active; }

bool ENTWEAPON1::DrawOccluder() {
  // False leaves the gun to Draw. Gun and scope are drawn together, so one see-through part keeps
  // both out of the early pass, where the scene behind them may not be drawn yet.
  if (!IsShown() || !WorldModelIsOpaque(models[WMODEL_GUN]))
    return false;
  if (MountedScope() && !WorldModelIsOpaque(MountedScope()))
    return false;
  DrawGunAndScope();
  return true;
}

int ENTWEAPON1::Draw() {
  // Taken whether or not the gun shows: the draw walk reached it.
  const bool drawnEarly = WorldTakeOccluderDrawn(this);
  if (!IsShown())
    return 1;
  if (!drawnEarly)
    DrawGunAndScope();
  // The flash is blended and so is never part of the early pass; it is drawn here, after the gun.
  if (models[WMODEL_FLASH] && flashTimer > 0) {
    MATRIX4 flash, world;
    Mat4Identity(&flash);
    flash.m[0][0] = flash.m[1][1] = flash.m[2][2] = 0.5f;
    Mat4RotateZ(&flash, flashAngle);
    // Written after the half scale and the random roll, so the flash sits on the muzzle whatever
    // its angle.
    flash.m[3][0] = muzzlePoint.x;
    flash.m[3][1] = muzzlePoint.y;
    flash.m[3][2] = muzzlePoint.z;
    DrawModel(models[WMODEL_FLASH], Mat4Multiply(&flash, &gunMatrix, &world));
  }
  return 1;
}

void ENTWEAPON1::EjectShell() {
  if (!(flags & EF_VISIBLE))
    return;
  auto *shell = static_cast<ENTBALLISTICOBJECT *>(EntCreate("BallisticObject", this));
  if (!shell)
    return;
  // Shells are mostly ejected during Update, when the stored matrix is still that of the last
  // draw.
  BuildGunMatrix(&gunMatrix);
  VECTOR3 local(0.5f, 1, 0.4f), kick, start;
  local.Normalize();
  // A throw to the right, up and slightly forward in gun space; at speed 2 it is about (0.84,
  // 1.68, 0.67).
  Vec3Scale(&local, SlRandFloatRange(1.8f, 2.2f));
  Mat4TransformVector(&local, &gunMatrix, &kick);
  // Adds the holder's motion so the shell does not trail behind a moving gun. The value is from
  // the previous step, as Update refreshes velocity after the states.
  Vec3AddTo(&kick, &velocity);
  Mat4TransformPoint(&ejectionPort, &gunMatrix, &start);
  const VECTOR3 fall(0, -4.9f, 0), spin(SlRandFloatRange(-10, 10), SlRandFloatRange(-10, 10), 0);
  shell->SetModelFile(shellFile);
  shell->SetPos(&start);
  shell->SetVelocity(&kick);
  shell->SetAcceleration(&fall);
  shell->SetTumbleMatrix(&gunMatrix);
  shell->SetSpin(&spin);
  shell->SetFloorHeight(position.y - 2);
  shell->SetLandingSample(samples[WSAMPLE_SHELLFALL0 + SlRand(3)]);
  // Last, once the model, motion and landing sound have been handed over.
  shell->Start();
}
