// The foliage's painting in the developer editor: choosing, adding,
// re-placing, dragging, turning, scaling and deleting plants, the spray
// brush, and the editor overlay. Keys are DirectInput scan codes.
#include <algorithm>
#include <cmath>

#include "Graphics/CxbFont.h"
#include "Graphics/I3dMesh.h"
#include "Graphics/I3dMeshShapes.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/Shader1.h"
#include "Src/Dx9KernelView.h"
#include "Src/I3dWideScale.h"
#include "Src/MathPick.h"
#include "Src/SlDataPath.h"
#include "Src/SlEvent.h"
#include "Src/SlKeyboard.h"
#include "Src/SlSys.h"
#include "world/EntFoliage2.h"
#include "world/EntTerrain2.h"

enum {
  FOLKEY_1 = 2,
  FOLKEY_9 = 10,
  FOLKEY_0 = 11,
  FOLKEY_MINUS = 12,
  FOLKEY_EQUALS = 13,
  FOLKEY_E = 18,
  FOLKEY_Y = 21,
  FOLKEY_P = 25,
  FOLKEY_LCTRL = 29,
  FOLKEY_Z = 44,
  FOLKEY_F1 = 59,
  FOLKEY_F2 = 60,
  FOLKEY_DELETE = 83,
  FOLKEY_RCTRL = 157,
};

static const uint32_t kEditGreen = 0xFF00FF00;
static const uint32_t kBrushColour = 0x8F00FF00;

// One state serves every foliage entity; owner tells whose plant is selected. The values are
// positional, so a change to the fields' order must be matched here and in FolEditReset.
static FOLEDITSTATE gEdit = {nullptr, -1, false, false, false, false, 1, 0, 0, VECTOR3(0, 0, 0)};
static I3DMESH *gBrush;
static SHADER1 *gColorLit;
static CXBFont *gEditFont;

FOLEDITSTATE *FolEditState() { return &gEdit; }

void FolEditReset() { gEdit = FOLEDITSTATE{nullptr, -1, false, false, false, false, 1, 0, 0, VECTOR3(0, 0, 0)}; }

void FolEditClassDeclare() {
  if (!gBrush)
    gBrush = I3dCreateSphere(8, 16);
  if (!gColorLit)
    gColorLit = SHADER1::Find("ColorLit");
}

void FolEditClassRelease() {
  I3dMeshDelete(gBrush);
  gBrush = nullptr;
  if (gColorLit)
    gColorLit->Release();
  gColorLit = nullptr;
  if (gEditFont)
    gEditFont->Release();
  gEditFont = nullptr;
}

// The plant selected in this entity, or null.
static FOLPLANT *FolSelected(ENTFOLIAGE2 *self) {
  // The selection is an index, because the vector may move its plants when it grows. It is checked
  // against the present size, and owner is only compared, not followed.
  if (gEdit.owner != self || gEdit.selected < 0 || gEdit.selected >= static_cast<int>(self->plants.size()))
    return nullptr;
  return &self->plants[static_cast<size_t>(gEdit.selected)];
}

static void FolClearSelection() {
  gEdit.owner = nullptr;
  gEdit.selected = -1;
}

// Type of a type key, or -1.
static int FolKeyType(int key) {
  // The scan codes of 1 to 9 are consecutive: key 2 gives type 1 and key 10 type 9. F1 (59) and F2
  // (60) give 10 and 11, so the results stay below FOL_TYPES.
  if (key >= FOLKEY_1 && key <= FOLKEY_9)
    return key - FOLKEY_1 + 1;
  if (key == FOLKEY_0)
    return 0;
  if (key == FOLKEY_F1 || key == FOLKEY_F2)
    return key - FOLKEY_F1 + 10;
  return -1;
}

// With a plant selected, its record is replaced where it stands; otherwise a new one goes in at
// the cursor. A type without a mesh is refused.
void ENTFOLIAGE2::EditChooseType(int type) {
  if (!types[type].mesh)
    return;
  if (FOLPLANT *plant = FolSelected(this)) {
    *plant = MakePlant(type, plant->x, plant->z);
    return;
  }
  AddPlant(type, gEdit.cursor.x, gEdit.cursor.z);
  RebuildTiles();
}

static float FolDistanceXZ(const FOLPLANT &p, const VECTOR3 &at) {
  const float dx = p.x - at.x, dz = p.z - at.z;
  return std::sqrt(dx * dx + dz * dz);
}

// remove_if keeps the order of the plants that stay, but their indices shift, so the selection is
// dropped in either case. The tiles are not rebuilt here: dirty leaves that to EditUpdate.
void ENTFOLIAGE2::EditDelete(bool underBrush) {
  if (underBrush) {
    plants.erase(std::remove_if(plants.begin(), plants.end(),
                                [](const FOLPLANT &p) { return FolDistanceXZ(p, gEdit.cursor) < gEdit.brushRadius; }),
                 plants.end());
  } else if (FolSelected(this)) {
    plants.erase(plants.begin() + gEdit.selected);
  }
  FolClearSelection();
  dirty = 1;
}

