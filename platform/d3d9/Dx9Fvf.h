// Flexible vertex formats: where each element of a vertex lies.
#pragma once

#include <cstdint>

struct Dx9FvfLayout {
  uint32_t stride;
  uint32_t positionSize;  // floats: 3 for XYZ, 4 for XYZRHW, 0 when none
  int normal, diffuse, specular;  // byte offsets, -1 when absent
  uint32_t texSets;
  int texOffset[8];
  uint32_t texSize[8];  // floats per set (1-4)
};

// Layout of a format; false when the format has bits this layer cannot read.
bool Dx9FvfLayoutOf(uint32_t fvf, Dx9FvfLayout *out);
// Vertices (or indices) a primitive count of a type reads; 0 for an unknown type.
uint32_t Dx9PrimitiveVertexCount(uint32_t type, uint32_t primCount);
