/*
 * Drives a camera from waypoint to waypoint and turns its place on the curve into a matrix and a
 * view. SetupSegment is where a segment is entered, whether by a jump, a key or the end of the
 * previous one; it sets t to 0 and caches the four nodes. Update then advances t, CurvePoints
 * turns it into position and lookAt, and the spring offsets are combined with that frame into
 * matrix. GetCameraView inverts this matrix, so a view shows the state left by the last Update.
 * Waypoints and the target entity are not owned, so their stored pointers pass through EntLiveFind
 * before they are read.
 */
#include "game/EntTmb1Camera.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "Src/MathMat4Inverse.h"
#include "Src/MathSpline.h"
#include "Src/SlEvent.h"
#include "Src/SlLog.h"
#include "entity/EntLive.h"
#include "world/CamView.h"
#include "world/EntCameraFollower.h"
#include "world/EntCameraWaypoint.h"

const EntClassInfo ENTTMB1CAMERA::classInfo("ENTTMB1CAMERA", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTTMB1CAMERA::statics("Tmb1Camera");

static const float kDefaultFov = 1.0471799f;
static const float kFovSnapTime = 0.01f;
static const float kSegmentSmoothTime = 0.25f;
static const float kAheadStep = 0.01f;

static int Tmb1CamCmdNext(void *camera) {
  static_cast<ENTTMB1CAMERA *>(camera)->GoNextWaypoint();
  return 0;
}

static int Tmb1CamCmdPrev(void *camera) {
  static_cast<ENTTMB1CAMERA *>(camera)->GoPrevWaypoint();
  return 0;
}

static void Tmb1CameraDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddString("name", VAR2_OFFSET(ENTBASE, name), sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddVector3("pos", VAR2_OFFSET(ENTTYPICAL, position), VF_DEFAULT);
  db.AddFloat("speed", VAR2_OFFSET(ENTTMB1CAMERA, speed), 10, VF_DEFAULT);
  db.AddBool("entRelative", VAR2_OFFSET(ENTTMB1CAMERA, entRelative), false, VF_DEFAULT);
  db.AddString("targetName", VAR2_OFFSET(ENTTMB1CAMERA, targetName), ENT_NAME_MAX + 1, VF_DEFAULT);
  db.AddString("initWaypoint", VAR2_OFFSET(ENTTMB1CAMERA, initWaypoint), ENT_NAME_MAX + 1, VF_DEFAULT);
  db.AddCommand("Next Wpt", Tmb1CamCmdNext, VF_DEFAULT);
  db.AddCommand("Prev Wpt", Tmb1CamCmdPrev, VF_DEFAULT);
  db.AddBool("alwaysDrawDev", VAR2_OFFSET(ENTTMB1CAMERA, alwaysDrawDev), false, VF_DEFAULT);
}

// What camera followers ask of the rail camera.
static bool Tmb1CamIsRail(const ENTBASE *entity) { return entity->IsKindOf(&ENTTMB1CAMERA::classInfo); }

// The cast is unchecked: camera must be one that Tmb1CamIsRail accepts.
static bool Tmb1CamAhead(ENTBASE *camera, VECTOR3 *out) {
  return static_cast<ENTTMB1CAMERA *>(camera)->GetAheadPoint(out) != nullptr;
}

intptr_t EcTmb1Camera(EntNode *node, int kind, int a, void *p, int b) {
  if (kind == ECM_DECLARE) {
    const CAMFOLLOWRAIL rail = {Tmb1CamIsRail, Tmb1CamAhead};
    EntCameraFollowerSetRail(&rail);
  }
  return EntTypicalClassProc(&ENTTMB1CAMERA::statics, EntMake<ENTTMB1CAMERA>, Tmb1CameraDeclare, node, kind, a, p,
                             b);
}

int ENTTMB1CAMERA::Init(EntNode *n) {
  ENTTYPICAL::Init(n);
  ClearFlag(EF_PICKUPABLE);
  speed = 10;
  current = nullptr;
  memset(nodes, 0, sizeof(nodes));
  t = 0;
  started = 0;
  entRelative = 0;
  targetName[0] = initWaypoint[0] = 0;
  target = nullptr;
  alwaysDrawDev = 0;
  jolt.Reset();
  stopWaypoint = nullptr;
  // fovSpring is not in this list; Start gives it its value and smoothing time.
  for (FLTSPRING *spring : {&speedSpring, &panSpring, &tiltSpring, &rollSpring, &heightSpring}) {
    spring->Reset(0);
    spring->SetSmoothTime(1.0f);
  }
  speedMode = TMB1CAM_SPEED_WAYPOINTS;
  prevPosition.Set(0, 0, 0);
  lookAt.Set(0, 0, 0);
  segmentLength = 0;
  gameEvent = 0;
  Mat4Identity(&facing);
  return 0;
}

int ENTTMB1CAMERA::Start() {
  ENTTYPICAL::Start();
  // A field of view requested before Start is overwritten here.
  fovSpring.Reset(kDefaultFov);
  fovSpring.SetSmoothTime(kFovSnapTime);
  Refresh();
  return 0;
}

// The name search runs here and not per frame. A changed targetName or entRelative therefore needs
// another Refresh before a new target is found.
int ENTTMB1CAMERA::Refresh() {
  Box3Transform(&localBox, &matrix, &worldBox);
  if (entRelative) {
    ENTBASE *root = GetRoot();
    target = targetName[0] && root ? root->FindName(targetName) : nullptr;
  }
  return 0;
}

ENTBASE *ENTTMB1CAMERA::GetTarget() const { return entRelative ? EntLiveFind(target) : nullptr; }

// The static cast holds because SetupSegment, which checks the kind first, is the one place that
// stores a waypoint in current.
ENTCAMERAWAYPOINT *ENTTMB1CAMERA::GetCurrentWaypoint() const {
  return static_cast<ENTCAMERAWAYPOINT *>(EntLiveFind(current));
}

ENTCAMERAWAYPOINT *ENTTMB1CAMERA::FindWaypoint(const char *waypointName, const char *use) {
  ENTBASE *root = GetRoot();
  if (ENTCAMERAWAYPOINT *found = waypointName ? EntFindNamed<ENTCAMERAWAYPOINT>(root, waypointName) : nullptr)
    return found;
  SlLog(SLLOG_LOAD, "(WARN) Tmb1Camera %s: %s: no camera waypoint named %s\n", name, use,
        waypointName ? waypointName : "");
  return nullptr;
}

// Everything that can fail comes before the first assignment, so a refused waypoint leaves the
// camera on its old segment. Callers rely on this: they pass a missing neighbour or a failed name
// search straight in.
bool ENTTMB1CAMERA::SetupSegment(ENTBASE *waypoint) {
  if (!EntIsKindOf(&ENTCAMERAWAYPOINT::classInfo, EntLiveFind(waypoint)))
    return false;
  auto *start = static_cast<ENTCAMERAWAYPOINT *>(waypoint);
  CAMWPTCOMMON *segment[4];
  if (!start->GetSegmentNodes(segment))
    return false;
  // Any overshoot is dropped: a step that took t to 1.03 starts the next segment at 0, not at
  // 0.03.
  t = 0;
  // Must be set before the speed is chosen below, since SetSpeedFromWaypoints reads the speed of
  // the current waypoint.
  current = start;
  for (int i = 0; i < 4; ++i)
    nodes[i] = segment[i];
  segmentLength = start->GetSegmentLength();
  // A speed set by script matches neither branch and so carries over from segment to segment.
  if (speedMode == TMB1CAM_SPEED_WAYPOINTS)
    SetSpeedFromWaypoints(kSegmentSmoothTime);
  else if (speedMode == TMB1CAM_SPEED_DATA)
    SetSpeedFromData(kSegmentSmoothTime);
  gameEvent = start->GetGameEvent();
  position = start->position;
  lookAt = start->GetTargetPoint();
  return true;
}

void ENTTMB1CAMERA::GoNextWaypoint() {
  if (ENTCAMERAWAYPOINT *waypoint = GetCurrentWaypoint())
    SetupSegment(waypoint->GetNext());
}

// Enters the previous segment at its start, not at its end, so the camera jumps back by a whole
// segment or more.
void ENTTMB1CAMERA::GoPrevWaypoint() {
  if (ENTCAMERAWAYPOINT *waypoint = GetCurrentWaypoint())
    SetupSegment(waypoint->GetPrev());
}

void ENTTMB1CAMERA::JumpToInitWaypoint() {
  if (initWaypoint[0])
    SetupSegment(FindWaypoint(initWaypoint, "initWaypoint"));
  // Set even when the name is empty or not found, so Update does not repeat the search and its log
  // line every frame.
  started = 1;
}

// Leaves started alone: before the first Update, a valid initWaypoint still replaces the waypoint
// chosen here.
void ENTTMB1CAMERA::JumpToWaypoint(const char *waypointName) {
  SetupSegment(FindWaypoint(waypointName, "JumpToWaypoint"));
}

void ENTTMB1CAMERA::SetSpeed(float unitsPerSecond, float smoothTime) {
  speedMode = TMB1CAM_SPEED_SCRIPT;
  speedSpring.SetTarget(unitsPerSecond);
  speedSpring.SetSmoothTime(smoothTime);
}

// Without a current waypoint the old target speed stays until a segment is entered. The smoothTime
// given here lasts until the next segment, where SetupSegment puts kSegmentSmoothTime in its
// place.
void ENTTMB1CAMERA::SetSpeedFromWaypoints(float smoothTime) {
  speedMode = TMB1CAM_SPEED_WAYPOINTS;
  if (ENTCAMERAWAYPOINT *waypoint = GetCurrentWaypoint())
    speedSpring.SetTarget(waypoint->GetSpeed());
  speedSpring.SetSmoothTime(smoothTime);
}

// Copies the speed property at the time of the call; a later change to the property takes effect
// at the next segment.
void ENTTMB1CAMERA::SetSpeedFromData(float smoothTime) {
  speedMode = TMB1CAM_SPEED_DATA;
  speedSpring.SetTarget(speed);
  speedSpring.SetSmoothTime(smoothTime);
}

// A null, empty or unknown name clears the stop. Clearing it does not restart a halted camera,
// which needs a new speed target.
void ENTTMB1CAMERA::StopAtWaypoint(const char *waypointName) {
  stopWaypoint = waypointName && waypointName[0] ? FindWaypoint(waypointName, "StopAtWaypoint") : nullptr;
}

// Sets only where the spring is heading; the value itself moves in Update.
static void Tmb1CamAim(FLTSPRING *spring, float target, float smoothTime) {
  spring->SetTarget(target);
  spring->SetSmoothTime(smoothTime);
}

void ENTTMB1CAMERA::SetPanOffset(float radians, float smoothTime) { Tmb1CamAim(&panSpring, radians, smoothTime); }
void ENTTMB1CAMERA::SetTiltOffset(float radians, float smoothTime) { Tmb1CamAim(&tiltSpring, radians, smoothTime); }
void ENTTMB1CAMERA::SetRollOffset(float radians, float smoothTime) { Tmb1CamAim(&rollSpring, radians, smoothTime); }
void ENTTMB1CAMERA::SetHeightOffset(float units, float smoothTime) { Tmb1CamAim(&heightSpring, units, smoothTime); }
void ENTTMB1CAMERA::SetFovTarget(float radians, float smoothTime) { Tmb1CamAim(&fovSpring, radians, smoothTime); }

void ENTTMB1CAMERA::Kick(float kick, float kickTime, float recoverTime) { jolt.SetKick(kick, kickTime, recoverTime); }

// At 0 the curve is at nodes[1] and at 1 at nodes[2]; the outer two nodes shape the bend. All four
// are checked before anything is written, so on false point and look keep their old values.
bool ENTTMB1CAMERA::CurvePoints(float at, VECTOR3 *point, VECTOR3 *look) {
  ENTCAMERAWAYPOINT *live[4];
  for (int i = 0; i < 4; ++i) {
    live[i] = static_cast<ENTCAMERAWAYPOINT *>(EntLiveFind(nodes[i]));
    if (!live[i])
      return false;
  }
  Vec3CatmullRom(point, &live[0]->position, &live[1]->position, &live[2]->position, &live[3]->position, at);
  Vec3CatmullRom(look, &live[0]->GetTargetPoint(), &live[1]->GetTargetPoint(), &live[2]->GetTargetPoint(),
                 &live[3]->GetTargetPoint(), at);
  if (ENTBASE *frame = GetTarget()) {
    MATRIX4 m;
    frame->CopyMatrix(&m.m[0][0]);
    Mat4TransformPoint(point, &m, point);
    Mat4TransformPoint(look, &m, look);
  }
  return true;
}

// Near the end of a segment the parameter passes 1 slightly, for example 1.01 at t = 1, and the
// same curve is extended instead of entering the next segment.
VECTOR3 *ENTTMB1CAMERA::GetAheadPoint(VECTOR3 *out) {
  VECTOR3 ahead, look;
  if (!GetCurrentWaypoint() || !CurvePoints(t + kAheadStep, &ahead, &look))
    return nullptr;
  return Vec3Sub(&ahead, &position, out);
}

int ENTTMB1CAMERA::Update(float dt) {
  prevPosition = position;
  if (!started) {
    // Done here and not in Start, and followed by a second Refresh, so entities added after this
    // camera's Start can still be found by name.
    JumpToInitWaypoint();
    Refresh();
  }
  // The springs advance before the travel, so this step already uses the new speed.
  speedSpring.Update(dt);
  jolt.Update(dt);
  panSpring.Update(dt);
  tiltSpring.Update(dt);
  rollSpring.Update(dt);
  heightSpring.Update(dt);
  fovSpring.Update(dt);
  if (GetCurrentWaypoint()) {
    // A segment without length has nothing to travel: it is passed at once.
    bool passable = segmentLength > 0 && std::isfinite(segmentLength);
    // Dividing by the length turns units into a share of the segment: speed 10 on a length of 50
    // with dt 0.1 adds 0.02 to t.
    t = passable ? t + speedSpring.GetValue() / segmentLength * dt : 1.0f;
    // At most one segment is entered per Update, however long the step.
    if (t >= 1) {
      ENTCAMERAWAYPOINT *from = GetCurrentWaypoint();
      GoNextWaypoint();
      // An unchanged waypoint alone does not prove the end, as a waypoint may be its own next
      // node; SetupSegment has then reset t to 0. The stop test has to follow GoNextWaypoint,
      // because entering the segment sets a speed target that the 0 must replace.
      if (GetCurrentWaypoint() == from && t >= 1)
        t = 1;  // the rail ends here
      else if (stopWaypoint && GetCurrentWaypoint() == EntLiveFind(stopWaypoint))
        speedSpring.SetTarget(0);
    }
    if (!CurvePoints(t, &position, &lookAt))
      current = nullptr;  // a node of the segment was destroyed: the camera stays
  }
  MATRIX4 offset;
  // Starts from identity each time, so offsets do not add up over frames. Tilt and jolt turn about
  // the same axis and simply sum: 0.1 and 0.05 radians give 0.15. This part also runs without a
  // waypoint, so a camera at rest still reacts to kicks and offsets.
  Mat4Identity(&offset);
  offset.m[3][1] = heightSpring.GetValue();
  Mat4RotateX(&offset, -tiltSpring.GetValue());
  Mat4RotateX(&offset, -jolt.GetValue());
  Mat4RotateZ(&offset, -rollSpring.GetValue());
  Mat4RotateY(&offset, -panSpring.GetValue());
  CamFaceTarget(&facing, &position, &lookAt);
  Mat4Multiply(&offset, &facing, &matrix);
  Box3Transform(&localBox, &matrix, &worldBox);
  return 1;
}

int ENTTMB1CAMERA::Draw() {
  if (!alwaysDrawDev)
    return 1;
  if (ENTCAMERAWAYPOINT *waypoint = GetCurrentWaypoint())
    waypoint->DrawDev();
  DrawDev();
  return 1;
}

int ENTTMB1CAMERA::OnInput(SLEVENT *e) {
  if (e->type == SL_KEYDOWN && e->data0 == TMB1CAM_KEY_PREV)
    GoPrevWaypoint();
  else if (e->type == SL_KEYDOWN && e->data0 == TMB1CAM_KEY_NEXT)
    GoNextWaypoint();
  return 1;
}

int ENTTMB1CAMERA::GetCameraView(EntView *out) {
  out->perspective = 1;
  // The rigid inverse is right only for rotation and translation, so no scale may enter matrix.
  Mat4InvertRigid(&matrix, &out->view);
  out->fov = fovSpring.GetValue();
  out->eye = position;
  // Comes last because picking needs the finished view and field of view, the same ones that are
  // drawn, to match rays with the picture.
  CamHandViewToPicking(&out->view, out->fov);
  return 1;
}
