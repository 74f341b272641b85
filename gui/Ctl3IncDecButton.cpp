/*
 * Keeps an integer that the mouse steps up or down and draws it beside two arrows on a background.
 * Start has to follow the texture and rectangle setters: it loads the graphics, works out their
 * cells and fixes the arrow column in screenRect, with its middle in midY. OnInput compares the
 * pointer with midY to set direction, and a button press then calls Increment or Decrement. Draw
 * reads the same direction and state, so the arrow shown as active is the one a press steps.
 */
#include "gui/Ctl3IncDecButton.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "Graphics/I3dQuads.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Src/SlEvent.h"
#include "gui/Ctl3Draw.h"
#include "gui/Ctl3GraphicButton.h"
#include "gui/TexFont2.h"

const EntClassInfo CTL3INCDECBUTTON::classInfo("CTL3INCDECBUTTON", &CTL3BUTTONBASE::classInfo);
ENTCLASSSTATICS CTL3INCDECBUTTON::statics("IncDecButton");
SHADER1 *CTL3INCDECBUTTON::shaders[2];

static const char *const kIncDecShaders[] = {"ColorUnlit", "Hud", nullptr};

static void IncDecDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  CTL3_KEY_NAME(db);
  CTL3_KEY_POS(db, "pos");
  db.AddString("textureName", VAR2_OFFSET(CTL3INCDECBUTTON, textureName), CTL3_FILE_MAX, VF_DEFAULT);
  db.AddString("textureIncr", VAR2_OFFSET(CTL3INCDECBUTTON, textureIncr), CTL3_FILE_MAX, VF_DEFAULT);
  db.AddString("textureDecr", VAR2_OFFSET(CTL3INCDECBUTTON, textureDecr), CTL3_FILE_MAX, VF_DEFAULT);
}

intptr_t EcIncDecButton(EntNode *node, int kind, int a, void *p, int b) {
  static const CTL3CLASS cls = {&CTL3INCDECBUTTON::statics, EntMake<CTL3INCDECBUTTON>, IncDecDeclare,
                                kIncDecShaders, CTL3INCDECBUTTON::shaders};
  return Ctl3ClassProc(&cls, node, kind, a, p, b);
}

// Stores left, top, right, bottom, the order in which IncDecCells, BackWidth and BackHeight index
// the array.
static void SetRect4(int32_t *r, int l, int t, int rr, int b) {
  r[0] = l;
  r[1] = t;
  r[2] = rr;
  r[3] = b;
}

int CTL3INCDECBUTTON::Init(EntNode *entityNode) {
  CTL3BUTTONBASE::Init(entityNode);
  textureName[0] = textureIncr[0] = textureDecr[0] = 0;
  textures[0] = textures[1] = textures[2] = nullptr;
  SetRect4(backRect, 0, 1, 0, 1);
  SetRect4(arrowRect, 0, 1, 0, 1);
  memset(backCells, 0, sizeof backCells);
  memset(incrCells, 0, sizeof incrCells);
  memset(decrCells, 0, sizeof decrCells);
  midY = 0;
  // 0 stands for neither arrow: a press then steps nothing and Draw shows both arrows in their
  // normal cell.
  direction = 0;
  value = 0;
  step = 1;
  minValue = INT_MIN;
  maxValue = INT_MAX;
  suffix[0] = 0;
  height = 0.1f;
  color = 0xFFFFFFFF;
  return 1;
}

void CTL3INCDECBUTTON::SetSpriteRect(int l, int t, int r, int b) { SetRect4(backRect, l, t, r, b); }
void CTL3INCDECBUTTON::SetArrowRect(int l, int t, int r, int b) { SetRect4(arrowRect, l, t, r, b); }

// Stops at CTL3_TEXT_MAX characters, which leaves the last element for the terminator. A null
// pointer gives an empty suffix.
void CTL3INCDECBUTTON::SetSuffixW(const char16_t *s) {
  int i = 0;
  for (; s && i < CTL3_TEXT_MAX && s[i]; ++i)
    suffix[i] = s[i];
  suffix[i] = 0;
}

