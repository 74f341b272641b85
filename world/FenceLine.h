// A point of a fence, "FenceLine": a child of a "FenceGroup", in child order.
// Its y follows the terrain. The group's build hands each point the segment
// to the next point (SetSegment): an oriented box along it (axes side, up,
// forward; origin at the point) that collision queries meet. A point
// without a segment (the last of an open fence, or one with no length to
// its next) collides as the 1 x 4 x 1 box of its post. Moving or
// refreshing a point rebuilds the whole fence.
#pragma once

#include "Src/MathMat4.h"
#include "entity/EntTypical.h"

class FENCELINE : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // 0
  int Start() override;              // Refresh; 0
  // Terrain height, the post's world box, then the parent group rebuilds; 1.
  int Refresh() override;
  int TestCollisionExact(EntCollisionQuery *q) override;
  // Normal: the side axis towards the querier (its negation when the querier
  // is on the plane), distance to the plane; 1.
  int GetContact(EntCollisionQuery *q) override;

  // The segment to end for posts of height h; without length, none.
  void SetSegment(const VECTOR3 *end, float height);
  bool HasSegment() const { return hasSegment; }

  MATRIX4 inverse;  // of matrix, while there is a segment
  bool hasSegment = false;
};

intptr_t EcFenceLine(EntNode *node, int kind, int a, void *p, int b);
