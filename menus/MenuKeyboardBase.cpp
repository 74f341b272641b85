#include "menus/MenuKeyboardBase.h"

#include "Src/SlEvent.h"
#include "game/EntTmb1Game.h"
#include "game/VoiceLines.h"
#include "gui/Ctl3EditLine.h"
#include "menus/MenuClass.h"
#include "menus/MenuFactory.h"

const EntClassInfo MENUKEYBOARDBASE::classInfo("MENUKEYBOARDBASE", &TMB1MENUBASE::classInfo);

namespace {

enum { SCAN_LSHIFT = 42, SCAN_RSHIFT = 54, SCAN_BACKSPACE = 14, SCAN_SPACE = 57, SCAN_LEFT = 75, SCAN_RIGHT = 77 };
enum { NO_KEY = -2, ROW_KEYS = 10, ROW4_KEYS = 6, KEY_PITCH = 39 };

struct KEYROW {
  int firstId, count, x0, y;  // key k (0-based) stands at x0 + KEY_PITCH * k
  const char16_t *plain, *shifted;
  int hotKeys[ROW_KEYS];
};

const KEYROW kRows[] = {
    {VKEY_ROW1, ROW_KEYS, -174, -86, u"1234567890", u"!@.:;-&*()", {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    {VKEY_ROW2, ROW_KEYS, -174, -48, u"abcdefghij", u"ABCDEFGHIJ", {30, 48, 46, 32, 18, 33, 34, 35, 23, 36}},
    {VKEY_ROW3, ROW_KEYS, -174, -10, u"klmnopqrst", u"KLMNOPQRST", {37, 38, 50, 49, 24, 25, 16, 19, 31, 20}},
    {VKEY_ROW4, ROW4_KEYS, -174, 28, u"uvwxyz", u"UVWXYZ", {22, 47, 17, 45, 21, 44}},
};

// The row holding a character key id, and the key's place in it.
const KEYROW *KeyRow(int id, int *index) {
  for (const KEYROW &row : kRows)
    if (id >= row.firstId && id < row.firstId + row.count) {
      *index = id - row.firstId;
      return &row;
    }
  return nullptr;
}

// A key id of a row, or NO_KEY outside it.
int RowKey(int row, int index) {
  return index >= 0 && index < kRows[row].count ? kRows[row].firstId + index : NO_KEY;
}

}  // namespace

const char16_t *MENUKEYBOARDBASE::KeyLabel(int id) const { return KeyLabelIn(id, shift || capsLock || shiftHeld); }

const char16_t *MENUKEYBOARDBASE::KeyLabelIn(int id, bool upper) {
  static char16_t label[2];
  int index = 0;
  const KEYROW *row = KeyRow(id, &index);
  if (!row)
    return nullptr;
  label[0] = (upper ? row->shifted : row->plain)[index];
  label[1] = 0;
  return label;
}

const char *MENUKEYBOARDBASE::GetEditText() const { return editLine ? editLine->GetEditText() : ""; }

void MENUKEYBOARDBASE::CopyEditText(char16_t *out) const {
  const char *text = GetEditText();
  int n = 0;
  for (; n < VKEY_TEXT_MAX - 1 && text[n]; ++n)
    out[n] = static_cast<unsigned char>(text[n]);
  out[n] = 0;
}

void MENUKEYBOARDBASE::BuildKeyboard(const char16_t *text, int capacity, bool leadingSpace,
                                     const MENUKEYBOARDLOOK &look) {
  shift = true;
  capsLock = typed = shiftHeld = shiftAtKeyDown = false;
  lastKeyDown = 0;
  editLine = MenuCreateAs<CTL3EDITLINE>("EditLine", this);
  if (editLine) {
    editLine->SetAnchor(CTL3A_CENTER, CTL3A_CENTER);
    editLine->SetPosXY(-160, -128);
    editLine->SetName("Empty");
    editLine->SetId(0);
    editLine->SetHorizAlign(CTL3AL_NEAR);
    editLine->SetFont("Fonts\\Hard Compound_20");
    editLine->SetBoxWidth(320);
    editLine->SetCapacity(capacity);
    editLine->SetEditTextW(text);
    editLine->SetAllowLeadingSpace(leadingSpace);
    editLine->Start();
  }
  for (const KEYROW &row : kRows)
    for (int k = 0; k < row.count; ++k)
      if (CTL3BASE *key = MenuAddKeyButton(row.firstId + k, u"", row.x0 + KEY_PITCH * k, row.y, this))
        key->SetHotKey(row.hotKeys[k]);
  if (CTL3BASE *key = MenuAddKeyBackspace(VKEY_BACKSPACE, 170, 28, this))
    key->SetHotKey(SCAN_BACKSPACE);
  MenuAddKeyShift(VKEY_SHIFT, -154, 78, this);
  if (CTL3BASE *key = MenuAddWideButton(VKEY_SPACE, GameGetString(226), 2, 78, this))
    key->SetHotKey(SCAN_SPACE);
  MenuAddKeyCaps(VKEY_CAPS, 158, 78, this);
  MenuAddAcceptButton(VKEY_DONE, look.doneX, look.doneY, this);
  if (look.cancelKey) {
    MenuAddBackButton(VKEY_CANCEL, -120, 130, this);
    SetBackControl(VKEY_CANCEL);
  }
  Relabel();

  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < ROW_KEYS; ++k) {
      // Past the short last row q and r stand over the space bar, s and t
      // over backspace.
      int down = r < 2 ? RowKey(r + 1, k) : k < ROW4_KEYS ? RowKey(3, k) : VKEY_BACKSPACE;
      if (r == 2 && k >= ROW4_KEYS && k < ROW_KEYS - 2)
        down = VKEY_SPACE;
      SetNeighbours(RowKey(r, k), r ? RowKey(r - 1, k) : NO_KEY, down, RowKey(r, k - 1), RowKey(r, k + 1));
    }
  for (int j = 0; j < ROW4_KEYS; ++j)
    SetNeighbours(RowKey(3, j), RowKey(2, j), VKEY_SPACE, RowKey(3, j - 1),
                  j == ROW4_KEYS - 1 ? VKEY_BACKSPACE : RowKey(3, j + 1));
  SetNeighbours(VKEY_BACKSPACE, RowKey(2, ROW_KEYS - 1), VKEY_CAPS, RowKey(3, ROW4_KEYS - 1), NO_KEY);
  SetNeighbours(VKEY_CAPS, VKEY_BACKSPACE, VKEY_DONE, VKEY_SPACE, NO_KEY);
  SetNeighbours(VKEY_SPACE, RowKey(3, ROW4_KEYS - 1), VKEY_DONE, VKEY_SHIFT, VKEY_CAPS);
  if (look.cancelKey) {
    SetNeighbours(VKEY_SHIFT, RowKey(3, ROW4_KEYS - 1), VKEY_CANCEL, NO_KEY, VKEY_SPACE);
    SetNeighbours(VKEY_CANCEL, VKEY_SHIFT, NO_KEY, NO_KEY, VKEY_DONE);
    SetNeighbours(VKEY_DONE, VKEY_CAPS, NO_KEY, VKEY_CANCEL, NO_KEY);
  } else {
    SetNeighbours(VKEY_SHIFT, RowKey(3, ROW4_KEYS - 1), VKEY_DONE, NO_KEY, VKEY_SPACE);
    SetNeighbours(VKEY_DONE, VKEY_SPACE, NO_KEY, NO_KEY, NO_KEY);
  }
  // A preset name is taken as it stands with Enter or pad A; the keys are
  // a move away (a focused key would type over it).
  FocusControl(text && text[0] ? VKEY_DONE : VKEY_ROW1);
  PlayVoice(VOX_ENTER_NAME);
}

void MENUKEYBOARDBASE::Relabel() {
  for (const KEYROW &row : kRows)
    for (int k = 0; k < row.count; ++k)
      if (CTL3BASE *key = FindControl(row.firstId + k))
        key->SetTextW(KeyLabel(row.firstId + k));
}

void MENUKEYBOARDBASE::UpdateDone() {
  MenuEnableControl(FindControl(VKEY_DONE), GetEditText()[0] != 0);
}

void MENUKEYBOARDBASE::Type(char16_t c) {
  if (!editLine)
    return;
  if (!typed) {
    if (c == u' ' || c == u'\t')
      return;
    editLine->Clear();
    typed = true;
  }
  SLEVENT ev = {};
  ev.type = SL_CHAR;
  ev.data0 = c;
  editLine->HandleEditEvent(&ev);
  UpdateDone();
}

void MENUKEYBOARDBASE::EditKey(int scanCode) {
  if (!editLine)
    return;
  if (!typed && (scanCode == SCAN_LEFT || scanCode == SCAN_BACKSPACE))
    typed = true;
  SLEVENT ev = {};
  ev.type = SL_KEYDOWN;
  ev.data0 = scanCode;
  editLine->HandleEditEvent(&ev);
}

// A key typed on the physical keyboard leaves the focus on done (when it
// can be chosen), so that Enter accepts the name instead of pressing the
// key typed last once more.
void MENUKEYBOARDBASE::FocusDoneAfterTyping(int id) {
  CTL3BASE *key = FindControl(id);
  CTL3BASE *done = FindControl(VKEY_DONE);
  const bool typedOnKeyboard = key && key->hotKey != 0 && key->hotKey == lastKeyDown;
  lastKeyDown = 0;
  if (typedOnKeyboard && done && done->enabled)
    Ctl3SetFocus(done);
}

int MENUKEYBOARDBASE::OnKeyPressed(int id) {
  switch (id) {
  case VKEY_SPACE:
    Type(u' ');
    break;
  case VKEY_BACKSPACE:
    EditKey(SCAN_BACKSPACE);
    UpdateDone();
    FocusDoneAfterTyping(id);
    return 0;
  case VKEY_LEFT:
    EditKey(SCAN_LEFT);
    return 0;
  case VKEY_RIGHT:
    EditKey(SCAN_RIGHT);
    return 0;
  case VKEY_SHIFT:
    shift = capsLock ? false : !shift;
    Relabel();
    return 0;
  case VKEY_CAPS:
    shift = false;
    capsLock = !capsLock;
    Relabel();
    return 0;
  case VKEY_DONE:
    Done();
    return 0;
  case VKEY_CANCEL:
    return Cancel();
  default: {
    // A key typed on the physical keyboard takes the Shift of the moment it
    // went down: its press is handled later in the pass, after a release
    // of Shift that came in the same frame.
    const CTL3BASE *key = FindControl(id);
    const bool physical = key && key->hotKey != 0 && key->hotKey == lastKeyDown;
    if (const char16_t *label = KeyLabelIn(id, shift || capsLock || (physical ? shiftAtKeyDown : shiftHeld)))
      Type(label[0]);
    break;
  }
  }
  shift = false;
  Relabel();
  FocusDoneAfterTyping(id);
  return 0;
}

int MENUKEYBOARDBASE::OnInput(SLEVENT *ev) {
  if (ev->type == SL_KEYDOWN) {
    lastKeyDown = ev->data0;
    shiftAtKeyDown = shiftHeld;
  } else if (ev->type == SL_MENUSELECT || ev->type == SL_MOUSE0DOWN) {
    lastKeyDown = 0;
  }
  // Physical Shift works as on any keyboard: the upper set while it is held.
  if ((ev->type == SL_KEYDOWN || ev->type == SL_KEYUP) && (ev->data0 == SCAN_LSHIFT || ev->data0 == SCAN_RSHIFT)) {
    shiftHeld = ev->type == SL_KEYDOWN;
    Relabel();
  }
  // The back key activates cancel (keys act when pressed, a click on it is
  // gone by its release).
  if (ev->type == SL_CONTROL && ev->data0 == VKEY_CANCEL && ev->data1 == CTL3N_ACTIVATED)
    return Cancel();
  if (ev->type != SL_CONTROL || ev->data1 != CTL3N_PRESSED)
    return 1;
  return OnKeyPressed(ev->data0);
}
