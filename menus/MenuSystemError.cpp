/*
 * Shows one row of a fixed table as a notice and closes it on the press its kind allows. Show and
 * Open store the row and value in statics before creating the menu, and Init reads them to build
 * text, prompt and buttons. Show pushes the notice on the menu stack and gives it the capture,
 * while Open makes a plain child that can lead on to other menus. Input ends in Close, directly or
 * by way of a button, and Destroy gives back the global state that Init took.
 */
#include "menus/MenuSystemError.h"

#include "Src/SlSys.h"
#include "entity/EntTree.h"
#include "game/EntTmb1Game.h"
#include "gui/Ctl3Base.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFormat.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHunt.h"
#include "menus/MenuRoot.h"
#include "menus/MenuStack.h"

const EntClassInfo MENUSYSTEMERROR::classInfo("MENUSYSTEMERROR", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUSYSTEMERROR::statics("MenuSystemError");

// Which row to show and the code for its text. They must be set before the menu is created, since
// Init has no parameter for them; OnInput reads the index again to find the kind.
int MENUSYSTEMERROR::noticeIndex;
int MENUSYSTEMERROR::noticeValue;
// Set by Init and cleared by Destroy. Show refuses while it is set; Open does not test it.
bool SystemNoticeShowing;

// Rows 16-20 and 22-30 are filled from the string table (in the language of
// the moment) by SetNoticeTexts as each notice opens.
SYSTEMNOTICE gSystemNotices[SYSTEM_NOTICE_COUNT] = {
    {u"No Error", 0, false},
    {u"Undefined Error\n\n\n Error Code: %i", 1, false},
    {u"Could not connect to the network. Check the network settings.\n\n Error Code: %i", 2, false},
    {u"The online service cannot be reached.\n\n Error Code: %i", 2, false},
    {u"The online service is busy or down. Please try again later.\n\n Error Code: %i", 2, false},
    {u"The online service for this game has ended.\n\n Error Code: %i", 2, false},
    {u"Connect the controller extension to player 1's controller.", 8, false},
    {u"Connect the controller extension to player 2's controller.", 9, false},
    {u"Connect the controller extension to player 3's controller.", 10, false},
    {u"Connect the controller extension to player 4's controller.", 11, false},
    {u"Do not insert or remove the controller extension.", 12, false},
    {u"The controller reports an error.", 1, false},
    {u"The controller's memory holds no data or is damaged.", 2, false},
    {u"The controller's memory holds data of another game. Overwrite it?", 15, false},
    {u"The controller's memory holds another game's data. Overwrite it?", 15, false},
    {u"The controller's memory already holds Tembrook data. Overwrite it?", 15, false},
    {u"", 2, false},
    {u"", 2, false},
    {u"", 2, false},
    {u"", 2, false},
    {u"", 2, false},
    {u"Press the 1 and 2 Buttons simultaneously.", 2, false},
    {u"", 13, false},
    {u"", 13, false},
    {u"", 13, false},
    {u"", 14, false},
    {u"", 14, false},
    {u"", 16, false},
    {u"", 17, false},
    {u"", 18, false},
    {u"", 19, false},
};

intptr_t EcMenuSystemError(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUSYSTEMERROR::statics, EntMake<MENUSYSTEMERROR>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

// Init calls this for each notice, so a language change between two notices is picked up. The
// table keeps the pointers GameGetString returns; rows not listed keep their fixed text.
void MENUSYSTEMERROR::SetNoticeTexts() {
  static const struct {
    int row, stringId;
  } kTexts[] = {{16, 120}, {17, 121}, {18, 122}, {19, 123}, {20, 146}, {22, 263}, {23, 22},
                {24, 22},  {25, 137}, {26, 138}, {27, 147}, {28, 148}, {29, 149}, {30, 150}};
  for (const auto &t : kTexts)
    gSystemNotices[t.row].text = GameGetString(t.stringId);
}

MENUSYSTEMERROR *MENUSYSTEMERROR::Show(ENTBASE *anyEntity, int index, int value, bool once) {
  if (!anyEntity || index < 0 || index >= SYSTEM_NOTICE_COUNT || SystemNoticeShowing)
    return nullptr;
  SYSTEMNOTICE &row = gSystemNotices[index];
  // The mark counts only for callers that pass once: a call without it shows the row again however
  // often it was shown.
  if (once && row.shownOnce)
    return nullptr;
  // Only ever goes from false to true, so a later call without once does not erase the mark.
  row.shownOnce = row.shownOnce || once;
  ENTBASE *menus = anyEntity->GetRoot()->FindName("Menus");
  ENTMENUROOT *root = MenuRootFind(anyEntity);
  if (!menus)
    return nullptr;
  noticeIndex = index;
  noticeValue = value;
  MENU3BASE *pushed = MenuPush(menus, statics.name);
  // MenuPush returns the general menu type, so the kind is checked before the cast.
  auto *notice = EntIsKindOf(&classInfo, pushed) ? static_cast<MENUSYSTEMERROR *>(pushed) : nullptr;
  if (root)
    root->SetCapture(notice);
  return notice;
}

MENUSYSTEMERROR *MENUSYSTEMERROR::Open(const char *nextClass, const char *returnClass, int index, int value,
                                       ENTBASE *parent) {
  if (index < 0 || index >= SYSTEM_NOTICE_COUNT || !parent)
    return nullptr;
  noticeIndex = index;
  noticeValue = value;
  MENUSYSTEMERROR *notice = MenuCreateAs<MENUSYSTEMERROR>(statics.name, parent);
  if (!notice)
    return nullptr;
  // Both class names are set between creation and Start, so they are in place before any button
  // can ask for them.
  notice->SetNextClass(nextClass);
  notice->SetReturnClass(returnClass);
  notice->Start();
  return notice;
}

int MENUSYSTEMERROR::Init(EntNode *entityNode) {
  // Has to run before the row's text is read below, or the rows filled from the string table would
  // show empty or in the former language.
  SetNoticeTexts();
  SystemNoticeShowing = true;
  TMB1MENUBASE::Init(entityNode);
  MenuAddDimmer(this);
  MenuAddDialogBig(this);
  MenuAddTitle(u"NOTIFICATION", 0, -190, CTL3AL_CENTER, this);
  const SYSTEMNOTICE &row = gSystemNotices[noticeIndex];
  // The error rows end in their code's placeholder.
  char16_t coded[SYSTEM_NOTICE_TEXT];
  const bool codeRow = noticeIndex >= 1 && noticeIndex <= 5;
  if (codeRow)
    MenuFormatInts(coded, SYSTEM_NOTICE_TEXT, row.text, 1, &noticeValue);
  MenuAddInfoBox(-1, codeRow ? coded : row.text, 0, -80, 400, 40, CTL3AL_CENTER, this);
  // The prompt is only a hint: kinds such as 1, 8 or 13 show none, yet OnInput closes them on the
  // same presses.
  if (row.kind == 2 || (row.kind >= 16 && row.kind <= 19))
    MenuAddText(u"PRESS THE A BUTTON", 0, 70, CTL3AL_CENTER, this);
  if (row.kind == 14) {
    MenuAddTextButton(3, u"Manage\nsaved data", 0, 90, this);
    SetDefaultFocus(3);
  }
  if (row.kind == 15) {
    MenuAddTextButton(5, GameGetString(267), 144, 70, this);
    MenuAddTextButton(4, GameGetString(144), -144, 70, this);
    LinkHorizontal(4, 5);
    SetDefaultFocus(4);
    MouseCursorSetShape(0);
  } else {
    MouseCursorHidden = true;
  }
  return 0;
}

// The pointer, capture and flag are released here and not in Close, so a notice destroyed in
// another way, such as with its parent, does not leave them held.
int MENUSYSTEMERROR::Destroy() {
  MouseCursorHidden = false;
  MenuRootDropCapture(this);
  SystemNoticeShowing = false;
  return TMB1MENUBASE::Destroy();
}

// The press that closes the notice ends with it: the frame made a menu
// event of the same key (Esc a back key, Enter a select), queued behind it,
// which the screen uncovered now must not take as its own.
int MENUSYSTEMERROR::Close() {
  SlFlushEvents();
  // The focus may be on one of the notice's own buttons, which go away with it.
  Ctl3SetFocus(nullptr);
  // A notice made by Open is not on the stack, so it is not popped and removes itself. Nothing may
  // use the notice's members after this.
  if (!MenuPopIfTop(this))
    DestroyTree();
  return 0;
}

// The notices without buttons take the keys, a click and pad A as the
// press they ask for; those with buttons leave them to the buttons.
static bool IsDismissPress(const SLEVENT *ev) {
  switch (ev->type) {
  case SL_KEYDOWN: return ev->data0 == 28 || ev->data0 == 156;  // Enter, keypad Enter
  case SL_MOUSE0DOWN:
  case SL_MENUSELECT:
  case SL_MENUSTART: return true;
  default: return false;
  }
}

int MENUSYSTEMERROR::OnInput(SLEVENT *ev) {
  const int kind = gSystemNotices[noticeIndex].kind;
  // Tested before the kind, so that Esc and the back event close the notices with buttons too.
  if (MenuIsEsc(ev) || ev->type == SL_MENUBACK)
    return Close();
  int id = 0;
  // Here a press counts only when it activates a button; other events return 1 and the notice
  // stays.
  if (kind == 14 || kind == 15)
    return MenuActivated(ev, &id) ? OnButton(id) : 1;
  return IsDismissPress(ev) ? Close() : 1;
}

int MENUSYSTEMERROR::OnButton(int id) {
  switch (id) {
  case 2: return OpenAndClose(nextClass);
  case 3:
    SlShowSaveManager();
    return OpenAndClose(returnClass);
  case 4:
  case 5: return Close();
  default: return 1;
  }
}

// Opens the menu before closing, because the parent and the class name are both taken from this
// notice. An empty name just closes it.
int MENUSYSTEMERROR::OpenAndClose(const char *className) {
  if (className[0])
    MenuOpen(className, GetParent());
  return Close();
}
