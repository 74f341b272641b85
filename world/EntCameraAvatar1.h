// The avatar camera "CameraAvatar1": a third-person follow camera. It keeps
// its eye 8 units behind and 3 above a player entity, on the side opposite
// to the way the player faces, and looks at a point 50 ahead of the player
// and 4 up; eye and look-at point glide on springs. The player reports its
// facing (0 toward -z, 1 toward +z, 2 toward -x, 3 toward +x, 4 as 1) as
// its user value; any other value keeps the goals' x and z. Without both a
// player and a cube entity (or with either since destroyed) it shows a
// fixed view from (0, 20, -20) looking 18 degrees down along +z. Not handed
// to picking.
#pragma once

#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"
#include "world/CamView.h"

class ENTCAMERAAVATAR1 : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  // Not in the class's instance list; the property defaults wait for the
  // world file. 0.
  int Init(EntNode *node) override;
  int Start() override { return 1; }
  int Update(float dt) override;  // 1
  int GetCameraView(EntView *out) override;  // 1

  // Both followed entities when they live, else false.
  bool GetFollowed(ENTBASE **player) const;

  float accel, maxVel, trackSpeed;  // kept and saved; read by nothing
  ENTBASE *entPlayer;  // scripts set these: only compared until found live
  ENTBASE *entCube;
  SPRINGVECTOR3 eye, lookAt;
  VECTOR3 eyeGoal, lookGoal;
};

intptr_t EcCameraAvatar1(EntNode *node, int kind, int a, void *p, int b);
