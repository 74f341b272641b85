#include "MenuTestKit.h"

#include "Graphics/AbcFixture.h"
#include "Src/InputMap.h"
#include "entity/EntClass.h"
#include "gui/TexFont2.h"
#include "gui/Ctl3Base.h"
#include "menus/MenuClasses.h"
#include "menus/MenuStack.h"
#include "menus/MenuTrail.h"

// Kept outside the menus, so a test can still read what a menu logged after it was destroyed.
std::vector<std::string> gMenuLog;

const EntClassInfo TESTMENU::classInfo("TESTMENU", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS TESTMENU::statics("TestMenu");

intptr_t EcTestMenu(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&TESTMENU::statics, EntMake<TESTMENU>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

void TESTMENU::Activate() {
  gMenuLog.push_back(std::string(name) + ":on");
  TMB1MENUBASE::Activate();
}

void TESTMENU::Deactivate() {
  gMenuLog.push_back(std::string(name) + ":off");
  TMB1MENUBASE::Deactivate();
}

int TESTMENU::OnInput(SLEVENT *ev) {
  if (!active)
    return 2;
  ++inputs;
  // Control 99 makes the menu destroy itself in the middle of an input walk. No member may be
  // touched after DestroyTree, hence the immediate return.
  if (ev->type == SL_CONTROL && ev->data0 == 99 && ev->data1 == CTL3N_ACTIVATED) {
    DestroyTree();
    return 0;
  }
  return 1;
}

static const char *const kFileFonts[] = {"Hard Compound_20", "Hard Compound_14", "Mafuta_32", "Mafuta28o",
                                         "Mafuta_48_Beveled", "FranklinGothicMed13", "FranklinGothicMed15"};
static const char *const kNamedFonts[] = {"AvantGardeMdITCTT_20", "CourierNew9o", "CourierNew9", "FranklinGothic20os",
                                          "TradeGothic16", "FranklinGothicMed18", "AvantGardeMd24"};

void MenuTest::SetUp() {
  GuiTest::SetUp();
  gMenuLog.clear();
  const std::vector<uint8_t> abc = AbcFile();
  for (const char *name : kFileFonts) {
    Texture(name, 4, 2);
    ASSERT_TRUE(TmbWriteFile(dir.File(std::string("Fonts/") + name + ".abc"), std::string(abc.begin(), abc.end())));
  }
  // Unlike the fonts above, these are also loaded here, and the fixture holds them until TearDown.
  for (const char *name : kNamedFonts) {
    Texture(name, 4, 2);
    const std::string path = dir.File(std::string("Fonts/") + name + ".abc");
    ASSERT_TRUE(TmbWriteFile(path, std::string(abc.begin(), abc.end())));
    fonts.push_back(TexFont2Load(path.c_str()));
    ASSERT_NE(fonts.back(), nullptr) << name;
  }
  MenuStackClear();
  MenuTrailClear();
  const std::string data = dir.File("");
  for (int i = 0; i < gMenuClassCount; ++i)
    ASSERT_EQ(EntCreateClass(gMenuClasses[i].proc, data.c_str(), 0), 0) << gMenuClasses[i].global;
  ASSERT_EQ(EntCreateClass(EcTestMenu, data.c_str(), 0), 0);
  menu->SetName("Root");
  menuRoot = EntCreate("MenuRoot", menu);
  ASSERT_NE(menuRoot, nullptr);
  menuRoot->SetName("MenuRoot");
  menus = EntCreate("EntNull", menuRoot);
  ASSERT_NE(menus, nullptr);
  menus->SetName("Menus");
}

// Stack, trail and focus are cleared while the menus still exist, so none of them is left pointing
// at a destroyed one.
void MenuTest::TearDown() {
  MenuStackClear();
  MenuTrailClear();
  Ctl3SetFocus(nullptr);
  if (menus)
    menus->DestroyTree();
  for (TEXFONT2 *f : fonts)
    if (f)
      f->Release();
  GuiTest::TearDown();
}

int MenuTest::PostAll(int type, int data0, int data1) {
  SlAddEvent(type, data0, data1);
  SLEVENT ev;
  // Stays 1 if the queue yields nothing. The loop empties the whole queue, including events added
  // during a walk, and only the last event's result is returned.
  int result = 1;
  while (SlGetEvent(&ev) == 0) {
    InputMapMenuKeys(&ev);  // as the application's frame does
    result = MenuTrailWalkInput(menu, &ev);
  }
  return result;
}
