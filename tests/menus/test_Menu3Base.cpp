// The menu bases: walk codes in the tree's input walk, focus wiring (the
// vertical chain with wrap-around, the default focus a resting pointer
// leaves alone),
// the event queue emptied by every new menu, the fade level that controls
// inherit, and what the game base finds at Init.
#include <gtest/gtest.h>

#include "MenuTestKit.h"
#include "entity/EntClass.h"
#include "entity/EntViewport.h"
#include "entity/LuaEntity.h"
#include "entity/ScriptMgr.h"
#include "gui/Ctl3TextButton.h"
#include "menus/MenuFactory.h"
#include "menus/MenuStack.h"

namespace {

using Menu3BaseTest = MenuTest;

TEST_F(Menu3BaseTest, AnInactiveMenuKeepsItsControlsFromInputWhileALaterMenuStillGetsIt) {
  auto *first = Open<TESTMENU>("TestMenu");
  CTL3BASE *button = MenuAddTextButtonSmall(1, u"A", 0, 0, first);
  ASSERT_NE(button, nullptr);
  auto *second = Open<TESTMENU>("TestMenu");
  first->Deactivate();
  Ctl3SetFocus(button);
  SlFlushEvents();
  EXPECT_EQ(PostAll(SL_KEYDOWN, 0), 1);
  EXPECT_EQ(first->inputs, 0);
  EXPECT_EQ(second->inputs, 1);
  button->SetHotKey(30);
  PostAll(SL_KEYDOWN, 30);
  EXPECT_NE(button->state, CTL3S_PRESSED) << "a hot key of an inactive menu's control";
}

TEST_F(Menu3BaseTest, AMenuThatChangedTheScreenEndsTheWalk) {
  auto *first = Open<TESTMENU>("TestMenu");
  auto *second = Open<TESTMENU>("TestMenu");
  EXPECT_EQ(PostAll(SL_CONTROL, 99, CTL3N_ACTIVATED), 0);
  EXPECT_EQ(menus->GetChild(), second);
  EXPECT_EQ(second->inputs, 0);
  (void)first;
}

// Menus and viewports draw every frame: a script makes no more of them at
// once than their bound, its maker failing past it, and one gone makes room
// again; the engine's own are still made.
TEST_F(Menu3BaseTest, AScriptMakesNoMoreMenusOrViewportsAtOnceThanTheirBounds) {
  ASSERT_EQ(EntCreateClass(EcViewport, nullptr, 0), 0);
  const struct {
    const char *className;
    int (*live)();
    int most;
    const char *refusal;
  } bounds[] = {{"TestMenu", MENU3BASE::CountLive, MENU_LIVE_MAX, "too many menus open"},
                {"Viewport", ENTVIEWPORT::CountLive, VIEWPORT_LIVE_MAX, "too many viewports open"}};
  SCRIPTMGR *scripts = ScriptMgrGet();
  ASSERT_NE(scripts, nullptr);
  ScriptOpenEntity(scripts);
  scripts->SetGlobalPointer(menus, "menus");
  SCRIPT *script = ScriptNew();
  for (const auto &bound : bounds) {
    SCOPED_TRACE(bound.className);
    const std::string make = std::string("Entity.Create('") + bound.className + "', menus)";
    ASSERT_EQ(script->RunString(("ok, message = pcall(function() while true do last = " + make + " end end)").c_str()), 0);
    EXPECT_NE(std::string(script->GetGlobalString("message")).find(bound.refusal), std::string::npos);
    EXPECT_EQ(bound.live(), bound.most);
    ASSERT_EQ(script->RunString(("Entity.Destroy(last) again = " + make + " and 1 or 0").c_str()), 0);
    EXPECT_EQ(script->GetGlobalInt("again"), 1);
    EXPECT_NE(EntCreate(bound.className, menus), nullptr) << "the engine's own";
  }
  ScriptMgrDestroy();
}

TEST_F(Menu3BaseTest, LinkVerticalWrapsAtBothEnds) {
  auto *m = Open<TESTMENU>("TestMenu");
  for (int id = 0; id < 5; ++id)
    ASSERT_NE(MenuAddTextButtonSmall(id, u"A", 0, id * 40, m), nullptr);
  m->LinkVertical(0, 4);
  m->FocusControl(4);
  PostAll(SL_MENUDOWN);
  EXPECT_EQ(Ctl3GetFocus(), m->FindControl(0));
  PostAll(SL_MENUUP);
  EXPECT_EQ(Ctl3GetFocus(), m->FindControl(4));
  PostAll(SL_MENUUP);
  EXPECT_EQ(Ctl3GetFocus(), m->FindControl(3));
  PostAll(SL_MENULEFT);
  EXPECT_EQ(Ctl3GetFocus(), m->FindControl(3)) << "no neighbour to the left";
  EXPECT_FALSE(m->FocusControl(7));
  EXPECT_EQ(Ctl3GetFocus(), nullptr);
}

// A pointer resting over a button where a screen opens leaves the focus
// where the screen puts it (keys would act on what the pointer covers);
// the pointer's next move takes it.
TEST_F(Menu3BaseTest, DefaultFocusGoesToTheGivenIdAndOnlyAMovingPointerTakesIt) {
  auto *m = Open<TESTMENU>("TestMenu");
  CTL3BASE *top = MenuAddTextButtonSmall(0, u"AAAA", 0, -100, m);
  CTL3BASE *bottom = MenuAddTextButtonSmall(1, u"AAAA", 0, 100, m);
  ASSERT_TRUE(top && bottom);
  // Centre anchors: (0, 100) is (320, 340) on the 640 x 480 screen.
  PostPointer(320, 345);
  m->SetDefaultFocus(0);
  EXPECT_EQ(Ctl3GetFocus(), top) << "the resting pointer";
  PostPointer(321, 345);
  EXPECT_EQ(Ctl3GetFocus(), bottom) << "the pointer moved";
}

TEST_F(Menu3BaseTest, ANewMenuEmptiesTheEventQueue) {
  SlAddEvent(SL_KEYDOWN, 1, 0);
  Open<TESTMENU>("TestMenu");
  EXPECT_EQ(SlGetEventCount(), 0);
}

TEST_F(Menu3BaseTest, ControlsFadeWithTheirMenu) {
  auto *m = Open<TESTMENU>("TestMenu");
  CTL3BASE *button = MenuAddTextButtonSmall(0, u"A", 0, 0, m);
  m->fadeLevel = 0.5f;
  EXPECT_EQ(button->GetStateColorFor(CTL3S_NORMAL) >> 24, 127u);
  m->fadeLevel = 1.0f;
  EXPECT_EQ(button->GetStateColorFor(CTL3S_NORMAL) >> 24, 255u);
}

TEST_F(Menu3BaseTest, TheGameBaseNamesItselfByClassAndWithoutAParentFindsNothing) {
  auto *m = Open<TESTMENU>("TestMenu");
  EXPECT_STREQ(m->GetName(), "TestMenu");
  EXPECT_EQ(m->game, nullptr) << "no rules entity in this tree";
  auto *orphan = static_cast<TESTMENU *>(EntCreate("TestMenu", nullptr));
  ASSERT_NE(orphan, nullptr);
  EXPECT_STREQ(orphan->GetName(), "Menu3Base");
  orphan->DestroyTree();
}

TEST_F(Menu3BaseTest, ShutdownDestroysAtOnceUnlessAFadeOutTimeIsSet) {
  auto *fading = Open<TESTMENU>("TestMenu");
  fading->fadeOutTime = 0.5f;
  fading->Shutdown();
  EXPECT_FALSE(fading->IsActive());
  EXPECT_EQ(fading->fadeTimer, 0.5f);
  EXPECT_EQ(menus->CountChildren(), 1);
  Open<TESTMENU>("TestMenu")->Shutdown();
  EXPECT_EQ(menus->CountChildren(), 1);
  EntNodeReleaseDead(menus->GetNode());
}

}  // namespace
