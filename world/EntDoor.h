// The door "Door": a hinged model that swings open and shut on command
// through four states (closed, closing, open, opening): a delay before it
// starts to open, a hold time before it closes again by itself (unless it
// is held open), a swing speed, and one sound each for opening and
// closing. Closed is yaw 0 and open yaw -2.5 radians of its own frame,
// whatever the world file gave, so a door model is built closed at yaw 0
// with its hinge at the origin. It names four waypoints either side of the
// doorway, found at Start, that a screen moving its camera through the
// door compares its own waypoints with; such a screen finds the door by
// name (e.g. "ArmoryDoor") and drives it with SetState and SetHoldOpen.
// A door placed already open or opening keeps that state, its timers set
// from its delays. Window thread only.
#pragma once

#include "world/StaticObject.h"

class DS2SAMPLE;

enum DOORSTATE { DOOR_CLOSED = 0, DOOR_CLOSING = 1, DOOR_OPEN = 2, DOOR_OPENING = 3 };
enum DOORWPT { DOOR_ENTER_LOOKAT = 0, DOOR_ENTER_THROUGH, DOOR_EXIT_LOOKAT, DOOR_EXIT_THROUGH, DOOR_WPTS };

class ENTDOOR : public STATICOBJECT {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  static constexpr float kOpenYaw = -2.5f;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // 0
  int Start() override;              // model, waypoints, sounds, timers; 0
  int Destroy() override;            // tells the tree first
  int Update(float dt) override;     // the current state's step; 1
  // The world box within 0..10000; the distance is to the door's position.
  bool RayTest(const VECTOR3 *origin, const VECTOR3 *direction, float *distance) override;

  // Leaves the current state, then enters the new one; values outside 0..3
  // are stored and do nothing.
  void SetState(int newState);
  void SetHoldOpen(bool on) { holdOpen = on; }
  ENTBASE *GetWaypoint(int which) const { return which >= 0 && which < DOOR_WPTS ? waypoints[which] : nullptr; }

  int32_t id;
  float speed;        // radians per second
  float openedDelay;  // seconds open before closing by itself
  float openDelay;    // seconds from the command to the swing
  char wptNames[DOOR_WPTS][32];
  int32_t state, previousState;
  char smpOpenFile[260], smpCloseFile[260];

  ENTBASE *waypoints[DOOR_WPTS];
  DS2SAMPLE *openSample, *closeSample;
  float openDelayTimer, holdTimer;
  bool holdOpen, openSoundPlayed;

private:
  void ReleaseSamples();
  void Swing(float step);  // yaw += step, then Refresh
};

intptr_t EcDoor(EntNode *node, int kind, int a, void *p, int b);
