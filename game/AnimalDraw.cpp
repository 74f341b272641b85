// Drawing an animal: its skinned model, the developer's debug box and the
// health bar above a wounded animal.
#include "Graphics/Hyp2.h"
#include "Graphics/Hyp2Inst.h"
#include "Graphics/I3dScene.h"
#include "Src/Dx9KernelView.h"
#include "Src/I3dViewport.h"
#include "Src/I3dWideScale.h"
#include "game/EntAnimal1.h"

namespace {

// p (w = 1) under m, all four components.
void AnimalTransform4(const float *p, const MATRIX4 &m, float *out) {
  for (int j = 0; j < 4; ++j)
    out[j] = p[0] * m.m[0][j] + p[1] * m.m[1][j] + p[2] * m.m[2][j] + p[3] * m.m[3][j];
}

}  // namespace

int ENTANIMAL1::Draw() {
  if (!(flags & EF_VISIBLE) || state == ST_GONE)
    return 1;
  // The model and its box are in the skinned model's own axes.
  MATRIX4 drawn;
  Mat4Multiply(Hyp2GetAxisMatrix(), &matrix, &drawn);
  if (instance) {
    I3dSetWorldTransform(&drawn);
    instance->Draw();
  }
  if (debugColor != 0)
    EntDrawWireBox(&localBox.min.x, &drawn.m[0][0], debugColor);
  DrawHealthBar();
  return 1;
}

// A 60 x 8 pixel bar centred over the top of the animal, while it is hurt
// and alive and in front of the camera.
void ENTANIMAL1::DrawHealthBar() {
  if (hitPoints <= 0 || hitPoints >= initialHitPoints)
    return;
  MATRIX4 view, projection;
  D3dGetViewMatrix(&view);
  D3dGetProjectionMatrix(&projection);
  VECTOR3 top(0, localBox.max.z - localBox.min.z, 0), world;
  Mat4TransformPoint(&top, &matrix, &world);
  float p[4] = {world.x, world.y, world.z, 1}, eye[4], clip[4];
  AnimalTransform4(p, view, eye);
  AnimalTransform4(eye, projection, clip);
  // Behind the eye the divided depth turns positive again: w must be too.
  if (clip[3] <= 0 || clip[2] / clip[3] <= 0.01f)
    return;
  int vx, vy, width, height;
  float minZ, maxZ;
  I3dGetViewport(&vx, &vy, &width, &height, &minZ, &maxZ);
  const float wide = I3dGetWideScale();
  const float x = width * wide * (1 + clip[0] / clip[3]) / 2, y = height * (1 - clip[1] / clip[3]) / 2;
  MATRIX4 ortho, identity;
  Mat4Identity(&identity);
  I3dSetProjectionTransform(I3dOrthoMatrix(&ortho, gDx9.screenWidth * wide, (float)gDx9.screenHeight, 0, 200), 0);
  I3dSetViewTransform(&identity);
  I3dSetWorldTransform(&identity);
  healthBar.value = static_cast<float>(hitPoints) / initialHitPoints;
  healthBar.x0 = x - 30;
  healthBar.y0 = y - 8;
  healthBar.x1 = x + 30;
  healthBar.y1 = y;
  healthBar.Draw();
  I3dSetViewTransform(&view);
  I3dSetProjectionTransform(&projection, 0);
}
