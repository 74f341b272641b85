#include "Graphics/TerrainDraw.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Graphics/EnvProjection.h"
#include "Graphics/I3dDraw.h"
#include "Graphics/I3dIndexBuffer.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/I3dVertexBuffer.h"
#include "Graphics/Shader1.h"
#include "Graphics/TerrainIndex.h"
#include "Graphics/TerrainLod.h"
#include "Graphics/TerrainOutline.h"
#include "Graphics/TerrainShade.h"
#include "Graphics/TerrainShaders.h"
#include "Graphics/TerrainVbPool.h"
#include "Graphics/TerrainWater.h"
#include "platform/d3d9/Dx9Types.h"
#include "Src/Dx9Kernel.h"
#include "Src/Dx9KernelView.h"
#include "Src/MathMat4Inverse.h"

void TerSetCameraPosition(TERRAIN *terrain, const VECTOR3 *eye) { terrain->eye = *eye; }
void TerSetLodThreshold(TERRAIN *terrain, float value) { terrain->lodThreshold = value; }
void TerSetLodFactor(TERRAIN *terrain, float value) { terrain->lodFactor = value; }
void TerSetDetailDistance(TERRAIN *terrain, float value) { terrain->detailDistance = value; }

void TerSetDetailTile(TERRAIN *terrain, float u, float v) {
  terrain->detailU = u;
  terrain->detailV = v;
}

I3DINDEXBUFFER *TerIbMake(const uint16_t *indices, int count) {
  I3DINDEXBUFFER *buffer = new I3DINDEXBUFFER();
  uint16_t *locked = buffer->Create(false, count) ? buffer->LockAll() : nullptr;
  if (!locked) {
    delete buffer;
    return nullptr;
  }
  std::copy(indices, indices + count, locked);
  buffer->Unlock();
  return buffer;
}

static I3DINDEXBUFFER *TerIbCreate(int kind, int n) {
  std::vector<uint16_t> indices((size_t)(3 * TerIbTriangles(kind, n)));
  TerIbFill(kind, n, indices.data());
  return TerIbMake(indices.data(), (int)indices.size());
}

I3DINDEXBUFFER *TerIbStrip(int n) {
  std::vector<uint16_t> indices((size_t)TerIbStripIndices(n));
  TerIbStripFill(n, indices.data());
  return TerIbMake(indices.data(), (int)indices.size());
}

void TerCreateIndexBuffers(TERRAIN *terrain) {
  for (int level = 0; level < TER_LEVELS; level++)
    for (int kind = 0; kind < TER_IB_KINDS; kind++)
      terrain->indexBuffers[level][kind] = TerIbCreate(kind, TerLevelCells(level));
}

void TerFreeIndexBuffers(TERRAIN *terrain) {
  for (auto &level : terrain->indexBuffers)
    for (I3DINDEXBUFFER *&buffer : level) {
      delete buffer;
      buffer = nullptr;
    }
}

// New vertex data when the patch's level changed; on failure the patch waits
// for the next frame.
static void TerBuildPatchVertices(TERRAIN *terrain, TERPATCH *patch) {
  if (patch->level == patch->builtLevel) return;
  patch->builtLevel = -1;
  patch->vbSlot = TerVbAlloc(terrain, TerLevelVertices(patch->level));
  I3DVERTEXBUFFER *buffer = TerVbGet(terrain, patch->vbSlot);
  if (!buffer) return;
  if (buffer->GetStride() != (int)sizeof(TERVERTEX) || !buffer->LockAll()) {
    TerVbRelease(terrain, patch->vbSlot);
    patch->vbSlot = -1;
    return;
  }
  TerFillPatchVertices(terrain, patch, patch->level, (TERVERTEX *)buffer->GetData());
  buffer->Unlock();
  patch->builtLevel = patch->level;
}

static void TerDrawPatchGeometry(TERRAIN *terrain, TERPATCH *patch) {
  if (!patch->visible || patch->vbSlot < 0) return;
  patch->stitchFlags = TerStitchFlags(patch);
  int kinds[5];
  int draws = TerPatchDrawKinds(patch->stitchFlags, kinds);
  int n = TerLevelCells(patch->level);
  for (int k = 0; k < draws; k++) {
    I3DINDEXBUFFER *indices = terrain->indexBuffers[patch->level][kinds[k]];
    if (!indices) continue;
    I3dBindBuffers(TerVbGet(terrain, patch->vbSlot), indices);
    I3dDrawIndexedPrimitive(D3DPT_TRIANGLELIST, TerIbTriangles(kinds[k], n), 0, 0, 0,
                            (n + 1) * (n + 1));
  }
}

