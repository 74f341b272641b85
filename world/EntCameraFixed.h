// The fixed camera "CameraFixed": a camera at pos with a pitch and a yaw.
// Its view is computed at Refresh (Start runs it); SetPitch and SetYaw
// only store the angle until the next Refresh. Hands its view to picking.
// Init writes its own values and leaves the instance list alone.
#pragma once

#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"

class ENTCAMERAFIXED : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;
  int Start() override;  // Refresh; 1
  int GetCameraView(EntView *out) override;
  // Two crossed green arrows along the view, then the placed overlay.
  int DrawDev() override;
  void SetPitch(float angle) override { pitch = angle; }
  float GetPitch() override { return pitch; }
  void SetYaw(float angle) override { yaw = angle; }
  float GetYaw() const override { return yaw; }

  int Refresh() override;  // 1

  float fov;
  float pitch;
  float yaw;
  MATRIX4 view;
};

intptr_t EcCameraFixed(EntNode *node, int kind, int a, void *p, int b);
