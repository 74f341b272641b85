/*
 * Ties one player's two weapons, reticle and camera zoom to input and game events. Start fills the
 * weapons from a weapon list shared by the class and puts the primary in hand; enabling control
 * then activates it and lets input and updates through. Input handlers mostly act at once, but a
 * shot is only noted and fired by the next Update, which also turns the reticle's position into a
 * pick ray and hands the weapon its aim. Stored weapon, reticle and camera pointers are looked up
 * again through EntLiveFind when needed, and a null result is skipped.
 */
#include "game/EntShooterPlayer.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "Src/InputMap.h"
#include "Src/MathPick.h"
#include "Src/SlDataPath.h"
#include "Src/SlEvent.h"
#include "Src/SlLog.h"
#include "entity/EntLive.h"
#include "entity/EntTree.h"
#include "entity/GameEvents.h"
#include "game/EntReticleCursor1.h"
#include "game/EntTmb1Game.h"
#include "game/EntTmb1Camera.h"
#include "game/EntWeapon1.h"
#include "game/EquipInfo.h"

const EntClassInfo ENTSHOOTERPLAYER::classInfo("ENTSHOOTERPLAYER", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTSHOOTERPLAYER::statics("ShooterPlayer");

namespace {

const float kAimSmoothTime = 0.06f;
const float kZoomTime = 0.1f;
const float kZoomHintSeconds = 2.5f;
// Equals 60 * kDegree, the same base angle that ZoomIn divides by the zoom factor, so zooming out
// returns to a factor of 1.
const float kDefaultFov = 1.0471799f;
const float kDegree = 0.017453f;

WEAPONINFOLIST *gWeaponList;  // held while the class is declared
float gReloadRateFactor = 1.0f;
// Shared by all shooter players; exactly 1 means there is no scope to zoom with.
float gManualZoomFactor = 1.0f;

int ShooterReleaseClass() {
  if (gWeaponList)
    gWeaponList->Release();
  // Cleared so that a repeated release does not release the list twice, and so that WeaponRecord
  // and CyclePrimaryWeapon can tell there is no list.
  gWeaponList = nullptr;
  return ENTTYPICAL::ReleaseClass();
}

}  // namespace

intptr_t EcShooterPlayer(EntNode *node, int kind, int a, void *p, int b) {
  switch (kind) {
  case ECM_DECLARE: {
    ENTTYPICAL::SetDataPath(static_cast<const char *>(p));
    ENTSHOOTERPLAYER::statics.varDb.SetName(ENTSHOOTERPLAYER::statics.name);
    ShooterReleaseClass();  // a second declaration does not leak the first's
    char path[SL_MAX_PATH];
    // The list's path is built from the data path, so this comes after SetDataPath.
    gDp.MakePathTo("WeaponData.ini", path);
    gWeaponList = WEAPONINFOLIST::Acquire(path);
    return 0;
  }
  case ECM_RESET:
    return ENTTYPICAL::ResetClass();
  case ECM_RELEASE:
    return ShooterReleaseClass();
  default:
    return EntClassProcCommon(&ENTSHOOTERPLAYER::statics, EntMake<ENTSHOOTERPLAYER>, node, kind, a, p, b);
  }
}

// The factor is read only while a weapon is being set up, so a change reaches a weapon at the next
// Start or, for the primary, the next CyclePrimaryWeapon.
void ENTSHOOTERPLAYER::SetReloadRateFactor(float factor) { gReloadRateFactor = factor; }
float ENTSHOOTERPLAYER::GetReloadRateFactor() { return gReloadRateFactor; }
// Read at each ZoomIn; a zoom already under way keeps its angle until ZoomIn runs again.
void ENTSHOOTERPLAYER::SetManualZoomFactor(float factor) { gManualZoomFactor = factor; }
WEAPONINFOLIST *ENTSHOOTERPLAYER::GetWeaponList() { return gWeaponList; }

int ENTSHOOTERPLAYER::Init(EntNode *n) {
  ENTTYPICAL::Init(n);
  primaryIndex = secondaryIndex = 0;
  primary = static_cast<ENTWEAPON1 *>(EntCreate("Weapon1", this));
  secondary = static_cast<ENTWEAPON1 *>(EntCreate("Weapon1", this));
  // Start puts a weapon in hand and looks up the camera; the reticle comes from outside through
  // SetReticle.
  current = nullptr;
  reticle = nullptr;
  camera = nullptr;
  // OnInput acts only for player 0, so input events do nothing until SetPlayerIndex has been
  // called with 0.
  playerIndex = -1;
  controlEnabled = false;
  secondarySelected = false;
  weaponSwitchAllowed = true;
  hunterVision = false;
  zoomed = false;
  zoomHinted = false;
  aimX = aimY = 0;
  aimSpringX.Reset(0);
  aimSpringY.Reset(0);
  sensitivity = 0.5f;
  reticleColor = 0xFFFFFFFFu;
  pendingShot = false;
  aimDirection.Set(0, 0, 0);
  scopeModelFile[0] = 0;
  settings = nullptr;
  return 0;
}

ENTWEAPON1 *ENTSHOOTERPLAYER::LiveWeapon(ENTWEAPON1 *weapon) const {
  return static_cast<ENTWEAPON1 *>(EntLiveFind(weapon));
}

ENTRETICLECURSOR1 *ENTSHOOTERPLAYER::GetReticle() const {
  return static_cast<ENTRETICLECURSOR1 *>(EntLiveFind(reticle));
}

// Start finds the camera by name alone, so its kind is checked here before the cast; another kind
// of entity under that name counts as no camera.
ENTTMB1CAMERA *ENTSHOOTERPLAYER::GetCamera() const {
  ENTBASE *live = EntLiveFind(camera);
  return EntIsKindOf(&ENTTMB1CAMERA::classInfo, live) ? static_cast<ENTTMB1CAMERA *>(live) : nullptr;
}

void ENTSHOOTERPLAYER::SetReticle(ENTRETICLECURSOR1 *r) {
  reticle = EntIsKindOf(&ENTRETICLECURSOR1::classInfo, r) ? r : nullptr;
}

void ENTSHOOTERPLAYER::SetPlayerIndex(int index) {
  playerIndex = index;
  SetPad(index);
}

// Components are expected in 0..1, as nothing here cuts them, and fractions are dropped: (1, 0.5,
// 0) gives 0xFFFF7F00. The colour is only stored and reaches the reticle at the next Start.
void ENTSHOOTERPLAYER::SetReticleColorRgb(float r, float g, float b) {
  reticleColor = 0xFF000000u | static_cast<uint32_t>(r * 255) << 16 | static_cast<uint32_t>(g * 255) << 8 |
                 static_cast<uint32_t>(b * 255);
}

void ENTSHOOTERPLAYER::ShowWeapons() {
  for (ENTWEAPON1 *weapon : {LiveWeapon(primary), LiveWeapon(secondary)})
    if (weapon)
      weapon->SetFlag(EF_VISIBLE);
}

void ENTSHOOTERPLAYER::HideWeapons() {
  for (ENTWEAPON1 *weapon : {LiveWeapon(primary), LiveWeapon(secondary)})
    if (weapon)
      weapon->ClearFlag(EF_VISIBLE);
}

void ENTSHOOTERPLAYER::SetScopeModelFile(const char *file) {
  snprintf(scopeModelFile, sizeof scopeModelFile, "%s", file ? file : "");
}

// The record at *index, or record 0 (and *index 0) when the list lacks it;
// null when the list holds none.
const WEAPONINFO *ENTSHOOTERPLAYER::WeaponRecord(int *index) const {
  const WEAPONINFO *record = gWeaponList ? gWeaponList->GetItem(*index) : nullptr;
  if (record)
    return record;
  record = gWeaponList ? gWeaponList->GetItem(0) : nullptr;
  // Logged before *index is reset, so the message names the record that was asked for.
  SlLog(SLLOG_LOAD, "(WARN) ShooterPlayer %s: no weapon record %d, %s\n", name, *index,
        record ? "record 0 taken" : "no weapon");
  if (record)
    *index = 0;
  return record;
}

// The index goes by pointer so that a fallback to record 0 is also written back to the player's
// stored index. Only the primary is given the scope model.
void ENTSHOOTERPLAYER::SetupWeapon(ENTWEAPON1 *weapon, int *index, bool isPrimary) {
  if (!weapon)
    return;
  weapon->SetSecondary(!isPrimary);
  ShooterSetupWeapon(padIndex, weapon, WeaponRecord(index), isPrimary ? scopeModelFile : nullptr);
}

// Without a record the weapon is left exactly as it was and is not started.
void ShooterSetupWeapon(int pad, ENTWEAPON1 *weapon, const WEAPONINFO *record, const char *scopeModelFile) {
  if (!weapon || !record)
    return;
  ENTWEAPON1 &w = *weapon;
  w.SetPad(pad);
  w.SetCategory(record->category);
  w.SetWeaponType(record->weaponType);
  w.SetPostShotPeriod(record->postShotPeriod);
  w.SetChamberPeriod(record->chamberPeriod);
  // The factor multiplies a duration, so 0.5 turns a reload of 2 s into 1 s.
  w.SetReloadPeriod(record->reloadPeriod * ENTSHOOTERPLAYER::GetReloadRateFactor());
  w.SetReloadRepeat(record->reloadRepeat);
  w.SetClipCapacity(record->clipCapacity);
  w.SetModelFile(record->modelFile);
  w.SetScopeModelFile(scopeModelFile);
  w.SetMuzzleFlashFile(record->mzlFlashModelFile);
  w.SetShellModelFile(record->shellModelFile);
  w.SetReloadSample(record->sfxReloadFile);
  w.SetChamberSample(record->sfxChamberFile);
  w.SetDamageNear(record->damageNear);
  w.SetDamageMid(record->damageMid);
  w.SetDamageFar(record->damageFar);
  w.SetOffset(&record->offset);
  w.SetViewRecoil(record->viewRecoilMag);
  w.SetGunRecoil(record->gunRecoilMag);
  w.SetEjectMode(record->ejectMode);
  w.SetHitZoneScale(record->hitZoneScale);
  w.SetShotSample(0, record->sfxShotFile[0]);
  w.SetShotSample(1, record->sfxShotFile[1]);
  // Comes after all the setters so that the weapon starts with the new record's files and values,
  // and before the state is set to ready.
  w.Start();
  w.SetState(WS_READY);
}

int ENTSHOOTERPLAYER::Start() {
  ENTBASE *root = GetRoot();
  camera = root ? root->FindName("MainCamera") : nullptr;
  SetupWeapon(LiveWeapon(primary), &primaryIndex, true);
  SetupWeapon(LiveWeapon(secondary), &secondaryIndex, false);
  aimSpringX.SetSmoothTime(kAimSmoothTime);
  aimSpringY.SetSmoothTime(kAimSmoothTime);
  // The primary is put in hand but not activated; that waits for EnableControl.
  current = LiveWeapon(primary);
  secondarySelected = false;
  if (ENTRETICLECURSOR1 *r = GetReticle())
    r->SetColor(reticleColor);
  // A press left from before the restart must not fire.
  pendingShot = false;
  GameSendWeaponChanged(padIndex, current);
  return 0;
}

void ENTSHOOTERPLAYER::EnablePlayerControl(bool on) {
  ENTTYPICAL::EnablePlayerControl(on);
  if (on)
    EnableControl();
  else
    DisableControl();
}

void ENTSHOOTERPLAYER::EnableControl() {
  controlEnabled = true;
  if (ENTWEAPON1 *weapon = LiveWeapon(current))
    weapon->Activate();
  if (ENTRETICLECURSOR1 *r = GetReticle())
    r->SetDraw(true);
  UpdateReticleCell();
}

void ENTSHOOTERPLAYER::DisableControl() {
  controlEnabled = false;
  // Both weapons are deactivated, not just the one in hand, so neither stays active whichever was
  // selected.
  for (ENTWEAPON1 *weapon : {LiveWeapon(primary), LiveWeapon(secondary)})
    if (weapon)
      weapon->Deactivate();
  if (ENTRETICLECURSOR1 *r = GetReticle()) {
    // A cell of -1 draws nothing, so the mark stays blank even if drawing is switched on
    // elsewhere; UpdateReticleCell gives it a cell again once control is back.
    r->SetOwnCell(-1);
    r->SetDraw(false);
  }
}

int ENTSHOOTERPLAYER::GetAmmo() const {
  ENTWEAPON1 *weapon = LiveWeapon(current);
  return weapon ? weapon->GetAmmo() : 0;
}

void ENTSHOOTERPLAYER::SetPos(const VECTOR3 *pos) {
  position = *pos;
  // Only the weapon in hand follows the player. After a switch the other one gets its position at
  // the next call, and its matrix likewise from SetViewMatrix.
  if (ENTWEAPON1 *weapon = LiveWeapon(current))
    weapon->SetPos(pos);
}

void ENTSHOOTERPLAYER::SetViewMatrix(const float *m) {
  // Reads sizeof(matrix) bytes, so m must point to a whole matrix.
  memcpy(&matrix, m, sizeof(matrix));
  if (ENTWEAPON1 *weapon = LiveWeapon(current))
    weapon->SetMatrix(m);
}

void ENTSHOOTERPLAYER::RequestReload() {
  if (ENTWEAPON1 *weapon = LiveWeapon(current))
    weapon->RequestReload();
}

void ENTSHOOTERPLAYER::SwitchWeapon() {
  ENTWEAPON1 *first = LiveWeapon(primary), *second = LiveWeapon(secondary), *old = LiveWeapon(current);
  // TryHolster stands last so that the weapon is asked to holster only when the switch can
  // otherwise go ahead.
  if (!first || !second || !old || !weaponSwitchAllowed || !old->TryHolster())
    return;
  secondarySelected = !secondarySelected;
  current = secondarySelected ? second : first;
  old->Deactivate();
  GameSendWeaponChanged(padIndex, current);
  current->SetState(WS_READY);
  current->Activate();
  // The secondary cannot zoom, so a zoom must not outlast the switch; this also lets the zoom hint
  // show again.
  ZoomOut();
}

void ENTSHOOTERPLAYER::CyclePrimaryWeapon() {
  const int count = gWeaponList ? gWeaponList->GetCount() : 0;
  // Wraps at the end: with three records index 2 goes to 0. Without a list the count is 0 and the
  // index becomes 0.
  primaryIndex = primaryIndex + 1 >= count ? 0 : primaryIndex + 1;
  // The same weapon entity is set up anew, so `primary` and `current` stay valid. This happens
  // even while the secondary is in hand, and the event below then carries the secondary.
  SetupWeapon(LiveWeapon(primary), &primaryIndex, true);
  GameSendWeaponChanged(padIndex, LiveWeapon(current));
}

// The first press of a zoom that does nothing says why.
void ENTSHOOTERPLAYER::HintZoom(int stringId) {
  ENTTMB1GAME *rules = Tmb1GameGet();
  if (!zoomHinted && rules)
    rules->ShowCaption(GameGetString(stringId), nullptr, kZoomHintSeconds);
  // Set even when there was no rules entity to show the caption. ZoomOut clears it, so the hint
  // comes at most once between two zoom-outs.
  zoomHinted = true;
}

// Only the primary weapon zooms, and only with a scope.
void ENTSHOOTERPLAYER::ZoomIn() {
  if (hunterVision || !LiveWeapon(current))
    return;
  if (LiveWeapon(current) != LiveWeapon(primary))
    return HintZoom(SHOOTER_STR_HANDGUN_NO_ZOOM);
  if (gManualZoomFactor == 1.0f)
    return HintZoom(SHOOTER_STR_NEED_SCOPE);
  if (ENTTMB1CAMERA *cam = GetCamera())
    cam->SetFovTarget(1 / gManualZoomFactor * 60 * kDegree, kZoomTime);
  // Repeated calls set the angle again but announce the zoom only once.
  if (!zoomed)
    GameSendZoomIn();
  zoomed = true;
}

void ENTSHOOTERPLAYER::ZoomOut() {
  // Cleared ahead of the hunter vision test, so the hint is rearmed even when the rest is skipped.
  // While hunter vision is on, the field of view and the zoomed flag are left alone.
  zoomHinted = false;
  if (hunterVision)
    return;
  if (zoomed)
    GameSendZoomOut();
  if (ENTTMB1CAMERA *cam = GetCamera())
    cam->SetFovTarget(kDefaultFov, kZoomTime);
  zoomed = false;
}

// Only sends the request; the hunterVision flag changes when GameEvent receives the on or off
// event.
void ENTSHOOTERPLAYER::RequestHunterVision() { GameSendHunterVision(playerIndex); }

// The player's own reticle marks the player's own clip.
void ENTSHOOTERPLAYER::UpdateReticleCell() {
  // Cell 1 marks a clip with at least one round, cell 2 an empty one. Without a weapon the reticle
  // keeps the cell it had.
  ENTWEAPON1 *weapon = LiveWeapon(current);
  if (ENTRETICLECURSOR1 *r = weapon ? GetReticle() : nullptr)
    r->SetOwnCell(weapon->GetAmmo() >= 1 ? 1 : 2);
}

int ENTSHOOTERPLAYER::GameEvent(int id, GAMEEVENT *e) {
  // The hunter vision events are taken without looking at their player, while a setting must name
  // this one. The new sensitivity travels in the event's distance field.
  if (id == GE_HUNTERVISIONON)
    hunterVision = true;
  else if (id == GE_HUNTERVISIONOFF)
    hunterVision = false;
  else if (id == GE_PLAYERSETTING && e && e->player == playerIndex)
    sensitivity = e->distance;
  return 1;
}

int ENTSHOOTERPLAYER::OnInput(SLEVENT *e) {
  if (playerIndex != 0 || !controlEnabled)
    return 1;
  switch (e->type) {
  case SL_MOUSE0DOWN:
  case GFN_FIRE:
    // Only noted here; Update fires it, so several presses between two updates make one shot.
    pendingShot = true;
    break;
  case SL_MOUSE0UP:
    pendingShot = false;
    break;
  case SL_MOUSE1DOWN:
  case GFN_RELOAD:
    RequestReload();
    break;
  case SL_MOUSE2DOWN:
  case GFN_ZOOM:
    ZoomIn();
    break;
  case SL_MOUSE2UP:
  // The code after GFN_ZOOM ends the zoom, just as releasing the mouse button does.
  case GFN_ZOOM + 1:
    ZoomOut();
    break;
  case GFN_HUNTERVISION:
    RequestHunterVision();
    break;
  case GFN_CHANGEWEAPON:
    SwitchWeapon();
    break;
  case GFN_CYCLEPRIMARYWEAP:
    CyclePrimaryWeapon();
    break;
  default:
    break;
  }
  return 1;
}

int ENTSHOOTERPLAYER::Update(float dt) {
  if (!controlEnabled)
    return 1;
  UpdatePadAim(dt);
  if (pendingShot) {
    Shoot();
    pendingShot = false;
  }
  aimSpringX.Update(dt);
  aimSpringY.Update(dt);
  ENTRETICLECURSOR1 *r = GetReticle();
  if (!r)
    return 1;
  // Runs after Shoot so that a change in the clip shows on the reticle in the same update.
  UpdateReticleCell();
  float width, height;
  ReticleGetLayerSize(&width, &height);
  // Renewed each update so that the limits follow a change of screen size; the reticle clamps
  // mouse moves to them.
  r->SetLimits(0, 0, width - 4, height - 4);
  float nx, ny;
  r->GetNormalizedPos(&nx, &ny);
  VECTOR3 origin, direction;
  // Without a ray the weapon keeps the aim it was last given.
  if (!PickRayGeneral(nx, ny, &origin, &direction))
    return 1;
  aimDirection = direction;
  if (ENTWEAPON1 *weapon = LiveWeapon(current)) {
    // A copy is scaled, so aimDirection keeps its length. The point lies 300 times the direction
    // from the ray's origin: origin (0, 2, 0) and direction (0, 0, 1) give (0, 2, 300). Scaling
    // must come before adding, or the origin would be scaled too.
    VECTOR3 point = direction;
    Vec3Scale(&point, 300);
    Vec3AddTo(&point, &origin);
    weapon->SetAimDirection(&aimDirection);
    weapon->SetAimPoint(&point);
  }
  return 1;
}
