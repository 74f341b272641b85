// The placed lights: "Light" holds one kernel light fixed at pos, "Light2"
// adds flicker of intensity and range and can follow another placed entity.
// Each takes a kernel light while type is 1 or more (1 point, 2 spot,
// 3 directional) and gives it back when type drops to 0 or less, or on
// Destroy. Refresh applies the properties; with the table full the light
// keeps handle -1 and tries again at the next Refresh. Either serves as a
// camera looking along the light.
#pragma once

#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"

// What both lights share; not registered as a class of its own.
class ENTLIGHTCOMMON : public ENTTYPICAL {
public:
  int Init(EntNode *node) override;
  int Start() override;  // base Start, then Refresh; 0
  int Refresh() override;  // 0
  int Destroy() override;
  int GetCameraView(EntView *out) override;  // 1
  void SetPitch(float angle) override { pitch = angle; }
  float GetPitch() override { return pitch; }
  void SetYaw(float angle) override { yaw = angle; }
  float GetYaw() const override { return yaw; }
  void SetType(int lightType) override { type = lightType; }

  int lightIndex;  // kernel light, -1 none
  int32_t type;
  float color[3];
  float pitch;
  float yaw;
  float theta;
  float range;
  MATRIX4 orientation;

protected:
  // The translation Refresh puts into the orientation matrix.
  virtual const VECTOR3 *FramePosition() { return &position; }
};

class ENTLIGHT : public ENTLIGHTCOMMON {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }
};

class ENTLIGHT2 : public ENTLIGHTCOMMON {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;
  int Refresh() override;  // looks up the followed entity again; 0
  int Update(float dt) override;  // flicker, then follow; 1
  // The followed entity found by the last search; the tree is searched
  // again only when it has been destroyed. Null when none.
  ENTTYPICAL *GetFollowed();
  ENTTYPICAL *FindFollowed();  // searches the tree for entAttachName

  float flickerPeriod;
  bool flickerRange;
  float flickerRangeMin;
  float flickerRangeMax;
  bool flickerInten;
  float flickerIntenMin;
  float flickerIntenMax;
  bool attachTo;
  char entAttachName[32];
  VECTOR3 offset;
  float flickerTimer;
  // Only compared, never reached, until the tree still holds it by name:
  // it may have been destroyed and freed since.
  ENTTYPICAL *followed;

protected:
  const VECTOR3 *FramePosition() override;
};

intptr_t EcLight(EntNode *node, int kind, int a, void *p, int b);
intptr_t EcLight2(EntNode *node, int kind, int a, void *p, int b);
