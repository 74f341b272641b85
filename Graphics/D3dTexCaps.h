// What the device accepts as textures, asked by texture format id.
#pragma once

// 1 when adapter 0 takes the format as a texture in the desktop's display
// format, 0 when not (or for an id without a device format), -1 when the
// display mode cannot be read (no Direct3D object).
int D3dTexFormatSupported(int format);
