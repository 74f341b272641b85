// The camera waypoint "CameraWaypoint": a node of a camera path. Chains of
// them, linked next and previous, carry a look target, a field of view, a
// travel speed and a game-event number at every node; the rail camera
// glides along them on Catmull-Rom curves and the lodge steps its look-at
// camera between stations through the six named links. With autoLink the
// node links to its nearest sibling waypoints (wrapping, so the chain is
// closed); otherwise to the waypoints named next and prev. Links resolve
// once, at Start. A node also serves as a camera: from pos toward its
// target point.
#pragma once

#include "world/CamWptCommon.h"

class SHADER1;

enum { CAMWPT_LINKS = 6 };

class ENTCAMERAWAYPOINT : public CAMWPTCOMMON {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  static SHADER1 *shader;  // "ColorUnlit", one reference while declared

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // autoLink on; 0
  int Start() override;              // typical Start, links, Refresh; 0
  int DrawDev() override;            // markers of the chain and its curve; 1
  int GetCameraView(EntView *out) override;  // handed to picking; 1

  ENTBASE *GetLink(int index) const;  // null outside 0-5, unset or destroyed
  int GetGameEvent() const { return gameEvent; }
  void SetNext(ENTBASE *node) { next = node; }

  int32_t gameEvent;
  uint8_t useMyData;
  uint8_t autoLink;
  char nextName[ENT_NAME_MAX + 1];
  char prevName[ENT_NAME_MAX + 1];
  char linkName[CAMWPT_LINKS][ENT_NAME_MAX + 1];
  ENTBASE *links[CAMWPT_LINKS];

private:
  void DrawPath();
};

intptr_t EcCameraWaypoint(EntNode *node, int kind, int a, void *p, int b);
