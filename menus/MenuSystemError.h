// "MenuSystemError": the modal notice the controller watch raises for one
// row of the fixed notice table. While it lives it is the menu root's
// capture child (every event reaches its subtree alone), SystemNoticeShowing
// blocks further notices and the pointer is hidden unless the row offers
// its two choice buttons. Every notice closes: Esc always; Enter, a click
// and pad A on the notices without buttons; the buttons of the others act
// by id. Closing gives pointer, capture and input back. Window thread only.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

enum {
  SYSTEM_NOTICE_COUNT = 31,
  SYSTEM_NOTICE_TEXT = 128,  // a notice's text with its error code, terminator included
};

// Rows 1-5 are errors whose text shows the value given with the notice as
// its code. Kinds: 2 and 16-19 ask for the A button; 14 offers the save manager
// (button 3); 15 asks to overwrite (button 5) or not (button 4).
struct SYSTEMNOTICE {
  const char16_t *text;
  int kind;
  bool shownOnce;
};

extern SYSTEMNOTICE gSystemNotices[SYSTEM_NOTICE_COUNT];
extern bool SystemNoticeShowing;

class MENUSYSTEMERROR : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  // Pushes the notice of row index (0-30) on the stack under "Menus" of
  // anyEntity's tree and gives it the capture; null when once is set and
  // the row was already shown, the index is out of range, a notice already
  // shows or the stack is full (the capture is then cleared).
  static MENUSYSTEMERROR *Show(ENTBASE *anyEntity, int index, int value, bool once);
  // Creates the notice under parent with the two classes its buttons 2 and
  // 3 lead to, and starts it (not stacked, no capture); null on failure.
  static MENUSYSTEMERROR *Open(const char *nextClass, const char *returnClass, int index, int value,
                               ENTBASE *parent);
  // Puts the string-table texts of the current language into the table.
  static void SetNoticeTexts();

  int Init(EntNode *node) override;
  int Destroy() override;
  int OnInput(SLEVENT *ev) override;
  // Removes the notice (popped when it is the stack's top); 0.
  int Close();

  static int noticeIndex;
  static int noticeValue;  // kept for the caller, not read

private:
  int OnButton(int id);
  int OpenAndClose(const char *className);
};

intptr_t EcMenuSystemError(EntNode *node, int kind, int a, void *p, int b);
