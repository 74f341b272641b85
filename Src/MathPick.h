// Screen picking: the camera that last set up a view stores its view matrix,
// vertical field of view and aspect here, and a point on the screen becomes
// a world ray. One state per program, window thread only. Until a camera
// stores its matrix the view is the identity.
#pragma once

#include "Src/MathMat4.h"

void PickSetView(const MATRIX4 *m); // world to camera
const MATRIX4 *PickGetView();
void PickSetFov(float fovY); // radians
// aspect = wide scale * width / height; a height of 0 or less keeps the old value
void PickSetAspect(int width, int height);
void PickSetAspectValue(float aspect);
// World ray through the screen point (x right, y up, both in -1..1, bounds
// allowed): the origin lies on the near plane (camera z 0.2), the direction
// is of unit length. false, outputs untouched, for a point off the screen.
// PickRay inverts the view as a rigid matrix; PickRayGeneral takes the
// general inverse (a view with scale) and is also false when it is singular.
bool PickRay(float x, float y, VECTOR3 *originOut, VECTOR3 *directionOut);
bool PickRayGeneral(float x, float y, VECTOR3 *originOut, VECTOR3 *directionOut);