// Turns in stored steps of 1/256 turn: from 10, a mouse move of 3 adds 0.03 radians or 1.22 steps,
// and 11.22 is stored as 11.
static void FolTurn(uint8_t *angle, float by) { *angle = FolAngleEncode(FolAngleDecode(*angle) + by); }

// Each mode is tested by itself, so one move can drag, scale and turn together. Dragging ignores
// dx and dy: it puts the plant at the cursor that EditMousePosition last found and takes the
// height from the ground there.
void ENTFOLIAGE2::EditMouseMove(int dx, int dy) {
  FOLPLANT *plant = FolSelected(this);
  if (!plant)
    return;
  if (gEdit.dragging) {
    plant->x = gEdit.cursor.x;
    plant->z = gEdit.cursor.z;
    plant->y = FolHeightEncode(GroundHeight(plant->x, plant->z));
    dirty = 1;
  }
  if (gEdit.scaleEdit) {
    // A negative dy enlarges: from scale 1, dy = -10 gives 1.1, stored as 281. The encoder's floor
    // of 1 keeps the scale above zero.
    plant->scale = FolScaleEncode(FolScaleDecode(plant->scale) - 0.01f * static_cast<float>(dy));
    dirty = 1;
  }
  if (gEdit.headingEdit) {
    FolTurn(&plant->heading, 0.01f * static_cast<float>(dx));
    dirty = 1;
  }
  if (gEdit.pitchEdit) {
    FolTurn(&plant->pitch, 0.01f * static_cast<float>(dx));
    dirty = 1;
  }
}

void ENTFOLIAGE2::EditMousePosition(float x, float y) {
  gEdit.mouseX = static_cast<int>(x);
  gEdit.mouseY = static_cast<int>(y);
  ENTBASE *ground = GetTerrain();
  VECTOR3 origin, direction, hit;
  // Pixels become -1 .. 1 with y turned over: on an 800 x 600 screen (200, 150) gives (-0.5, 0.5).
  // The kind is checked before the cast, and a ray that misses leaves the cursor where it was.
  if (ground && ground->IsKindOf(&ENTTERRAIN2::classInfo) && gDx9.screenWidth > 0 && gDx9.screenHeight > 0 &&
      ::PickRay(2 * x / static_cast<float>(gDx9.screenWidth) - 1, 1 - 2 * y / static_cast<float>(gDx9.screenHeight),
              &origin, &direction) &&
      static_cast<ENTTERRAIN2 *>(ground)->IntersectRay(&origin, &direction, &hit))
    gEdit.cursor = hit;
  // While a plant is being edited the selection must hold, or the edit would jump to whichever
  // plant is nearest.
  if (gEdit.dragging || gEdit.headingEdit || gEdit.pitchEdit || gEdit.scaleEdit)
    return;
  FolClearSelection();
  // Starting from the brush radius limits the search to plants under the brush; of equally near
  // ones the first in the list wins.
  float nearest = gEdit.brushRadius;
  for (size_t i = 0; i < plants.size(); ++i) {
    const float d = FolDistanceXZ(plants[i], gEdit.cursor);
    if (d < nearest) {
      nearest = d;
      gEdit.owner = this;
      gEdit.selected = static_cast<int>(i);
    }
  }
}

int ENTFOLIAGE2::HandleEditEvent(const SLEVENT *e) {
  const bool editing = gEdit.headingEdit || gEdit.pitchEdit || gEdit.scaleEdit;
  // Taken before the switch changes the flags: the press that starts a turn is not consumed by it,
  // but further presses during the turn are.
  const int consumed = (e->type == SL_KEYDOWN && (gEdit.dragging || editing)) || (e->type == SL_KEYUP && gEdit.dragging);
  const bool down = e->type == SL_KEYDOWN;
  switch (e->type) {
  case SL_KEYDOWN:
  case SL_KEYUP:
    switch (e->data0) {
    case FOLKEY_E: spraying = down; break;
    case FOLKEY_Y: gEdit.headingEdit = down; break;
    case FOLKEY_P: gEdit.pitchEdit = down; break;
    case FOLKEY_Z: gEdit.scaleEdit = down; break;
    case FOLKEY_MINUS: gEdit.brushRadius -= down ? 1 : 0; break;
    case FOLKEY_EQUALS: gEdit.brushRadius += down ? 1 : 0; break;
    case FOLKEY_DELETE:
      if (down)
        EditDelete(SlKeyIsDown(FOLKEY_LCTRL) || SlKeyIsDown(FOLKEY_RCTRL));
      break;
    default:
      if (down && FolKeyType(e->data0) >= 0)
        EditChooseType(FolKeyType(e->data0));
    }
    break;
  case SL_MOUSE0DOWN: gEdit.dragging = FolSelected(this) != nullptr; break;
  case SL_MOUSE0UP: gEdit.dragging = false; break;
  case SL_MOUSEMOVE: EditMouseMove(e->data0, e->data1); break;
  case SL_EDITMOUSE: EditMousePosition(static_cast<float>(e->data0), static_cast<float>(e->data1)); break;
  default: break;
  }
  return consumed;
}

