// The weapon "Weapon1": a hunter's first-person gun, held at an offset in
// front of its owner's camera and pointed at the aim point. A state machine
// fires, works the action (chambers), reloads and holsters, with shot, dry,
// chamber and reload sounds, a muzzle flash drawn through the shared
// "MzlFlash" shader, spent shells thrown as ballistic objects, and a scope
// model on a primary weapon.
//
// The owner (the shooter player) configures it with the setters, runs Start
// and SetState(WS_READY), feeds it the camera's position and matrix and the
// aim every frame, and decides whether to fire; the weapon only says whether
// it can. It updates on the game frame time (GameGetDelta), not the argument
// of Update, and only while active. Window thread only.
#pragma once

#include <cstdint>

#include "Src/MathMat4.h"
#include "Src/SpringJolt.h"
#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"
#include "world/WorldOccluders.h"

class DS2SAMPLE;
class MDL3EX;

enum {
  WS_NONE = 0,
  WS_READY = 1,
  WS_FIRE = 2,
  WS_CHAMBER = 3,
  WS_RELOAD = 4,
  WS_HOLSTERED = 5,
};

// Eject modes: when shells fly.
enum { WEAPON_EJECT_ON_FIRE = 1, WEAPON_EJECT_ON_CHAMBER = 2, WEAPON_EJECT_ON_RELOAD = 3 };

// Samples by slot.
enum {
  WSAMPLE_SHOT0,
  WSAMPLE_SHOT1,
  WSAMPLE_DRY,
  WSAMPLE_RELOAD,
  WSAMPLE_CHAMBER,
  WSAMPLE_SHELLFALL0,
  WSAMPLE_COUNT = WSAMPLE_SHELLFALL0 + 3,
};

// Models by slot.
enum { WMODEL_GUN, WMODEL_FLASH, WMODEL_SHELL, WMODEL_SCOPE, WMODEL_COUNT };

enum { WEAPON_FILE_MAX = 260 };

class ENTWEAPON1 : public ENTTYPICAL, public WORLDOCCLUDER {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // holstered, the field defaults; 0
  // Models, samples and node points afresh; full clip, holstered; 0.
  int Start() override;
  int Destroy() override;          // releases models and samples
  int Update(float dt) override;   // on GameGetDelta, while active; 1
  int Draw() override;             // gun, scope, flash while visible and active; 1
  bool DrawOccluder() override;    // gun and scope, when Draw would and they are opaque
  void SetType(int) override {}
  int GameEvent(int, GAMEEVENT *) override { return 1; }

  // Configuration, each one field; a null file name clears it.
  void SetCategory(int v) { category = v; }
  void SetWeaponType(int v) { weaponType = v; }
  void SetPostShotPeriod(float v) { postShotPeriod = v; }
  void SetChamberPeriod(float v) { chamberPeriod = v; }
  void SetReloadPeriod(float v) { reloadPeriod = v; }
  void SetReloadRepeat(int v) { reloadRepeat = v; }
  void SetClipCapacity(int v) { clipCapacity = v; }
  void SetModelFile(const char *file);
  void SetScopeModelFile(const char *file);
  void SetMuzzleFlashFile(const char *file);
  void SetShellModelFile(const char *file);
  void SetReloadSample(const char *file);
  void SetChamberSample(const char *file);
  void SetShotSample(int index, const char *file);  // index 0 or 1
  void SetDamageNear(int v) { damageNear = v; }
  void SetDamageMid(int v) { damageMid = v; }
  void SetDamageFar(int v) { damageFar = v; }
  void SetOffset(const VECTOR3 *v) { offset = *v; }
  void SetViewRecoil(float v) { viewRecoil = v; }
  void SetGunRecoil(float v) { gunRecoil = v; }
  void SetEjectMode(int v) { ejectMode = v; }
  void SetHitZoneScale(float v) { hitZoneScale = v; }
  void SetSecondary(bool on) { secondary = on; }

  int GetAmmo() const { return ammo; }
  int GetClipCapacity() const { return clipCapacity; }
  float GetViewRecoil() const { return viewRecoil; }
  float GetHitZoneScale() const { return hitZoneScale; }
  int GetDamageNear() const { return damageNear; }
  int GetDamageMid() const { return damageMid; }
  int GetDamageFar() const { return damageFar; }
  int GetWeaponType() const { return weaponType; }
  int GetState() const { return state; }

  // Per frame from the owner.
  void SetAim(float x, float y);  // each clamped to -1..1
  void SetAimDirection(const VECTOR3 *v) { aimDirection = *v; }
  void SetAimPoint(const VECTOR3 *v) { aimPoint = *v; }

  // Only in WS_READY: enters WS_FIRE and answers whether the clip held a
  // cartridge. Anywhere else false, nothing changed.
  bool TryFire();
  // Marks a reload for the next ready update when the clip is not full;
  // the capacity.
  int RequestReload();
  bool TryHolster();  // WS_READY to WS_HOLSTERED; false elsewhere
  // Exit of the current state, the new state, its enter (also the same
  // state again). SetStateNoExit skips the exit.
  void SetState(int newState);
  void SetStateNoExit(int newState);
  void Activate() { active = true; }
  void Deactivate() { active = false; }
  bool IsActive() const { return active; }
  // One spent shell from the ejection port; nothing while not visible.
  void EjectShell();
  // Gun position and orientation in the world, as the draw places it.
  void BuildGunMatrix(MATRIX4 *out) const;

  int32_t clipCapacity;
  int32_t ammo;
  float postShotPeriod;
  float chamberPeriod;
  float reloadPeriod;
  int32_t reloadRepeat;
  int32_t damageNear, damageMid, damageFar;
  float gunRecoil;
  float viewRecoil;
  float hitZoneScale;
  int32_t category, weaponType;
  int32_t ejectMode;
  VECTOR3 offset;
  bool secondary;
  char modelFile[WEAPON_FILE_MAX];
  char flashFile[WEAPON_FILE_MAX];
  char shellFile[WEAPON_FILE_MAX];
  char scopeFile[WEAPON_FILE_MAX];
  char shotFiles[2][WEAPON_FILE_MAX];
  char chamberFile[WEAPON_FILE_MAX];
  char reloadFile[WEAPON_FILE_MAX];
  int32_t state;
  float stateTimer;
  bool reloadRequested;
  bool active;
  float aimX, aimY;
  VECTOR3 aimDirection, aimPoint;
  MATRIX4 gunMatrix;
  VECTOR3 muzzlePoint, ejectionPort, scopeMount;
  SPRINGJOLT recoil;
  float flashTimer;
  float flashAngle;
  VECTOR3 prevPosition, velocity;
  MDL3EX *models[WMODEL_COUNT];
  DS2SAMPLE *samples[WSAMPLE_COUNT];

private:
  void EnterState(int s);
  void UpdateState(float dt);
  void ExitState(int s);
  void Shot();
  void Reload();
  void PlaySample(int slot, int plays);
  void LoadResources();
  void LoadNewResources();
  void ReleaseResources();
  void DrawModel(MDL3EX *model, const MATRIX4 *world) const;
  bool IsShown() const;  // visible and active: Draw and DrawOccluder alike
  MDL3EX *MountedScope() const;  // the scope drawn on the gun; none on a secondary weapon
  void DrawGunAndScope();  // builds gunMatrix, which the flash reuses
};

intptr_t EcWeapon1(EntNode *node, int kind, int a, void *p, int b);
