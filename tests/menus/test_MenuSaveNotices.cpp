// The save-area notices: neither is a dead end; each key or button that
// leaves goes on to the profile menu and removes the notice.
#include <gtest/gtest.h>

#include "MenuTestKit.h"
#include "menus/MenuNoSaveSpace.h"
#include "menus/MenuSaveError.h"

namespace {

using SaveNoticesTest = MenuTest;

TEST_F(SaveNoticesTest, EveryWayOutOfTheNoticesGoesOnToTheProfileMenu) {
  struct Case {
    const char *what;
    bool saveError;
    int type, data0, data1;
  } const cases[] = {
      {"no space, Esc", false, SL_KEYDOWN, 1, 0},
      {"no space, save manager", false, SL_CONTROL, 1, CTL3N_ACTIVATED},
      {"no space, button 0", false, SL_CONTROL, 0, CTL3N_ACTIVATED},
      {"save error, Esc", true, SL_KEYDOWN, 1, 0},
      {"save error, OK", true, SL_CONTROL, 0, CTL3N_ACTIVATED},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    MENU3BASE *notice = c.saveError ? static_cast<MENU3BASE *>(MENUSAVEERROR::Open(menus, 3))
                                    : MENUNOSAVESPACE::Open(menus, 1);
    ASSERT_NE(notice, nullptr);
    const char *className = c.saveError ? "MenuSaveError" : "MenuNoSaveSpace";
    PostAll(SL_KEYDOWN, 30);
    PostAll(SL_CONTROL, 7, CTL3N_ACTIVATED);
    ASSERT_NE(menus->FindClass(className), nullptr) << "other input leaves the notice up";
    PostAll(c.type, c.data0, c.data1);
    EXPECT_EQ(menus->FindClass(className), nullptr);
    ENTBASE *next = menus->FindClass("MenuProfiles");
    ASSERT_NE(next, nullptr);
    next->DestroyTree();
  }
}

}  // namespace
