// Texture format ids 0-28, shared by the drawing layer's textures and the
// kernel texture table, with their Direct3D formats. The two columns differ:
// the kernel names 24-bit RGB (id 0) and a few rare formats the drawing
// layer leaves without a device format. -1 means no device format (creation
// with it fails).
#pragma once

#include <cstdint>

enum {
  TEXFMT_R8G8B8 = 0,
  TEXFMT_A8R8G8B8 = 1,
  TEXFMT_X8R8G8B8 = 2,
  TEXFMT_R5G6B5 = 3,
  TEXFMT_A8 = 8,
  TEXFMT_P8 = 12,
  TEXFMT_L8 = 13,
  TEXFMT_DXT1 = 24,
  TEXFMT_DXT5 = 28,
  TEXFMT_COUNT = 29,
};

// The kernel table's column, both ways (-1 for anything else).
int32_t D3dTexFormatToD3d(int format);
int D3dTexFormatFromD3d(uint32_t d3dFormat);
// The drawing layer's column.
int32_t I3dTexFormatToD3d(int format);
