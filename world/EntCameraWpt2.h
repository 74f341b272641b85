// "CameraWpt2": a lighter camera path node with the geometry of
// "CameraWaypoint", always linked to its sibling nodes (wrapping); nothing
// in the game walks it. It declares no speed property, so its "Calculate
// transTime" does nothing unless a speed is set in code. As a camera it
// looks from pos toward its target point with a 60 degree field of view.
#pragma once

#include "world/CamWptCommon.h"

class SHADER1;

class ENTCAMERAWPT2 : public CAMWPTCOMMON {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  static SHADER1 *shader;  // "ColorUnlit", one reference while declared

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Start() override;  // typical Start, sibling links, Refresh; 0
  // The first node the developer pass reaches draws all its siblings: each
  // marker and the straight line to its next node.
  int DrawDev() override;
  int GetCameraView(EntView *out) override;  // not handed to picking; 1

  float fovProperty;  // kept and saved; read by nothing

private:
  static int drawNesting;
};

intptr_t EcCameraWpt2(EntNode *node, int kind, int a, void *p, int b);
