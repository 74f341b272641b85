// The animal entity "Animal1": one huntable animal or bird, a skinned model
// that stands, grazes, walks, runs, flies, charges and attacks along a
// waypoint path, keeps to the terrain, raises dust, calls and grunts, can be
// shot in its hit zones and collapses or falls when its hit points run out.
// Its behaviour is a state machine (AnimalStates.cpp); the movement steps
// are in AnimalMotion.cpp, the shot and damage in AnimalHit.cpp, drawing in
// AnimalDraw.cpp. Scripts steer it through the "Animal" table (LuaAnimal.h).
//
// Entities it points at (path, waypoints, player, dust spray) are checked
// as live before every use, so one destroyed elsewhere is forgotten, never
// reached. The charges and attacks need a player entity: without one the
// animal refuses to enter them and leaves an attack it is in. Window thread
// only.
#pragma once

#include <cstdint>

#include "Graphics/StatBar3Color.h"
#include "Src/Color4f.h"
#include "Src/FltSpring.h"
#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"

class DS2SAMPLE;
class DS2VOICE;
class ENTWPTPATH;
class HYPMODEL2;
class HYPMODEL2INST;
class PARTICLESPRAY;
struct HYP2ZONE;

// States; 18 (ST_POSTATTACK) and collapse type 6 have no script constant.
enum {
  ST_NONE = 0,
  ST_CACHE = 1,
  ST_IDLE = 2,
  ST_PERCH = 3,
  ST_GRAZING = 4,
  ST_WPT_RUN = 5,
  ST_WPT_WALK = 6,
  ST_WPT_CHARGE = 7,
  ST_CAM_CHARGE = 8,
  ST_ATTACK_STATIC = 9,
  ST_ATTACK_STRAFE = 10,
  ST_WPT_FLY = 11,
  ST_WPT_GRAZE = 12,
  ST_COLLAPSE = 13,
  ST_POPUP = 14,
  ST_POPDOWN = 15,
  ST_LOOKAROUND = 16,
  ST_BIRD_FALL = 17,
  ST_POSTATTACK = 18,
  ST_DEAD = 19,
  ST_FADEOUT = 20,
  ST_GONE = 21,
  ST_NUM = 22,
};

enum { CT_LEFT, CT_RIGHT, CT_STUMBLE, CT_FORWARD, CT_BACKWARD, CT_HEADSHOT, CT_PERCHED, CT_NUM };
enum { ATK_STATIC, ATK_STRAFE, ATK_NUM };
enum { CM_TERRAINREL, CM_SPAWNREL, CM_ABSOLUTE };

// Animation slots of the skinned model, in the order of its animation list.
enum {
  ANIM_RUN,  // also the flight
  ANIM_COLLAPSE_LEFT,  // also the bird fall
  ANIM_COLLAPSE_RIGHT,
  ANIM_POPUP,
  ANIM_WALK,  // also grazing on the path and the pop-down
  ANIM_IDLE,  // also grazing, perching and looking around
  ANIM_CHARGE,
  ANIM_STRAFE,
  ANIM_ATTACK,
  ANIM_COLLAPSE_FORWARD,
  ANIM_STUMBLE,
};

// The file names: the skinned model, then the nine sounds.
enum {
  AFILE_MODEL,
  AFILE_GRUNT,
  AFILE_COLLAPSE0,
  AFILE_COLLAPSE1,
  AFILE_COLLAPSE2,
  AFILE_DEATH0,
  AFILE_DEATH1,
  AFILE_RUN,
  AFILE_CALL0,
  AFILE_CALL1,
  AFILE_COUNT,
  ASAMPLE_COUNT = AFILE_COUNT - 1,  // samples: file index - 1
};

enum { ANIMAL_ZONES_MAX = 10, ANIMAL_FILE_MAX = 260 };

