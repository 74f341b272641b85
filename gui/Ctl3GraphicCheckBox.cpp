/*
 * Draws a tick box and its label and measures the room they need. The texture names and the cell
 * rectangle have to be set before Start, which loads both textures, works out the eight tick cells
 * and then calls Refresh. Refresh measures the label and lays out an unanchored area; Draw later
 * writes the anchored area into screenRect, from which TickRect and the label's position are
 * taken. The state and the checked flag are only read here.
 */
#include "gui/Ctl3GraphicCheckBox.h"

#include <cstring>

#include "Graphics/I3dTexture2.h"
#include "gui/Ctl3Draw.h"
#include "gui/Ctl3GraphicButton.h"
#include "gui/TexFont2.h"

const EntClassInfo CTL3GRAPHICCHECKBOX::classInfo("CTL3GRAPHICCHECKBOX", &CTL3BUTTONBASE::classInfo);
ENTCLASSSTATICS CTL3GRAPHICCHECKBOX::statics("GraphicCheckBox");
SHADER1 *CTL3GRAPHICCHECKBOX::shaders[2];

static const char *const kCheckShaders[] = {"ColorUnlit", "Hud", nullptr};

static void CheckBoxDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  CTL3_KEY_NAME(db);
  CTL3_KEY_POS(db, "pos");
  db.AddString("textureName", VAR2_OFFSET(CTL3GRAPHICCHECKBOX, textureName), CTL3_FILE_MAX, VF_DEFAULT);
  db.AddString("textureCkBox", VAR2_OFFSET(CTL3GRAPHICCHECKBOX, textureCkBox), CTL3_FILE_MAX, VF_DEFAULT);
  db.AddInt("textAlign", VAR2_OFFSET(CTL3GRAPHICCHECKBOX, textAlign), 2, VF_DEFAULT);
  db.AddInt("hAlign", VAR2_OFFSET(CTL3BASE, horizAlign), 0, VF_DEFAULT);
  db.AddInt("vAlign", VAR2_OFFSET(CTL3BASE, vertAlign), 0, VF_DEFAULT);
}

intptr_t EcGraphicCheckBox(EntNode *node, int kind, int a, void *p, int b) {
  // Built once, on the first call, and used for all controls of this class, as are the shader
  // pointers it refers to.
  static const CTL3CLASS cls = {&CTL3GRAPHICCHECKBOX::statics, EntMake<CTL3GRAPHICCHECKBOX>,
                                CheckBoxDeclare, kCheckShaders, CTL3GRAPHICCHECKBOX::shaders};
  return Ctl3ClassProc(&cls, node, kind, a, p, b);
}

int CTL3GRAPHICCHECKBOX::Init(EntNode *entityNode) {
  CTL3BUTTONBASE::Init(entityNode);
  textureName[0] = textureCkBox[0] = 0;
  textAlign = 2;
  // Null before the first Start, because Ctl3LoadTexture gives back whatever the pointer holds
  // before it loads.
  boxTexture = tickTexture = nullptr;
  // The edges are inclusive, so this is a cell of one by one pixel: 0 - 0 + 1 wide and 1 - 1 + 1
  // high.
  SetCheckRect(0, 1, 0, 1);
  memset(tickCells, 0, sizeof tickCells);
  labelWidth = lineHeight = spaceWidth = 0;
  totalWidth = 0;
  height = 0.1f;
  color = 0xFFFFFFFF;
  inheritFade = true;
  radio = false;
  return 1;
}

void CTL3GRAPHICCHECKBOX::SetCheckRect(int l, int t, int r, int b) {
  left = l;
  top = t;
  right = r;
  bottom = b;
}

CTL3GRAPHICCHECKBOX *CTL3GRAPHICCHECKBOX::SetCheckTexture(const char *file) {
  Ctl3CopyFileName(textureCkBox, file);
  return this;
}

CTL3GRAPHICCHECKBOX *CTL3GRAPHICCHECKBOX::SetBoxTexture(const char *file) {
  Ctl3CopyFileName(textureName, file);
  return this;
}

