/*
 * Holds one block of equal-sized text slots and shows a page of them with one row marked.
 * SetCapacity has to come before items are added. Refresh works out the page size, visibleLines,
 * from the height, the font and the capacity, so setting a font calls it again. The selected item
 * is firstVisible plus cursor: the cursor counts rows within the page, and scrolling changes
 * firstVisible. Draw anchors the area from which OnInput turns a pointer position into a row.
 */
#include "gui/Ctl3ListBox.h"

#include <cstring>

#include "Src/SlEvent.h"
#include "Src/SlSys.h"
#include "gui/Ctl3Draw.h"
#include "gui/TexFont2.h"

const EntClassInfo CTL3LISTBOX::classInfo("CTL3LISTBOX", &CTL3BASE::classInfo);
ENTCLASSSTATICS CTL3LISTBOX::statics("ListBox");
SHADER1 *CTL3LISTBOX::shaders[1];

static const char *const kListShaders[] = {"Color", nullptr};

static void ListBoxDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddSeparator("Position:");
  db.AddFloat("pos.x", VAR2_OFFSET(CTL3BASE, position.x), 0, VF_DEFAULT);
  db.AddFloat("pos.y", VAR2_OFFSET(CTL3BASE, position.y), 0, VF_DEFAULT);
  db.AddFloat("width", VAR2_OFFSET(CTL3BASE, width), 0, VF_DEFAULT);
  db.AddInt("vertSpacing", VAR2_OFFSET(CTL3LISTBOX, vertSpacing), 0, VF_DEFAULT);
  db.AddFloat("height", VAR2_OFFSET(CTL3BASE, height), 0, VF_DEFAULT);
  db.AddColor4bDefault("color", VAR2_OFFSET(CTL3BASE, color), 0xFFFFFFFF, VF_DEFAULT);
  // The highlight colour is kept in the base's colorPressed, which Draw uses for the cursor's row.
  db.AddColor4bDefault("colorHilight", VAR2_OFFSET(CTL3BASE, colorPressed), 0xFFF0F000, VF_DEFAULT);
}

intptr_t EcListBox(EntNode *node, int kind, int a, void *p, int b) {
  static const CTL3CLASS cls = {&CTL3LISTBOX::statics, EntMake<CTL3LISTBOX>, ListBoxDeclare,
                                kListShaders, CTL3LISTBOX::shaders};
  return Ctl3ClassProc(&cls, node, kind, a, p, b);
}

int CTL3LISTBOX::Init(EntNode *entityNode) {
  // The list's own fields are cleared before the base's Init, so a Refresh reached from there
  // would find no capacity and stop.
  items = nullptr;
  vertSpacing = count = maxItems = visibleLines = itemLength = itemBytes = 0;
  firstVisible = cursor = 0;
  lastPointer[0] = lastPointer[1] = 0;
  CTL3BASE::Init(entityNode);
  color = 0xFFFFFFFF;  // the rows' colour, as the property table has it
  return 0;
}

int CTL3LISTBOX::Destroy() {
  SlFree(items);
  // Null makes GetItem, SetItemW and ClearItem refuse instead of touching the freed block.
  items = nullptr;
  return CTL3BASE::Destroy();
}

void CTL3LISTBOX::SetFontRes(TEXFONT2 *f) {
  CTL3BASE::SetFontRes(f);
  Refresh();
}

TEXFONT2 *CTL3LISTBOX::SetFont(const char *fileName) {
  TEXFONT2 *f = CTL3BASE::SetFont(fileName);
  Refresh();
  return f;
}

int CTL3LISTBOX::Refresh() {
  if (maxItems <= 0)
    return -1;
  // Lines are counted in font lines: without a font there is nothing to count.
  if (!font || font->GetLineHeight() <= 0)
    return -1;
  // Partial lines are cut off, and one slot is held back, as in AddItemW. A height of 100 with 16
  // pixel lines gives 6 lines, but with maxItems 5 the page has 4.
  int lines = static_cast<int>(height / font->GetLineHeight());
  visibleLines = lines < maxItems - 1 ? lines : maxItems - 1;
  return 0;
}

int CTL3LISTBOX::SetCapacity(int newMaxItems, int newItemLength) {
  SlFree(items);
  items = nullptr;
  // Cleared before the checks, so that a failure leaves no slots rather than sizes that describe a
  // freed block.
  maxItems = itemLength = itemBytes = 0;
  if (newMaxItems <= 0 || newItemLength <= 0)
    return -1;
  // Two bytes a character, multiplied as size_t: 100 slots of 64 characters take 12800 bytes.
  // Zeroing them below makes each slot an empty string.
  const size_t bytes = static_cast<size_t>(newMaxItems) * static_cast<size_t>(newItemLength) * 2;
  items = static_cast<char16_t *>(SlMalloc(bytes));
  if (!items)
    return -1;
  memset(items, 0, bytes);
  maxItems = newMaxItems;
  itemLength = newItemLength;
  itemBytes = 2 * itemLength;
  Refresh();
  return 0;
}

// Longer text is cut to itemLength - 1 characters, so a slot of 8 keeps 7 and the terminator. Null
// text empties the slot. count does not change, so this suits replacing an item already added.
void CTL3LISTBOX::SetItemW(int i, const char16_t *text) {
  if (!items || i < 0 || i >= maxItems)
    return;
  char16_t *slot = Slot(i);
  int n = 0;
  for (; text && n < itemLength - 1 && text[n]; ++n)
    slot[n] = text[n];
  slot[n] = 0;
}

void CTL3LISTBOX::SetItem(int i, const char *text) {
  // The buffer limits narrow text to 256 characters, even when the slots are longer.
  char16_t wide[257];
  CxbFontWiden(wide, 257, text ? text : "");
  SetItemW(i, wide);
}

