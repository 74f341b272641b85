// The general on-screen keyboard "MenuVKeyboard". Its caller fills the class
// settings (text preset, capacity, targets), opens it, and reads the typed
// name from the text buffer after it has closed: done copies a non-empty
// edit text there (an empty one leaves the preset) and opens the accept
// target; cancel, when allowed, copies the edit text (also empty) and opens
// the cancel target. Without cancel the screen dims what lies beneath and
// its cancel key is disabled. The settings are kept for the whole run.
#pragma once

#include "menus/MenuClass.h"
#include "menus/MenuKeyboardBase.h"

class MENUVKEYBOARD : public MENUKEYBOARDBASE {
public:
  MENU_LEAF_SLOTS()

  int Init(EntNode *node) override;  // builds the screen; 0
  int Done() override;
  int Cancel() override;

  // Creates the keyboard under parent with each target that is given (not
  // null) and starts it; null when it cannot be created.
  static MENU3BASE *Open(const char *acceptTarget, const char *cancelTarget, ENTBASE *parent);
  static void SetCapacity(int capacity) { capacitySetting = capacity; }
  static void SetPrompt(const char16_t *text);  // kept only: the screen shows its own title
  static void SetAcceptTarget(const char *className);
  static void SetCancelTarget(const char *className);
  static void AllowCancel() { cancelAllowed = true; }

  // Class settings, with their values at program start.
  static char16_t textBuffer[VKEY_TEXT_MAX];  // "ERROR"
  static int capacitySetting;                 // 256
  static bool cancelAllowed;                  // true
  static char acceptTarget[MENU_CLASS_NAME_MAX];
  static char cancelTarget[MENU_CLASS_NAME_MAX];
  static char16_t prompt[VKEY_TEXT_MAX];  // "Enter Name:"
  static bool leadingSpaceAllowed;        // false
};

intptr_t EcMenuVKeyboard(EntNode *node, int kind, int a, void *p, int b);
