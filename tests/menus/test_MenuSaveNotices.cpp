// The save-area notices: neither is a dead end. The no-space notice goes
// on to the profile menu; the save-error notice, pushed over a screen,
// holds the input while it is up and closes back to that screen.
#include <gtest/gtest.h>

#include <string>

#include "HuntTestKit.h"
#include "MenuTestKit.h"
#include "Src/SlFile.h"
#include "game/Profile.h"
#include "gui/Ctl3Base.h"
#include "gui/Ctl3StaticTextBox.h"
#include "platform/sys/PlatFs.h"
#include "menus/MenuNoSaveSpace.h"
#include "menus/MenuSaveError.h"
#include "menus/MenuStack.h"

namespace {

using SaveNoticesTest = MenuTest;

TEST_F(SaveNoticesTest, EveryWayOutOfTheNoSpaceNoticeGoesOnToTheProfileMenu) {
  struct Case {
    const char *what;
    int type, data0, data1;
  } const cases[] = {
      {"Esc", SL_KEYDOWN, 1, 0},
      {"save manager", SL_CONTROL, 1, CTL3N_ACTIVATED},
      {"button 0", SL_CONTROL, 0, CTL3N_ACTIVATED},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(MENUNOSAVESPACE::Open(menus, 1), nullptr);
    PostAll(SL_KEYDOWN, 30);
    PostAll(SL_CONTROL, 7, CTL3N_ACTIVATED);
    ASSERT_NE(menus->FindClass("MenuNoSaveSpace"), nullptr) << "other input leaves the notice up";
    PostAll(c.type, c.data0, c.data1);
    EXPECT_EQ(menus->FindClass("MenuNoSaveSpace"), nullptr);
    ENTBASE *next = menus->FindClass("MenuProfiles");
    ASSERT_NE(next, nullptr);
    next->DestroyTree();
  }
}

// The main menu stands beneath, opened as screens are (not on the stack).
TEST_F(SaveNoticesTest, TheSaveErrorNoticeHoldsTheInputThenClosesBackToTheScreenBeneath) {
  struct Case {
    const char *what;
    int type, data0, data1;
  } const cases[] = {
      {"Esc", SL_KEYDOWN, 1, 0},
      {"OK", SL_CONTROL, SAVEERROR_OK, CTL3N_ACTIVATED},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    ENTBASE *beneath = MenuOpen("MenuMain", menus);
    ASSERT_NE(beneath, nullptr);
    MENU3BASE *notice = MenuPush(menus, "MenuSaveError");
    ASSERT_NE(notice, nullptr);
    EXPECT_NE(notice->FindControl(SAVEERROR_OK), nullptr) << "an OK to press or click";
    PostAll(SL_KEYDOWN, 30);
    PostAll(SL_CONTROL, 2, CTL3N_ACTIVATED);  // the main menu's play, were it reached
    ASSERT_NE(menus->FindClass("MenuSaveError"), nullptr) << "other input leaves the notice up";
    ASSERT_EQ(menus->FindClass("MenuPlay"), nullptr) << "nothing reaches the screen beneath";
    PostAll(c.type, c.data0, c.data1);
    EXPECT_EQ(menus->FindClass("MenuSaveError"), nullptr);
    EXPECT_EQ(MenuStackCount(), 0);
    EXPECT_EQ(menus->FindClass("MenuProfiles"), nullptr);
    EXPECT_NE(menus->FindClass("MenuMain"), nullptr) << "the screen beneath goes on";
    menus->DestroyChildren();
  }
}

using SaveFailureTest = HuntTest;

// Every write fails, as on a full disk: the saves report it, the old files
// stay, and the next frame shows one notice naming the save folder, however
// many saves failed; once it is closed a later failure is told again.
TEST_F(SaveFailureTest, FailedSavesAreToldOnceByANoticeAndTheOldFilesStay) {
  rules->SetSavingEnabled(true);
  rules->LoadProfile(0);
  ASSERT_EQ(rules->SaveProfile(), 0);
  ASSERT_EQ(rules->SaveSettings(), 0);
  const std::string folder = SlSaveGetFolder();
  const std::string profile = TmbReadFile(folder + "save01.sav"), settings = TmbReadFile(folder + "Config.dat");
  Update(0.02f);
  ASSERT_EQ(Screen("MenuSaveError"), nullptr) << "nothing failed yet";
  ASSERT_NE(MenuOpen("MenuMain", menus), nullptr);
  PlatFsSetWriteHook([](int, const void *, size_t) -> long { return -1; });
  rules->GetProfile()->credits = 4242;
  EXPECT_EQ(rules->SaveProfile(), -1);
  EXPECT_EQ(rules->SaveSettings(), -1);
  EXPECT_EQ(rules->SaveProfile(), -1);
  PlatFsSetWriteHook(nullptr);
  EXPECT_EQ(TmbReadFile(folder + "save01.sav"), profile);
  EXPECT_EQ(TmbReadFile(folder + "Config.dat"), settings);
  EXPECT_EQ(Screen("MenuSaveError"), nullptr) << "told after the frame's walk, not inside a save";
  Update(0.02f);
  ENTBASE *notices[4];
  EXPECT_EQ(menus->CollectClass("MenuSaveError", notices, 4), 1);
  Update(0.02f);
  PlatFsSetWriteHook([](int, const void *, size_t) -> long { return -1; });
  EXPECT_EQ(rules->SaveProfile(), -1);  // while the notice is up
  PlatFsSetWriteHook(nullptr);
  Update(0.02f);
  EXPECT_EQ(menus->CollectClass("MenuSaveError", notices, 4), 1) << "never two";
  MENU3BASE *notice = Screen("MenuSaveError");
  ASSERT_NE(notice, nullptr);
  auto *info = static_cast<CTL3STATICTEXTBOX *>(notice->FindName("Info"));
  ASSERT_NE(info, nullptr);
  std::u16string shown;  // the wrapped lines joined (a path runs on unbroken)
  for (int i = 0; i < info->GetLineCount(); ++i)
    shown += info->GetLine(i);
  EXPECT_NE(shown.find(std::u16string(folder.begin(), folder.end())), std::u16string::npos);
  PostAll(SL_KEYDOWN, 1);
  Update(0.02f);
  EXPECT_EQ(Screen("MenuSaveError"), nullptr);
  EXPECT_NE(Screen("MenuMain"), nullptr);
  PlatFsSetWriteHook([](int, const void *, size_t) -> long { return -1; });
  rules->SaveSettings();
  PlatFsSetWriteHook(nullptr);
  Update(0.02f);
  EXPECT_NE(Screen("MenuSaveError"), nullptr) << "a new failure after the notice closed";
}

// The text names the folder: the one that failed, or the one refused and
// the one the saves went to.
TEST_F(SaveFailureTest, TheTextNamesTheFolders) {
  char16_t text[SAVEERROR_TEXT_MAX];
  const std::string folder = SlSaveGetFolder();
  ASSERT_FALSE(folder.empty());
  for (int faults : {0, int(SAVEFAULT_WRITE), SAVEFAULT_WRITE | SAVEFAULT_FOLDER}) {
    MENUSAVEERROR::FormatText(faults, text);
    EXPECT_NE(std::u16string(text).find(std::u16string(folder.begin(), folder.end())), std::u16string::npos)
        << faults;
  }
}

}  // namespace