void CTL3INCDECBUTTON::SetSuffix(const char *s) { CxbFontWiden(suffix, CTL3_TEXT_MAX + 1, s ? s : ""); }

// Compared in 64 bits: a step never wraps past the bounds.
void CTL3INCDECBUTTON::Increment() {
  // A step that would pass the bound is dropped, not shortened: with value 8, step 5 and maxValue
  // 10 the sum 13 is too large and the value stays 8.
  if (static_cast<int64_t>(value) + step <= maxValue)
    value += step;
}

void CTL3INCDECBUTTON::Decrement() {
  if (static_cast<int64_t>(value) - step >= minValue)
    value -= step;
}

// The value is stored as given, without clamping. With a positive step, Increment tests just the
// upper bound and Decrement just the lower one, so a value set above maxValue can still be stepped
// down.
CTL3INCDECBUTTON *CTL3INCDECBUTTON::SetRange(int v, int s, int lo, int hi) {
  value = v;
  step = s;
  minValue = lo;
  maxValue = hi;
  return this;
}

CTL3INCDECBUTTON *CTL3INCDECBUTTON::SetTextures(const char *back, const char *incr, const char *decr) {
  Ctl3CopyFileName(textureName, back);
  Ctl3CopyFileName(textureIncr, incr);
  Ctl3CopyFileName(textureDecr, decr);
  return this;
}

// A missing texture leaves its cells untouched; IncDecQuad then draws without them.
static void IncDecCells(COLOR4F *cells, const int32_t *r, const I3DTEXTURE2 *texture) {
  for (int i = 0; i < 3 && texture; ++i)
    Ctl3CellUv(&cells[i], r[0], r[1], r[2], r[3], i, texture->width, texture->height);
}

int CTL3INCDECBUTTON::Start() {
  CTL3BUTTONBASE::Start();
  Ctl3LoadTexture(&textures[0], textureName, 0);
  Ctl3LoadTexture(&textures[1], textureIncr, 0);
  Ctl3LoadTexture(&textures[2], textureDecr, 0);
  IncDecCells(backCells, backRect, textures[0]);
  IncDecCells(incrCells, arrowRect, textures[1]);
  IncDecCells(decrCells, arrowRect, textures[2]);
  // The column lies at the right end of the background and has its full height. With position.x
  // 50, a background 100 wide and arrows 20 wide, it spans x 130 to 150.
  const float arrowWidth = static_cast<float>(arrowRect[2] - arrowRect[0] + 1);
  screenRect.right = position.x + BackWidth();
  screenRect.left = screenRect.right - arrowWidth;
  screenRect.top = position.y;
  screenRect.bottom = position.y + BackHeight();
  midY = screenRect.top + (screenRect.bottom - screenRect.top) / 2;
  return 0;
}

int CTL3INCDECBUTTON::Destroy() {
  for (I3DTEXTURE2 *&t : textures)
    Ctl3ReleaseTexture(&t);
  return CTL3BASE::Destroy();
}

int CTL3INCDECBUTTON::OnInput(SLEVENT *ev) {
  switch (ev->type) {
  case SL_MOUSEPOS: {
    const float y = SlBitsFloat(ev->data1);
    pointerOver = HitTest(SlBitsFloat(ev->data0), y);
    if (pointerOver) {
      direction = y <= midY ? 1 : -1;
      // A pressed button keeps its state while the pointer moves over it, though direction still
      // follows the pointer.
      if (state == CTL3S_NORMAL) {
        Ctl3PointFocus(this);
        state = CTL3S_HIGHLIGHTED;
      }
    } else if (!Ctl3GetStickyFocus()) {
      // A sticky focus skips this, so the state and the arrow last pointed at then outlast the
      // pointer leaving the button.
      state = CTL3S_NORMAL;
      direction = 0;
    }
    break;
  }
  case SL_MOUSE0DOWN:
    // A press counts only from the highlighted state, so a disabled or already pressed button
    // steps nothing. One button down makes at most one step.
    if (state == CTL3S_HIGHLIGHTED) {
      Press();
      if (direction == 1)
        Increment();
      else if (direction == -1)
        Decrement();
    }
    break;
  case SL_MOUSE0UP:
    // pointerOver comes from the last pointer position; the data of the release event is not read.
    ReleaseOrCancel(pointerOver);
    break;
  default: break;
  }
  return 1;
}