static SHADER1 *TerShaderOf(int shade) {
  static const int kShaders[] = {TER_SHADER_DIFFUSE, TER_SHADER_DIFFUSE_CLOUD, TER_SHADER_DETAIL,
                                 TER_SHADER_DETAIL_CLOUD};
  return TerGetShader(kShaders[shade]);
}

// Stage 0's transform: the patch's part of its tile or of the base texture.
static MATRIX4 *TerPatchPartMatrix(const TERRAIN *terrain, const TERPATCH *patch, MATRIX4 *out) {
  return TerPatchTexMatrix(terrain, patch, patch->tileTexture != nullptr, out);
}

static bool TerDrawsLayers(const TERRAIN *terrain) {
  return terrain->drawLayers && terrain->layers[0].texture;
}

static bool TerSameRun(const TERDRAWITEM &a, const TERDRAWITEM &b) {
  return a.shade == b.shade && a.texture == b.texture;
}

// Items of one shader and texture together, each run front to back.
static bool TerRunOrder(const TERDRAWITEM &a, const TERDRAWITEM &b) {
  if (a.shade != b.shade) return a.shade > b.shade;
  if (a.texture != b.texture) return a.texture < b.texture;
  return a.patch->distance < b.patch->distance;
}

// The runs as they are, in the order of their nearest patch: the depth test
// then spares the shading of most of what nearer ground hides, with no more
// state changes than one set-up per run.
static bool TerDrawOrder(const TERDRAWITEM &a, const TERDRAWITEM &b) {
  if (a.runDistance != b.runDistance) return a.runDistance < b.runDistance;
  return TerRunOrder(a, b);
}

static int TerCollectDrawItems(TERRAIN *terrain, bool projected, TERDRAWITEM *items) {
  int count = 0;
  for (int p = 0; p < terrain->numPatches; p++) {
    TERPATCH *patch = &terrain->patches[p];
    if (!patch->visible) continue;
    TerBuildPatchVertices(terrain, patch);
    I3DTEXTURE2 *texture = patch->tileTexture ? patch->tileTexture : terrain->baseTexture;
    if (TerDrawsLayers(terrain)) texture = terrain->layers[0].texture;
    if (patch->vbSlot < 0 || !texture) continue;
    items[count++] = {patch, TerPatchShade(terrain, patch, projected), texture, 0.0f};
  }
  std::sort(items, items + count, TerRunOrder);
  for (int k = 0; k < count; k++)
    items[k].runDistance =
        k > 0 && TerSameRun(items[k], items[k - 1]) ? items[k - 1].runDistance : items[k].patch->distance;
  std::sort(items, items + count, TerDrawOrder);
  return count;
}

// One run of items sharing shader and texture: the passes are begun once and
// each patch sets only its own part of the texture (stage 0's transform,
// which every terrain shader takes from matrix slot 0).
static void TerDrawRun(TERRAIN *terrain, const TERDRAWITEM *items, int count) {
  SHADER1 *shader = TerShaderOf(items[0].shade);
  if (!shader) return;
  MATRIX4 matrix;
  I3dSetShaderTexture(0, items[0].texture);
  I3dSetShaderMatrix(0, TerPatchPartMatrix(terrain, items[0].patch, &matrix));
  for (int pass = 0; pass < shader->GetNumPasses(); pass++) {
    shader->BeginPass(pass);
    for (int k = 0; k < count; k++) {
      if (k > 0) {
        I3dSetShaderMatrix(0, TerPatchPartMatrix(terrain, items[k].patch, &matrix));
        I3dSetTextureTransform(0, &matrix);
      }
      TerDrawPatchGeometry(terrain, items[k].patch);
    }
    shader->EndPass(pass);
  }
  TerRestoreSamplers();  // for what draws next
}

// The patch's box (grid units) against the view frustum of the current
// world transform: 0 when wholly outside one of its planes.
static int TerPatchInView(const TERPATCH *patch) {
  const float lo[3] = {(float)(patch->px * TER_PATCH_CELLS), patch->minHeight,
                       (float)(patch->pz * TER_PATCH_CELLS)};
  const float hi[3] = {lo[0] + TER_PATCH_CELLS, patch->maxHeight, lo[2] + TER_PATCH_CELLS};
  for (const float *plane : gDx9.frustum) {
    float reach = plane[3];
    for (int k = 0; k < 3; k++) reach += plane[k] * (plane[k] >= 0.0f ? hi[k] : lo[k]);
    if (reach < 0.0f) return 0;
  }
  return 1;
}

