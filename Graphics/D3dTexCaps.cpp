/*
 * Asks Direct3D whether adapter 0's hardware device can use a texture format, after reading the
 * current display mode, which the query needs, and translating the id.
 */
#include "Graphics/D3dTexCaps.h"

#include "Src/D3dTexFormat.h"
#include "Src/Dx9KernelState.h"

int D3dTexFormatSupported(int format) {
  D3DDISPLAYMODE mode;
  if (!gDx9.d3d || gDx9.d3d->GetAdapterDisplayMode(0, &mode) != D3D_OK)
    return -1;
  int32_t d3dFormat = D3dTexFormatToD3d(format);
  if (d3dFormat == -1)
    return 0;
  return gDx9.d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, mode.Format, 0, D3DRTYPE_TEXTURE,
                                     static_cast<uint32_t>(d3dFormat)) == D3D_OK
             ? 1
             : 0;
}