int CTL3GRAPHICCHECKBOX::Start() {
  CTL3BUTTONBASE::Start();
  Ctl3LoadTexture(&boxTexture, textureName, 0);
  Ctl3LoadTexture(&tickTexture, textureCkBox, 0);
  // The cells depend on the texture's size, so they follow the load. Without a tick texture the
  // loop does not run, and Draw passes no cell.
  for (int i = 0; i < 8 && tickTexture; ++i)
    Ctl3CellUv(&tickCells[i], left, top, right, bottom, i, tickTexture->width, tickTexture->height);
  Refresh();
  return 0;
}

int CTL3GRAPHICCHECKBOX::Destroy() {
  Ctl3ReleaseTexture(&boxTexture);
  Ctl3ReleaseTexture(&tickTexture);
  return CTL3BASE::Destroy();
}

// Without a font the earlier widths stay, which are zero after Init. With a 16 pixel cell, an 80
// pixel label and a 4 pixel space, totalWidth is 100, so a far-aligned box at x 300 spans 200 to
// 300.
int CTL3GRAPHICCHECKBOX::Refresh() {
  if (font) {
    labelWidth = font->GetTextWidthA(name);
    lineHeight = font->GetLineHeight();
    spaceWidth = font->GetTextWidthA(" ");
  }
  const int cellWidth = right - left + 1;
  totalWidth = cellWidth + static_cast<int>(labelWidth) + static_cast<int>(spaceWidth);
  // The field itself is overwritten, so TickAtRight and the anchoring in Draw work from the same
  // near alignment.
  if (horizAlign == CTL3AL_CENTER)
    horizAlign = CTL3AL_NEAR;
  vertAlign = CTL3AL_NEAR;
  const float x0 = horizAlign == CTL3AL_FAR ? position.x - static_cast<float>(totalWidth) : position.x;
  screenRect = CTL3RECT{x0, position.y, x0 + static_cast<float>(totalWidth),
                        position.y + static_cast<float>(bottom - top + 1)};
  return 1;
}

bool CTL3GRAPHICCHECKBOX::TickAtRight() const {
  return textAlign == 0 || (textAlign == 1 && horizAlign == CTL3AL_FAR);
}

CTL3RECT CTL3GRAPHICCHECKBOX::TickRect() const {
  const float cellWidth = static_cast<float>(right - left + 1);
  const float cellHeight = static_cast<float>(bottom - top + 1);
  const float x0 = TickAtRight() ? screenRect.right - cellWidth : screenRect.left;
  // The tick stands on the label's first line, both anchored alike; a box
  // without a label has no line to stand on and takes the top of its area
  // (standing on the font's line it rose above the row that placed it).
  const float base = screenRect.top + (text[0] ? lineHeight : cellHeight);
  return CTL3RECT{x0, base - cellHeight, x0 + cellWidth, base};
}

int CTL3GRAPHICCHECKBOX::Draw() {
  if (!visible || !font)
    return 1;
  const CTL3RECT area{position.x, position.y, position.x + width, position.y + height};
  AnchorRect(&screenRect, &area);
  CTL3RECT tick = TickRect();
  // Just the local copy grows, so the pulse moves neither screenRect nor the label.
  Ctl3GrowRect(&tick, GetPulseGrowth());
  const uint32_t tint = Ctl3InheritedColor(this, color);
  // A state out of range counts as 0, which keeps the index within the eight cells: state 2 gives
  // cell 2, or cell 6 when checked.
  const int look = (state >= 0 && state <= CTL3S_DISABLED ? state : 0) + (checked ? 4 : 0);
  Ctl3DrawQuad(tickTexture ? shaders[1] : shaders[0], tickTexture, tint, tick,
               tickTexture ? &tickCells[look] : nullptr, 0);
  Ctl3SetFontState(font, this, CTL3AL_NEAR, vertAlign, 0, tint);
  const float x = TickAtRight() ? screenRect.left
                                : screenRect.left + static_cast<float>(right - left + 1) + spaceWidth;
  font->DrawText(x, screenRect.top, text);
  return 1;
}
