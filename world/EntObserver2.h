// The observer camera "Observer2": a developer's free-flying camera. It
// looks around with the mouse while the right button is held, flies on the
// movement game functions of the key bindings (forward, back, strafe, jump
// for up, crouch for down, along its own axes) and with its pad flies and
// turns on the sticks and triggers and zooms on the shoulder buttons. Every
// motion eases in and out on float springs. It runs on real time, so it
// keeps flying while the game is paused.
#pragma once

#include "Src/FltSpring.h"
#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"

enum {
  OBSERVER_FORWARD = 0,
  OBSERVER_BACK,
  OBSERVER_LEFT,
  OBSERVER_RIGHT,
  OBSERVER_UP,
  OBSERVER_DOWN,
  OBSERVER_MOVES,
};

class ENTOBSERVER2 : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // table defaults, at rest; 0
  int Start() override;           // level, 60 degrees, still; 1
  int Update(float dt) override;  // on the real frame time; 1
  int Draw() override { return 1; }
  int OnInput(SLEVENT *e) override;  // 0
  int GetCameraView(EntView *out) override;  // handed to picking; 1
  void GetVelocity(VECTOR3 *out) const override { *out = velocity; }
  void SetYaw(float angle) override { yaw = angle; }
  float GetYaw() const override { return yaw; }
  void SetPitch(float angle) override { pitch = angle; }
  float GetPitch() override { return pitch; }

  float yaw, pitch;
  float accel, maxVel, trackSpeed;  // kept and saved; read by nothing
  float fov;
  FLTSPRING strafe, vertical, forward, padDrive;  // eased factors, -1 to 1
  uint8_t mouseLook;
  int32_t moves[OBSERVER_MOVES];  // held
  VECTOR3 velocity;               // world units per second, last update

private:
  void Rest();  // level, 60 degrees, nothing held, still
  void UpdatePad(float dt, VECTOR3 *padMove, float *zoom);
};

intptr_t EcObserver2(EntNode *node, int kind, int a, void *p, int b);
