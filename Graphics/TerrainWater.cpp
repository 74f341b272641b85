/*
 * Builds, animates and draws a terrain's water sheet. TerWaterCreateGrid makes the ripple grid,
 * and TerWaterBuild turns the ground heights and water level into index tables for the patches
 * that need them. A changed level only clears the built flag, and TerWaterDraw rebuilds before
 * drawing. TerWaterAnimate and TerWaterRipple advance the shared wave phase, image frame and
 * ripple heights, which TerWaterDraw then writes into the vertices of each visible patch. Grid
 * functions work in grid units, so world heights and positions are multiplied by invScale on the
 * way in.
 */
#include "Graphics/TerrainWater.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Graphics/I3dDraw.h"
#include "Graphics/I3dIndexBuffer.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/I3dVertexBuffer.h"
#include "Graphics/TerrainDraw.h"
#include "Graphics/TerrainLod.h"
#include "platform/d3d9/Dx9Types.h"
#include "Src/SlSys.h"

namespace {

constexpr int kPatchWaterCells = TER_PATCH_CELLS / TER_WATER_STEP;  // a side
// Both edges of the patch are counted, so neighbouring patches each hold their own copy of the
// vertices along a shared edge.
constexpr int kPatchWaterVerts = (kPatchWaterCells + 1) * (kPatchWaterCells + 1);
constexpr float kTexelsPerCell = 1.0f / 16;  // the image repeats every 16 terrain cells
constexpr float kDamping = 0.2f;


// Water vertex (i, j) of the grid, clamped to it.
size_t TerWaterAt(const TERWATER *water, int i, int j) {
  i = i < 0 ? 0 : i >= water->vertsX ? water->vertsX - 1 : i;
  j = j < 0 ? 0 : j >= water->vertsZ ? water->vertsZ - 1 : j;
  return (size_t)j * water->vertsX + i;
}

// Cell (i, j) or one of its eight neighbours is wet.
bool TerWaterCellCovered(const TERRAIN *terrain, int i, int j) {
  // Neighbours may lie in the next patch, which carries the border across patch seams. Those off
  // the terrain count as dry, so the edge needs no test here.
  for (int dj = -1; dj <= 1; dj++)
    for (int di = -1; di <= 1; di++)
      if (TerWaterCellWet(terrain, i + di, j + dj)) return true;
  return false;
}

// The patch's covered cells as triangles over its (n + 1)^2 water vertices,
// wound as the ground's even cells.
std::vector<uint16_t> TerWaterPatchIndices(const TERRAIN *terrain, const TERPATCH *patch) {
  std::vector<uint16_t> indices;
  const int n = kPatchWaterCells;
  // Indices are 16 bits wide and local to the patch, so (n + 1)^2 may not exceed 65536.
  auto v = [](int x, int z) { return (uint16_t)(z * (n + 1) + x); };
  for (int z = 0; z < n; z++)
    for (int x = 0; x < n; x++) {
      if (!TerWaterCellCovered(terrain, patch->px * n + x, patch->pz * n + z)) continue;
      // Cell (0, 0) gives the triangles 0, n + 1, n + 2 and 0, n + 2, 1. Reversing the order would
      // turn them away from the viewer under the culling TerWaterStates sets.
      for (uint16_t index : {v(x, z), v(x, z + 1), v(x + 1, z + 1), v(x, z), v(x + 1, z + 1), v(x + 1, z)})
        indices.push_back(index);
    }
  return indices;
}

// Wave heights and ripples into the patch's vertices, grid units.
void TerWaterFillPatch(const TERRAIN *terrain, const TERPATCH *patch, TERVERTEX *out) {
  const TERWATER *water = terrain->water;
  const float level = terrain->waterLevel * terrain->invScale.y, a = water->amplitude;
  const int n = kPatchWaterCells;
  for (int z = 0; z <= n; z++)
    for (int x = 0; x <= n; x++) {
      // Positions count over the whole terrain, not the patch, so both copies of a shared edge
      // vertex get the same height and texture coordinates and no crack opens.
      int i = patch->px * n + x, j = patch->pz * n + z;
      // Vertices with an even i + j follow the cosine and odd ones the sine, so direct neighbours
      // run a quarter period apart.
      float wave = a * (((i + j) & 1) ? water->waveSin : water->waveCos);
      TERVERTEX *v = out++;
      v->x = (float)(i * TER_WATER_STEP);
      v->z = (float)(j * TER_WATER_STEP);
      v->y = level + wave + water->ripple[TerWaterAt(water, i, j)];
      v->nx = v->nz = 0.0f;
      // The normal's length follows the wave alone, not the ripple: 0.95 in a trough (wave = -a),
      // 0.975 at rest and 1 on a crest. A zero amplitude would divide by zero, hence the fixed 1.
      v->ny = a > 0 ? 0.95f + 0.05f * (wave + a) / (2 * a) : 1.0f;
      v->u = v->x * kTexelsPerCell;
      v->v = v->z * kTexelsPerCell;
    }
}

void TerWaterStates(uint32_t argb) {
  // Reordered from ARGB to the material's red, green, blue, alpha: 0x80FF0000 becomes (1, 0, 0,
  // 0.502).
  const float colour[4] = {(float)(argb >> 16 & 0xff) / 255, (float)(argb >> 8 & 0xff) / 255,
                           (float)(argb & 0xff) / 255, (float)(argb >> 24) / 255};
  I3dSetAlphaTestEnable(0);
  I3dSetZEnable(1);
  I3dSetZFunc(D3DCMP_LESSEQUAL);
  // Ground in front still hides the water through the depth test, but the sheet leaves no depth
  // that would hide things drawn after it.
  I3dSetZWriteEnable(0);
  I3dSetCullMode(D3DCULL_CCW);
  I3dSetFillMode(D3DFILL_SOLID);
  I3dSetLighting(1);
  I3dSetSpecularEnable(0);
  I3dSetAmbientMaterialSource(D3DMCS_MATERIAL);
  I3dSetDiffuseMaterialSource(D3DMCS_MATERIAL);
  I3dSetMaterialAmbient(colour);
  I3dSetMaterialDiffuse(colour);
  I3dSetAlphaBlendEnable(1);
  I3dSetSrcBlend(D3DBLEND_SRCALPHA);
  I3dSetDestBlend(D3DBLEND_INVSRCALPHA);
  I3dSetTexCoordIndex(0, 0);
  I3dSetTextureTransformFlags(0, D3DTTFF_DISABLE);
  I3dSetAddressU(0, D3DTADDRESS_WRAP);
  I3dSetAddressV(0, D3DTADDRESS_WRAP);
  I3dSetMinFilter(0, D3DTEXF_LINEAR);
  I3dSetMagFilter(0, D3DTEXF_LINEAR);
  I3dSetColorOp(0, D3DTOP_MODULATE);
  I3dSetColorArg1(0, D3DTA_TEXTURE);
  I3dSetColorArg2(0, D3DTA_DIFFUSE);
  // The image's alpha times the material's, so the top byte of the water colour sets how
  // translucent the sheet is.
  I3dSetAlphaOp(0, D3DTOP_MODULATE);
  I3dSetAlphaArg1(0, D3DTA_TEXTURE);
  I3dSetAlphaArg2(0, D3DTA_DIFFUSE);
  I3dSetColorOp(1, D3DTOP_DISABLE);
  I3dSetAlphaOp(1, D3DTOP_DISABLE);
}

// What the ground's passes and the other drawers take for granted.
void TerWaterRestoreStates() {
  static const float white[4] = {1, 1, 1, 1};
  // Left as they were, the water's material colours would tint the next lit drawing that does not
  // set its own.
  I3dSetZWriteEnable(1);
  I3dSetAlphaBlendEnable(0);
  I3dSetMaterialAmbient(white);
  I3dSetMaterialDiffuse(white);
}

}  // namespace