// The four-layer mode: passes outer, patches inner, so each pass is set up
// once and only the mask's part (stage 0's transform in the layer passes)
// changes from patch to patch. A layer without texture or mask is skipped.
static void TerDrawLayers(TERRAIN *terrain, const TERDRAWITEM *items, int count) {
  SHADER1 *shader = TerGetShader(TER_SHADER_4LAYER);
  if (!shader || count == 0) return;
  I3dSetShaderTexture(0, terrain->layers[0].texture);
  for (int k = 1; k < TER_LAYERS; k++) {
    I3dSetShaderTexture(2 * k - 1, terrain->layers[k].texture);
    I3dSetShaderTexture(2 * k, terrain->layers[k].mask);
  }
  MATRIX4 tiling, mask;
  std::memset(&tiling, 0, sizeof tiling);
  tiling.m[0][0] = tiling.m[1][1] = TER_LAYER_TILING;
  tiling.m[2][2] = 1.0f;
  I3dSetShaderMatrix(0, &tiling);
  I3dSetShaderMatrix(1, TerLayerMaskMatrix(items[0].patch, &mask));
  for (int pass = 0; pass < shader->GetNumPasses() && pass < TER_LAYERS; pass++) {
    if (pass > 0 && (!terrain->layers[pass].texture || !terrain->layers[pass].mask)) continue;
    shader->BeginPass(pass);
    for (int k = 0; k < count; k++) {
      if (pass > 0 && k > 0) I3dSetTextureTransform(0, TerLayerMaskMatrix(items[k].patch, &mask));
      TerDrawPatchGeometry(terrain, items[k].patch);
    }
    shader->EndPass(pass);
  }
}

// The slots every terrain shader reads besides the patch's own texture.
static void TerSetSharedSlots(TERRAIN *terrain) {
  MATRIX4 matrix = terrain->detailMatrix;
  matrix.m[0][0] = terrain->detailU;
  matrix.m[1][1] = terrain->detailV;
  I3dSetShaderTexture(1, terrain->detailTexture);
  I3dSetShaderMatrix(1, &matrix);
  I3dSetShaderMatrix(2, EnvGetProjectedTexMatrix());
  I3dSetShaderTexture(2, EnvGetProjectedTexture());
  // The eye's rotation, for reflection vectors in world directions.
  MATRIX4 view;
  D3dGetViewMatrix(&view);
  Mat4InvertRigid(&view, &matrix);
  for (int k = 0; k < 3; k++) matrix.m[3][k] = matrix.m[k][3] = 0.0f;
  matrix.m[3][3] = 1.0f;
  I3dSetShaderMatrix(3, &matrix);
  I3dSetShaderTexHandle(3, EnvGetReflectionMap());
  I3dSetShaderTexture(4, terrain->reflectMask);
}

static void TerSetWorldScale(const TERRAIN *terrain) {
  MATRIX4 world;
  Mat4Identity(&world);
  world.m[0][0] = terrain->scale.x;
  world.m[1][1] = terrain->scale.y;
  world.m[2][2] = terrain->scale.z;
  I3dSetWorldTransform(&world);
}

void TerDraw(TERRAIN *terrain) {
  if (terrain->patchSize != TER_PATCH_CELLS) return;  // the tables are built for this size
  TerSetSharedSlots(terrain);
  TerSetWorldScale(terrain);
  // Every patch takes its level (neighbours stitch to it) but only those in
  // view are built and drawn.
  for (int p = 0; p < terrain->numPatches; p++) {
    TERPATCH *patch = &terrain->patches[p];
    patch->visible = TerPatchInView(patch);
    TerPatchLod(terrain, patch);
    if (patch->level != patch->builtLevel) {
      // Out of view it stays unbuilt; back in view at the old level it must
      // not pass for built.
      TerVbRelease(terrain, patch->vbSlot);
      patch->vbSlot = -1;
      patch->builtLevel = -1;
    }
  }
  TERDRAWITEM *items = terrain->drawItems;
  int count = TerCollectDrawItems(terrain, EnvGetProjectedTexture() != nullptr, items);
  terrain->drawCount = count;
  if (TerDrawsLayers(terrain)) {
    TerDrawLayers(terrain, items, count);
    count = 0;
  }
  for (int first = 0, last; first < count; first = last) {
    for (last = first + 1; last < count && TerSameRun(items[last], items[first]); last++) {
    }
    TerDrawRun(terrain, &items[first], last - first);
  }
  TerWaterDraw(terrain);
  if (terrain->mask) TerDrawFlaggedCells(terrain);
  SHADER1 *wire = TerGetShader(TER_SHADER_WIRE);
  if (!terrain->drawOutlines || !wire) return;
  I3dSetShaderColorArgb(0, 0xff00ff00u);
  wire->BeginPass(0);
  for (int p = 0; p < terrain->numPatches; p++) TerDrawPatchGeometry(terrain, &terrain->patches[p]);
  wire->EndPass(0);
}
