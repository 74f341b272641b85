// The attached camera "CameraAttach": looks out from the frame of the entity
// it is attached to (AttachToPlatform, also reached from scripts through
// Entity.AttachToPlatform), from offset in that frame, turned by mouse look
// while the right button is held, within its yaw and pitch limits; both
// angles ease on springs. Attached to nothing (or to an entity since
// destroyed) it looks from the origin along +z. Not handed to picking.
#pragma once

#include "Src/FltSpring.h"
#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"

class ENTCAMERAATTACH : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // 0
  int Start() override;              // springs at the current angles; 1
  int Update(float dt) override;     // 1
  int OnInput(SLEVENT *e) override;    // 0
  int GetCameraView(EntView *out) override;  // 1
  int AttachToPlatform(ENTBASE *platform) override;  // null detaches; 0

  // The matrix looked out of: the attached entity's, or null.
  const MATRIX4 *GetAttachedMatrix() const;

  float fov;
  float yawRate;
  float maxPitch, minPitch, maxYaw, minYaw;
  VECTOR3 offset;        // the eye in the attached frame
  float pitch, yaw;      // goals set by mouse look
  FLTSPRING pitchSpring, yawSpring;
  uint8_t mouseLook;

private:
  ENTBASE *attached;  // only compared until found live
};

intptr_t EcCameraAttach(EntNode *node, int kind, int a, void *p, int b);
