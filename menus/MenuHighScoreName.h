// The high-score name entry "MenuHighScoreName": the on-screen keyboard
// preset with the current profile's name, without a cancel key (a posted
// cancel reopens the high-score notice). Done keeps the name in its own
// buffer and, when the score beats the profile's best of the stage and an
// online account is set up, asks whether to send it online; otherwise the
// name (and a new best) goes into the local records and the round leads on
// (the final screen in single play, else the achievements script).
#pragma once

#include "menus/MenuClass.h"
#include "menus/MenuKeyboardBase.h"

class MENUHIGHSCORENAME : public MENUKEYBOARDBASE {
public:
  MENU_LEAF_SLOTS()

  int Init(EntNode *node) override;  // builds the screen; 0
  int Done() override;
  int Cancel() override;

  // Creates the entry under parent and starts it; the class names are kept
  // for callers, the entry uses none. Null when it cannot be created.
  static MENU3BASE *Open(const char *acceptTarget, const char *cancelTarget, ENTBASE *parent);
  static void SetCapacity(int capacity) { capacitySetting = capacity; }
  // The name typed last; it outlives the screen.
  static const char16_t *GetTypedName() { return nameBuffer; }

  static char16_t nameBuffer[VKEY_TEXT_MAX];
  static int capacitySetting;  // 256 at program start
  static char acceptTarget[MENU_CLASS_NAME_MAX];
  static char cancelTarget[MENU_CLASS_NAME_MAX];
};

intptr_t EcMenuHighScoreName(EntNode *node, int kind, int a, void *p, int b);
