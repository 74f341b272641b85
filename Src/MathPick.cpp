/*
 * Turns a screen point into a world ray using one shared set of view matrix, field of view and
 * aspect. The point becomes a near and a far point in camera space, the inverse view carries both
 * into the world, and their difference gives the direction. The setters must therefore run before
 * a ray is asked for.
 */
#include "Src/MathPick.h"

#include "Src/I3dWideScale.h"
#include "Src/MathMat4Inverse.h"
#include "Src/MathScalar.h"

static const float PICK_NEAR = 0.2f;
static const float PICK_FAR = 12000.0f;

static MATRIX4 pickView = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
// While this is 0 the tangent is 0 too, so each accepted point gives the ray straight along camera
// z.
static float pickFovY = 0.0f;
static float pickAspect = 1.0f;

void PickSetView(const MATRIX4 *m) { pickView = *m; }

const MATRIX4 *PickGetView() { return &pickView; }

void PickSetFov(float fovY) { pickFovY = fovY; }

void PickSetAspect(int width, int height) {
  if (height <= 0) return;
  pickAspect = I3dGetWideScale() * static_cast<float>(width) / static_cast<float>(height);
}

void PickSetAspectValue(float aspect) { pickAspect = aspect; }

// Camera-space near and far points of the line from the eye through (x, y).
static bool PickCameraPoints(float x, float y, VECTOR3 *nearPoint, VECTOR3 *farPoint) {
  // The test is written as a negated range so that a NaN coordinate is rejected as well.
  if (!(x >= -1.0f && x <= 1.0f && y >= -1.0f && y <= 1.0f)) return false;
  float f = MathTanf(pickFovY / 2.0f);
  // With a 90 degree field of view f is about 1, so x = 1, y = 1 and aspect 1.5 put the near point
  // at about (0.3, 0.2, 0.2).
  float sx = x * f * pickAspect;
  float sy = y * f;
  Vec3Set(nearPoint, PICK_NEAR * sx, PICK_NEAR * sy, PICK_NEAR);
  Vec3Set(farPoint, PICK_FAR * sx, PICK_FAR * sy, PICK_FAR);
  return true;
}

static void PickWorldRay(const VECTOR3 *nearPoint, const VECTOR3 *farPoint, const MATRIX4 *inverse,
                         VECTOR3 *originOut, VECTOR3 *directionOut) {
  VECTOR3 origin, far;
  Mat4TransformPoint(nearPoint, inverse, &origin);
  Mat4TransformPoint(farPoint, inverse, &far);
  Vec3Sub(&far, &origin, directionOut);
  *originOut = origin;
}

bool PickRay(float x, float y, VECTOR3 *originOut, VECTOR3 *directionOut) {
  VECTOR3 nearPoint, farPoint;
  if (!PickCameraPoints(x, y, &nearPoint, &farPoint)) return false;
  MATRIX4 inverse;
  Mat4InvertRigid(&pickView, &inverse);
  PickWorldRay(&nearPoint, &farPoint, &inverse, originOut, directionOut);
  directionOut->Normalize();
  return true;
}

bool PickRayGeneral(float x, float y, VECTOR3 *originOut, VECTOR3 *directionOut) {
  VECTOR3 nearPoint, farPoint;
  if (!PickCameraPoints(x, y, &nearPoint, &farPoint)) return false;
  MATRIX4 inverse;
  // A nonzero result means no inverse; returning here leaves both outputs unwritten.
  if (Mat4Inverse(&pickView, &inverse) != 0) return false;
  PickWorldRay(&nearPoint, &farPoint, &inverse, originOut, directionOut);
  Vec3Normalize(directionOut);
  return true;
}
