/*
 * Edits one line of narrow text in a fixed buffer and draws it with its box and caret. OnInput has
 * two modes: without the capture it follows the pointer and focus until a press takes the capture,
 * and with it every event goes to HandleEditEvent, which moves the caret, deletes, or offers
 * characters. The editing code keeps 0 <= caret <= length and a terminator at buffer[length]; the
 * moves and measurements rely on both. LoseCapture ends editing and refills an empty line from the
 * kept text.
 */
#include "gui/Ctl3EditLine.h"

#include <cstring>

#include "Graphics/I3dQuads.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dState.h"
#include "Graphics/Shader1.h"
#include "Src/SlEvent.h"
#include "Src/SwNarrow.h"
#include "gui/Ctl3Draw.h"
#include "gui/TexFont2.h"

const EntClassInfo CTL3EDITLINE::classInfo("CTL3EDITLINE", &CTL3BASE::classInfo);
ENTCLASSSTATICS CTL3EDITLINE::statics("EditLine");
SHADER1 *CTL3EDITLINE::shaders[2];

enum {
  KEY_ESCAPE = 1, KEY_BACKSPACE = 14, KEY_TAB = 15, KEY_ENTER = 28,
  KEY_PAD7 = 71, KEY_PAD4 = 75, KEY_PAD6 = 77, KEY_PAD1 = 79, KEY_PAD0 = 82, KEY_PADPOINT = 83,
  KEY_HOME = 199, KEY_LEFT = 203, KEY_RIGHT = 205, KEY_END = 207, KEY_INSERT = 210, KEY_DELETE = 211,
};

// The order must match the shaders array, since Draw takes shaders[0] as the plain colour shader;
// the null ends the list.
static const char *const kEditShaders[] = {"Color", "DifTex", nullptr};

static void EditLineDeclare(VARDB2 *table) { Ctl3DeclareButtonTextKeys(table, "pos"); }

intptr_t EcEditLine(EntNode *node, int kind, int a, void *p, int b) {
  static const CTL3CLASS cls = {&CTL3EDITLINE::statics, EntMake<CTL3EDITLINE>, EditLineDeclare,
                                kEditShaders, CTL3EDITLINE::shaders};
  return Ctl3ClassProc(&cls, node, kind, a, p, b);
}

int CTL3EDITLINE::Init(EntNode *entityNode) {
  CTL3BASE::Init(entityNode);
  memset(box, 0, sizeof box);
  caretX = 0;
  // Cleared here because Clear, called below, does not touch the kept text.
  keptText[0] = 0;
  capacity = CTL3EDIT_BUFFER;
  allowLeadingSpace = false;
  boxWidth = 400;
  widthW = 0;
  pointerOver = false;
  invalidChars[0] = 0;
  static const uint32_t kBoxColors[4] = {0xFF101010, 0xFF404040, 0xFF909090, 0xFF202020};
  memcpy(boxColors, kBoxColors, sizeof boxColors);
  Clear();
  return 0;
}

int CTL3EDITLINE::Start() {
  Layout();
  return 0;
}

int CTL3EDITLINE::Destroy() {
  CTL3BASE::Destroy();
  return 0;
}

int CTL3EDITLINE::Update(float dt) {
  CTL3BASE::Update(dt);
  // The fraction of a millisecond is dropped each time: a frame of 0.0167 s adds 16.
  blinkMs += static_cast<int32_t>(dt * 1000);
  return 1;
}

void CTL3EDITLINE::Press() {
  CTL3BASE::Press();
  // From here on OnInput sends each event straight to HandleEditEvent.
  SetCapture();
}

int CTL3EDITLINE::LoseCapture() {
  // Only an empty line is refilled; other text stays as typed, even when editing ended with
  // Escape.
  if (length == 0) {
    memcpy(buffer, keptText, sizeof buffer);
    length = caret = static_cast<int32_t>(strlen(buffer));
  }
  return 0;
}

void CTL3EDITLINE::Clear() {
  buffer[0] = 0;
  caret = length = 0;
  overwrite = 0;
  blinkMs = 0;
}

