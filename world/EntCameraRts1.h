// The strategy camera "CameraRts1": a top-down camera looking at a focus
// point on the ground from zoom units away along its pitched and yawed
// view. The player pans the focus with W, A, S and D, by dragging with the
// right button, by pushing the pointer against a screen edge (the real
// screen's, see EdgeScroll) or with the pad's left stick; turns with Q and
// E, the middle button (or both left and right) or the right stick; tilts
// with the mouse while rotating; zooms with R and F, the wheel or the
// triggers. The focus stays inside minX..maxX, minZ..maxZ and on the
// terrain; focus, yaw and pitch glide on springs. Runs on the game frame
// time (still while paused, though its input is still taken). Edge
// scrolling waits for the first pointer position.
#pragma once

#include "Src/FltSpring.h"
#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"
#include "world/CamView.h"

enum {
  RTS_KEY_W = 0, RTS_KEY_S, RTS_KEY_A, RTS_KEY_D, RTS_KEY_E, RTS_KEY_Q, RTS_KEY_R, RTS_KEY_F, RTS_KEYS,
  RTS_MODE_NONE = 0, RTS_MODE_DRAG = 1, RTS_MODE_ROTATE = 2,
};

class ENTCAMERARTS1 : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // table defaults, zoom 40; 0
  int Start() override;              // focus at pos on the ground, springs at rest; 0
  int Update(float dt) override;     // on the game frame time; 1
  int OnInput(SLEVENT *e) override;    // 0
  int GetCameraView(EntView *out) override;  // handed to picking; 1

  // The edge-scroll speeds (sideways, forward) for the pointer at (x, y) on
  // a screen of width x height pixels: zero inside the edge zones.
  void EdgeScroll(float x, float y, float width, float height, float *side, float *ahead) const;

  float minPitch, maxPitch;
  float zoom, zoomRate, minZoom, maxZoom;
  float fovProperty;         // kept and saved; the view always uses 60 degrees
  uint8_t mouseEnabled;      // kept and saved; read by nothing
  float trackRate, yawRate, tiltRate;
  float minX, maxX, minZ, maxZ;
  float scrollSpeedX, scrollSpeedZ, scrollZonePct;
  uint8_t edgeScrollEnable;

  float pitchGoal, yawGoal;
  FLTSPRING pitchSpring, yawSpring;
  VECTOR3 focus;
  SPRINGVECTOR3 focusSpring;
  MATRIX4 camera;  // rows right, up, forward, position
  float mouseDx, mouseDy, wheel;
  float pointerX, pointerY;
  uint8_t pointerKnown;
  uint8_t leftButton, middleButton, rightButton;
  int32_t mode;
  uint8_t keys[RTS_KEYS];

private:
  void MoveFocus(float side, float ahead);
  void BuildCamera();
  void StandFocusOnGround();
};

intptr_t EcCameraRts1(EntNode *node, int kind, int a, void *p, int b);
