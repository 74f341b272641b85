#include "Graphics/TerrainDraw.h"


#include "Graphics/EnvProjection.h"
#include "Graphics/I3dDraw.h"
#include "Graphics/I3dIndexBuffer.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/I3dVertexBuffer.h"
#include "Graphics/Shader1.h"
#include "Graphics/TerrainIndex.h"
#include "Graphics/TerrainLod.h"
#include "Graphics/TerrainShade.h"
#include "Graphics/TerrainShaders.h"
#include "Graphics/TerrainVbPool.h"
#include "platform/d3d9/Dx9Types.h"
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

static I3DINDEXBUFFER *TerIbCreate(int kind, int n) {
  int count = 3 * TerIbTriangles(kind, n);
  I3DINDEXBUFFER *buffer = new I3DINDEXBUFFER();
  uint16_t *indices = buffer->Create(false, count) ? buffer->LockAll() : nullptr;
  if (!indices) {
    delete buffer;
    return nullptr;
  }
  TerIbFill(kind, n, indices);
  buffer->Unlock();
  return buffer;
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

static void TerDrawPatch(TERRAIN *terrain, TERPATCH *patch, bool projected) {
  if (!patch->visible || patch->vbSlot < 0) return;
  SHADER1 *shader = TerShaderOf(TerPatchShade(terrain, patch, projected));
  I3DTEXTURE2 *texture = patch->tileTexture ? patch->tileTexture : terrain->baseTexture;
  if (!shader || !texture) return;
  MATRIX4 matrix;
  I3dSetShaderTexture(0, texture);
  I3dSetShaderMatrix(0, TerPatchTexMatrix(terrain, patch, patch->tileTexture != nullptr, &matrix));
  for (int pass = 0; pass < shader->GetNumPasses(); pass++) {
    shader->BeginPass(pass);
    TerDrawPatchGeometry(terrain, patch);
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
  for (int p = 0; p < terrain->numPatches; p++) {
    TERPATCH *patch = &terrain->patches[p];
    patch->visible = 1;
    TerPatchLod(terrain, patch);
    if (patch->level != patch->builtLevel) {
      TerVbRelease(terrain, patch->vbSlot);
      patch->vbSlot = -1;
    }
  }
  bool projected = EnvGetProjectedTexture() != nullptr;
  for (int p = 0; p < terrain->numPatches; p++) {
    TerBuildPatchVertices(terrain, &terrain->patches[p]);
    TerDrawPatch(terrain, &terrain->patches[p], projected);
  }
  SHADER1 *wire = TerGetShader(TER_SHADER_WIRE);
  if (!terrain->drawOutlines || !wire) return;
  I3dSetShaderColorArgb(0, 0xff00ff00u);
  wire->BeginPass(0);
  for (int p = 0; p < terrain->numPatches; p++) TerDrawPatchGeometry(terrain, &terrain->patches[p]);
  wire->EndPass(0);
}
