/*
 * Tracks the pointer position from input events and draws the current shape there. OnInput clamps
 * the position and publishes it in the module variables, which MouseCursorGetNormalized reads.
 * MouseCursorSetShape only stores a number; each pointer notices the change in its next Draw and
 * has TakeShape check it and compute the cell's texture coordinates. Texture, cell rectangle and
 * shape count should be set before Start, which loads the texture and takes the first shape.
 */
#include "gui/MouseCursor1.h"

#include <cstring>

#include "Graphics/I3dQuads.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/Shader1.h"
#include "Src/I3dWideScale.h"
#include "Src/SlDataPath.h"
#include "Src/SlEvent.h"
#include "gui/Ctl3Draw.h"
#include "gui/Ctl3GraphicButton.h"
#include "gui/Ctl3StaticGraphic.h"

const EntClassInfo ENTMOUSECURSOR1::classInfo("ENTMOUSECURSOR1", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTMOUSECURSOR1::statics("MouseCursor1");
SHADER1 *ENTMOUSECURSOR1::shader;

// These are shared by all pointers: the one that handled a position event last decides the
// published position.
float MouseCursorLastX, MouseCursorLastY;
int MouseCursorShape;
bool MouseCursorHidden;

void MouseCursorSetShape(int shape) { MouseCursorShape = shape; }

void MouseCursorGetNormalized(float *outX, float *outY) {
  float w, h;
  Ctl3GetBackBuffer(&w, &h);
  // On an 800 x 600 back buffer with wide scale 1, the position (600, 150) gives (0.5, 0.5). A
  // size of 0 gives 0 and avoids the division.
  const float wide = w * I3dGetWideScale();
  *outX = wide > 0 ? 2 * MouseCursorLastX / wide - 1 : 0;
  *outY = h > 0 ? 1 - 2 * MouseCursorLastY / h : 0;
}

static void CursorDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddSeparator("General:");
  db.AddStringDefault("name", VAR2_OFFSET(ENTBASE, name), "!", ENT_NAME_MAX, VF_DEFAULT);
  db.AddFloat("xRate", VAR2_OFFSET(ENTMOUSECURSOR1, xRate), 1, VF_DEFAULT);
  db.AddFloat("yRate", VAR2_OFFSET(ENTMOUSECURSOR1, yRate), 1, VF_DEFAULT);
  db.AddFloat("minX", VAR2_OFFSET(ENTMOUSECURSOR1, minX), 0, VF_DEFAULT);
  db.AddFloat("maxX", VAR2_OFFSET(ENTMOUSECURSOR1, maxX), 100, VF_DEFAULT);
  db.AddFloat("minY", VAR2_OFFSET(ENTMOUSECURSOR1, minY), 0, VF_DEFAULT);
  db.AddFloat("maxY", VAR2_OFFSET(ENTMOUSECURSOR1, maxY), 100, VF_DEFAULT);
  db.AddFloat("cursorWidth", VAR2_OFFSET(ENTMOUSECURSOR1, cursorWidth), 32, VF_DEFAULT);
  db.AddFloat("cursorHeight", VAR2_OFFSET(ENTMOUSECURSOR1, cursorHeight), 32, VF_DEFAULT);
  db.AddBool("draw", VAR2_OFFSET(ENTMOUSECURSOR1, draw), true, VF_DEFAULT);
}

intptr_t EcMouseCursor1(EntNode *node, int kind, int a, void *p, int b) {
  // The test for null keeps a repeated declare from looking the shader up again, and clearing it
  // on release lets a later declare find it anew. Both kinds still go on to the common class
  // procedure below.
  if (kind == ECM_DECLARE && !ENTMOUSECURSOR1::shader) {
    ENTMOUSECURSOR1::shader = SHADER1::Find("DifTex");
  } else if (kind == ECM_RELEASE && ENTMOUSECURSOR1::shader) {
    ENTMOUSECURSOR1::shader->Release();
    ENTMOUSECURSOR1::shader = nullptr;
  }
  return EntTypicalClassProc(&ENTMOUSECURSOR1::statics, EntMake<ENTMOUSECURSOR1>, CursorDeclare, node, kind,
                             a, p, b);
}

int ENTMOUSECURSOR1::Init(EntNode *entityNode) {
  ENTBASE::Init(entityNode);
  textureName[0] = 0;
  cellTop = cellLeft = cellBottom = cellRight = 0;
  shapeCount = 0;
  if (varDb)
    varDb->ResetDefaults(this);
  x = y = 0;
  placed = false;
  texture = nullptr;
  draw = true;
  position = VECTOR3(0, 0, 0);
  color = 0xFFFFFFFF;
  memset(hotSpots, 0, sizeof hotSpots);
  // No shape is taken yet; Start or the first Draw that gets this far takes the module's current
  // one.
  currentShape = -1;
  cellUv = COLOR4F{0, 0, 0, 0};
  return 0;
}

