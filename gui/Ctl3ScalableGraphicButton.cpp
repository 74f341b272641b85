/*
 * Draws a button as two fixed end caps and a stretched middle, taking one of four texture rows by
 * the button's state. Start turns the sprite rectangle into a UV table, so texture and sprite
 * numbers have to be set before it, while btnWidth is read again at each draw. Draw gets the
 * pieces from GetPieces, swollen by the pulse, anchors them, pairs them with the UVs of the
 * current row and centres the text in the rectangle they cover. The piece order middle, left cap,
 * right cap is shared by GetPieces, rowUv and Draw and must stay the same in all three.
 */
#include "gui/Ctl3ScalableGraphicButton.h"

#include <cstring>

#include "Graphics/I3dQuads.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/Shader1.h"
#include "gui/Ctl3Draw.h"
#include "gui/Ctl3GraphicButton.h"
#include "gui/TexFont2.h"

const EntClassInfo CTL3SCALABLEGRAPHICBUTTON::classInfo("CTL3SCALABLEGRAPHICBUTTON",
                                                        &CTL3BUTTONBASE::classInfo);
ENTCLASSSTATICS CTL3SCALABLEGRAPHICBUTTON::statics("ScalableGraphicButton");
SHADER1 *CTL3SCALABLEGRAPHICBUTTON::shaders[2];

// Index 0 is used without a texture, index 1 with one.
static const char *const kScalableShaders[] = {"ColorUnlit", "Hud", nullptr};

static void ScalableDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  CTL3_KEY_NAME(db);
  CTL3_KEY_POS(db, "pos");
  db.AddString("textureName", VAR2_OFFSET(CTL3SCALABLEGRAPHICBUTTON, textureName), CTL3_FILE_MAX, VF_DEFAULT);
  db.AddInt("left", VAR2_OFFSET(CTL3SCALABLEGRAPHICBUTTON, spriteLeft), 0, VF_DEFAULT);
  db.AddInt("right", VAR2_OFFSET(CTL3SCALABLEGRAPHICBUTTON, spriteRight), 0, VF_DEFAULT);
  db.AddInt("top", VAR2_OFFSET(CTL3SCALABLEGRAPHICBUTTON, spriteTop), 0, VF_DEFAULT);
  db.AddInt("bottom", VAR2_OFFSET(CTL3SCALABLEGRAPHICBUTTON, spriteBottom), 0, VF_DEFAULT);
  // rowGap has no key here; it is set through SetSpriteRect, which Init calls with 0.
  db.AddInt("frameWidth", VAR2_OFFSET(CTL3SCALABLEGRAPHICBUTTON, frameWidth), 0, VF_DEFAULT);
  db.AddInt("btnWidth", VAR2_OFFSET(CTL3SCALABLEGRAPHICBUTTON, btnWidth), 0, VF_DEFAULT);
}

intptr_t EcScalableGraphicButton(EntNode *node, int kind, int a, void *p, int b) {
  static const CTL3CLASS cls = {&CTL3SCALABLEGRAPHICBUTTON::statics, EntMake<CTL3SCALABLEGRAPHICBUTTON>,
                                ScalableDeclare, kScalableShaders, CTL3SCALABLEGRAPHICBUTTON::shaders};
  return Ctl3ClassProc(&cls, node, kind, a, p, b);
}

int CTL3SCALABLEGRAPHICBUTTON::Init(EntNode *entityNode) {
  CTL3BUTTONBASE::Init(entityNode);
  width = 0.1f;
  texture = nullptr;
  color = 0xFFFFFFFF;
  textureName[0] = 0;
  drawText = true;
  SetSpriteRect(0, 0, 1, 1, 0, 0);
  btnWidth = 0;
  memset(rowUv, 0, sizeof rowUv);
  pixelHeight = 0;
  return 1;
}

CTL3SCALABLEGRAPHICBUTTON *CTL3SCALABLEGRAPHICBUTTON::SetTexture(const char *file) {
  Ctl3CopyFileName(textureName, file);
  return this;
}

void CTL3SCALABLEGRAPHICBUTTON::SetSpriteRect(int left, int top, int right, int bottom, int frame, int gap) {
  spriteLeft = left;
  spriteTop = top;
  spriteRight = right;
  spriteBottom = bottom;
  frameWidth = frame;
  rowGap = gap;
}

