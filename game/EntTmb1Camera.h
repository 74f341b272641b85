// The rail camera "Tmb1Camera": the hunt's camera on rails. It travels along
// a chain of camera waypoints on Catmull-Rom curves through their positions,
// looks along a second curve through their target points, and turns that
// into a view with springs for speed, pan, tilt, roll, height and field of
// view and a recoil jolt. Its speed comes from the waypoints, from its own
// speed property or from a script; it eases to a halt on the segment of a
// stop waypoint. Keys with scan codes 51 and 52 step to the previous and
// next segment. Time is the game step given to Update.
//
// A segment of length 0 is passed at once. A waypoint without a next node
// ends the rail: the camera stays at the end of its last segment. A name
// that no waypoint bears changes nothing (and is logged).
#pragma once

#include "Src/FltSpring.h"
#include "Src/SpringJolt.h"
#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"

class ENTCAMERAWAYPOINT;

enum {
  TMB1CAM_SPEED_WAYPOINTS = 0,
  TMB1CAM_SPEED_DATA = 1,
  TMB1CAM_SPEED_SCRIPT = 2,
  TMB1CAM_KEY_PREV = 51,  // scan codes
  TMB1CAM_KEY_NEXT = 52,
};

class ENTTMB1CAMERA : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // 0
  int Start() override;              // field of view snapped to 60 degrees, Refresh; 0
  int Update(float dt) override;     // 1
  int Draw() override;               // overlays while alwaysDrawDev; 1
  int Refresh() override;            // world box, target entity; 0
  int OnInput(SLEVENT *e) override;     // 1
  int GetCameraView(EntView *out) override;  // handed to picking; 1

  // Starts the segment from waypoint to its next node at t = 0; false,
  // nothing changed, for no waypoint or one without a next node.
  bool SetupSegment(ENTBASE *waypoint);
  void GoNextWaypoint();
  void GoPrevWaypoint();
  void JumpToInitWaypoint();
  void JumpToWaypoint(const char *waypointName);
  void SetSpeed(float unitsPerSecond, float smoothTime);
  void SetSpeedFromWaypoints(float smoothTime);
  void SetSpeedFromData(float smoothTime);
  void StopAtWaypoint(const char *waypointName);  // null when none
  void SetPanOffset(float radians, float smoothTime);
  void SetTiltOffset(float radians, float smoothTime);
  void SetRollOffset(float radians, float smoothTime);
  void SetHeightOffset(float units, float smoothTime);
  void SetFovTarget(float radians, float smoothTime);
  void Kick(float kick, float kickTime, float recoverTime);
  // The direction of travel: the point a little further on (t + 0.01)
  // minus the position, into out; null without a current segment.
  VECTOR3 *GetAheadPoint(VECTOR3 *out);
  ENTCAMERAWAYPOINT *GetCurrentWaypoint() const;

  float speed;
  uint8_t entRelative;
  char targetName[ENT_NAME_MAX + 1];
  char initWaypoint[ENT_NAME_MAX + 1];
  uint8_t alwaysDrawDev;

  SPRINGJOLT jolt;
  VECTOR3 prevPosition;
  float t;
  int32_t started;
  VECTOR3 lookAt;
  float segmentLength;
  FLTSPRING speedSpring, panSpring, tiltSpring, rollSpring, heightSpring, fovSpring;
  int32_t speedMode;
  int32_t gameEvent;  // taken over from each waypoint entered
  MATRIX4 facing;     // the frame along the rail, before the offsets

private:
  ENTCAMERAWAYPOINT *FindWaypoint(const char *waypointName, const char *use);
  // The segment's curve points at parameter at (transformed by the target
  // entity when relative); false when a node of the segment is gone.
  bool CurvePoints(float at, VECTOR3 *point, VECTOR3 *look);
  ENTBASE *GetTarget() const;

  // Only compared until found live: a script may destroy any of them.
  ENTBASE *current;
  ENTBASE *nodes[4];  // previous, current, next, next-but-one
  ENTBASE *target;
  ENTBASE *stopWaypoint;
};

intptr_t EcTmb1Camera(EntNode *node, int kind, int a, void *p, int b);
