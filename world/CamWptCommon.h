// What the two camera waypoint classes ("CameraWaypoint", "CameraWpt2")
// share: a node at pos looking along pitch and yaw, a target point
// targetDist along that look, a travel speed, the time to the next node,
// and a next and a previous node of its own class resolved at Start.
// Only nodes of the same class are ever linked: siblings of another class
// are skipped, so a chain can share its parent with other entities.
// A chain end without a next node has no segment; a missing previous node
// or next-but-one stands in as the segment's own end points. Not
// registered as a class of its own.
#pragma once

#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"

class CAMWPTCOMMON : public ENTTYPICAL {
public:
  int Init(EntNode *node) override;  // unlinked, fov 60 degrees, targetDist 40, transTime 4; 0
  int Refresh() override;            // look, target point, matrix, world box; 0
  void SetYaw(float angle) override;  // stores, then Refresh
  float GetYaw() const override { return yaw; }
  void SetPitch(float angle) override;
  float GetPitch() override { return pitch; }

  // The linked nodes; null when none, or when one has since been destroyed.
  CAMWPTCOMMON *GetNext() const;
  CAMWPTCOMMON *GetPrev() const;
  // The four nodes of the segment from this node to the next: previous,
  // this, next, next-but-one (this for a missing previous, the next for a
  // missing next-but-one). False, nothing written, without a next node.
  bool GetSegmentNodes(CAMWPTCOMMON *out[4]);
  // The Catmull-Rom segment to the next node measured as a polyline of
  // chords chords; 0 without a next node.
  float MeasureSegment(int chords);
  float GetSegmentLength() { return MeasureSegment(200); }
  const VECTOR3 &GetTargetPoint() const { return targetPoint; }
  float GetSpeed() const { return speed; }
  // transTime = the 100-chord length / speed, logged, and the node marked
  // modified: 0; -1 with nothing changed when speed is not positive.
  int CalculateTransTime();

  float fov;
  float pitch;
  float yaw;
  float targetDist;
  float speed;
  float transTime;
  VECTOR3 targetPoint;

protected:
  // Links next and previous to the nearest siblings of this class, wrapping
  // at the ends; a node alone among its siblings is its own neighbour.
  void LinkSiblings();
  // Linked node by name from the root: null (and a log line) when the name
  // is empty, unknown or of another class.
  ENTBASE *FindNode(const char *nodeName, const char *role);
  bool IsNode(const ENTBASE *entity) const;
  // The node's arrows along its look and a sphere at its target point.
  void DrawMarker(uint32_t argb);

  ENTBASE *next;  // only compared until found live
  ENTBASE *prev;
};

// The class-table command "Calculate transTime" of both classes.
int CamWptCmdCalculateTransTime(void *node);