class ENTANIMAL1 : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // table defaults, then the fields' own; 0
  // Water level, model, zones, samples, ST_IDLE, dust spray, call timer; 0.
  int Start() override;
  int Destroy() override;
  // State step, dust, fade-in, world box, animation; 0 once it removed itself.
  int Update(float dt) override;
  int Draw() override;  // model, debug box, health bar; 1
  void SetHeading(float radians) override;  // jumps, no turn
  void SetType(int) override {}
  // Against the hit zones (scaled by the hit-sphere scale): the distance to
  // the first zone struck after the enclosing zone 0. Sets the hit zone.
  bool RayTest(const VECTOR3 *origin, const VECTOR3 *direction, float *distance) override;
  // A shot startles it (GE_SHOTFIRED, with fear); 1 for every event.
  int GameEvent(int id, GAMEEVENT *e) override;

  // Leaves the current state and enters the new one (also the same state
  // again); values without steps only change the number. The charges and
  // attacks are refused without a player entity.
  void SetState(int newState);
  // As SetState, but not out of the collapse, the fall, death, the fade or
  // the end.
  void RequestState(int newState);
  // Hit points left after the damage; 0 or less starts the collapse or fall.
  int TakeDamage(int damage);
  // Extra damage of the zone last struck: head (1) or heart (2), else 0.
  int GetZoneDamage() const;
  // Path and start waypoint: placed at that waypoint plus the path offset,
  // heading for the next one. A start without a next waypoint places nothing.
  void SetPath(ENTWPTPATH *newPath, int startIndex);
  void FaceEntity(ENTBASE *entity);  // heading jumps toward a placed entity
  // The record of "AnimalData.ini" (0-33; others refused, -1): the sex, and
  // red health-bar colours for a female.
  int SetSpecies(int record);
  void SetHitPoints(int points);  // the initial hit points too
  // A copy of at most 259 characters; null clears it.
  void SetFileName(int which, const char *file);
  const char *GetFileName(int which) const { return files[which]; }

  // Class-wide: the shot's zone scale (1 outside a shot), the hit-dust
  // colours and the record whose attacks the equipment wards off.
  static void SetHitSphereScale(float scale);
  static float GetHitSphereScale();
  // Start and end colours of the dust sprays made after the call, alpha
  // 1 fading to 0 in a dusty brown unless set.
  static void SetDustColors(const COLOR4F *initial, const COLOR4F *final);
  static const COLOR4F *GetDustColors();  // two colours
  // The rules entity's attack defence record: 0 until it prepares a stage.
  static void SetAttackDefenceRecord(int record);
  static int GetAttackDefenceRecord();

  // Properties
  int32_t type;
  float visFactor;
  float animVisDist;
  uint8_t snapToTerrain;
  uint8_t chargeWhenShot;
  int32_t attackType;
  float staticAttackDelay;
  float strafeAttackDelay;
  float postAttackDir;  // degrees
  uint8_t postAttackRand;
  float postAttackTimer;
  int32_t femaleType;
  uint8_t fadeIn;
  uint8_t allowVitalShots;
  uint8_t makeDust;

  // State machine
  int32_t state, prevState;
  float aiTimer;
  float attackTimer;
  float fadeOutTimer;  // -1 when not fading out
  float goneFadeTime;
  float fadeInTimer, fadeInTime;
  bool removeFlag;
  // Path
  ENTWPTPATH *path;
  int32_t nextIndex;
  ENTBASE *nextWaypoint, *prevWaypoint;
  VECTOR3 targetPoint;
  VECTOR3 pathOffset;
  // Model
  HYPMODEL2 *model;
  HYPMODEL2INST *instance;
  const HYP2ZONE *zones[ANIMAL_ZONES_MAX];
  int32_t zoneCount;
  int32_t rootBone;
  // Motion
  FLTSPRING speed;    // units per second
  FLTSPRING heading;  // radians, 0 along +z, growing toward +x
  VECTOR3 velocity;
  float walkSpeed, runSpeed;
  // Game values
  int32_t hitPoints, initialHitPoints;
  int32_t recordIndex;
  bool male;
  bool fear;
  int32_t coinValue, coinProbability;
  float coinOffset;
  int32_t coinMode;
  STATBAR3COLOR healthBar;
  int32_t hitZone;
  int32_t headShotDamage, heartShotDamage;
  bool killedWhileAttacking;
  int32_t collapseType;
  float elevationOffset;
  uint32_t debugColor;
  // Dust
  PARTICLESPRAY *dustSpray;
  float dustRateRun, dustRateWalk;
  float dustSizeInitial, dustSizeFinal;
  float currentDustRate;
  float waterLevel;
  // Behaviour
  bool loopAtPathEnd;
  float callTimer, callDelayMin, callDelayMax;
  float autoChargeDist;
  ENTBASE *playerEntity;
  float staticAttackDist, strafeAttackDist;
  int32_t attackRepeat;
  // Sounds
  char files[AFILE_COUNT][ANIMAL_FILE_MAX];
  DS2SAMPLE *samples[ASAMPLE_COUNT];
  DS2VOICE *runVoice;
  uint32_t runVoiceSerial;  // the voice is ours only while its serial holds

  // Shared by the state, motion and hit modules.
  void EnterState(int s);
  void UpdateState(float dt);
  void ExitState(int s);
  // The live path, waypoints, player entity and dust spray, or null (and
  // forgotten).
  ENTWPTPATH *LivePath();
  ENTBASE *LiveWaypoint(ENTBASE **slot);
  ENTTYPICAL *LivePlayer();
  PARTICLESPRAY *LiveDust();
  // Squared distance to the player; false without one.
  bool PlayerDistanceSq(float *out);

  void AdvanceWaypoint();
  void Steer(float dt);
  void StepVelocity(float dt);
  void Move(float dt);
  void Snap();
  void FlyHeight(float dt);
  void Fall(float dt);
  void BuildMatrix();
  void Call(float dt);
  void RunVoiceFollow();
  void StartRunVoice();
  void StopRunVoice();
  void DustOn(float rate);
  void DustOff() { DustOn(0.0f); }
  void Blend(int animation, float delay);
  void BlendRandom(int animation, float delay);
  void Clear(int animation, float delay);
  float Duration(int animation) const;  // 0 without a model

  void PlaySample(int sample, int group, float volume, float pitch);  // without position
  void PlaySampleHere(int sample, float volume, float pitch);        // at the animal, group 1
  float DistanceVolume();
  void ThrowDebris(const char *modelFile, int count, float lift);
  void PlayChargeVoice();

private:
  void LoadModel();
  void LoadSamples();
  void ReleaseSamples();
  void CreateDust();
  void DrawHealthBar();

  // During a state change the exit step's clip is cleared only after the
  // enter step, and not at all when that step plays it again: a cycle
  // cleared and blended in one go would leave the model in its rest pose.
  bool changingState = false;
  int clipToClear = -1;
  float clipClearDelay = 0;
};

intptr_t EcAnimal1(EntNode *node, int kind, int a, void *p, int b);
