/*
 * Runs a text entry screen whose settings and result live in static members, so they outlast the
 * keyboard itself. Open stores the targets and starts the screen, and Init hands the preset text,
 * capacity and space rule to the base class's BuildKeyboard. Done and Cancel copy the text back
 * into the same buffer and replace the screen with the stored target.
 */
#include "menus/MenuVKeyboard.h"

#include <cstdio>

#include "entity/EntTree.h"
#include "game/EntTmb1Game.h"
#include "gui/Ctl3Base.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFrames.h"

const EntClassInfo MENUVKEYBOARD::classInfo("MENUVKEYBOARD", &MENUKEYBOARDBASE::classInfo);
ENTCLASSSTATICS MENUVKEYBOARD::statics("MenuVKeyboard");

char16_t MENUVKEYBOARD::textBuffer[VKEY_TEXT_MAX] = u"ERROR";
int MENUVKEYBOARD::capacitySetting = VKEY_TEXT_MAX;
bool MENUVKEYBOARD::cancelAllowed = true;
char MENUVKEYBOARD::acceptTarget[MENU_CLASS_NAME_MAX];
char MENUVKEYBOARD::cancelTarget[MENU_CLASS_NAME_MAX];
char16_t MENUVKEYBOARD::prompt[VKEY_TEXT_MAX] = u"Enter Name:";
bool MENUVKEYBOARD::leadingSpaceAllowed = false;

intptr_t EcMenuVKeyboard(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUVKEYBOARD::statics, EntMake<MENUVKEYBOARD>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

// Null becomes an empty name, and snprintf cuts a name that is too long and still terminates it.
static void KeyboardCopyTarget(char *out, const char *className) {
  snprintf(out, MENU_CLASS_NAME_MAX, "%s", className ? className : "");
}

// Stops one short of the array to leave room for the terminator: at most 255 characters of 256.
// Null gives an empty prompt.
void MENUVKEYBOARD::SetPrompt(const char16_t *text) {
  int n = 0;
  for (; text && n < VKEY_TEXT_MAX - 1 && text[n]; ++n)
    prompt[n] = text[n];
  prompt[n] = 0;
}

void MENUVKEYBOARD::SetAcceptTarget(const char *className) { KeyboardCopyTarget(acceptTarget, className); }
void MENUVKEYBOARD::SetCancelTarget(const char *className) { KeyboardCopyTarget(cancelTarget, className); }

MENU3BASE *MENUVKEYBOARD::Open(const char *accept, const char *cancel, ENTBASE *parent) {
  MENUVKEYBOARD *keyboard = MenuCreateAs<MENUVKEYBOARD>(statics.name, parent);
  if (!keyboard)
    return nullptr;
  // Targets are stored only once the keyboard exists, so a failed creation leaves the earlier ones
  // in place.
  if (accept)
    SetAcceptTarget(accept);
  if (cancel)
    SetCancelTarget(cancel);
  keyboard->Start();
  return keyboard;
}

int MENUVKEYBOARD::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  if (!cancelAllowed)
    MenuAddDimmer(this);
  MenuAddBackground("Menu\\Tmb1Background.dds", this);
  MenuAddDialogHuge(this);
  MenuAddTitle(GameGetString(81), 0, -200, CTL3AL_CENTER, this);
  BuildKeyboard(textBuffer, capacitySetting, leadingSpaceAllowed, MENUKEYBOARDLOOK{120, 130, true});
  // Has to follow BuildKeyboard, since the cancel key is looked up by its id.
  if (!cancelAllowed)
    if (CTL3BASE *cancel = FindControl(VKEY_CANCEL))
      cancel->Disable();
  return 0;
}

int MENUVKEYBOARD::Done() {
  if (GetEditText()[0])
    CopyEditText(textBuffer);
  return MenuReplace(this, acceptTarget);
}

int MENUVKEYBOARD::Cancel() {
  // Holds whatever calls Cancel, not just the disabled key; the screen stays open and the buffer
  // is untouched.
  if (!cancelAllowed)
    return 1;
  CopyEditText(textBuffer);
  return MenuReplace(this, cancelTarget);
}
