/*
 * Draws a button from one cell of a texture that stacks its states vertically, or as a plain
 * coloured rectangle when there is no texture. The setters only store the file name and cell
 * bounds; Start loads the texture and derives the cell sizes and UVs, so they have to be called
 * before it. Update and Draw then both go through Layout to place screenRect. The two texture
 * helpers own the reference held in the pointer they are given.
 */
#include "gui/Ctl3GraphicButton.h"

#include <cstring>

#include "Graphics/I3dTexture2.h"
#include "Graphics/Shader1.h"
#include "gui/Ctl3Draw.h"
#include "gui/TexFont2.h"

const EntClassInfo CTL3GRAPHICBUTTON::classInfo("CTL3GRAPHICBUTTON", &CTL3BUTTONBASE::classInfo);
ENTCLASSSTATICS CTL3GRAPHICBUTTON::statics("GraphicButton");
SHADER1 *CTL3GRAPHICBUTTON::shaders[2];

static const char *const kCellShaders[] = {"ColorUnlit", "Hud", nullptr};

// Clears the caller's pointer after the release, so a second call does nothing.
void Ctl3ReleaseTexture(I3DTEXTURE2 **texture) {
  if (*texture)
    (*texture)->Release();
  *texture = nullptr;
}

void Ctl3LoadTexture(I3DTEXTURE2 **texture, const char *fileName, int extraFlags) {
  // The old texture goes first, so an empty file name leaves the pointer null rather than stale.
  Ctl3ReleaseTexture(texture);
  if (fileName[0])
    *texture = I3DTEXTURE2::CreateFromFile(CTL3BASE::MakePath(fileName), nullptr, I3DTEX_REUSE | extraFlags);
}

static void GraphicButtonDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  CTL3_KEY_NAME(db);
  CTL3_KEY_POS(db, "pos");
  db.AddString("textureName", VAR2_OFFSET(CTL3GRAPHICBUTTON, textureName), CTL3_FILE_MAX, VF_DEFAULT);
  db.AddInt("left", VAR2_OFFSET(CTL3GRAPHICBUTTON, left), 0, VF_DEFAULT);
  db.AddInt("right", VAR2_OFFSET(CTL3GRAPHICBUTTON, right), 0, VF_DEFAULT);
  db.AddInt("top", VAR2_OFFSET(CTL3GRAPHICBUTTON, top), 0, VF_DEFAULT);
  db.AddInt("bottom", VAR2_OFFSET(CTL3GRAPHICBUTTON, bottom), 0, VF_DEFAULT);
}

intptr_t EcGraphicButton(EntNode *node, int kind, int a, void *p, int b) {
  static const CTL3CLASS cls = {&CTL3GRAPHICBUTTON::statics, EntMake<CTL3GRAPHICBUTTON>,
                                GraphicButtonDeclare, kCellShaders, CTL3GRAPHICBUTTON::shaders};
  return Ctl3ClassProc(&cls, node, kind, a, p, b);
}

int CTL3GRAPHICBUTTON::Init(EntNode *entityNode) {
  CTL3BUTTONBASE::Init(entityNode);
  textureName[0] = 0;
  texture = nullptr;
  SetSpriteRect(0, 1, 0, 1);
  memset(cells, 0, sizeof cells);
  showText = true;
  tintByState = false;
  height = 0.1f;
  color = 0xFFFFFFFF;
  cellWidth = cellHeight = 0;
  return 1;
}

void CTL3GRAPHICBUTTON::SetSpriteRect(int l, int t, int r, int b) {
  left = l;
  top = t;
  right = r;
  bottom = b;
}

CTL3GRAPHICBUTTON *CTL3GRAPHICBUTTON::SetTexture(const char *file) {
  Ctl3CopyFileName(textureName, file);
  return this;
}

int CTL3GRAPHICBUTTON::Start() {
  CTL3BUTTONBASE::Start();
  Ctl3LoadTexture(&texture, textureName, 0);
  if (texture) {
    // Needs the loaded texture's size. Cells follow one another downwards: with rows 0 to 35, cell
    // 5 starts at row 180.
    for (int i = 0; i < 6; ++i)
      Ctl3CellUv(&cells[i], left, top, right, bottom, i, texture->width, texture->height);
    cellWidth = static_cast<float>(right - left + 1);
    cellHeight = static_cast<float>(bottom - top + 1);
  } else {
    // Without a texture the control's own width and height give the size.
    cellWidth = width;
    cellHeight = height;
  }
  // A first rectangle without anchoring or alignment; Update and Draw replace it through Layout.
  screenRect = CTL3RECT{position.x, position.y, position.x + cellWidth, position.y + cellHeight};
  return 0;
}

int CTL3GRAPHICBUTTON::Destroy() {
  Ctl3ReleaseTexture(&texture);
  return CTL3BASE::Destroy();
}

void CTL3GRAPHICBUTTON::Layout(CTL3RECT *out, float grow) const {
  float x = position.x;
  if (horizAlign == CTL3AL_CENTER)
    x -= static_cast<float>(static_cast<int>(cellWidth) / 2);
  CTL3RECT local{x, position.y, x + cellWidth, position.y + cellHeight};
  // Grown after centring and before anchoring, so the swell spreads equally to all sides.
  Ctl3GrowRect(&local, grow);
  AnchorRect(out, &local);
}

int CTL3GRAPHICBUTTON::Update(float dt) {
  CTL3BUTTONBASE::Update(dt);
  Layout(&screenRect, 0);
  return 1;
}

// With tinting the colour shows the state, so the first cell serves them all.
int CTL3GRAPHICBUTTON::GetCell() const { return tintByState ? 0 : GetCellState(); }

int CTL3GRAPHICBUTTON::Draw() {
  if (!visible)
    return 1;
  uint32_t tint = color;
  if (tintByState) {
    // Disabled is tested first and so wins over a highlight.
    if (!enabled || state == CTL3S_DISABLED)
      tint = colorDisabled;
    else if (state == CTL3S_HIGHLIGHTED)
      tint = colorHighlight;
  }
  // Stores the swollen rectangle over the plain one from Update, so the text drawn below is
  // centred in the swell too.
  Layout(&screenRect, GetPulseGrowth());
  Ctl3DrawQuad(texture ? shaders[1] : shaders[0], texture, Ctl3InheritedColor(this, tint), screenRect,
               texture ? &cells[GetCell()] : nullptr, 0);
  if (!showText || !font)
    return 1;
  DrawCentredText(screenRect);
  return 1;
}