void ENTMOUSECURSOR1::TakeShape(int shape) {
  // A number outside 0..shapeCount - 1 becomes -1, for which Draw shows nothing. With a count of 0
  // that is every number.
  currentShape = shape >= 0 && shape < shapeCount ? shape : -1;
  if (currentShape >= 0 && texture)
    Ctl3CellUv(&cellUv, cellLeft, cellTop, cellRight, cellBottom, currentShape, texture->width,
               texture->height);
}

int ENTMOUSECURSOR1::Start() {
  // A second Start would otherwise lose the reference to the texture loaded before.
  if (texture)
    texture->Release();
  texture = textureName[0] ? I3DTEXTURE2::CreateFromFile(gDp.MakePath(textureName), nullptr, I3DTEX_REUSE)
                           : nullptr;
  TakeShape(MouseCursorShape);
  return 0;
}

int ENTMOUSECURSOR1::Destroy() {
  if (texture)
    texture->Release();
  texture = nullptr;
  return ENTBASE::Destroy();
}

int ENTMOUSECURSOR1::SetHotSpot(int shape, int hx, int hy) {
  // The limit is the array size and not shapeCount, so hot spots can be set before the count.
  if (shape >= 0 && shape < MOUSECURSOR_MAX_SHAPES) {
    hotSpots[shape][0] = hx;
    hotSpots[shape][1] = hy;
  }
  return shape;
}

ENTMOUSECURSOR1 *ENTMOUSECURSOR1::SetTexture(const char *file) {
  // Only the name is stored; the texture changes at the next Start.
  Ctl3CopyFileName(textureName, file);
  return this;
}

ENTMOUSECURSOR1 *ENTMOUSECURSOR1::SetCellRect(int left, int top, int right, int bottom) {
  // The texture coordinates are not recomputed here but at the next TakeShape, that is at Start or
  // on a change of shape.
  cellLeft = left;
  cellTop = top;
  cellRight = right;
  cellBottom = bottom;
  return this;
}

ENTMOUSECURSOR1 *ENTMOUSECURSOR1::SetBounds(float x0, float y0, float x1, float y1) {
  minX = x0;
  minY = y0;
  maxX = x1;
  maxY = y1;
  return this;
}

ENTMOUSECURSOR1 *ENTMOUSECURSOR1::SetShapeCount(int count) {
  // The upper limit also protects hotSpots, which is indexed by a shape number below this count.
  shapeCount = count < 0 ? 0 : count > MOUSECURSOR_MAX_SHAPES ? MOUSECURSOR_MAX_SHAPES : count;
  return this;
}

int ENTMOUSECURSOR1::OnInput(SLEVENT *ev) {
  if (ev->type != SL_MOUSEPOS)
    return 1;
  // The event carries the coordinates as the bit patterns of floats, so they are reinterpreted and
  // not converted.
  x = SlBitsFloat(ev->data0);
  y = SlBitsFloat(ev->data1);
  placed = true;
  // With bounds 0 to 100, an x of 130 becomes 100 and -5 becomes 0. The published position is the
  // clamped one.
  if (x > maxX)
    x = maxX;
  else if (x < minX)
    x = minX;
  if (y > maxY)
    y = maxY;
  else if (y < minY)
    y = minY;
  MouseCursorLastX = x;
  MouseCursorLastY = y;
  return 1;
}

COLOR4F ENTMOUSECURSOR1::GetDrawRect() const {
  // Without a current shape the hot spot of shape 0 is used, so the index is never -1.
  const int shape = currentShape >= 0 ? currentShape : 0;
  // For a pointer at (100, 50), hot spot (4, 2) and a cell from 0 to 31 both ways, the quad runs
  // from (96, 48) to (127, 79).
  const float left = x - static_cast<float>(hotSpots[shape][0]);
  const float top = y - static_cast<float>(hotSpots[shape][1]);
  return COLOR4F{left, top, left + static_cast<float>(cellRight - cellLeft),
                 top + static_cast<float>(cellBottom - cellTop)};
}

int ENTMOUSECURSOR1::Draw() {
  if (MouseCursorHidden || !draw || !placed)
    return 1;
  // Comparing on each draw lets a new module shape reach every pointer without a list of them.
  if (MouseCursorShape != currentShape)
    TakeShape(MouseCursorShape);
  if (currentShape < 0 || !shader)
    return 1;
  I3dSetShaderTexture(0, texture);
  I3dSetShaderColorArgb(0, color);
  shader->BeginPass(0);
  // Point sampling keeps the pointer's texels unblended. Setting it after BeginPass lets it win
  // over a filter the pass itself may set.
  I3dSetMinFilter(0, D3DTEXF_POINT);
  I3dSetMagFilter(0, D3DTEXF_POINT);
  const COLOR4F rect = GetDrawRect();
  I3dDrawQuadUv(&rect, &cellUv, 0);
  shader->EndPass(0);
  return 1;
}
