// The drawing layer's viewport: kept in the kernel record with its aspect
// ratio and set on the device. A rectangle that does not fit the current
// render target becomes the whole target.
#pragma once

void I3dSetViewport(int x, int y, int width, int height, float minZ, float maxZ);
void I3dGetViewport(int *x, int *y, int *width, int *height, float *minZ, float *maxZ);
// 1.7777778 in wide-screen mode, else the kept width / height.
float I3dGetAspect();
