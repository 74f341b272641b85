// Services the script tables need of entity classes in the layers above
// (GUI controls, follower cameras). Each class installs its hook when it
// is declared; without it the calls do nothing.
#pragma once

class ENTBASE;

enum { SCRIPT_AXIS_YAW = 0, SCRIPT_AXIS_PITCH = 1, SCRIPT_AXIS_ROLL = 2 };

struct SCRIPTHOOKS {
  // Loads the named font into a GUI control; false when the entity is none.
  bool (*setFont)(ENTBASE *control, const char *file);
  // Target and smooth time of one of a follower camera's offset springs.
  void (*setCameraOffset)(ENTBASE *camera, int axis, float radians, float smoothTime);
};

extern SCRIPTHOOKS gScriptHooks;
