// The look-at camera "CameraLookAt": an eye point and a look-at point that
// each glide to a goal on a spring; callers give goals with a smooth time
// or jump there. The lodge moves it between its stations. Refresh (and so
// Start) snaps the eye to pos; the look-at point comes only from callers.
// While the eye sits on the look-at point there is no direction to look
// in: the camera keeps its last orientation (at first, along +z).
#pragma once

#include "Src/FltSpring.h"
#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"
#include "world/CamView.h"

class ENTCAMERALOOKAT : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // 0
  int Start() override;              // field of view 60 degrees, Refresh; 0
  int Update(float dt) override;     // springs, matrix, world box; 1
  int Draw() override;               // the overlay while alwaysDrawDev; 1
  int Refresh() override;            // world box, eye snapped to pos; 0
  int GetCameraView(EntView *out) override;  // handed to picking; 1

  // The eye's (look-at point's) goal and smooth time; with snap it jumps
  // there and stops.
  void MoveEyeTo(const VECTOR3 &point, float smoothTime, bool snap);
  void MoveTargetTo(const VECTOR3 &point, float smoothTime, bool snap);

  char targetName[ENT_NAME_MAX + 1];  // kept and saved; read by nothing
  uint8_t alwaysDrawDev;
  FLTSPRING fovSpring;
  SPRINGVECTOR3 eye;
  SPRINGVECTOR3 lookAt;
};

intptr_t EcCameraLookAt(EntNode *node, int kind, int a, void *p, int b);
