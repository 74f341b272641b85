// What the free cameras need of the game shell, installed by the shell at
// start: the real frame time (runs while paused), the game frame time (0
// while paused), mouse capture of the main window and the pointer shape.
// Without an installed service the step given to Update stands for either
// time, the mouse is not captured and the pointer keeps its shape.
#pragma once

typedef float (*CAMTIMEFN)();
typedef void (*CAMCAPTUREFN)(bool on);
typedef void (*CAMSHAPEFN)(int shape);

struct CAMHOST {
  CAMTIMEFN realDelta;
  CAMTIMEFN gameDelta;
  CAMCAPTUREFN captureMouse;
  CAMSHAPEFN setPointerShape;
};

void CamSetHost(const CAMHOST *host);  // null: none of the services

float CamRealDelta(float fallback);
float CamGameDelta(float fallback);
void CamCaptureMouse(bool on);
void CamSetPointerShape(int shape);
