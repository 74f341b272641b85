/*
 * Draws two debugging overlays: a screen map of the patch levels and tinted quads over flagged
 * cells. TerDrawOutlines has TerWriteMap refill the vertex buffer kept in the terrain, then draws
 * it one square at a time, so both loops must visit the patches in the same order.
 * TerDrawFlaggedCells builds its quads directly from the heights and draws them with the
 * transforms already set. Both set up through TerMapStates, which turns lighting off, and put
 * lighting back at the end.
 */
#include "Graphics/TerrainOutline.h"

#include "Graphics/I3dDraw.h"
#include "Graphics/I3dQuads.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dVertexBuffer.h"
#include "Graphics/TerrainShade.h"
#include "platform/d3d9/Dx9Types.h"
#include "Src/Dx9KernelState.h"
#include "Src/Dx9KernelView.h"
#include "Src/I3dViewport.h"

namespace {

const float kTerMapSquare = 0.018f, kTerMapStep = 0.02f, kTerMapDepth = 0.1f;
const float kTerFlagLift = 0.05f;  // grid units over the ground, so the quads win the depth test

// Four corners per patch, in drawing order (rows from the last down to 0).
bool TerWriteMap(TERRAIN *terrain) {
  int vertices = 4 * terrain->numPatches;
  // The buffer is made once and keeps the size of that moment, so TerFreeOutlines must run before
  // the terrain gets more patches.
  if (!terrain->outlineBuffer) {
    terrain->outlineBuffer = new I3DVERTEXBUFFER();
    if (!terrain->outlineBuffer->Create(false, VF_POSITION, vertices)) {
      // Leaves outlineBuffer null again, so the next call retries the creation instead of locking
      // a buffer that was never set up.
      TerFreeOutlines(terrain);
      return false;
    }
  }
  I3DVERTEXBUFFER *buffer = terrain->outlineBuffer;
  if (!buffer->LockAll()) return false;
  float y = 0.3f;
  // The last row gets the lowest y, so z grows down the screen; a step of 0.02 leaves gaps of
  // 0.002 between squares.
  for (int pz = terrain->patchesZ - 1; pz >= 0; pz--, y += kTerMapStep) {
    float x = 0.3f * I3dGetAspect();
    for (int px = 0; px < terrain->patchesX; px++, x += kTerMapStep) {
      const float corners[4][2] = {{x, y}, {x + kTerMapSquare, y},
                                   {x + kTerMapSquare, y + kTerMapSquare}, {x, y + kTerMapSquare}};
      for (const auto &c : corners) {
        buffer->SetPosition(c[0], c[1], kTerMapDepth);
        buffer->NextVertex();
      }
    }
  }
  buffer->Unlock();
  return true;
}

// Unlit, blended, in the texture factor's colour and alpha.
void TerMapStates(uint32_t zFunc) {
  I3dSetFillMode(D3DFILL_SOLID);
  I3dSetCullMode(D3DCULL_NONE);
  I3dSetLighting(0);
  I3dSetZEnable(1);
  I3dSetZFunc(zFunc);
  I3dSetAlphaBlendEnable(1);
  I3dSetSrcBlend(D3DBLEND_SRCALPHA);
  I3dSetDestBlend(D3DBLEND_INVSRCALPHA);
  I3dSetColorOp(0, D3DTOP_SELECTARG1);
  I3dSetColorArg1(0, D3DTA_TFACTOR);
  I3dSetAlphaOp(0, D3DTOP_SELECTARG1);
  I3dSetAlphaArg1(0, D3DTA_TFACTOR);
  I3dSetColorOp(1, D3DTOP_DISABLE);
  I3dSetAlphaOp(1, D3DTOP_DISABLE);
}

}  // namespace

void TerFreeOutlines(TERRAIN *terrain) {
  delete terrain->outlineBuffer;
  terrain->outlineBuffer = nullptr;
}

void TerDrawOutlines(TERRAIN *terrain) {
  if (terrain->numPatches == 0 || !TerWriteMap(terrain)) return;
  MATRIX4 world, view, projection, identity, screen;
  D3dGetWorldMatrix(&world);
  D3dGetViewMatrix(&view);
  D3dGetProjectionMatrix(&projection);
  // Read before TerMapStates switches lighting off, or the old value could not be put back.
  uint32_t lighting = gDx9.cache.lighting;
  TerMapStates(D3DCMP_ALWAYS);
  Mat4Identity(&identity);
  D3dScreenOrthoMatrix(&screen);
  I3dSetWorldTransform(&identity);
  I3dSetViewTransform(&identity);
  I3dSetProjectionTransform(&screen, 0);
  I3dBindBuffers(terrain->outlineBuffer, nullptr);
  // Counts squares in TerWriteMap's order, four vertices each: with 3 x 2 patches, patch (1, 0) is
  // square 4 and starts at vertex 16.
  int square = 0;
  for (int pz = terrain->patchesZ - 1; pz >= 0; pz--) {
    for (int px = 0; px < terrain->patchesX; px++, square++) {
      I3dSetTextureFactor(TerOutlineColour(TerGetPatch(terrain, px, pz)));
      I3dDrawPrimitive(D3DPT_TRIANGLEFAN, 2, 4 * square);
    }
  }
  I3dSetProjectionTransform(&projection, 0);
  I3dSetViewTransform(&view);
  I3dSetWorldTransform(&world);
  // An unknown cached value means the device has its own default: lighting on.
  I3dSetLighting(lighting == I3D_UNSET ? 1 : lighting);
}

void TerDrawFlaggedCells(TERRAIN *terrain) {
  if (!terrain->mask) return;
  uint32_t lighting = gDx9.cache.lighting;
  TerMapStates(D3DCMP_LESSEQUAL);
  // Depth is still tested, so nearer ground hides the quads, but being translucent they leave no
  // depth of their own.
  I3dSetZWriteEnable(0);
  I3dSetTextureFactor(TER_FLAGGED_CELL_ARGB);
  for (int p = 0; p < terrain->numPatches; p++) {
    const TERPATCH *patch = &terrain->patches[p];
    if (!patch->visible) continue;
    int x0 = patch->px * terrain->patchSize, z0 = patch->pz * terrain->patchSize;
    for (int z = z0; z < z0 + terrain->patchSize; z++)
      for (int x = x0; x < x0 + terrain->patchSize; x++) {
        if (!TerGetCellFlags(terrain, x, z)) continue;
        auto corner = [terrain](int cx, int cz) {
          return VECTOR3((float)cx, TerHeightAt(terrain, cx, cz) + kTerFlagLift, (float)cz);
        };
        VECTOR3 a = corner(x, z), b = corner(x + 1, z), c = corner(x + 1, z + 1), d = corner(x, z + 1);
        I3dDrawQuadPoints(&a, &b, &c, &d);
      }
  }
  I3dSetZWriteEnable(1);
  I3dSetAlphaBlendEnable(0);
  I3dSetLighting(lighting == I3D_UNSET ? 1 : lighting);
}
