// The static object "StaticObject": one shared MDL3EX model placed in the
// world by position, yaw, pitch, roll and a per-axis scale, optionally kept
// a height above the terrain. At night (by the "TimeOfDay" entity) it
// switches on the model's flares and emissive materials; the flares blink
// in a 32-step pattern driven by one class-wide counter that the game steps
// each frame with StaticObjectFlashTick. Answers segment, box and ray
// queries against its box or its model's collision mesh.
//
// The base of every placed model class. Window thread only: the flash
// counter and the cached time-of-day entity are unsynchronised.
#pragma once

#include <cstdint>

#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"

class MDL3EX;

enum { STATICOBJECT_FLASH_STEPS = 32 };

class STATICOBJECT : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  // Defaults for an object made in code (agl and clsnBox off); 0.
  int Init(EntNode *node) override;
  int Start() override;    // loads modelFile afresh; 1
  int Destroy() override;  // releases the model
  int Draw() override;
  int DrawAlt() override;  // bare geometry, no lights or flares
  int Refresh() override;  // matrix and world box; 1
  void SetYaw(float angle) override;
  float GetYaw() const override { return yaw; }
  void SetPitch(float angle) override;
  float GetPitch() override { return pitch; }
  // Segments against the world box, then the mesh (or the oriented box when
  // clsnBox is on or there is no mesh); boxes against the world box. 1.
  int TestCollision(EntCollisionQuery *q) override;
  int TestCollisionExact(EntCollisionQuery *q) override;  // never the mesh
  // Against the world box within 10000; with a mesh the distance is to the
  // nearest mesh hit, without one from position to the origin.
  bool RayTest(const VECTOR3 *origin, const VECTOR3 *direction, float *distance) override;
  void ScalePos(const VECTOR3 *factors) override;  // y kept while agl

  // The model with geometry and collision vertex data, else null.
  bool HasMesh() const;
  static int ResetClass();  // forgets the time-of-day entity
  // Searches the tree for the shared "TimeOfDay" entity unless it is known.
  void FindTimeOfDay();

  float yaw, pitch, roll;
  VECTOR3 scale;
  char modelFile[260];
  float visFactor;
  uint8_t clsnBox;
  float lightsOn;   // fraction of a day after which the lights are on
  float lightsOff;  // fraction of a day before which the lights are on
  int32_t mapIcon;
  int32_t flashPhase;  // 0 .. 31
  MDL3EX *model;

private:
  int TestSegment(EntCollisionQuery *q, bool allowMesh);
  void SwitchLights();
};

intptr_t EcStaticObject(EntNode *node, int kind, int a, void *p, int b);
// The StaticObject table's keys from "name" to "clsnCats" (no command), for
// the classes that extend it.
void StaticObjectDeclareKeys(VARDB2 &db, const char *tableName);

// Once a frame with the game step in seconds (0 while paused): advances the
// shared flash counter by one step every 1/16 second, one step per call at
// most.
void StaticObjectFlashTick(float dt);
int StaticObjectGetFlashCounter();
void StaticObjectResetFlash();  // counter and timer back to 0

// The time of day (0..1) of a "TimeOfDay" entity; installed by that class's
// module. Without one the lights stay off.
typedef float (*STATICOBJTIMEFN)(ENTBASE *timeOfDay);
void StaticObjectSetTimeFn(STATICOBJTIMEFN fn);
