// The orthographic camera "OrthoCamera": at pos with a yaw and a pitch (by
// default straight down), seeing a viewWidth x "viewHieght" volume that
// fills the viewport whatever its aspect. Only the properties turn it; the
// matrix follows them at Refresh. Asking for its view raises the kernel's
// level-of-detail factor to 100000 so that nothing drops detail from above.
#pragma once

#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"

class ENTORTHOCAMERA : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;
  int Start() override;  // Refresh; 0
  int GetCameraView(EntView *out) override;
  float GetPitch() override { return pitch; }
  float GetYaw() const override { return yaw; }

  int Refresh() override;  // 1

  float viewWidth;
  float viewHeight;
  float yaw;
  float pitch;
};

intptr_t EcOrthoCamera(EntNode *node, int kind, int a, void *p, int b);
