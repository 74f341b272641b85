/*
 * Orbits a focus point on the ground at a distance of zoom. OnInput only records buttons, keys,
 * mouse deltas and pointer position; Update turns them into goals for focus, yaw and pitch, limits
 * these, eases springs toward them and calls BuildCamera, which derives the eye. MoveFocus steers
 * by the matrix that the last BuildCamera left, so Start has to build one before the first Update.
 */
#include "world/EntCameraRts1.h"

#include <cmath>
#include <cstring>

#include "Src/Dx9KernelState.h"
#include "Src/MathMat4Inverse.h"
#include "Src/SlEvent.h"
#include "Src/SlPad.h"
#include "world/CamHost.h"

const EntClassInfo ENTCAMERARTS1::classInfo("ENTCAMERARTS1", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTCAMERARTS1::statics("CameraRts1");

static const float kFov = 1.0471799f;
static const float kSpringTime = 0.1f;
static const float kKeyPan = 80, kKeyTurn = 1.5f, kKeyZoom = 60;
static const float kPadPan = 200, kPadZoom = 200, kPadTurn = 6, kPadTiltDeadZone = 0.1f;
// The order is that of the RTS_KEY_ indices: OnInput stores a key's state under its place in this
// table and Update reads it by index.
static const int kKeyCodes[RTS_KEYS] = {17, 31, 30, 32, 18, 16, 19, 33};  // W S A D E Q R F
static const int kShapeDrag = 2, kShapeRotate = 3;

static void CameraRts1Declare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddSeparator("General:");
  db.AddStringDefault("name", VAR2_OFFSET(ENTBASE, name), "!", sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddVector3Xyz("pos", VAR2_OFFSET(ENTTYPICAL, position), 0, 0, 0, VF_DEFAULT);
  // About 23 to 80 degrees, so by default the camera looks down at the focus but never quite
  // straight down.
  db.AddFloat("minPitch", VAR2_OFFSET(ENTCAMERARTS1, minPitch), 0.4f, VF_DEFAULT);
  db.AddFloat("maxPitch", VAR2_OFFSET(ENTCAMERARTS1, maxPitch), 1.4f, VF_DEFAULT);
  db.AddFloat("zoom", VAR2_OFFSET(ENTCAMERARTS1, zoom), 100, VF_DEFAULT);
  db.AddFloat("zoomRate", VAR2_OFFSET(ENTCAMERARTS1, zoomRate), 0.03f, VF_DEFAULT);
  db.AddFloat("minZoom", VAR2_OFFSET(ENTCAMERARTS1, minZoom), 2, VF_DEFAULT);
  db.AddFloat("maxZoom", VAR2_OFFSET(ENTCAMERARTS1, maxZoom), 100, VF_DEFAULT);
  db.AddFloat("fov", VAR2_OFFSET(ENTCAMERARTS1, fovProperty), kFov, VF_DEFAULT);
  db.AddBool("mouseEnabled", VAR2_OFFSET(ENTCAMERARTS1, mouseEnabled), true, VF_DEFAULT);
  db.AddFloat("trackRate", VAR2_OFFSET(ENTCAMERARTS1, trackRate), 0.1f, VF_DEFAULT);
  db.AddFloat("yawRate", VAR2_OFFSET(ENTCAMERARTS1, yawRate), 0.01f, VF_DEFAULT);
  db.AddFloat("tiltRate", VAR2_OFFSET(ENTCAMERARTS1, tiltRate), 0.01f, VF_DEFAULT);
  db.AddFloat("minX", VAR2_OFFSET(ENTCAMERARTS1, minX), 384, VF_DEFAULT);
  db.AddFloat("maxX", VAR2_OFFSET(ENTCAMERARTS1, maxX), 640, VF_DEFAULT);
  db.AddFloat("minZ", VAR2_OFFSET(ENTCAMERARTS1, minZ), 384, VF_DEFAULT);
  db.AddFloat("maxZ", VAR2_OFFSET(ENTCAMERARTS1, maxZ), 640, VF_DEFAULT);
  db.AddFloat("scrollSpeedX", VAR2_OFFSET(ENTCAMERARTS1, scrollSpeedX), 200, VF_DEFAULT);
  db.AddFloat("scrollSpeedZ", VAR2_OFFSET(ENTCAMERARTS1, scrollSpeedZ), 200, VF_DEFAULT);
  db.AddFloat("scrollZonePct", VAR2_OFFSET(ENTCAMERARTS1, scrollZonePct), 0.015f, VF_DEFAULT);
  db.AddBool("edgeScrollEnable", VAR2_OFFSET(ENTCAMERARTS1, edgeScrollEnable), true, VF_DEFAULT);
}

intptr_t EcCameraRts1(EntNode *node, int kind, int a, void *p, int b) {
  return EntTypicalClassProc(&ENTCAMERARTS1::statics, EntMake<ENTCAMERARTS1>, CameraRts1Declare, node, kind, a, p,
                             b);
}

int ENTCAMERARTS1::Init(EntNode *node) {
  ENTTYPICAL::Init(node);
  // Comes before the assignments below, some of which replace a declared default: zoom starts at
  // 40, not 100.
  if (varDb)
    varDb->ResetDefaults(this);
  pitchGoal = 0.785398f;
  yawGoal = 0;
  mode = RTS_MODE_NONE;
  leftButton = middleButton = rightButton = 0;
  mouseDx = mouseDy = wheel = 0;
  pointerX = pointerY = 0;
  // Holds edge scrolling back until a real position arrives; the 0, 0 above would otherwise count
  // as the left and top edges and set the view drifting.
  pointerKnown = 0;
  memset(keys, 0, sizeof(keys));
  zoom = 40;
  focus.Set(0, 0, 0);
  Mat4Identity(&camera);
  return 0;
}

void ENTCAMERARTS1::StandFocusOnGround() {
  // Takes x and z from focus and writes the height into its y; without a terrain y stays as it is.
  if (ENTBASE *terrain = GetTerrain())
    EntTerrainGetHeight(terrain, &focus, &focus.y);
}

int ENTCAMERARTS1::Start() {
  ENTTYPICAL::Start();
  // The placed position is the first focus, not the eye. BuildCamera below overwrites position
  // with the eye, so from then on it no longer holds the placed point.
  focus = position;
  StandFocusOnGround();
  pitchSpring.SetSmoothTime(kSpringTime);
  // Springs start on their goals, so the first frames show no glide from elsewhere.
  pitchSpring.Reset(pitchGoal);
  yawSpring.SetSmoothTime(kSpringTime);
  yawSpring.Reset(yawGoal);
  focusSpring.SetSmoothTime(kSpringTime);
  focusSpring.SetTarget(focus);
  focusSpring.Snap();
  BuildCamera();
  return 0;
}

int ENTCAMERARTS1::OnInput(SLEVENT *e) {
  // Key states last until the key is released, unlike the mouse deltas and wheel, which Update
  // uses once and clears.
  for (int k = 0; k < RTS_KEYS; ++k)
    if ((e->type == SL_KEYDOWN || e->type == SL_KEYUP) && e->data0 == kKeyCodes[k])
      keys[k] = e->type == SL_KEYDOWN;
  switch (e->type) {
  case SL_MOUSE0DOWN:
  case SL_MOUSE0UP:
    leftButton = e->type == SL_MOUSE0DOWN;
    break;
  case SL_MOUSE1DOWN:
  case SL_MOUSE1UP:
    rightButton = e->type == SL_MOUSE1DOWN;
    // Held for as long as the right button is down, which covers dragging and the right-and-left
    // form of rotating.
    CamCaptureMouse(rightButton != 0);
    break;
  case SL_MOUSE2DOWN:
  case SL_MOUSE2UP:
    middleButton = e->type == SL_MOUSE2DOWN;
    break;
  case SL_MOUSEMOVE:
    mouseDx = static_cast<float>(e->data0);
    mouseDy = static_cast<float>(e->data1);
    break;
  case SL_MOUSEWHEEL:
    wheel = static_cast<float>(e->data0);
    break;
  case SL_MOUSEPOS:
    // The event carries the bits of a float in an integer field. A cast would convert the number
    // instead: 320.0f has the bits 0x43A00000 and would come out as 1134559232.
    memcpy(&pointerX, &e->data0, sizeof(float));
    memcpy(&pointerY, &e->data1, sizeof(float));
    pointerKnown = 1;
    break;
  default:
    break;
  }
  return 0;
}

// Uses the camera's right and forward rows but only their x and z, leaving height to
// StandFocusOnGround. As the forward row is tilted down, its share on the ground is the cosine of
// the pitch: at 45 degrees an ahead of 10 moves about 7.
void ENTCAMERARTS1::MoveFocus(float side, float ahead) {
  focus.x += side * camera.m[0][0] + ahead * camera.m[2][0];
  focus.z += side * camera.m[0][2] + ahead * camera.m[2][2];
}

// Gives speeds, not steps. With a width of 1000 and a zone of 0.015, x above 985 scrolls right, x
// below 15 scrolls left, and anything between gives 0.
void ENTCAMERARTS1::EdgeScroll(float x, float y, float width, float height, float *side, float *ahead) const {
  *side = x > (1 - scrollZonePct) * width ? scrollSpeedX : x < scrollZonePct * width ? -scrollSpeedX : 0;
  float down = y > (1 - scrollZonePct) * height ? scrollSpeedZ : y < scrollZonePct * height ? -scrollSpeedZ : 0;
  *ahead = -down;  // the bottom edge moves back, the top edge forward
}

// +1 for the first key held alone, -1 for the second alone, else 0.
static float Rts1KeyPair(uint8_t plus, uint8_t minus) {
  return plus && !minus ? 1.0f : minus && !plus ? -1.0f : 0.0f;
}

// Squares the size but keeps the sign, so -0.5 becomes -0.25: small stick movements get finer
// control and full deflection stays at 1.
static float Rts1Square(float v) { return v * std::fabs(v); }

// Should lo exceed hi, the result is hi.
static float Rts1Clamp(float v, float lo, float hi) { return std::fmin(std::fmax(v, lo), hi); }

int ENTCAMERARTS1::Update(float step) {
  const float dt = CamGameDelta(step);
  mode = RTS_MODE_NONE;
  if (rightButton && !leftButton)
    mode = RTS_MODE_DRAG;
  // Tested last so that rotating wins: right alone drags, right with left or the middle button
  // rotates, left alone does neither.
  if (middleButton || (rightButton && leftButton))
    mode = RTS_MODE_ROTATE;
  if (mode == RTS_MODE_DRAG) {
    // Mouse deltas are distances already and are not scaled by dt: 20 counts at a trackRate of 0.1
    // move the focus 2 units. Edge scrolling below is a speed and does need dt.
    MoveFocus(mouseDx * trackRate, -mouseDy * trackRate);
    CamSetPointerShape(kShapeDrag);
  } else if (mode == RTS_MODE_ROTATE) {
    yawGoal += mouseDx * yawRate;
    pitchGoal = Rts1Clamp(pitchGoal + mouseDy * tiltRate, minPitch, maxPitch);
    CamSetPointerShape(kShapeRotate);
  } else if (edgeScrollEnable && pointerKnown) {
    float side, ahead;
    EdgeScroll(pointerX, pointerY, static_cast<float>(gDx9.screenWidth), static_cast<float>(gDx9.screenHeight),
               &side, &ahead);
    MoveFocus(side * dt, ahead * dt);
  }
  // Zoom is the distance to the eye, so a positive wheel value brings the camera closer: 120 at a
  // rate of 0.03 takes off 3.6.
  zoom -= wheel * zoomRate;
  // A negative pad number means that none is assigned; the pointer is tested as well before use.
  if (const SLPAD *pad = GetPad() >= 0 ? SlGetPad(GetPad()) : nullptr) {
    MoveFocus(Rts1Square(pad->leftX) * kPadPan * dt, Rts1Square(pad->leftY) * kPadPan * dt);
    zoom += (Rts1Square(pad->leftTrigger) - Rts1Square(pad->rightTrigger)) * kPadZoom * dt;
    yawGoal += Rts1Square(pad->rightX) * kPadTurn * dt;
    // Small stick offsets are ignored here so that the tilt does not creep; beyond them it is
    // linear, one radian a second at full deflection.
    if (std::fabs(pad->rightY) > kPadTiltDeadZone)
      pitchGoal += pad->rightY * dt;
  }
  MoveFocus(Rts1KeyPair(keys[RTS_KEY_D], keys[RTS_KEY_A]) * kKeyPan * dt,
            Rts1KeyPair(keys[RTS_KEY_W], keys[RTS_KEY_S]) * kKeyPan * dt);
  yawGoal += Rts1KeyPair(keys[RTS_KEY_E], keys[RTS_KEY_Q]) * kKeyTurn * dt;
  zoom += Rts1KeyPair(keys[RTS_KEY_F], keys[RTS_KEY_R]) * kKeyZoom * dt;
  // Limits come after all inputs have been added, so mouse, pad and keys together cannot pass
  // them. Yaw has no limit and may grow past a full turn.
  pitchGoal = Rts1Clamp(pitchGoal, minPitch, maxPitch);
  zoom = Rts1Clamp(zoom, minZoom, maxZoom);
  focus.x = Rts1Clamp(focus.x, minX, maxX);
  focus.z = Rts1Clamp(focus.z, minZ, maxZ);
  // Has to follow the x and z limits, so that the height belongs to the spot where the focus ends
  // up, and precede SetTarget, which passes that height on.
  StandFocusOnGround();
  focusSpring.SetTarget(focus);
  yawSpring.SetTarget(yawGoal);
  pitchSpring.SetTarget(pitchGoal);
  focusSpring.Update(dt);
  yawSpring.Update(dt);
  pitchSpring.Update(dt);
  BuildCamera();
  // Without this a mouse at rest would go on dragging, turning or zooming with its last values.
  mouseDx = mouseDy = wheel = 0;
  return 1;
}

// Places the matrix at the eased focus, then backs the eye off along the forward row. With yaw 0,
// pitch 45 degrees and zoom 40 the eye stands about 28.3 above the focus and 28.3 behind it. Zoom
// has no spring, so a change shows at once.
void ENTCAMERARTS1::BuildCamera() {
  const VECTOR3 &at = focusSpring.GetValue();
  CamPitchYawMatrix(&camera, pitchSpring.GetValue(), yawSpring.GetValue(), &at);
  position.Set(at.x - camera.m[2][0] * zoom, at.y - camera.m[2][1] * zoom, at.z - camera.m[2][2] * zoom);
  camera.m[3][0] = position.x;
  camera.m[3][1] = position.y;
  camera.m[3][2] = position.z;
}

int ENTCAMERARTS1::GetCameraView(EntView *out) {
  out->perspective = 1;
  Mat4InvertRigid(&camera, &out->view);
  out->fov = kFov;
  // BuildCamera put this same point into the camera matrix, so eye and view agree.
  out->eye = position;
  CamHandViewToPicking(&out->view, kFov);
  return 1;
}