// The cell arrays have three entries, so the disabled state must fall back to the normal cell;
// used as an index it would read past their end.
int CTL3INCDECBUTTON::CellOfState() const {
  return state == CTL3S_HIGHLIGHTED || state == CTL3S_PRESSED ? state : CTL3S_NORMAL;
}

static void IncDecQuad(SHADER1 *const *shaders, I3DTEXTURE2 *texture, uint32_t tint, const CTL3RECT &r,
                       const COLOR4F *uv) {
  Ctl3DrawQuad(texture ? shaders[1] : shaders[0], texture, tint, r, texture ? uv : nullptr, 0);
}

int CTL3INCDECBUTTON::Draw() {
  if (!visible || !font)
    return 1;
  const uint32_t tint = Ctl3InheritedColor(this, color);
  const int cell = CellOfState();
  const CTL3RECT back{position.x, position.y, position.x + BackWidth(), position.y + BackHeight()};
  IncDecQuad(shaders, textures[0], tint, back, &backCells[cell]);
  const float half = (screenRect.bottom - screenRect.top) / 2;
  // Each arrow is stretched to half the column, whatever the height of its cell. With top 100 and
  // bottom 140, half is 20: the upper quad covers 100 to 120 and the lower one 121 to 140.
  const CTL3RECT up{screenRect.left, screenRect.top, screenRect.right, screenRect.top + half};
  IncDecQuad(shaders, textures[1], tint, up, &incrCells[direction == 1 ? cell : 0]);
  const CTL3RECT down{screenRect.left, screenRect.bottom - (half - 1), screenRect.right, screenRect.bottom};
  IncDecQuad(shaders, textures[2], tint, down, &decrCells[direction == -1 ? cell : 0]);
  // The longest value, -2147483648, needs 11 characters and the terminator.
  char digits[16];
  snprintf(digits, sizeof digits, "%d", value);
  char16_t line[CTL3_TEXT_MAX + 17];
  CxbFontWiden(line, 16, digits);
  const size_t n = std::char_traits<char16_t>::length(line);
  // The suffix overwrites the number's terminator and brings its own. The line has room for 15
  // characters of number and a full suffix.
  std::char_traits<char16_t>::copy(line + n, suffix, std::char_traits<char16_t>::length(suffix) + 1);
  horizAlign = CTL3AL_FAR;
  vertAlign = CTL3AL_NEAR;
  Ctl3SetFontState(font, this, horizAlign, vertAlign, 0, tint);
  // With far alignment x is the right end of the text, so a longer number grows leftwards, away
  // from the arrows. The text starts a quarter of the way down: with top 100 and midY 120, y is
  // 110.
  font->DrawText(screenRect.left, screenRect.top + (midY - screenRect.top) / 2, line);
  return 1;
}

int CTL3INCDECBUTTON::DrawDev() {
  CTL3BASE::DrawDev();
  // Skipped only when the column has neither width nor height.
  if (screenRect.right - screenRect.left <= 0 && screenRect.bottom - screenRect.top <= 0)
    return 1;
  const float half = (screenRect.bottom - screenRect.top) / 2;
  const struct {
    uint32_t argb;
    float x0, y0, x1, y1;
  } outlines[] = {
      {0xFF00FF00, position.x, position.y, position.x + BackWidth(), position.y + BackHeight()},
      {0xFF0000FF, screenRect.left, screenRect.top, screenRect.right, screenRect.top + half},
      {0xFFFF0000, screenRect.left, screenRect.top + half, screenRect.right, screenRect.bottom},
  };
  for (const auto &o : outlines) {
    I3dSetTextureFactor(o.argb);
    I3dDrawQuadOutline(o.x0, o.y0, o.x1, o.y1, 0);
  }
  return 1;
}