// The patch owns both buffers. Clearing the pointers makes a second call harmless and lets
// TerWaterDraw pass over the patch.
void TerWaterFreePatch(TERPATCH *patch) {
  delete patch->waterIndices;
  delete patch->waterVertices;
  patch->waterIndices = nullptr;
  patch->waterVertices = nullptr;
  patch->waterTriangles = 0;
}

int TerWaterCreateGrid(TERRAIN *terrain) {
  TerWaterFree(terrain);
  TERWATER *water = (TERWATER *)SlMalloc(sizeof(TERWATER));
  if (!water) return -1;
  SlMemZero(water, sizeof(TERWATER));
  // One more vertex than cells, as adjoining patches share their edge vertices in this grid: two
  // patches side by side need 2n + 1.
  water->vertsX = terrain->patchesX * kPatchWaterCells + 1;
  water->vertsZ = terrain->patchesZ * kPatchWaterCells + 1;
  size_t count = (size_t)water->vertsX * water->vertsZ;
  water->ripple = (float *)SlMalloc(sizeof(float) * count);
  water->rippleOld = (float *)SlMalloc(sizeof(float) * count);
  // Attached before the check so that TerWaterFree can reach whichever of the two arrays was
  // obtained.
  terrain->water = water;
  if (!water->ripple || !water->rippleOld) {
    TerWaterFree(terrain);
    return -1;
  }
  SlMemZero(water->ripple, sizeof(float) * count);
  SlMemZero(water->rippleOld, sizeof(float) * count);
  water->amplitude = 0.08f;
  // Phase zero, matching the zeroed waveSin, so the sheet has a valid wave before the first
  // TerWaterAnimate.
  water->waveCos = 1.0f;
  return 0;
}