void ENTFOLIAGE2::EditEvent(const SLEVENT *e) { editConsumed = static_cast<uint8_t>(HandleEditEvent(e)); }

void ENTFOLIAGE2::EditSprayOne() {
  int total = 0;
  for (const FOLTYPE &t : types)
    total += t.mesh && t.selected ? t.sprayWeight : 0;
  if (total <= 0)
    return;
  // A weighted draw: each type takes up its weight of the total. With weights 3, 0 and 2 a pick of
  // 3 passes type 0, leaving 0, passes type 1, as 0 < 0 fails, and stops at type 2.
  int pick = SlRand(total);
  int type = 0;
  for (; type < FOL_TYPES; ++type) {
    const int weight = types[type].mesh && types[type].selected ? types[type].sprayWeight : 0;
    if (pick < weight)
      break;
    pick -= weight;
  }
  const float r = gEdit.brushRadius;
  const float x = gEdit.cursor.x + SlRandFloatRange(-r, r);
  const float z = gEdit.cursor.z + SlRandFloatRange(-r, r);
  AddPlant(type, x, z);
  RebuildTiles();
}

void ENTFOLIAGE2::EditUpdate(float dt) {
  if (spraying && sprayRate > 0) {
    sprayTimer -= dt;
    if (sprayTimer <= 0) {
      // Adding the period, not setting it, carries the overshoot into the next wait; at most one
      // plant is sprayed per update.
      sprayTimer += 1 / sprayRate;
      EditSprayOne();
    }
  }
  if (!drawIndividual && dirty)
    RebuildTiles();
}

static void FolDrawBrush() {
  if (!gBrush || !gColorLit)
    return;
  MATRIX4 place;
  Mat4Identity(&place);
  // Only x and z follow the radius; the brush keeps its own height.
  place.m[0][0] = place.m[2][2] = 2 * gEdit.brushRadius;
  place.m[3][0] = gEdit.cursor.x;
  place.m[3][1] = gEdit.cursor.y;
  place.m[3][2] = gEdit.cursor.z;
  I3dSetWorldTransform(&place);
  I3dSetShaderColorArgb(0, kBrushColour);
  gColorLit->BeginPass(0);
  gBrush->Draw();
  gColorLit->EndPass(0);
}

static void FolDrawEditText(int count) {
  if (!gEditFont) {
    gEditFont = new CXBFont;
    gEditFont->Load(gDp.MakePath("Fonts\\CourierNew9o"));
  }
  char text[256];
  snprintf(text, sizeof text, "mNumPlants: %i\ngEditMouseX: %i\ngEditMouseY: %i\ngEditCursor: %6.1f %3.1f %6.1f\n",
           count, gEdit.mouseX, gEdit.mouseY, gEdit.cursor.x, gEdit.cursor.y, gEdit.cursor.z);
  MATRIX4 identity, view, projection, ortho;
  D3dGetViewMatrix(&view);
  D3dGetProjectionMatrix(&projection);
  // The scene's view and projection are kept and put back at the end, since the text needs an
  // identity view and an orthographic projection.
  const uint32_t projectionWord = gDx9.projectionWord;
  I3dSetWorldTransform(Mat4Identity(&identity));
  I3dSetViewTransform(&identity);
  I3dOrthoMatrix(&ortho, static_cast<float>(gDx9.screenWidth) * I3dGetWideScale(),
                 static_cast<float>(gDx9.screenHeight), 0, 200);
  I3dSetProjectionTransform(&ortho, projectionWord);
  gEditFont->SetHAlign(0);
  gEditFont->SetVAlign(0);
  gEditFont->SetColor(kEditGreen);
  gEditFont->DrawTextA(10, 10, text);
  I3dSetViewTransform(&view);
  I3dSetProjectionTransform(&projection, projectionWord);
}

void ENTFOLIAGE2::EditDraw() {
  DrawDev();
  if (const FOLPLANT *plant = FolSelected(this)) {
    // Types read from a data file may be out of range, so the type is checked before it indexes
    // types.
    if (plant->type < FOL_TYPES && types[plant->type].mesh) {
      MATRIX4 place;
      FolPlantMatrix(plant, types[plant->type].swaySynch != 0, 0, &place);
      EntDrawWireBox(&types[plant->type].mesh->bounds.min.x, &place.m[0][0], kEditGreen);
    }
  }
  for (const FOLTILE &tile : grid.tiles)
    if (!tile.meshes.empty())
      EntDrawWireBox(&tile.box.min.x, nullptr, kEditGreen);
  FolDrawBrush();
  FolDrawEditText(static_cast<int>(plants.size()));
}
