// The menu stack: ten at most, only the top active, pops that activate the
// menu beneath before destroying the top, and a failed push that gives the
// old top its input back.
#include <gtest/gtest.h>

#include "MenuTestKit.h"
#include "gui/Ctl3Base.h"
#include "menus/MenuStack.h"

namespace {

using MenuStackTest = MenuTest;

TEST_F(MenuStackTest, TheEleventhPushIsRefusedAndTheTenStayAsTheyWere) {
  for (int i = 0; i < MENU_STACK_MAX; ++i)
    ASSERT_NE(MenuPush(menus, "TestMenu"), nullptr) << i;
  MENU3BASE *top = MenuTop();
  gMenuLog.clear();
  EXPECT_EQ(MenuPush(menus, "TestMenu"), nullptr);
  EXPECT_EQ(MenuStackCount(), MENU_STACK_MAX);
  EXPECT_EQ(menus->CountChildren(), MENU_STACK_MAX);
  EXPECT_EQ(MenuTop(), top);
  EXPECT_TRUE(top->IsActive());
  EXPECT_TRUE(gMenuLog.empty());
  for (int i = 0; i < MENU_STACK_MAX - 1; ++i)
    EXPECT_FALSE(MenuStackEntry(i)->IsActive()) << i;
}

TEST_F(MenuStackTest, PopActivatesTheMenuBeneathThenDestroysTheTop) {
  MENU3BASE *a = MenuPush(menus, "TestMenu");
  ASSERT_NE(a, nullptr);
  a->SetName("A");
  MENU3BASE *b = MenuPush(menus, "TestMenu");
  ASSERT_NE(b, nullptr);
  b->SetName("B");
  EXPECT_FALSE(a->IsActive());
  EXPECT_TRUE(b->IsActive());

  EXPECT_TRUE(MenuPop());
  EXPECT_TRUE(a->IsActive());
  EXPECT_EQ(menus->CountChildren(), 1);
  EXPECT_EQ(MenuTop(), a);
  EXPECT_TRUE(MenuPop());
  EXPECT_EQ(menus->CountChildren(), 0);
  EXPECT_EQ(MenuStackCount(), 0);
  EXPECT_FALSE(MenuPop());
  EXPECT_EQ(gMenuLog, (std::vector<std::string>{"TestMenu:on", "A:off", "TestMenu:on", "A:on"}));
}

TEST_F(MenuStackTest, PopIfTopPopsOnlyTheTopMenu) {
  MENU3BASE *a = MenuPush(menus, "TestMenu");
  MENU3BASE *b = MenuPush(menus, "TestMenu");
  EXPECT_FALSE(MenuPopIfTop(a));
  EXPECT_FALSE(MenuPopIfTop(nullptr));
  EXPECT_EQ(MenuStackCount(), 2);
  EXPECT_TRUE(b->IsActive());
  EXPECT_TRUE(MenuPopIfTop(b));
  EXPECT_EQ(MenuTop(), a);
}

TEST_F(MenuStackTest, AFailedPushLeavesTheOldTopActive) {
  MENU3BASE *a = MenuPush(menus, "TestMenu");
  a->SetName("A");
  gMenuLog.clear();
  EXPECT_EQ(MenuPush(menus, "NoSuchMenu"), nullptr);
  EXPECT_EQ(MenuPush(menus, "StaticText"), nullptr) << "a control is no menu";
  EXPECT_TRUE(a->IsActive());
  EXPECT_EQ(MenuStackCount(), 1);
  EXPECT_EQ(menus->CountChildren(), 1);
  EXPECT_EQ(gMenuLog, (std::vector<std::string>{"A:off", "A:on", "A:off", "A:on"}));
}

// Every screen and control that is made by class name goes through this
// step, so a name of another kind never leaves an entity behind.
TEST_F(MenuStackTest, CreateAsKeepsOnlyAnEntityOfTheAskedKind) {
  const struct {
    const char *className;
    const EntClassInfo *kind;
    bool made;
  } cases[] = {{"TestMenu", &MENU3BASE::classInfo, true},      {"TestMenu", &TESTMENU::classInfo, true},
               {"StaticText", &MENU3BASE::classInfo, false},   {"StaticText", &CTL3BASE::classInfo, true},
               {"TestMenu", &CTL3BASE::classInfo, false},      {"NoSuchClass", &MENU3BASE::classInfo, false},
               {nullptr, &MENU3BASE::classInfo, false}};
  for (const auto &c : cases) {
    ENTBASE *made = MenuCreateAs(c.className, menus, c.kind);
    EXPECT_EQ(made != nullptr, c.made) << (c.className ? c.className : "null") << " as " << c.kind->name;
    EXPECT_EQ(menus->CountChildren(), c.made ? 1 : 0);
    if (made)
      made->DestroyTree();
  }
}

// Screens that end by destroying themselves (not by a pop) leave the
// stack: the entries above close up, and however many came and went, the
// pause menu and the system notices can still be pushed.
TEST_F(MenuStackTest, AMenuDestroyedOnTheStackLeavesItAndTheEntriesAboveCloseUp) {
  MENU3BASE *a = MenuPush(menus, "TestMenu");
  MENU3BASE *b = MenuPush(menus, "TestMenu");
  MENU3BASE *c = MenuPush(menus, "TestMenu");
  b->DestroyTree();
  EXPECT_EQ(MenuStackCount(), 2);
  EXPECT_EQ(MenuStackEntry(0), a);
  EXPECT_EQ(MenuStackEntry(1), c);
  EXPECT_TRUE(c->IsActive());
  c->DestroyTree();
  EXPECT_EQ(MenuTop(), a);
  EXPECT_FALSE(a->IsActive()) << "forgetting activates nothing";
  MenuStackClear();
  EXPECT_EQ(MenuStackCount(), 0);
  EXPECT_EQ(menus->CountChildren(), 1) << "clearing deletes nothing";

  for (int screen = 0; screen < 3 * MENU_STACK_MAX; ++screen) {
    MENU3BASE *gone = MenuPush(menus, "TestMenu");
    ASSERT_NE(gone, nullptr) << screen;
    gone->DestroyTree();
  }
  EXPECT_EQ(MenuStackCount(), 0);
  EXPECT_NE(MenuPush(menus, "TestMenu"), nullptr);
}

TEST_F(MenuStackTest, PushEntityStartsAndActivatesAGivenMenuAndStoresNullToo) {
  MENU3BASE *a = MenuPush(menus, "TestMenu");
  auto *b = Open<MENU3BASE>("TestMenu");
  b->Deactivate();
  EXPECT_EQ(MenuPushEntity(b), b);
  EXPECT_TRUE(b->IsActive());
  EXPECT_FALSE(a->IsActive());
  EXPECT_EQ(MenuPushEntity(nullptr), nullptr);
  EXPECT_EQ(MenuStackCount(), 3);
  EXPECT_TRUE(MenuPop());
  EXPECT_TRUE(b->IsActive());
}

}  // namespace
