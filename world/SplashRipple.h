// The splash "SplashRipple": a flat horizontal textured quad that grows
// from scaleMin to scaleMax while it fades out, repeats repeatCount times
// (0: for ever) and then removes itself. Type 0 draws the ripple texture;
// any other type the wake, and type 1 also turns by its yaw. The two
// textures and the quad belong to the class.
#pragma once

#include <cstdint>

#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"

class I3DTEXTURE2;
class I3DVERTEXBUFFER;

class SPLASHRIPPLE : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  static I3DTEXTURE2 *ripple;  // "SplashRipple"
  static I3DTEXTURE2 *wake;    // "SplashWake"
  static I3DVERTEXBUFFER *quad;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // 0
  int Start() override;              // a cycle from scaleMin; 1
  int Refresh() override;            // world box; 1
  // 0 once the last cycle has ended and the splash has removed itself.
  int Update(float dt) override;
  int Draw() override;
  int TestCollision(EntCollisionQuery *) override { return 1; }
  void SetYaw(float radians) override { yaw = radians; }
  float GetYaw() const override { return yaw; }
  int SetRepeatCount(int count) override;

  // Opacity 1 at the start of a cycle, near 0 at its end; 1 throughout when
  // the size range is empty.
  float Fade() const;

  float scaleMin, scaleMax;
  float rate;
  int32_t repeatCount;
  int32_t type;
  float halfSize = 0;
  float sizeRange = 0;
  float yaw = 0;
  float fadeFactor = 1;
};

intptr_t EcSplashRipple(EntNode *node, int kind, int a, void *p, int b);
