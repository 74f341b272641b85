// The list box "ListBox": a scrolling list of wide-text items, one a line,
// with one cursor line drawn in the pressed colour. The menu fills it, pages
// it and polls GetSelection; a click or select on a line moves the cursor
// there. It posts nothing and takes part in neither hot keys nor neighbour
// navigation. Without a font it cannot count its lines: Refresh then
// leaves visibleLines as it was.
#pragma once

#include "gui/Ctl3Class.h"

class SHADER1;

class CTL3LISTBOX : public CTL3BASE {
public:
  CTL3_LEAF_SLOTS()
  static SHADER1 *shaders[1];  // "Color"

  int Init(EntNode *node) override;  // 0
  int Destroy() override;            // frees the items
  int Update(float) override { return 1; }
  int Draw() override;     // 0 (children not drawn) without visible or font
  int Refresh() override;  // visibleLines from height; -1 without capacity or font
  int OnInput(SLEVENT *ev) override;  // 1
  void SetFontRes(TEXFONT2 *f) override;
  TEXFONT2 *SetFont(const char *fileName) override;

  // maxItems slots of itemLength characters (terminator included); 0, or -1
  // without memory (no slots).
  int SetCapacity(int maxItems, int itemLength);
  int AddItemW(const char16_t *text);  // -1 when count + 1 >= maxItems
  int AddItem(const char *text);
  int Clear();
  int PageUp();
  int PageDown();
  int GetSelection() const { return firstVisible + cursor; }
  void SetSelection(int i);
  const char16_t *GetItem(int i) const;  // null outside the slots
  const char16_t *GetSelectedItem() const { return GetItem(GetSelection()); }
  void SetItemW(int i, const char16_t *text);
  void SetItem(int i, const char *text);
  void ClearItem(int i);
  void CursorUp();
  void CursorDown();
  void Home();
  void End();
  int GetLinesPerPage() const { return visibleLines; }

  char16_t *items;
  int32_t vertSpacing;
  int32_t count;
  int32_t maxItems;
  int32_t visibleLines;
  int32_t itemLength;
  int32_t itemBytes;
  int32_t firstVisible;
  int32_t cursor;
  float lastPointer[2];

private:
  char16_t *Slot(int i) const { return items + static_cast<size_t>(i) * static_cast<size_t>(itemLength); }
  float LineAdvance() const;
};

intptr_t EcListBox(EntNode *node, int kind, int a, void *p, int b);
