// The whole Direct3D state a device keeps: what a back end reads at draw,
// clear and present. Defaults are Direct3D 9's own, not GL's.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/d3d9/Dx9Types.h"

class Dx9Texture;
class Dx9VertexBuffer;
class Dx9IndexBuffer;
class Dx9Surface;

// Transform slots: world, view, projection, then the 8 texture matrices.
enum : uint32_t { DX9_XF_WORLD = 0, DX9_XF_VIEW = 1, DX9_XF_PROJECTION = 2, DX9_XF_TEXTURE0 = 3 };
constexpr uint32_t DX9_TRANSFORMS = DX9_XF_TEXTURE0 + DX9_MAX_STAGES;

struct Dx9LightSlot {
  D3DLIGHT9 light;
  bool enabled;
};

struct Dx9State {
  uint32_t renderState[DX9_RENDER_STATES];
  uint32_t stageState[DX9_MAX_STAGES][DX9_STAGE_STATES];
  uint32_t samplerState[DX9_MAX_STAGES][DX9_SAMPLER_STATES];
  Dx9Texture *texture[DX9_MAX_STAGES];
  D3DMATRIX transform[DX9_TRANSFORMS];
  D3DMATERIAL9 material;
  std::vector<Dx9LightSlot> lights;  // grows with the highest index set
  D3DVIEWPORT9 viewport;
  uint32_t fvf;
  Dx9VertexBuffer *stream;
  uint32_t streamOffset, streamStride;
  Dx9IndexBuffer *indices;
  // Where drawing goes: a render-target texture level, or the back buffer
  // when null; a depth texture level, or (null) the automatic depth buffer
  // while autoDepth holds, else none.
  Dx9Surface *renderTarget;
  Dx9Surface *depthStencil;
  bool autoDepth;
};

// Direct3D's defaults for a back buffer of the given size; autoDepth gives
// ZENABLE TRUE and makes the automatic depth buffer current.
void Dx9StateSetDefaults(Dx9State *state, uint32_t width, uint32_t height, bool autoDepth);
// The area a clear reaches: Direct3D clears only the viewport, cut further by
// the caller's rectangle when there is one. May be empty (x2 <= x1).
D3DRECT Dx9ClearArea(const Dx9State &state, const D3DRECT *rect);
// The transform slot of a Direct3D transform number, or -1.
int Dx9TransformSlot(uint32_t transform);
// The light Direct3D makes when an index never set is enabled.
D3DLIGHT9 Dx9DefaultLight();
void Dx9MatrixIdentity(D3DMATRIX *m);
uint32_t Dx9FloatBits(float f);
float Dx9BitsFloat(uint32_t bits);
