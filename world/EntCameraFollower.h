// The camera follower "CameraFollower": a placed model that travels with
// the rail camera named by cameraName (the hunter's vehicle in front of the
// view). Each frame it takes the camera's position, faces along the
// camera's direction of travel and draws its model at offset in that frame
// (x right, y up, z forward), swayed by yaw, pitch and roll offsets that
// scripts ease on springs (table "CameraFollower"). Up to two named nodes
// of its model spin. Lighting, blinking and the draw gates are the static
// object's.
//
// Only a rail camera is followed: a name of another kind of entity, or
// none, leaves the follower where its properties put it, facing along
// yaw; a rail camera without a current segment leaves the frame turned as
// it last was.
#pragma once

#include "Src/FltSpring.h"
#include "world/ModelSpin.h"
#include "world/StaticObject.h"
#include "world/WorldOccluders.h"

enum { FOLLOWER_NODES = 4 };  // slots 0 and 1 are properties; 2 and 3 never bind

// What the follower asks of the rail camera (a class of the game folder,
// which installs this when its class is declared): whether an entity is a
// rail camera, and its direction of travel (false without a segment).
struct CAMFOLLOWRAIL {
  bool (*isRail)(const ENTBASE *entity);
  bool (*ahead)(ENTBASE *camera, VECTOR3 *out);
};
void EntCameraFollowerSetRail(const CAMFOLLOWRAIL *rail);  // null: nothing is a rail camera

class ENTCAMERAFOLLOWER : public STATICOBJECT, public WORLDOCCLUDER {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // 0
  int Start() override;              // model, frame along yaw, camera, nodes; 0
  int Update(float dt) override;     // position, springs, spinning nodes; 1
  int Draw() override;               // 1
  bool DrawOccluder() override;  // the model, when visible and opaque

  // Target (radians) and smooth time of one sway spring; the spring's value
  // is applied negated.
  void SetYawOffset(float radians, float smoothTime);
  void SetPitchOffset(float radians, float smoothTime);
  void SetRollOffset(float radians, float smoothTime);
  // The followed rail camera, null when none is (or it has since gone).
  ENTBASE *GetFollowed() const;

  VECTOR3 offset;
  char cameraName[ENT_NAME_MAX + 1];
  ENTBASE *entCamera;  // scripts may set it: only compared until found live
  FLTSPRING yawOffset, pitchOffset, rollOffset;
  MATRIX4 frame;  // the camera-facing frame the model is placed in
  VECTOR3 lookTarget;
  SPINNODE nodes[FOLLOWER_NODES];

private:
  void BuildMatrix();
  void DrawSpunModel();
};

intptr_t EcCameraFollower(EntNode *node, int kind, int a, void *p, int b);
