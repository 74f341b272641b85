/*
 * Carries a menu from its first Init to its deletion and finds its controls by id, which focus,
 * neighbour links and the back key all rest on. Shutdown either arms the fade timer or goes
 * straight on to Destroy, which frees the object. SetDataPath belongs before the first MakePath,
 * since it fills the one path the menus share, and it also installs the hooks through which
 * controls and the rules entity reach menu code.
 */
#include "menus/Menu3Base.h"

#include <cstdio>

#include "Src/SlDataPath.h"
#include "Src/SlEvent.h"
#include "entity/EntWorldFile.h"
#include "game/EntTmb1Game.h"
#include "gui/Ctl3Base.h"
#include "menus/MenuFactory.h"
#include "menus/MenuStack.h"

const EntClassInfo MENU3BASE::classInfo("MENU3BASE", &ENTBASE::classInfo);

static DATAPATH gMenuPath;
// Counted in the constructor and destructor, so a menu counts before its Init has run.
static int gMenusLive = 0;

MENU3BASE::MENU3BASE() { gMenusLive++; }
MENU3BASE::~MENU3BASE() { gMenusLive--; }
int MENU3BASE::CountLive() { return gMenusLive; }

// Cuts text that is too long and still ends it with a zero; a percent sign in a name is copied as
// it stands.
static void MenuCopyName(char *field, size_t size, const char *text) {
  snprintf(field, size, "%s", text ? text : "");
}

int MENU3BASE::Init(EntNode *) {
  active = true;
  visible = true;
  fadeOutTime = fadeTimer = 0;
  fadeLevel = 1.0f;
  openArg = 0;
  // Id 0 is a valid control, so "none" has to be negative: MenuBackControl looks up ids from 0 on.
  backControl = -1;
  nextClass[0] = returnClass[0] = scriptFile[0] = 0;
  SlFlushEvents();
  Ctl3EnableNavigation(true);
  SetName("Menu3Base");
  return 0;
}

// Without a fade-out time the menu is deleted inside this call, so the caller must not touch it
// afterwards.
int MENU3BASE::Shutdown() {
  active = false;
  if (fadeOutTime != 0)
    fadeTimer = fadeOutTime;
  else
    Destroy();
  return 0;
}

int MENU3BASE::Destroy() {
  MenuStackForget(this);
  if (ENTBASE *root = GetRoot())
    root->BroadcastEntityRemoved(this);
  // The stack and the root hear of the removal while the object is still whole, and node is a
  // member, so it has to be read before the delete.
  EntNodeMarkDead(node);
  delete this;
  return 1;
}

int MENU3BASE::OnInput(SLEVENT *ev) { return active ? OnMenuEvent(ev) : 0; }

// Looks at direct children only. The kind test comes before the cast because a child need not be a
// control.
CTL3BASE *MENU3BASE::FindControl(int id) const {
  for (ENTBASE *child = GetChild(); child; child = child->GetNext())
    if (EntIsKindOf(&CTL3BASE::classInfo, child) && static_cast<CTL3BASE *>(child)->id == id)
      return static_cast<CTL3BASE *>(child);
  return nullptr;
}

bool MENU3BASE::SetNeighbours(int id, int up, int down, int left, int right) {
  if (CTL3BASE *c = FindControl(id))
    c->SetNeighbours(FindControl(up), FindControl(down), FindControl(left), FindControl(right));
  return true;
}

// Ids 3 to 5 give 3 the neighbours 5 above and 4 below, and 5 the neighbours 4 above and 3 below.
// A missing id is not skipped: the controls beside it get no neighbour on that side.
bool MENU3BASE::LinkVertical(int first, int last) {
  for (int i = first; i <= last; ++i)
    SetNeighbours(i, i == first ? last : i - 1, i == last ? first : i + 1, -2, -2);
  return true;
}

