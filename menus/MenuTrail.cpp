#include "menus/MenuTrail.h"

#include <cstdio>
#include <cstring>

#include "Src/SlEvent.h"
#include "entity/EntLive.h"
#include "gui/Ctl3Base.h"
#include "menus/Menu3Base.h"

namespace {

enum { TRAIL_MAX = 8 };  // deeper than any way through the screens; the oldest step goes first

struct TrailStep {
  char className[MENU_CLASS_NAME_MAX];
  int focusId;
  int choice;
};

TrailStep gTrail[TRAIL_MAX];
int gTrailCount = 0;
ENTWATCH gNotedMenu = {nullptr, 0};
int gNotedId = -1;
int gPressedId = -1;  // the control the event being walked activates

void TrailPush(const char *className, int focusId, int choice) {
  if (gTrailCount == TRAIL_MAX) {
    memmove(gTrail, gTrail + 1, sizeof gTrail[0] * (TRAIL_MAX - 1));
    --gTrailCount;
  }
  TrailStep &step = gTrail[gTrailCount++];
  snprintf(step.className, sizeof step.className, "%s", className);
  step.focusId = focusId;
  step.choice = choice;
}

// The last step of the class; -1 when none is.
int TrailFind(const char *className) {
  for (int i = gTrailCount - 1; i >= 0; --i)
    if (strcmp(gTrail[i].className, className) == 0)
      return i;
  return -1;
}

// Where the player left menu's screen, when it can take the focus again and
// nothing outside menu holds it (its start may have pushed another screen).
void TrailFocusBack(MENU3BASE *menu, int id) {
  CTL3BASE *left = id >= 0 ? menu->FindControl(id) : nullptr;
  if (!left || !left->TakesKeyFocus() || !left->enabled || !left->visible)
    return;
  const CTL3BASE *focus = Ctl3GetFocus();
  if (!focus || focus->GetParent() == menu)
    menu->SetDefaultFocus(id);
}

}  // namespace

int MenuFocusedId(const MENU3BASE *menu) {
  const CTL3BASE *focus = Ctl3GetFocus();
  return focus && menu && focus->GetParent() == menu ? focus->id : -1;
}

void MenuTrailNoteFocus() {
  const CTL3BASE *focus = Ctl3GetFocus();
  ENTBASE *parent = focus ? focus->GetParent() : nullptr;
  const bool inMenu = EntIsKindOf(&MENU3BASE::classInfo, parent);
  gNotedMenu = EntLiveWatch(inMenu ? parent : nullptr);
  gNotedId = inMenu ? focus->id : -1;
}

int MenuTrailWalkInput(ENTBASE *root, SLEVENT *ev) {
  gPressedId = ev->type == SL_CONTROL && ev->data1 == CTL3N_ACTIVATED ? ev->data0 : -1;
  const int walked = root->OnInputTree(ev);
  gPressedId = -1;
  return walked;
}

int MenuTrailFocusLeft(const MENU3BASE *menu) {
  if (menu && gPressedId >= 0 && menu->FindControl(gPressedId))
    return gPressedId;
  return menu && EntLiveWatched(gNotedMenu) == menu ? gNotedId : -1;
}

void MenuTrailHandOver(const char *fromClass, int focusId, int choice, MENU3BASE *opened) {
  if (!opened)
    return;
  const int i = TrailFind(opened->GetClassName());
  if (i >= 0) {
    gTrailCount = i;
    TrailFocusBack(opened, gTrail[i].focusId);
    if (gTrail[i].choice >= 0)
      opened->TakeChoice(gTrail[i].choice);
    return;
  }
  // Only a screen with a way back leads back to where it was opened from;
  // one without (the main menu after the profile list) starts afresh.
  if (opened->backControl >= 0)
    TrailPush(fromClass ? fromClass : "", focusId, choice);
}

void MenuTrailClear() {
  gTrailCount = 0;
  gNotedMenu = EntLiveWatch(nullptr);
  gNotedId = -1;
}
