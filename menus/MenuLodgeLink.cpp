#include "menus/MenuLodgeLink.h"

#include "entity/EntLive.h"
#include "menus/Menu3Base.h"
#include "menus/MenuLodge.h"
#include "menus/MenuStack.h"

static const char kLodgeClass[] = "MenuLodge";

int MenuGoToLodge(MENU3BASE *self, const char *returnClass) {
  // Pushed before self goes, so a lodge that cannot be made leaves self up.
  // Self takes no input meanwhile: the lodge draws frames as its world loads.
  MENULODGE::SetReturnClass(returnClass);
  const ENTWATCH caller = EntLiveWatch(self);
  const bool wasActive = self->IsActive();
  self->Deactivate();
  MENU3BASE *lodge = MenuPush(self->GetParent(), kLodgeClass);
  if (!EntLiveWatched(caller))
    return 0;  // the lodge's script took self away
  if (!lodge && wasActive)
    self->Activate();
  return MenuReplaceBy(self, lodge);
}