bool MENU3BASE::LinkVerticalOrder(const int *ids, int count) {
  // Adding count before the remainder keeps the index from going negative: with three ids, the
  // first gets (0 + 3 - 1) % 3 = 2, the last one, above it.
  for (int i = 0; i < count; ++i)
    SetNeighbours(ids[i], ids[(i + count - 1) % count], ids[(i + 1) % count], -2, -2);
  return true;
}

bool MENU3BASE::LinkHorizontal(int first, int last) {
  for (int i = first; i <= last; ++i)
    SetNeighbours(i, -2, -2, i == first ? last : i - 1, i == last ? first : i + 1);
  return true;
}

bool MENU3BASE::FocusControl(int id) {
  CTL3BASE *c = FindControl(id);
  Ctl3SetFocus(c);
  return c != nullptr;
}

// Afresh, so the control greets the focus. A pointer resting where the
// screen opens does not take it: keys would act on what it happens to
// cover; its next move does.
void MENU3BASE::SetDefaultFocus(int id) {
  Ctl3SetFocus(nullptr);
  FocusControl(id);
}

void MENU3BASE::SetNextClass(const char *className) { MenuCopyName(nextClass, sizeof nextClass, className); }
void MENU3BASE::SetReturnClass(const char *className) { MenuCopyName(returnClass, sizeof returnClass, className); }
void MENU3BASE::SetScriptFile(const char *fileName) { MenuCopyName(scriptFile, sizeof scriptFile, fileName); }

// The back control of a menu taking input, when it can be pressed now.
static CTL3BASE *MenuBackControl(ENTBASE *entity) {
  // The walk in MenuTakeBackKey passes in whatever entities the tree holds, so the kind is tested
  // before the cast.
  if (!EntIsKindOf(&MENU3BASE::classInfo, entity))
    return nullptr;
  auto *menu = static_cast<MENU3BASE *>(entity);
  CTL3BASE *back = menu->IsActive() && menu->backControl >= 0 ? menu->FindControl(menu->backControl) : nullptr;
  return back && back->visible && back->enabled ? back : nullptr;
}

bool MenuTakeBackKey(ENTBASE *root, SLEVENT *ev) {
  if (!root || ev->type != SL_MENUBACK)
    return false;
  CTL3BASE *back = nullptr;
  for (ENTBASE *child = root->GetChild(); child; child = child->GetNext()) {
    // A later find replaces an earlier one, and a child is tested before its own children, so a
    // menu nested in another takes the key from it.
    if (CTL3BASE *found = MenuBackControl(child))
      back = found;
    for (ENTBASE *menu = child->GetChild(); menu; menu = menu->GetNext())
      if (CTL3BASE *found = MenuBackControl(menu))
        back = found;
  }
  if (!back)
    return false;
  SlAddEvent(SL_CONTROL, back->id, CTL3N_ACTIVATED);
  // With its type changed, the event no longer reads as a back key in the walk that follows; only
  // the queued activation acts.
  ev->type = SL_SPENT;
  return true;
}

float MenuParentFade(ENTBASE *parent) {
  return EntIsKindOf(&MENU3BASE::classInfo, parent) ? static_cast<MENU3BASE *>(parent)->GetFadeLevel() : 1.0f;
}

static ENTBASE *MenuPushForRules(ENTBASE *menus, const char *className) { return MenuPush(menus, className); }

int MENU3BASE::SetDataPath(const char *dataPath) {
  // Static, because its address is handed over and must stay valid after this call.
  static const TMB1MENUSTACK stack = {MenuPushForRules, MenuPop};
  gMenuPath.SetPath(dataPath);
  gCtl3ParentFade = MenuParentFade;
  gCtl3AddText = MenuAddText;
  Tmb1GameSetMenuStack(&stack);
  return 0;
}

int MENU3BASE::ResetClass() { return EntPathReset(); }

const char *MENU3BASE::MakePath(const char *fileName) { return gMenuPath.MakePath(fileName); }
