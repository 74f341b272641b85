// The shooter player "ShooterPlayer": one hunter. It turns pad, mouse and
// bound keys into an aim point on the screen, moves its reticle, owns its
// two first-person weapons (child "Weapon1" entities: primary and
// secondary) and fires the shot: a ray from the reticle through the world
// that damages the nearest animal or reports a coin, a treasure, a dusty
// miss or a clean miss, always followed by GE_SHOTFIRED (ShooterShot.cpp).
// Pad aiming is in ShooterAim.cpp.
//
// The rules entity (or a test, or the start world) gives it a reticle, a
// player and pad index, a sensitivity, the settings, the weapon record
// indices, then runs Start; control stays off until EnablePlayerControl.
// Input, aiming and shooting run only while control is on. The reticle and
// the camera ("MainCamera", a rail camera) are not owned: both are checked
// as live before each use. Weapon indices outside the weapon list fall back
// to record 0. Window thread only.
#pragma once

#include <cstdint>

#include "Src/FltSpring.h"
#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"

class ENTRETICLECURSOR1;
class ENTTMB1CAMERA;
class ENTWEAPON1;
class SETTINGS;
class WEAPONINFO;
class WEAPONINFOLIST;

enum {
  SHOOTER_PICK_RANGE = 1000,  // world units a shot reaches
  SHOOTER_FILE_MAX = 260,
  SHOOTER_STR_NEED_SCOPE = 335,  // the caption of a zoom without a scope
  SHOOTER_STR_HANDGUN_NO_ZOOM = 354,  // the caption of a zoom with the secondary weapon
};

class ENTSHOOTERPLAYER : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // the two weapons as children; 0
  // Camera, both weapons set up from their records, springs, reticle
  // colour, GE_PLAYERSTATE; 0.
  int Start() override;
  int Update(float dt) override;  // pad aim, the pending shot, reticle, aim ray; 1
  int Draw() override { return 1; }
  int OnInput(SLEVENT *e) override;  // player 0's mouse and bound keys; 1
  int GameEvent(int id, GAMEEVENT *e) override;  // hunter vision, sensitivity; 1
  void SetPos(const VECTOR3 *pos) override;      // also the current weapon's
  void EnablePlayerControl(bool on) override;

  // Set-up, before Start.
  void SetReticle(ENTRETICLECURSOR1 *reticle);
  void SetPlayerIndex(int index);  // player and pad index
  void SetSensitivity(float value) { sensitivity = value; }
  void SetSettings(SETTINGS *record) { settings = record; }
  void SetPrimaryWeaponIndex(int index) { primaryIndex = index; }
  void SetSecondaryWeaponIndex(int index) { secondaryIndex = index; }
  // Components 0..1 into an opaque ARGB colour, each product truncated.
  void SetReticleColorRgb(float r, float g, float b);
  void SetReticleColor(uint32_t argb) { reticleColor = argb; }
  void ShowWeapons();
  void HideWeapons();
  void SetScopeModelFile(const char *file);  // null: none

  // During play.
  void EnableControl();
  void DisableControl();
  void AllowWeaponSwitch(bool on) { weaponSwitchAllowed = on; }
  int GetAmmo() const;  // cartridges in the current weapon, 0 without one
  void SetViewMatrix(const float *m);  // orientation; also the current weapon's
  void RequestReload();
  void SwitchWeapon();
  void CyclePrimaryWeapon();
  void ZoomIn();
  void ZoomOut();
  void RequestHunterVision();
  void UpdateReticleCell();
  void UpdatePadAim(float dt);
  // The road of one shot; see ShooterShot.cpp.
  void Shoot();
  int GetDamageAtDistance(float distance) const;

  ENTWEAPON1 *GetCurrentWeapon() const { return current; }
  ENTWEAPON1 *GetPrimaryWeapon() const { return primary; }
  ENTWEAPON1 *GetSecondaryWeapon() const { return secondary; }
  ENTRETICLECURSOR1 *GetReticle() const;  // null when none is live
  ENTTMB1CAMERA *GetCamera() const;       // null when none is live

  // The rules entity's equipment factors (1.0 until it prepares a stage):
  // the reload period multiplier and the scope's zoom.
  static void SetReloadRateFactor(float factor);
  static float GetReloadRateFactor();
  static void SetManualZoomFactor(float factor);
  static WEAPONINFOLIST *GetWeaponList();

  int32_t primaryIndex, secondaryIndex;
  ENTWEAPON1 *primary, *secondary, *current;
  ENTRETICLECURSOR1 *reticle;
  ENTBASE *camera;
  int32_t playerIndex;
  bool controlEnabled;
  bool secondarySelected;
  bool weaponSwitchAllowed;
  bool hunterVision;
  bool zoomed;
  bool zoomHinted;  // this zoom press was told why it does not zoom
  float aimX, aimY;
  FLTSPRING aimSpringX, aimSpringY;
  float sensitivity;
  uint32_t reticleColor;
  bool pendingShot;
  VECTOR3 aimDirection;
  char scopeModelFile[SHOOTER_FILE_MAX];
  SETTINGS *settings;

private:
  ENTWEAPON1 *LiveWeapon(ENTWEAPON1 *weapon) const;
  const WEAPONINFO *WeaponRecord(int *index) const;
  void SetupWeapon(ENTWEAPON1 *weapon, int *index, bool isPrimary);
  void HintZoom(int stringId);
};

intptr_t EcShooterPlayer(EntNode *node, int kind, int a, void *p, int b);

// Configures weapon from record through its setters and leaves it ready
// with a full clip; the scope model goes to a primary weapon only (pass
// null for a secondary). A null record leaves the weapon unconfigured and
// holstered.
void ShooterSetupWeapon(int pad, ENTWEAPON1 *weapon, const WEAPONINFO *record, const char *scopeModelFile);

// The nearest hit below query->distance among animals, static objects
// (coins and treasures included) and terrains in the tree from entity,
// depth first; a tie keeps the entity met first. query->hit and distance
// are updated. The subtree of skip (when given) is left out.
struct EntRayQuery;
void GameRayPickTree(ENTBASE *entity, EntRayQuery *query, const ENTBASE *skip = nullptr);

// A short dust puff at point, as a child of parent.
void ShooterSpawnDust(ENTBASE *parent, const VECTOR3 *point);

// Player one's aim (x, y in -1..1, y up), published every update for the
// HUD's scope mask. ShooterSetMainAim is the same setter.
void ShooterSetAimPoint(float x, float y);
inline void ShooterSetMainAim(float x, float y) { ShooterSetAimPoint(x, y); }
void HudGetAimPoint(float *x, float *y);
