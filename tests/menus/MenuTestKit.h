// The menu tests' setting: the control tests' setting (recording device,
// GUI classes, the synthetic font "Fonts/Test", a 640 x 480 projection)
// with the menu classes registered too and a small tree: "Root" (the
// control kit's node) above the menu root "MenuRoot" above a "Menus" node, and the synthetic font under
// every name the control factory loads or looks up (those looked up by name
// are loaded, as the game loads them at start). TestMenu is a leaf menu that
// logs its stack calls and answers the walk codes of every leaf menu: 2
// while inactive, 0 after destroying itself on its control 99, else 1.
// The menu stack and the shared control state are restored.
#pragma once

#include <string>
#include <vector>

#include "gui/GuiTestKit.h"
#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

class TEXFONT2;

extern std::vector<std::string> gMenuLog;

class TESTMENU : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()
  void Activate() override;
  void Deactivate() override;
  int OnInput(SLEVENT *ev) override;
  int inputs = 0;
};

intptr_t EcTestMenu(EntNode *node, int kind, int a, void *p, int b);

class MenuTest : public GuiTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // Creates a menu of the class under "Menus" (not started).
  template <class T>
  T *Open(const char *className) {
    return static_cast<T *>(EntCreate(className, menus));
  }
  // Posts one event and walks the queue from the root until it is empty,
  // each key also turned into its menu event first, as the application's
  // frame does (Esc a back key, Enter a select); the last walk's result.
  int PostAll(int type, int data0 = 0, int data1 = 0);

  ENTBASE *menuRoot = nullptr;  // "MenuRoot", above "Menus"
  ENTBASE *menus = nullptr;
  std::vector<TEXFONT2 *> fonts;  // the fonts the factory looks up by name
};
