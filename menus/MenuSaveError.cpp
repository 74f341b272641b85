#include "menus/MenuSaveError.h"

#include "Src/SlEvent.h"
#include "Src/SlFile.h"
#include "Src/SwPrintf.h"
#include "entity/EntNode.h"
#include "entity/EntTree.h"
#include "entity/ScriptMgr.h"
#include "game/EntTmb1Game.h"
#include "gui/Ctl3Base.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFormat.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHunt.h"
#include "menus/MenuRoot.h"
#include "menus/MenuStack.h"

const EntClassInfo MENUSAVEERROR::classInfo("MENUSAVEERROR", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUSAVEERROR::statics("MenuSaveError");

enum { SAVE_ERROR_TITLE_MAX = 64 };

// A table text that takes the folder names, or the names alone when the
// table's text takes other conversions.
static int SaveErrorPrint(char16_t *out, int size, int stringId, const char *a, const char *b) {
  const char16_t *format = GameGetString(stringId);
  if (b)
    return MenuFormatMatches(format, "SS") ? SwPrintf(out, size, format, a, b) : SwPrintf(out, size, u"%S %S", a, b);
  return MenuFormatMatches(format, "S") ? SwPrintf(out, size, format, a) : SwPrintf(out, size, u"%S", a);
}

void MENUSAVEERROR::FormatText(int faults, char16_t *out) {
  int used = 0;
  if (faults & SAVEFAULT_FOLDER)
    used = SaveErrorPrint(out, SAVEERROR_TEXT_MAX, SAVEERROR_STR_FOLDER, SlSaveGetRefusedFolder(), SlSaveGetFolder());
  if (faults & SAVEFAULT_WRITE || !faults) {
    if (used > 0 && used < SAVEERROR_TEXT_MAX - 2)
      used += SwPrintf(out + used, SAVEERROR_TEXT_MAX - used, u"\n\n");
    SaveErrorPrint(out + used, SAVEERROR_TEXT_MAX - used, SAVEERROR_STR_FAILED, SlSaveGetFolder(), nullptr);
  }
}

intptr_t EcMenuSaveError(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUSAVEERROR::statics, EntMake<MENUSAVEERROR>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

MENUSAVEERROR *MENUSAVEERROR::Open(ENTBASE *parent, int value) {
  MENUSAVEERROR *notice = parent ? MenuCreateAs<MENUSAVEERROR>(statics.name, parent) : nullptr;
  if (!notice)
    return nullptr;
  notice->value = value;
  notice->Start();
  return notice;
}

int MENUSAVEERROR::Init(EntNode *entityNode) {
  focusBeneath = Ctl3GetFocus();
  TMB1MENUBASE::Init(entityNode);
  ENTTMB1GAME *rules = MenuRules(this);
  if (rules)
    rules->ForceResume();
  if (SCRIPTMGR *scripts = ScriptMgrGet()) {
    scripts->SetGlobalInt(-1, "C_STATIC");
    scripts->SetGlobalInt(0, "C_OK");
  }
  value = 1;
  char16_t title[SAVE_ERROR_TITLE_MAX];
  MenuFormatInts(title, SAVE_ERROR_TITLE_MAX, GameGetString(SAVEERROR_STR_TITLE), 1, &value);
  char16_t text[SAVEERROR_TEXT_MAX];
  FormatText(rules ? rules->TakeSaveFaults() : 0, text);
  // The screen beneath shows dimmed: the notice speaks of what it did.
  MenuAddDimmer(this);
  MenuAddDialogBig(this);
  MenuAddTitle(title, 0, -190, CTL3AL_CENTER, this);
  MenuAddInfoBox(-1, text, 0, -120, 400, 180, CTL3AL_CENTER, this);
  MenuAddAcceptButton(SAVEERROR_OK, 0, 85, this);
  LinkVertical(SAVEERROR_OK, SAVEERROR_OK);
  SetDefaultFocus(SAVEERROR_OK);
  MouseCursorSetShape(0);
  // Pushed over screens that are not on the menu stack, it alone takes the
  // input while it is up.
  if (ENTMENUROOT *root = MenuRootFind(this))
    root->SetCapture(this);
  return 0;
}

int MENUSAVEERROR::Update(float dt) {
  // The update walk reads the next sibling before each visit: the move
  // skips no screen.
  EntNode *self = GetNode();
  if (GetNext() && self && self->parent) {
    EntNode *parent = self->parent;
    EntNodeAppend(EntNodeUnlink(self), parent);
  }
  // A screen that opened beneath took the focus: the notice takes it back
  // (Enter must close it) and gives that screen its focus when it closes.
  CTL3BASE *ok = FindControl(SAVEERROR_OK);
  if (active && ok && Ctl3GetFocus() != ok) {
    focusBeneath = Ctl3GetFocus();
    Ctl3SetFocus(ok);
  }
  return TMB1MENUBASE::Update(dt);
}

int MENUSAVEERROR::Destroy() {
  MenuRootDropCapture(this);
  return TMB1MENUBASE::Destroy();
}

// OK, Esc or the back key closes it. The press ends with it: the frame made
// a menu event of the same key, queued behind it, which the screen beneath
// must not take as its own; that screen gets back the focus it had.
int MENUSAVEERROR::OnInput(SLEVENT *ev) {
  if (!active)
    return 2;
  int id = -1;
  const bool close = MenuIsEsc(ev) || ev->type == SL_MENUBACK || (MenuActivated(ev, &id) && id == SAVEERROR_OK);
  if (!close)
    return 1;
  SlFlushEvents();
  CTL3BASE *focus = Tmb1LiveAs<CTL3BASE>(focusBeneath);
  Ctl3SetFocus(nullptr);
  if (!MenuPopIfTop(this))
    DestroyTree();
  if (focus)
    Ctl3SetFocus(focus);
  return 0;
}