void TerWaterFree(TERRAIN *terrain) {
  // Patch tables are dropped before the grid is tested, so they go even when there is no grid.
  for (int p = 0; p < terrain->numPatches; p++) TerWaterFreePatch(&terrain->patches[p]);
  if (!terrain->water) return;
  SlFree(terrain->water->ripple);
  SlFree(terrain->water->rippleOld);
  SlFree(terrain->water);
  terrain->water = nullptr;
}

void TerSetWaterLevel(TERRAIN *terrain, float level) {
  terrain->waterLevel = level;
  if (terrain->water) terrain->water->built = 0;
}

void TerSetWaterColour(TERRAIN *terrain, uint32_t argb) { terrain->waterColour = argb; }

int TerWaterCellWet(const TERRAIN *terrain, int i, int j) {
  const int cells = TER_WATER_STEP;
  if (i < 0 || j < 0 || i * cells >= terrain->patchesX * TER_PATCH_CELLS ||
      j * cells >= terrain->patchesZ * TER_PATCH_CELLS)
    return 0;
  const float level = terrain->waterLevel * terrain->invScale.y;
  // Both ends are included, since a cell's edge vertices belong to its neighbours too: cell i = 2
  // reads x from 8 to 12, and a cell looks at up to 25 heights. Ground exactly at the level counts
  // as dry.
  for (int z = j * cells; z <= (j + 1) * cells; z++)
    for (int x = i * cells; x <= (i + 1) * cells; x++)
      if (TerHeightAt(terrain, x, z) < level) return 1;
  return 0;
}

int TerWaterBuild(TERRAIN *terrain) {
  if (!terrain->water) return 0;
  int withWater = 0;
  for (int p = 0; p < terrain->numPatches; p++) {
    TERPATCH *patch = &terrain->patches[p];
    TerWaterFreePatch(patch);
    std::vector<uint16_t> indices = TerWaterPatchIndices(terrain, patch);
    // A patch without covered cells keeps null buffers and costs nothing when drawing.
    if (indices.empty()) continue;
    I3DVERTEXBUFFER *vertices = new I3DVERTEXBUFFER();
    patch->waterIndices = TerIbMake(indices.data(), (int)indices.size());
    if (!patch->waterIndices || !vertices->Create(true, VF_POSITION | VF_NORMAL | VF_TEX1, kPatchWaterVerts)) {
      // The patch does not own the vertex buffer yet, so it is deleted here, while
      // TerWaterFreePatch drops the index table. A patch thus ends with both buffers or neither,
      // which TerWaterDraw counts on when it tests only the indices.
      delete vertices;
      TerWaterFreePatch(patch);
      continue;
    }
    patch->waterVertices = vertices;
    patch->waterTriangles = (int)indices.size() / 3;
    withWater++;
  }
  terrain->water->built = 1;
  return withWater;
}

void TerWaterAnimate(TERRAIN *terrain, float time) {
  if (!std::isfinite(time)) time = 0.0f;
  if (terrain->water) {
    // Waves repeat every second. Taking the fraction first keeps the angle below one turn however
    // large the time: 2.25 gives a quarter turn, sine 1 and cosine 0.
    float phase = 2.0f * 3.14159265f * (time - std::floor(time));
    terrain->water->waveSin = std::sin(phase);
    terrain->water->waveCos = std::cos(phase);
  }
  if (terrain->waterFrameCount > 0) {
    long frame = (long)std::floor(time * TER_WATER_FRAMES_PER_SECOND) % terrain->waterFrameCount;
    // The remainder of a negative number is negative in C++, so it is moved up into range: with 24
    // frames, time -0.1 gives -2 and then frame 22, while 1.5 gives frame 18.
    terrain->waterFrame = (int)(frame < 0 ? frame + terrain->waterFrameCount : frame);
  }
}

