/*
 * Builds a waypoint's pose from its stored angles and measures the curved path to its neighbour.
 * The links are raw pointers that go through EntLiveFind on each read, so they must not be
 * dereferenced directly. Refresh derives the matrix, target point and world box from position,
 * pitch, yaw and targetDist, and has to run again after a direct write to one of these. Segment
 * length and travel time both rest on the four nodes that GetSegmentNodes gathers.
 */
#include "world/CamWptCommon.h"

#include <cmath>

#include "Src/MathSpline.h"
#include "Src/SlLog.h"
#include "entity/EntLive.h"
#include "world/CamView.h"
#include "world/DevOverlay.h"

static const float kDefaultFov = 1.0471799f;
static const float kMinMarkerLength = 5;
static const int kTransTimeChords = 100;

int CAMWPTCOMMON::Init(EntNode *node) {
  ENTTYPICAL::Init(node);
  next = prev = nullptr;
  fov = kDefaultFov;
  targetDist = 40;
  transTime = 4;
  pitch = yaw = speed = 0;
  targetPoint.Set(0, 0, 0);
  return 0;
}

int CAMWPTCOMMON::Refresh() {
  CamPitchYawMatrix(&matrix, pitch, yaw, &position);
  // Row 2 is the look direction: with pitch and yaw 0 and targetDist 40, the target lies 40 units
  // along +z.
  const float *look = matrix.m[2];
  targetPoint.Set(position.x + look[0] * targetDist, position.y + look[1] * targetDist,
                  position.z + look[2] * targetDist);
  Box3Transform(&localBox, &matrix, &worldBox);
  return 0;
}

void CAMWPTCOMMON::SetYaw(float angle) {
  yaw = angle;
  Refresh();
}

void CAMWPTCOMMON::SetPitch(float angle) {
  pitch = angle;
  Refresh();
}

bool CAMWPTCOMMON::IsNode(const ENTBASE *entity) const {
  return entity && entity->IsKindOf(GetClassInfo());
}

CAMWPTCOMMON *CAMWPTCOMMON::GetNext() const { return static_cast<CAMWPTCOMMON *>(EntLiveFind(next)); }

CAMWPTCOMMON *CAMWPTCOMMON::GetPrev() const { return static_cast<CAMWPTCOMMON *>(EntLiveFind(prev)); }

void CAMWPTCOMMON::LinkSiblings() {
  // Starting from itself, a lone node stays its own neighbour. Both walks stop at null or on
  // coming back to this node.
  next = prev = this;
  for (ENTBASE *e = GetNextWrap(); e && e != this; e = e->GetNextWrap())
    if (IsNode(e)) {
      next = e;
      break;
    }
  for (ENTBASE *e = GetPrevWrap(); e && e != this; e = e->GetPrevWrap())
    if (IsNode(e)) {
      prev = e;
      break;
    }
}

ENTBASE *CAMWPTCOMMON::FindNode(const char *nodeName, const char *role) {
  ENTBASE *root = GetRoot();
  ENTBASE *found = nodeName[0] && root ? root->FindName(nodeName) : nullptr;
  if (found && IsNode(found))
    return found;
  if (nodeName[0])
    SlLog(SLLOG_LOAD, "(WARN) %s %s: %s node %s is %s\n", GetClassName(), name, role, nodeName,
          found ? "not a camera waypoint of its class" : "not found");
  return nullptr;
}

bool CAMWPTCOMMON::GetSegmentNodes(CAMWPTCOMMON *out[4]) {
  CAMWPTCOMMON *after = GetNext();
  if (!after)
    return false;
  CAMWPTCOMMON *before = GetPrev(), *afterNext = after->GetNext();
  out[0] = before ? before : this;
  out[1] = this;
  out[2] = after;
  out[3] = afterNext ? afterNext : after;
  return true;
}

float CAMWPTCOMMON::MeasureSegment(int chords) {
  CAMWPTCOMMON *nodes[4];
  if (!GetSegmentNodes(nodes))
    return 0;
  return Vec3CatmullRomLength(&nodes[0]->position, &nodes[1]->position, &nodes[2]->position,
                              &nodes[3]->position, chords);
}

int CAMWPTCOMMON::CalculateTransTime() {
  // The negated comparison also refuses a NaN speed. A length of 50 at speed 5 gives a transTime
  // of 10.
  if (!(speed >= 1.1754944e-38f))
    return -1;
  transTime = MeasureSegment(kTransTimeChords) / speed;
  // A log line where a developer build beeped.
  SlLog(SLLOG_INFO, "%s %s: transTime %f\n", GetClassName(), name, transTime);
  SetModified();
  return 0;
}

int CamWptCmdCalculateTransTime(void *node) {
  return static_cast<CAMWPTCOMMON *>(node)->CalculateTransTime();
}

void CAMWPTCOMMON::DrawMarker(uint32_t argb) {
  DevOverlayColor(argb);
  // A targetDist of 2 still gets arrows 5 long, while the sphere stays at the real target.
  DevDrawArrows(&matrix, std::fmax(targetDist, kMinMarkerLength));
  DevDrawSphereAt(targetPoint);
}
