/*
 * Turns the view matrix into four shared corner offsets and draws squares from them; the draw
 * reads only the stored corners, so I3dUpdateBillboardAxes has to run after a view change and
 * before the next billboard.
 */
#include "Graphics/I3dBillboard.h"

#include "Graphics/I3dQuads.h"
#include "Graphics/I3dVertexBuffer.h"
#include "Src/Dx9KernelState.h"

namespace {

VECTOR3 gCorners[4];

}  // namespace

void I3dUpdateBillboardAxes() {
  const MATRIX4 &v = gDx9.view;
  const VECTOR3 r(v.m[0][0], v.m[1][0], v.m[2][0]);
  const VECTOR3 u(v.m[0][1], v.m[1][1], v.m[2][1]);
  // With an identity view, r is (1, 0, 0) and u is (0, 1, 0), which puts this corner at (-1, -1,
  // 0).
  gCorners[I3DBB_BOTTOMLEFT] = VECTOR3(-r.x - u.x, -r.y - u.y, -r.z - u.z);
  gCorners[I3DBB_TOPLEFT] = VECTOR3(u.x - r.x, u.y - r.y, u.z - r.z);
  gCorners[I3DBB_TOPRIGHT] = VECTOR3(r.x + u.x, r.y + u.y, r.z + u.z);
  gCorners[I3DBB_BOTTOMRIGHT] = VECTOR3(r.x - u.x, r.y - u.y, r.z - u.z);
}

int I3dDrawBillboard(const VECTOR3 *centre, float halfSize) {
  I3DVERTEXBUFFER *vb = I3dGetDynamicVertexBuffer();
  if (!vb || !vb->Lock(4))
    return -1;
  static const float kUv[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  for (int i = 0; i < 4; ++i) {
    const VECTOR3 &c = gCorners[i];
    vb->SetNormal(1, 1, 1);
    I3dPutVertexUv(vb, centre->x + halfSize * c.x, centre->y + halfSize * c.y, centre->z + halfSize * c.z,
                   kUv[i][0], kUv[i][1]);
  }
  return I3dDrawLockedFan(2);
}
