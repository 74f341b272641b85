/*
 * Draws a mouse-driven cursor as one cell of a texture whose cells are stacked downwards. Mouse
 * events and SetNormalizedPos move it in units of the 2D layer; Draw picks the cell, its own or
 * the shared one, and recomputes the texture coordinates only when that cell changes. Texture file
 * and cell rectangle therefore belong before Start, which loads the one and derives coordinates
 * from the other. The instances share one shader, held by the class.
 */
#include "game/EntReticleCursor1.h"

#include <cstdio>
#include <cstring>

#include "Graphics/I3dQuads.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/Shader1.h"
#include "Src/Dx9Kernel.h"
#include "Src/Dx9KernelView.h"
#include "Src/I3dWideScale.h"
#include "Src/SlDataPath.h"
#include "Src/SlEvent.h"

const EntClassInfo ENTRETICLECURSOR1::classInfo("ENTRETICLECURSOR1", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTRETICLECURSOR1::statics("ReticleCursor1");

namespace {

SHADER1 *gReticleShader;  // "DifTex", held while the class is declared
int gReticleSharedCell;

void ReticleDeclare(VARDB2 *vars) {
  VARDB2 &db = *vars;
  db.AddSeparator("General:");
  db.AddStringDefault("name", VAR2_OFFSET(ENTBASE, name), "!", sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddFloat("xRate", VAR2_OFFSET(ENTRETICLECURSOR1, xRate), 1.0f, VF_DEFAULT);
  db.AddFloat("yRate", VAR2_OFFSET(ENTRETICLECURSOR1, yRate), 1.0f, VF_DEFAULT);
  db.AddFloat("minX", VAR2_OFFSET(ENTRETICLECURSOR1, minX), 0.0f, VF_DEFAULT);
  db.AddFloat("maxX", VAR2_OFFSET(ENTRETICLECURSOR1, maxX), 100.0f, VF_DEFAULT);
  db.AddFloat("minY", VAR2_OFFSET(ENTRETICLECURSOR1, minY), 0.0f, VF_DEFAULT);
  db.AddFloat("maxY", VAR2_OFFSET(ENTRETICLECURSOR1, maxY), 100.0f, VF_DEFAULT);
  db.AddFloat("cursorWidth", VAR2_OFFSET(ENTRETICLECURSOR1, cursorWidth), 32.0f, VF_DEFAULT);
  db.AddFloat("cursorHeight", VAR2_OFFSET(ENTRETICLECURSOR1, cursorHeight), 32.0f, VF_DEFAULT);
  db.AddBool("draw", VAR2_OFFSET(ENTRETICLECURSOR1, draw), true, VF_DEFAULT);
}

int ReticleReleaseClass() {
  if (gReticleShader)
    gReticleShader->Release();
  gReticleShader = nullptr;
  return ENTTYPICAL::ReleaseClass();
}

}  // namespace

intptr_t EcReticleCursor1(EntNode *node, int kind, int a, void *p, int b) {
  switch (kind) {
  case ECM_DECLARE:
    ENTTYPICAL::SetDataPath(static_cast<const char *>(p));
    ENTRETICLECURSOR1::statics.varDb.SetName(ENTRETICLECURSOR1::statics.name);
    ReticleDeclare(&ENTRETICLECURSOR1::statics.varDb);
    ReticleReleaseClass();  // a second declaration does not leak the first's
    gReticleShader = SHADER1::Find("DifTex");
    return 0;
  case ECM_RESET:
    return ENTTYPICAL::ResetClass();
  case ECM_RELEASE:
    return ReticleReleaseClass();
  default:
    return EntClassProcCommon(&ENTRETICLECURSOR1::statics, EntMake<ENTRETICLECURSOR1>, node, kind, a, p, b);
  }
}

// A negative cell hides the reticles that follow the shared one, since Draw stops at a negative
// cell.
void ReticleSetSharedCell(int cell) { gReticleSharedCell = cell; }
int ReticleGetSharedCell() { return gReticleSharedCell; }

int ENTRETICLECURSOR1::GetWantedCell() const { return ownCell == RETICLE_CELL_SHARED ? gReticleSharedCell : ownCell; }

// Only the width takes the wide-screen scale, so x is in layer units, not screen pixels. Positions
// and Draw's projection use this same size, which keeps a normalized position at the same place on
// screen.
void ReticleGetLayerSize(float *width, float *height) {
  *width = gDx9.screenWidth * I3dGetWideScale();
  *height = static_cast<float>(gDx9.screenHeight);
}

int ENTRETICLECURSOR1::Init(EntNode *n) {
  ENTTYPICAL::Init(n);
  // Declared defaults go in first; the fields set below are not declared properties and need their
  // own start values.
  if (VARDB2 *db = GetVarDb())
    db->ResetDefaults(this);
  x = y = 0;
  textureFile[0] = 0;
  texture = nullptr;
  cellLeft = cellTop = cellRight = cellBottom = 0;
  cellCount = 0;
  memset(hotSpot, 0, sizeof(hotSpot));
  currentCell = -1;
  ownCell = RETICLE_CELL_SHARED;
  color = 0xFFFFFFFFu;
  uvLeft = uvTop = uvRight = uvBottom = 0;
  return 0;
}

int ENTRETICLECURSOR1::Start() {
  if (texture)
    texture->Release();
  texture = nullptr;
  char path[SL_MAX_PATH];
  if (textureFile[0] && gDp.MakePathTo(textureFile, path) == 0)
    texture = I3DTEXTURE2::CreateFromFile(path, nullptr, I3DTEX_REUSE);
  currentCell = GetWantedCell();
  if (currentCell >= 0)
    SetCellUv(currentCell);
  return 0;
}

int ENTRETICLECURSOR1::Destroy() {
  if (texture)
    texture->Release();
  texture = nullptr;
  return ENTTYPICAL::Destroy();
}

void ENTRETICLECURSOR1::SetTextureFile(const char *file) {
  snprintf(textureFile, sizeof textureFile, "%s", file ? file : "");
}

void ENTRETICLECURSOR1::SetCellRect(int left, int top, int right, int bottom) {
  cellLeft = left;
  cellTop = top;
  cellRight = right;
  cellBottom = bottom;
}

void ENTRETICLECURSOR1::SetLimits(float x0, float y0, float x1, float y1) {
  minX = x0;
  minY = y0;
  maxX = x1;
  maxY = y1;
}

void ENTRETICLECURSOR1::SetCellCount(int count) {
  cellCount = count < 0 ? 0 : count > RETICLE_CELLS_MAX ? RETICLE_CELLS_MAX : count;
}

void ENTRETICLECURSOR1::SetCellHotSpot(int cell, int hx, int hy) {
  if (cell < 0 || cell >= RETICLE_CELLS_MAX)
    return;
  hotSpot[cell][0] = hx;
  hotSpot[cell][1] = hy;
}

void ENTRETICLECURSOR1::SetNormalizedPos(float nx, float ny) {
  float width, height;
  ReticleGetLayerSize(&width, &height);
  // The centre (0, 0) of an 800 by 600 layer becomes (400, 300), and (0.5, 0.5) becomes (600,
  // 150), as y grows downwards here. The limits are not applied.
  x = width * (nx * 0.5f + 0.5f);
  y = height * (0.5f - ny * 0.5f);
}

void ENTRETICLECURSOR1::GetNormalizedPos(float *nx, float *ny) const {
  float width, height;
  ReticleGetLayerSize(&width, &height);
  *nx = width > 0 ? x / width * 2 - 1 : 0;
  *ny = height > 0 ? 1 - y / height * 2 : 0;
}

// The rectangle describes cell 0, its right and bottom texels included; cell c lies c heights
// lower. With rows 0 to 31 the pitch is 32, so cell 2 of a texture 128 texels high runs from
// 64.5/128 to 95.5/128. The half texel aims at texel centres. Without a texture the old
// coordinates stay.
void ENTRETICLECURSOR1::SetCellUv(int c) {
  if (!texture || texture->width <= 0 || texture->height <= 0)
    return;
  const float pitch = static_cast<float>(cellBottom - cellTop + 1);
  const float tw = static_cast<float>(texture->width), th = static_cast<float>(texture->height);
  uvLeft = (cellLeft + 0.5f) / tw;
  uvTop = (c * pitch + cellTop + 0.5f) / th;
  uvRight = (cellRight + 0.5f) / tw;
  uvBottom = (c * pitch + cellBottom + 0.5f) / th;
}

// The limits default to 0 and 100 on both axes, so the mouse is confined to that corner until they
// are widened.
void ENTRETICLECURSOR1::Clamp() {
  x = x > maxX ? maxX : x < minX ? minX : x;
  y = y > maxY ? maxY : y < minY ? minY : y;
}

int ENTRETICLECURSOR1::OnInput(SLEVENT *e) {
  if (e->type == SL_MOUSEPOS) {
    x = SlBitsFloat(e->data0);
    y = SlBitsFloat(e->data1);
    Clamp();
  }
  return 1;
}

int ENTRETICLECURSOR1::Draw() {
  if (!draw)
    return 1;
  const int wanted = GetWantedCell();
  if (wanted != currentCell) {
    // A cell beyond the count becomes -1 and nothing is drawn. As -1 still differs from the wanted
    // cell, the test repeats at each draw, and a larger count set later brings the cell in.
    currentCell = wanted >= cellCount ? -1 : wanted;
    if (currentCell >= 0)
      SetCellUv(currentCell);
  }
  if (currentCell < 0 || !gReticleShader)
    return 1;
  const float w = static_cast<float>(cellRight - cellLeft + 1), h = static_cast<float>(cellBottom - cellTop + 1);
  const float hx = static_cast<float>(hotSpot[currentCell][0]), hy = static_cast<float>(hotSpot[currentCell][1]);
  // The hot spot is the cell pixel that falls on (x, y): at x = 100 with hot spot 16 and a width
  // of 32, the left edge is 84 plus 0.5/32.
  const float x1 = x - hx + 0.5f / w, y1 = y - hy + 0.5f / h;
  const COLOR4F rect = {x1, y1, x1 + w - 1 + 0.5f / w, y1 + h - 1 + 0.5f / h};
  const COLOR4F uv = {uvLeft, uvTop, uvRight, uvBottom};
  // The 2D layer's projection, whichever pass the reticle hangs in.
  MATRIX4 view, projection, world, ortho, identity;
  // The three transforms are shared render state, so they are saved here and put back at the end
  // for whatever is drawn after the reticle.
  D3dGetViewMatrix(&view);
  D3dGetProjectionMatrix(&projection);
  D3dGetWorldMatrix(&world);
  float width, height;
  ReticleGetLayerSize(&width, &height);
  Mat4Identity(&identity);
  I3dSetProjectionTransform(I3dOrthoMatrix(&ortho, width, height, 0, 200), 0);
  I3dSetViewTransform(&identity);
  I3dSetWorldTransform(&identity);
  I3dSetShaderTexture(0, texture);
  I3dSetShaderColorArgb(0, color);
  for (int pass = 0; pass < gReticleShader->GetNumPasses(); ++pass) {
    gReticleShader->BeginPass(pass);
    // Set after BeginPass, so they hold even if the pass brings filters of its own; point sampling
    // keeps texels of a neighbouring cell from blending in.
    I3dSetMinFilter(0, D3DTEXF_POINT);
    I3dSetMagFilter(0, D3DTEXF_POINT);
    I3dDrawQuadUv(&rect, &uv, 0);
    gReticleShader->EndPass(pass);
  }
  I3dSetWorldTransform(&world);
  I3dSetViewTransform(&view);
  I3dSetProjectionTransform(&projection, 0);
  return 1;
}
