/*
 * Turns input events and pad state into a flying camera. OnInput only records held moves and adds
 * mouse turns; Update does the motion, easing the held moves through springs, adding the pad, and
 * integrating the position along the camera's own axes. GetCameraView reads the matrix and fov
 * that Update left, so input shows in the view only after the next update.
 */
#include "world/EntObserver2.h"

#include <cmath>
#include <initializer_list>

#include "Src/InputMap.h"
#include "Src/MathMat4Inverse.h"
#include "Src/SlEvent.h"
#include "Src/SlPad.h"
#include "world/CamHost.h"
#include "world/CamView.h"

const EntClassInfo ENTOBSERVER2::classInfo("ENTOBSERVER2", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTOBSERVER2::statics("Observer2");

static const float kSpeed = 180;
// Spring smoothing times: larger values ease more slowly.
static const float kHeldSmooth = 1.2f, kReleasedSmooth = 0.2f, kDriveReleasedSmooth = 0.1f;
static const float kStartSmooth = 2.0f;
static const float kMouseTurn = 0.003f;
// Just short of a quarter turn, so the camera never quite reaches straight up or down.
static const float kPitchLimit = 1.57077f;
static const float kPi = 3.141592f;
static const float kZoomRate = 0.2f, kMinFov = 0.01f;
static const int kPointerKey = 57;  // space

// Pairs each press event with its slot in moves. The matching release event is taken to be the
// press code plus one.
static const struct {
  int press;
  int move;
} kMoveCodes[] = {
    {GFN_THRT_UP, OBSERVER_FORWARD}, {GFN_THRT_DN, OBSERVER_BACK}, {GFN_STRAFE_LEFT, OBSERVER_LEFT},
    {GFN_STRAFE_RIGHT, OBSERVER_RIGHT}, {GFN_JUMP, OBSERVER_UP}, {GFN_CROUCH, OBSERVER_DOWN},
};

static int Observer2CmdStart(void *observer) {
  static_cast<ENTOBSERVER2 *>(observer)->Start();
  return 0;
}

static void Observer2Declare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddString("name", VAR2_OFFSET(ENTBASE, name), sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddSeparator("Position:");
  db.AddVector3Xyz("pos", VAR2_OFFSET(ENTTYPICAL, position), 0, 0, 0, VF_DEFAULT);
  db.AddSeparator("Orientation:");
  db.AddAngle("yaw", VAR2_OFFSET(ENTOBSERVER2, yaw), 0, VF_DEFAULT);
  db.AddAngle("pitch", VAR2_OFFSET(ENTOBSERVER2, pitch), 0, VF_DEFAULT);
  db.AddFloat("accel", VAR2_OFFSET(ENTOBSERVER2, accel), 80, VF_DEFAULT);
  db.AddFloat("maxVel", VAR2_OFFSET(ENTOBSERVER2, maxVel), 500, VF_DEFAULT);
  db.AddFloat("trackSpeed", VAR2_OFFSET(ENTOBSERVER2, trackSpeed), 2, VF_DEFAULT);
  db.AddCommand("Start", Observer2CmdStart, VF_DEFAULT);
}

intptr_t EcObserver2(EntNode *node, int kind, int a, void *p, int b) {
  return EntTypicalClassProc(&ENTOBSERVER2::statics, EntMake<ENTOBSERVER2>, Observer2Declare, node, kind, a, p, b);
}

int ENTOBSERVER2::Init(EntNode *node) {
  ENTTYPICAL::Init(node);
  // An observer made by a script gets no property load: start it from the table.
  if (varDb)
    varDb->ResetDefaults(this);
  // Runs after the table defaults, because it also sets fields the table lacks, such as fov, the
  // springs and the held moves.
  Rest();
  return 0;
}

int ENTOBSERVER2::Start() {
  ENTTYPICAL::Start();
  Rest();
  return 1;
}

// Leaves position alone, so a restart levels and stops the camera without moving it.
void ENTOBSERVER2::Rest() {
  yaw = pitch = 0;
  fov = 1.0471799f;
  mouseLook = 0;
  for (int32_t &held : moves)
    held = 0;
  for (FLTSPRING *spring : {&strafe, &vertical, &forward, &padDrive}) {
    spring->Reset(0);
    spring->SetSmoothTime(kStartSmooth);
  }
  velocity.Set(0, 0, 0);
  Mat4Identity(&matrix);
}

int ENTOBSERVER2::OnInput(SLEVENT *e) {
  switch (e->type) {
  case SL_MOUSE1DOWN:
    mouseLook = 1;
    CamCaptureMouse(true);
    return 0;
  case SL_MOUSE1UP:
    mouseLook = 0;
    CamCaptureMouse(false);
    return 0;
  case SL_MOUSEMOVE:
    if (mouseLook) {
      // A motion of 100 turns the camera 0.3 radians, about 17 degrees. Pitch may pass its limit
      // here; Update clamps it.
      yaw += static_cast<float>(e->data0) * kMouseTurn;
      pitch += static_cast<float>(e->data1) * kMouseTurn;
    }
    return 0;
  case SL_KEYDOWN:
    if (e->data0 == kPointerKey)
      CamSetPointerShape(0);
    return 0;
  default:
    break;
  }
  // Reached only by events the switch did not handle. Held state is kept until the release
  // arrives, so a move lasts across updates without repeated events.
  for (const auto &code : kMoveCodes) {
    if (e->type == code.press)
      moves[code.move] = 1;
    else if (e->type == code.press + 1)
      moves[code.move] = 0;
  }
  return 0;
}

// +1 for the first input held alone, -1 for the second alone, else 0; the
// spring eases slowly toward a held goal and quickly back to rest.
static void Observer2Aim(FLTSPRING *spring, int32_t plus, int32_t minus) {
  float goal = plus && !minus ? 1.0f : minus && !plus ? -1.0f : 0.0f;
  spring->SetTarget(goal);
  spring->SetSmoothTime(goal != 0 ? kHeldSmooth : kReleasedSmooth);
}

// Squares the size but keeps the sign, giving finer control near the centre: -0.5 becomes -0.25.
static float Observer2Square(float v) { return v * std::fabs(v); }

void ENTOBSERVER2::UpdatePad(float dt, VECTOR3 *padMove, float *zoom) {
  // Cleared before the pad is looked up, so without a pad the caller adds no stick motion or zoom.
  padMove->Set(0, 0, 0);
  *zoom = 0;
  const SLPAD *pad = GetPad() >= 0 ? SlGetPad(GetPad()) : nullptr;
  if (!pad)
    return;
  // Full deflection turns half a circle per second; half deflection turns a quarter as fast.
  pitch += kPi * Observer2Square(pad->leftY) * dt;
  yaw += kPi * Observer2Square(pad->leftX) * dt;
  padMove->Set(Observer2Square(pad->rightX), Observer2Square(pad->rightY),
               pad->rightTrigger * pad->rightTrigger - pad->leftTrigger * pad->leftTrigger);
  *zoom = ((pad->buttons & SLPAD_LSHOULDER) ? 1.0f : 0.0f) - ((pad->buttons & SLPAD_RSHOULDER) ? 1.0f : 0.0f);
  // B drives forward and A back; with both held, B wins.
  if (pad->buttons & SLPAD_B) {
    padDrive.SetTarget(1);
    padDrive.SetSmoothTime(kHeldSmooth);
  } else if (pad->buttons & SLPAD_A) {
    padDrive.SetTarget(-1);
    padDrive.SetSmoothTime(kHeldSmooth);
  } else {
    padDrive.SetTarget(0);
    padDrive.SetSmoothTime(kDriveReleasedSmooth);
  }
  padDrive.Update(dt);
}

int ENTOBSERVER2::Update(float step) {
  const float dt = CamRealDelta(step);
  // The springs advance before their goals are set, so a newly held key starts to move the camera
  // one update later.
  strafe.Update(dt);
  vertical.Update(dt);
  forward.Update(dt);
  Observer2Aim(&strafe, moves[OBSERVER_RIGHT], moves[OBSERVER_LEFT]);
  Observer2Aim(&forward, moves[OBSERVER_FORWARD], moves[OBSERVER_BACK]);
  Observer2Aim(&vertical, moves[OBSERVER_UP], moves[OBSERVER_DOWN]);
  VECTOR3 padMove;
  float zoom;
  // Must precede the matrix below, so that pad turns count in this update.
  UpdatePad(dt, &padMove, &zoom);
  // Contributions add without a cap. Forward at 1 and strafe at 0.5 give (90, 0, 180), while a
  // forward key, full right trigger and B together reach 540.
  VECTOR3 local(kSpeed * (strafe.GetValue() + padMove.x), kSpeed * (vertical.GetValue() + padMove.y),
                kSpeed * (forward.GetValue() + padMove.z + padDrive.GetValue()));
  // Clamped here, after mouse, pad and SetPitch have all had their say.
  pitch = std::fmin(std::fmax(pitch, -kPitchLimit), kPitchLimit);
  CamPitchYawMatrix(&matrix, pitch, yaw, &position);
  Mat4TransformVector(&local, &matrix, &velocity);
  position.x += velocity.x * dt;
  position.y += velocity.y * dt;
  position.z += velocity.z * dt;
  // The matrix was built from the old position; without this the view would trail the camera by
  // one update.
  matrix.m[3][0] = position.x;
  matrix.m[3][1] = position.y;
  matrix.m[3][2] = position.z;
  // Left shoulder widens and right narrows, by 0.2 radians per second.
  fov = std::fmin(std::fmax(fov + zoom * dt * kZoomRate, kMinFov), kPi);
  return 1;
}

int ENTOBSERVER2::GetCameraView(EntView *out) {
  out->perspective = 1;
  Mat4InvertRigid(&matrix, &out->view);
  out->fov = fov;
  out->eye = position;
  // Picking gets the same view and fov as the caller, so the two agree.
  CamHandViewToPicking(&out->view, fov);
  return 1;
}