void TerWaterRipple(TERRAIN *terrain) {
  TERWATER *water = terrain->water;
  if (!water) return;
  const float *now = water->ripple;
  float *next = water->rippleOld;  // the step before, overwritten vertex by vertex
  for (int j = 0; j < water->vertsZ; j++)
    for (int i = 0; i < water->vertsX; i++) {
      // Neighbours beyond the grid read as zero, which holds the rim still and throws ripples
      // back.
      auto at = [&](int x, int z) {
        return x < 0 || z < 0 || x >= water->vertsX || z >= water->vertsZ ? 0.0f
                                                                          : now[(size_t)z * water->vertsX + x];
      };
      size_t k = (size_t)j * water->vertsX + i;
      // Here next[k] still holds the step before. A lone ripple of 1 on a still sheet gives each
      // direct neighbour 0.5, damped to 0.4, and itself 0; one step later it becomes 1.6 / 2 - 1 =
      // -0.2, damped to -0.16.
      float value = (at(i - 1, j) + at(i + 1, j) + at(i, j - 1) + at(i, j + 1)) / 2 - next[k];
      next[k] = value - value * kDamping;
    }
  // The arrays swap roles instead of being copied. Each call is one step, so the ripples' speed
  // depends on how often it is called.
  water->rippleOld = water->ripple;
  water->ripple = next;
}

void TerWaterPoke(TERRAIN *terrain, float x, float z, float height) {
  TERWATER *water = terrain->water;
  if (!water || !std::isfinite(x) || !std::isfinite(z) || !std::isfinite(height)) return;
  // Rounds to the nearest water vertex: grid x 9 gives 2.75 and vertex 2, grid x 10 gives 3. The
  // result stays a float until the range test, so a huge position is refused before it is
  // converted to an index.
  float i = std::floor(x * terrain->invScale.x / TER_WATER_STEP + 0.5f);
  float j = std::floor(z * terrain->invScale.z / TER_WATER_STEP + 0.5f);
  if (i < 0 || j < 0 || i >= (float)water->vertsX || j >= (float)water->vertsZ) return;
  // Added to what is there, so pokes at one vertex between steps build up.
  water->ripple[(size_t)j * water->vertsX + (size_t)i] += height * terrain->invScale.y;
}

void TerWaterDraw(TERRAIN *terrain) {
  if (!terrain->water) return;
  if (!terrain->water->built) TerWaterBuild(terrain);
  bool statesSet = false;
  for (int p = 0; p < terrain->numPatches; p++) {
    TERPATCH *patch = &terrain->patches[p];
    // A patch whose buffer cannot be locked is left out of this draw only.
    if (!patch->visible || !patch->waterIndices || !patch->waterVertices->LockAll()) continue;
    TerWaterFillPatch(terrain, patch, (TERVERTEX *)patch->waterVertices->GetData());
    patch->waterVertices->Unlock();
    // States are set at the first patch actually drawn, so a view without water leaves the device
    // state untouched.
    if (!statesSet) {
      TerWaterStates(terrain->waterColour);
      I3dSetTexture(0, terrain->waterFrameCount > 0 ? terrain->waterFrames[terrain->waterFrame] : nullptr);
      statesSet = true;
    }
    I3dBindBuffers(patch->waterVertices, patch->waterIndices);
    I3dDrawIndexedPrimitive(D3DPT_TRIANGLELIST, patch->waterTriangles, 0, 0, 0, kPatchWaterVerts);
  }
  if (statesSet) TerWaterRestoreStates();
}

int TerLoadImageSequence(TERRAIN *terrain, const char *prefix) {
  TerReleaseImageSequence(terrain);
  for (int k = 0; k < TER_WATER_FRAMES && prefix; k++) {
    char name[300];
    std::snprintf(name, sizeof name, "%s%02i.tga", prefix, k);
    I3DTEXTURE2 *frame = I3DTEXTURE2::CreateFromFile(name, nullptr, I3DTEX_REUSE | I3DTEX_NODEFAULT);
    // Loaded images are packed without gaps: if 03 is missing, 04 takes slot 3. Every slot below
    // waterFrameCount is therefore non-null, as TerWaterDraw and TerReleaseImageSequence expect. A
    // null prefix loads nothing and just clears the sequence.
    if (frame) terrain->waterFrames[terrain->waterFrameCount++] = frame;
  }
  return terrain->waterFrameCount;
}

void TerReleaseImageSequence(TERRAIN *terrain) {
  for (int k = 0; k < terrain->waterFrameCount; k++) terrain->waterFrames[k]->Release();
  terrain->waterFrameCount = 0;
  // A shorter sequence may follow, for which the old frame number could be out of range.
  terrain->waterFrame = 0;
}
