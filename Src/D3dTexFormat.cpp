/*
 * Translates texture format ids to Direct3D formats and back through one table indexed by id. The
 * two forward lookups check the id's range and read a column each. The reverse lookup scans the
 * kernel column alone, so it also finds formats the drawing layer lacks, such as id 0.
 */
#include "Src/D3dTexFormat.h"

#include "platform/d3d9/Dx9Types.h"

namespace {

struct TexFormatRow {
  int32_t kernel;  // Direct3D format of the kernel table, -1 none
  int32_t i3d;     // Direct3D format of the drawing layer, -1 none
};

// A row's position is its id, so rows must keep the order of the TEXFMT ids: DXT1 stands at 24. A
// row left out at the end would be zero-filled, which the lookups do not take for the -1 of a
// missing format.
const TexFormatRow kTexFormats[TEXFMT_COUNT] = {
    {D3DFMT_R8G8B8, -1},
    {D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8},
    {D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8},
    {D3DFMT_R5G6B5, D3DFMT_R5G6B5},
    {D3DFMT_X1R5G5B5, D3DFMT_X1R5G5B5},
    {D3DFMT_A1R5G5B5, D3DFMT_A1R5G5B5},
    {D3DFMT_A4R4G4B4, D3DFMT_A4R4G4B4},
    {D3DFMT_R3G3B2, -1},
    {D3DFMT_A8, D3DFMT_A8},
    {D3DFMT_A8R3G3B2, -1},
    {D3DFMT_X4R4G4B4, -1},
    {D3DFMT_A8P8, -1},
    {D3DFMT_P8, D3DFMT_P8},
    {D3DFMT_L8, D3DFMT_L8},
    {D3DFMT_A8L8, -1},
    {D3DFMT_A4L4, -1},
    {D3DFMT_V8U8, D3DFMT_V8U8},
    {61, 61},  // L6V5U5
    {62, 62},  // X8L8V8U8
    {63, 63},  // Q8W8V8U8
    {D3DFMT_V16U16, D3DFMT_V16U16},
    {-1, -1},
    {static_cast<int32_t>(D3DFMT_UYVY), static_cast<int32_t>(D3DFMT_UYVY)},
    {static_cast<int32_t>(D3DFMT_YUY2), static_cast<int32_t>(D3DFMT_YUY2)},
    {static_cast<int32_t>(D3DFMT_DXT1), static_cast<int32_t>(D3DFMT_DXT1)},
    {static_cast<int32_t>(D3DFMT_DXT2), static_cast<int32_t>(D3DFMT_DXT2)},
    {static_cast<int32_t>(D3DFMT_DXT3), static_cast<int32_t>(D3DFMT_DXT3)},
    {static_cast<int32_t>(D3DFMT_DXT4), static_cast<int32_t>(D3DFMT_DXT4)},
    {static_cast<int32_t>(D3DFMT_DXT5), static_cast<int32_t>(D3DFMT_DXT5)},
};

}  // namespace

int32_t D3dTexFormatToD3d(int format) {
  return format >= 0 && format < TEXFMT_COUNT ? kTexFormats[format].kernel : -1;
}

int D3dTexFormatFromD3d(uint32_t d3dFormat) {
  // Rows of -1 are skipped, or 0xFFFFFFFF would match id 21.
  for (int id = 0; id < TEXFMT_COUNT; ++id)
    if (kTexFormats[id].kernel != -1 && static_cast<uint32_t>(kTexFormats[id].kernel) == d3dFormat)
      return id;
  return -1;
}

int32_t I3dTexFormatToD3d(int format) {
  return format >= 0 && format < TEXFMT_COUNT ? kTexFormats[format].i3d : -1;
}
