/*
 * Checks a rectangle against the render target, records it in gDx9 and passes it to the device.
 */
#include "Src/I3dViewport.h"

#include "Src/Dx9KernelState.h"

void I3dSetViewport(int x, int y, int width, int height, float minZ, float maxZ) {
  // The sums are widened to 64 bits so a huge x cannot overflow past the check. On a 640-wide
  // target, x = 600 with width 100 reaches 700 and selects the whole target; the depth range is
  // kept as given.
  if (x < 0 || y < 0 || width < 0 || height < 0 || int64_t(x) + width > gDx9.targetWidth ||
      int64_t(y) + height > gDx9.targetHeight) {
    x = 0;
    y = 0;
    width = gDx9.targetWidth;
    height = gDx9.targetHeight;
  }
  gDx9.viewportX = x;
  gDx9.viewportY = y;
  gDx9.viewportWidth = width;
  gDx9.viewportHeight = height;
  gDx9.viewportMinZ = minZ;
  gDx9.viewportMaxZ = maxZ;
  // An empty viewport keeps the last aspect rather than dividing by zero.
  if (height > 0)
    gDx9.aspect = static_cast<float>(width) / static_cast<float>(height);
  // Without a device the record alone is updated.
  if (gDx9.device) {
    D3DVIEWPORT9 vp = {static_cast<uint32_t>(x), static_cast<uint32_t>(y), static_cast<uint32_t>(width),
                       static_cast<uint32_t>(height), minZ, maxZ};
    gDx9.device->SetViewport(&vp);
  }
}

void I3dGetViewport(int *x, int *y, int *width, int *height, float *minZ, float *maxZ) {
  *x = gDx9.viewportX;
  *y = gDx9.viewportY;
  *width = gDx9.viewportWidth;
  *height = gDx9.viewportHeight;
  *minZ = gDx9.viewportMinZ;
  *maxZ = gDx9.viewportMaxZ;
}

float I3dGetAspect() { return gDx9.wideScreen != 0.0f ? 1.7777778f : gDx9.aspect; }
