#include "menus/MenuLodgeLink.h"

#include "menus/Menu3Base.h"
#include "menus/MenuLodge.h"
#include "menus/MenuStack.h"

static const char kLodgeClass[] = "MenuLodge";

int MenuGoToLodge(MENU3BASE *self, const char *returnClass) {
  // Pushed before self goes, so a lodge that cannot be made leaves self up.
  MENULODGE::SetReturnClass(returnClass);
  return MenuReplaceBy(self, MenuPush(self->GetParent(), kLodgeClass));
}