// Null counts as empty and longer text is cut at 255 characters. The text becomes both the current
// and the kept one, with the caret at its end.
void CTL3EDITLINE::SetEditText(const char *text) {
  if (!text)
    text = "";
  const size_t n = strnlen(text, CTL3EDIT_BUFFER - 1);
  memcpy(buffer, text, n);
  buffer[n] = 0;
  memcpy(keptText, buffer, n + 1);
  caret = length = static_cast<int32_t>(n);
  // The room OfferChar keeps free at the right end. It is measured only here, so the font has to
  // be set before the text; without a font it is 0.
  widthW = font ? font->GetTextWidthA("W") : 0;
  overwrite = 0;
  blinkMs = 0;
}

void CTL3EDITLINE::SetEditTextW(const char16_t *text) {
  char narrow[CTL3EDIT_BUFFER];
  SwNarrow(narrow, CTL3EDIT_BUFFER, text, CTL3EDIT_BUFFER);
  SetEditText(narrow);
}

CTL3EDITLINE *CTL3EDITLINE::SetCapacity(int n) {
  // The buffer holds 256 characters with the terminator: never more.
  capacity = n < 1 ? 1 : n > CTL3EDIT_BUFFER ? CTL3EDIT_BUFFER : n;
  // One place belongs to the terminator: a capacity of 24 leaves 23 characters. Longer text is cut
  // at once and the caret is pulled back inside it.
  if (length > capacity - 1) {
    length = capacity - 1;
    buffer[length] = 0;
    if (caret > length)
      caret = length;
  }
  return this;
}

void CTL3EDITLINE::SetInvalidChars(const char *chars) {
  const size_t n = chars ? strnlen(chars, CTL3EDIT_INVALID_MAX) : 0;
  // The empty string gives memcpy a valid source even when chars is null and n is 0.
  memcpy(invalidChars, chars ? chars : "", n);
  invalidChars[n] = 0;
}

bool CTL3EDITLINE::IsInvalidChar(int c) const {
  return c != 0 && memchr(invalidChars, c, strlen(invalidChars)) != nullptr;
}

float CTL3EDITLINE::TextWidth() const { return font ? font->GetTextWidthA(buffer) : 0; }

// The caller must make sure that caret < length. The move includes the terminator: in "abc" with
// the caret at 1, two bytes move and leave "ac".
void CTL3EDITLINE::DeleteAtCaret() {
  memmove(buffer + caret, buffer + caret + 1, static_cast<size_t>(length - caret));
  --length;
}

void CTL3EDITLINE::HandleKey(int scanCode) {
  switch (scanCode) {
  case KEY_ESCAPE:
    state = CTL3S_HIGHLIGHTED;
    Ctl3ReleaseCapture();
    break;
  case KEY_BACKSPACE:
    if (caret > 0) {
      // Stepping back first puts the caret on the character to remove, which also meets
      // DeleteAtCaret's condition.
      --caret;
      DeleteAtCaret();
    }
    break;
  case KEY_PAD7: case KEY_HOME: caret = 0; break;
  case KEY_PAD4: case KEY_LEFT: if (caret > 0) --caret; break;
  case KEY_PAD6: case KEY_RIGHT: if (caret < length) ++caret; break;
  case KEY_PAD1: case KEY_END: caret = length; break;
  case KEY_PAD0: case KEY_INSERT: overwrite = !overwrite; break;
  case KEY_PADPOINT: case KEY_DELETE: if (caret < length) DeleteAtCaret(); break;
  default: break;  // Tab and Enter among them: select ends editing
  }
}

void CTL3EDITLINE::OfferChar(char c) {
  // Measures the text before the new character goes in, and applies to overwriting too. With a box
  // of 200 and a W of 12, text wider than 188 takes nothing more.
  if (TextWidth() > boxWidth - widthW)
    return;
  if (!allowLeadingSpace && caret == 0 && c == ' ')
    return;
  // Overwriting leaves the length alone and so needs no capacity test; at the end of the text it
  // falls through to inserting.
  if (overwrite && caret < length) {
    buffer[caret++] = c;
    return;
  }
  if (length >= capacity - 1)
    return;
  // The + 1 carries the terminator along, so the text stays terminated without another write.
  memmove(buffer + caret + 1, buffer + caret, static_cast<size_t>(length - caret + 1));
  buffer[caret++] = c;
  ++length;
}

// A result of 1 means the character was offered, not that it went in: OfferChar may still turn it
// down for width, capacity or a leading space.
int CTL3EDITLINE::HandleChar(int c) {
  if (c < 32 || c > 126 || IsInvalidChar(c))
    return 0;
  OfferChar(static_cast<char>(c));
  SlAddEvent(SL_CONTROL, id, CTL3N_ACTIVATED);
  return 1;
}

