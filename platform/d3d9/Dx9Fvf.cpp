/*
 * Decodes a flexible vertex format word into byte offsets and a stride, and turns primitive counts
 * into vertex counts. Elements have a fixed order in memory, so a running offset is enough:
 * position, normal, diffuse and one 2-float texture set lie at 0, 12, 24 and 28, with a stride of
 * 36.
 */
#include "platform/d3d9/Dx9Fvf.h"

#include "platform/d3d9/Dx9Types.h"

bool Dx9FvfLayoutOf(uint32_t fvf, Dx9FvfLayout *out) {
  Dx9FvfLayout l{};
  l.normal = l.diffuse = l.specular = -1;
  uint32_t offset = 0;
  switch (fvf & D3DFVF_POSITION_MASK) {
  case 0: break;
  case D3DFVF_XYZ: l.positionSize = 3; break;
  case D3DFVF_XYZRHW: l.positionSize = 4; break;
  default: return false;  // blend weights are not used by the engine
  }
  offset += l.positionSize * 4;
  if (fvf & D3DFVF_NORMAL) {
    l.normal = static_cast<int>(offset);
    offset += 12;
  }
  // No offset is kept for a point size, but its 4 bytes still push the later elements along.
  if (fvf & D3DFVF_PSIZE)
    offset += 4;
  if (fvf & D3DFVF_DIFFUSE) {
    l.diffuse = static_cast<int>(offset);
    offset += 4;
  }
  if (fvf & D3DFVF_SPECULAR) {
    l.specular = static_cast<int>(offset);
    offset += 4;
  }
  l.texSets = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
  if (l.texSets > 8)
    return false;
  for (uint32_t i = 0; i < l.texSets; ++i) {
    // The 2-bit size code is not the count itself: code 0 means 2 floats and code 3 means 1.
    static const uint32_t kSizes[4] = {2, 3, 4, 1};
    l.texSize[i] = kSizes[(fvf >> (16 + 2 * i)) & 3];
    l.texOffset[i] = static_cast<int>(offset);
    offset += l.texSize[i] * 4;
  }
  l.stride = offset;
  *out = l;
  return true;
}

uint32_t Dx9PrimitiveVertexCount(uint32_t type, uint32_t primCount) {
  switch (type) {
  case D3DPT_POINTLIST: return primCount;
  case D3DPT_LINELIST: return primCount * 2;
  case D3DPT_LINESTRIP: return primCount + 1;
  case D3DPT_TRIANGLELIST: return primCount * 3;
  case D3DPT_TRIANGLESTRIP:
  case D3DPT_TRIANGLEFAN: return primCount + 2;
  default: return 0;
  }
}