int CTL3SCALABLEGRAPHICBUTTON::Start() {
  CTL3BUTTONBASE::Start();
  Ctl3LoadTexture(&texture, textureName, 0);
  if (texture && texture->width > 0 && texture->height > 0) {
    const float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
    // In floats: a script's sprite numbers may be as large as an int holds.
    const float pitch = float(spriteBottom) - float(spriteTop) + float(rowGap);
    // Right and bottom name the last texel, not the one after it. With left 0, right 63, a frame
    // of 8 and a texture 64 wide, the four edges are 0.5, 8.5, 55.5 and 63.5, each over 64.
    const float uLeft = (float(spriteLeft) + 0.5f) / w, uInLeft = (float(spriteLeft) + float(frameWidth) + 0.5f) / w;
    const float uInRight = (float(spriteRight) - float(frameWidth) + 0.5f) / w, uRight = (float(spriteRight) + 0.5f) / w;
    for (int i = 0; i < 4; ++i) {
      // With top 0, bottom 31 and a gap of 1 the pitch is 32, so row 2 runs from 64.5 / h to 95.5
      // / h.
      const float v0 = (float(spriteTop) + float(i) * pitch + 0.5f) / h;
      const float v1 = (float(spriteBottom) + float(i) * pitch + 0.5f) / h;
      rowUv[i][0].Set(uInLeft, v0, uInRight, v1);
      rowUv[i][1].Set(uLeft, v0, uInLeft, v1);
      rowUv[i][2].Set(uInRight, v0, uRight, v1);
    }
    pixelHeight = spriteBottom - spriteTop + 1;
  } else {
    pixelHeight = static_cast<int>(height);
  }
  // A first value without alignment or anchoring; a visible Draw replaces it with the rectangle
  // really covered.
  screenRect = CTL3RECT{position.x, position.y, position.x + static_cast<float>(btnWidth),
                        position.y + height};
  return 1;
}

int CTL3SCALABLEGRAPHICBUTTON::Destroy() {
  Ctl3ReleaseTexture(&texture);
  return CTL3BASE::Destroy();
}

int CTL3SCALABLEGRAPHICBUTTON::Update(float dt) {
  CTL3BUTTONBASE::Update(gCtl3RealDelta(dt));
  return 1;
}

void CTL3SCALABLEGRAPHICBUTTON::GetPieces(CTL3RECT out[3]) const {
  // Plus one because spriteBottom is inclusive: 0 to 31 is 32 pixels high.
  const float h = static_cast<float>(spriteBottom - spriteTop + 1);
  const float b = static_cast<float>(btnWidth), f = static_cast<float>(frameWidth);
  float x = position.x;
  // The half is taken in whole numbers to keep x off half pixels: a width of 101 moves it by 50.
  if (horizAlign == CTL3AL_CENTER)
    x -= static_cast<float>(btnWidth / 2);
  const float y = position.y;
  out[0] = CTL3RECT{x + f, y, x + b - f, y + h};
  out[1] = CTL3RECT{x, y, x + f, y + h};
  out[2] = CTL3RECT{x + b - f, y, x + b, y + h};
  // The pulse pushes the outer edges out by k on all sides. The test for b also keeps the division
  // below from a zero width.
  const float k = GetPulseGrowth();
  if (k == 0 || b == 0)
    return;
  // The joins move by the middle's share of k, so caps and middle widen in the same proportion.
  // With width 100, frame 10 and k = 5, m is 4: the middle goes from 80 to 88 and each cap from 10
  // to 11, 110 in all, with no gap at the joins.
  const float m = k * ((out[0].right - out[0].left) / b);
  out[0].left -= m;
  out[1].right -= m;
  out[0].right += m;
  out[2].left += m;
  out[1].left -= k;
  out[2].right += k;
  for (int i = 0; i < 3; ++i) {
    out[i].top -= k;
    out[i].bottom += k;
  }
}

// The result indexes rowUv, which has four rows, so it has to be within 0..3.
int CTL3SCALABLEGRAPHICBUTTON::GetRow() const { return GetCellState(); }

int CTL3SCALABLEGRAPHICBUTTON::Draw() {
  if (!visible)
    return 1;
  SHADER1 *shader = texture ? shaders[1] : shaders[0];
  CTL3RECT pieces[3];
  GetPieces(pieces);
  COLOR4F rects[3];
  for (int i = 0; i < 3; ++i) {
    AnchorRect(&pieces[i], &pieces[i]);
    rects[i] = Ctl3RectToColor4f(pieces[i]);
  }
  // Spans from the left cap's outer edge to the right cap's, swell included, so the text stays
  // centred while the button pulses.
  screenRect = CTL3RECT{pieces[1].left, pieces[0].top, pieces[2].right, pieces[0].bottom};
  // Without a shader the quads are left out, but the text below is still drawn.
  if (shader) {
    I3dSetShaderColorArgb(0, Ctl3InheritedColor(this, color));
    I3dSetShaderTexture(0, texture);
    shader->BeginPass(0);
    I3dDrawQuads(rects, rowUv[GetRow()], 3, 0);
    shader->EndPass(0);
  }
  if (!drawText || !font)
    return 1;
  DrawCentredText(screenRect);
  return 1;
}
