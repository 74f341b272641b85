// The recording device with the shared dynamic buffers and the built-in
// shaders, for tests of immediate quads, fonts and particles; helpers read
// back the vertices a recorded draw used.
#pragma once

#include <cstring>

#include "GfxDeviceFixture.h"
#include "Graphics/I3dIndexBuffer.h"
#include "Graphics/I3dQuads.h"
#include "Graphics/I3dShaders.h"
#include "Graphics/I3dVertexBuffer.h"
#include "platform/d3d9/Dx9RecordBackend.h"

struct DrawnVertex {
  float x, y, z;
  uint32_t colour;
  float u, v;
};

class ImmediateTest : public GfxDeviceTest {
protected:
  void SetUp() override {
    GfxDeviceTest::SetUp();
    ASSERT_TRUE(vertices.Create(true, I3D_DYNAMIC_FORMAT, I3D_DYNAMIC_VERTICES));
    ASSERT_TRUE(indices.Create(true, I3D_DYNAMIC_INDICES));
    I3dSetDynamicVertexBuffer(&vertices);
    I3dSetDynamicIndexBuffer(&indices);
    I3dCreateShaders();
    record->Forget();
    record->draws.clear();
  }
  void TearDown() override {
    I3dReleaseShaders();
    I3dSetDynamicVertexBuffer(nullptr);
    I3dSetDynamicIndexBuffer(nullptr);
    vertices.Release();
    indices.Release();
    GfxDeviceTest::TearDown();
  }
  // Vertex i of a recorded draw in the shared format (indexed draws: the
  // vertex named by index i).
  DrawnVertex Vertex(const Dx9Draw &draw, int i) const {
    int n = i;
    if (draw.indices) {
      uint16_t index;
      std::memcpy(&index, static_cast<const uint8_t *>(draw.indices) + 2 * i, 2);
      n = index;
    }
    const uint8_t *p = draw.vertices + static_cast<size_t>(n) * draw.stride;
    DrawnVertex out;
    std::memcpy(&out.x, p, 12);
    std::memcpy(&out.colour, p + 24, 4);
    std::memcpy(&out.u, p + 28, 8);
    return out;
  }
  I3DVERTEXBUFFER vertices;
  I3DINDEXBUFFER indices;
};