int CTL3EDITLINE::HandleEditEvent(const SLEVENT *ev) {
  switch (ev->type) {
  case SL_KEYDOWN: HandleKey(ev->data0); break;
  case SL_CHAR: HandleChar(ev->data0); break;
  case SL_MENUSELECT:
    state = CTL3S_HIGHLIGHTED;
    Ctl3ReleaseCapture();
    break;
  default: break;
  }
  return 1;
}

int CTL3EDITLINE::OnInput(SLEVENT *ev) {
  // Tested before the base class sees the event, so nothing there can consume a key while the line
  // is being edited.
  if (HasCapture())
    return HandleEditEvent(ev);
  if (CTL3BASE::OnInput(ev) == 0)
    return 0;
  switch (ev->type) {
  case SL_MOUSE0UP:
    if (pointerOver)
      Release();
    else
      state = CTL3S_NORMAL;
    break;
  case SL_MOUSE0DOWN:
    if (state == CTL3S_HIGHLIGHTED) {
      Press();
      caret = length;
    }
    break;
  case SL_MOUSEPOS:
    // The pointer position travels as float bits in the event's integer fields.
    pointerOver = HitTest(SlBitsFloat(ev->data0), SlBitsFloat(ev->data1));
    if (!pointerOver) {
      state = CTL3S_NORMAL;
    } else if (state == CTL3S_NORMAL) {
      // Focus is taken only on the change from normal to highlighted, not on every move inside the
      // box.
      Ctl3PointFocus(this);
      state = CTL3S_HIGHLIGHTED;
    }
    break;
  case SL_MENUSELECT:
    if (HasFocus())
      Press();
    break;
  case SL_MENUSELECT_REL:
    if (HasFocus())
      Release();
    break;
  default: break;
  }
  return 1;
}

void CTL3EDITLINE::Layout() {
  if (!font)
    return;
  char head[CTL3EDIT_BUFFER];
  // Copies the text left of the caret to measure it alone; its width is where Draw puts the caret.
  memcpy(head, buffer, static_cast<size_t>(caret));
  head[caret] = 0;
  caretX = font->GetTextWidthA(head);
  box[0] = position.x;
  box[1] = position.x + boxWidth;
  box[2] = position.y;
  box[3] = position.y + font->GetLineHeight();
  // box is ordered left, right, top, bottom, while the rectangle wants left, top, right, bottom.
  const CTL3RECT local{box[0], box[2], box[1], box[3]};
  AnchorRect(&screenRect, &local);
}

int CTL3EDITLINE::Draw() {
  if (!visible || !font)
    return 1;
  Layout();
  static const int kBoxColor[4] = {1, 2, 3, 0};  // state -> boxColors entry
  // A state outside the known range is drawn as normal, which keeps the index into kBoxColor
  // valid.
  const int look = state >= CTL3S_NORMAL && state <= CTL3S_DISABLED ? state : CTL3S_NORMAL;
  Ctl3DrawQuad(shaders[0], nullptr, boxColors[kBoxColor[look]], screenRect, nullptr, 0.1f);
  // Bit 0x200 flips every 512 ms, so the caret is hidden for 512 ms and then shown for as long.
  if ((blinkMs & 0x200) && shaders[0]) {
    // The same inset of 5 as the text below; change both together or the caret drifts from its
    // letter.
    const float x = screenRect.left + 5 + caretX;
    I3dSetShaderColorArgb(0, 0x7FFFFFFF);
    shaders[0]->BeginPass(0);
    I3dSetAlphaTestEnable(1);
    I3dSetAlphaRef(2);
    I3dSetAlphaFunc(D3DCMP_GREATER);
    I3dSetFogEnable(0);
    I3dDrawQuad(x, screenRect.top, x + 1.5f, screenRect.bottom, 0.1f);
    shaders[0]->EndPass(0);
    I3dSetAlphaTestEnable(0);
  }
  const uint32_t text = look == CTL3S_DISABLED ? CTL3_COLOR_DISABLED : CTL3_COLOR_HIGHLIGHT;
  Ctl3SetFontState(font, this, horizAlign, vertAlign, 0, Ctl3ScaleAlpha(text, Ctl3ParentFadeOf(this)));
  font->DrawTextA(screenRect.left + 5, screenRect.top, buffer);
  return 1;
}