int CTL3LISTBOX::AddItemW(const char16_t *text) {
  // The last slot is never filled from here: maxItems 5 takes 4 items. Without slots maxItems is
  // 0, so the call fails before anything is written.
  if (count + 1 >= maxItems)
    return -1;
  SetItemW(count++, text);
  return 0;
}

int CTL3LISTBOX::AddItem(const char *text) {
  char16_t wide[257];
  CxbFontWiden(wide, 257, text ? text : "");
  return AddItemW(wide);
}

const char16_t *CTL3LISTBOX::GetItem(int i) const {
  // The index is checked against the capacity, not count, so an unused slot gives an empty string
  // and not null.
  return items && i >= 0 && i < maxItems ? Slot(i) : nullptr;
}

// Later items do not move up and count stays, so the item remains as a blank row.
void CTL3LISTBOX::ClearItem(int i) {
  if (items && i >= 0 && i < maxItems)
    memset(Slot(i), 0, static_cast<size_t>(itemBytes));
}

int CTL3LISTBOX::Clear() {
  // The slots stay allocated, so the list can be refilled without another SetCapacity.
  if (items)
    memset(items, 0, static_cast<size_t>(maxItems) * static_cast<size_t>(itemBytes));
  count = firstVisible = cursor = 0;
  Refresh();
  return 0;
}

// Without visible lines (no font yet) there is no page to move by.
int CTL3LISTBOX::PageUp() {
  if (visibleLines <= 0 || count < visibleLines)
    return 0;
  if (firstVisible != 0) {
    // The cursor keeps its row while the page moves. With 10 lines, firstVisible 7 becomes -3 and
    // is set to 0; the next call then moves the cursor to the top row.
    firstVisible -= visibleLines;
    if (firstVisible < 0)
      firstVisible = 0;
    Refresh();
  } else {
    cursor = 0;
  }
  return 0;
}

int CTL3LISTBOX::PageDown() {
  if (visibleLines <= 0 || count < visibleLines)
    return 0;
  // Not negative, thanks to the check above. With 35 items and 10 lines it is 25: from 20 the page
  // goes to 30 and is pulled back to 25, and the next call puts the cursor on row 9, item 34.
  const int last = count - visibleLines;
  if (firstVisible == last) {
    cursor = visibleLines - 1;
  } else {
    firstVisible += visibleLines;
    if (firstVisible > last)
      firstVisible = last;
    Refresh();
  }
  return 0;
}

void CTL3LISTBOX::SetSelection(int i) {
  if (count < visibleLines) {
    cursor = i;
  } else if (i + visibleLines < maxItems) {
    firstVisible = i;
    cursor = 0;
  } else {
    firstVisible = count - visibleLines;
    cursor = i - firstVisible;
  }
}

void CTL3LISTBOX::CursorUp() {
  // The cursor moves within the page first; on the top row the page scrolls instead. With
  // firstVisible 5 and cursor 0, firstVisible becomes 4 and the cursor stays 0.
  if (--cursor >= 0)
    return;
  cursor = 0;
  if (firstVisible > 0)
    --firstVisible;
}

void CTL3LISTBOX::CursorDown() {
  // visibleLines is tested first, so without a page the cursor is not incremented at all.
  if (visibleLines <= 0 || ++cursor < visibleLines)
    return;
  cursor = visibleLines - 1;
  if (firstVisible < count - visibleLines)
    ++firstVisible;
}

void CTL3LISTBOX::Home() {
  cursor = firstVisible = 0;
  Refresh();
}

void CTL3LISTBOX::End() {
  if (visibleLines <= 0)
    return;
  cursor = visibleLines - 1;
  firstVisible = count - visibleLines;
  Refresh();
}

// Draw and OnInput both step rows by this amount; if they differed, a click would mark another row
// than the one under the pointer.
float CTL3LISTBOX::LineAdvance() const {
  return (font ? font->GetLineHeight() : 0) + static_cast<float>(vertSpacing);
}

int CTL3LISTBOX::OnInput(SLEVENT *ev) {
  if (!enabled)
    return 1;
  if (ev->type == SL_MOUSEPOS) {
    // Button and select events are placed by this stored position, since their own data is not
    // read.
    lastPointer[0] = SlBitsFloat(ev->data0);
    lastPointer[1] = SlBitsFloat(ev->data1);
    return 1;
  }
  if (ev->type != SL_MOUSE0DOWN && ev->type != SL_MENUSELECT)
    return 1;
  if (!HitTest(lastPointer[0], lastPointer[1]))
    return 1;
  Ctl3SetFocus(this);
  const float advance = LineAdvance();
  // With top 100 and an advance of 20, a pointer at y 150 lies in row 2, between 140 and 160. If
  // no row contains the point, the cursor stays.
  for (int n = 0; n < visibleLines; ++n) {
    const float y0 = screenRect.top + static_cast<float>(n) * advance;
    if (y0 < lastPointer[1] && lastPointer[1] < y0 + advance) {
      cursor = n;
      break;
    }
  }
  return 1;
}

int CTL3LISTBOX::Draw() {
  const CTL3RECT local{position.x, position.y, position.x + width, position.y + height};
  // Anchored before the visibility test, so screenRect stays current while the list is hidden or
  // has no font.
  AnchorRect(&screenRect, &local);
  if (!visible || !font)
    return 0;
  Ctl3SetFontState(font, this, horizAlign, vertAlign, 0, color);
  float y = screenRect.top;
  for (int i = firstVisible; i < firstVisible + visibleLines; ++i) {
    const char16_t *item = GetItem(i);
    if (item)
      font->DrawTextColor(screenRect.left, y, i - firstVisible == cursor ? colorPressed : color, item);
    y += LineAdvance();
  }
  return 1;
}
