// The first screens: the title card's phases, skip keys and hand-over, the
// press-start screen's frame gating and where each save-area result leads,
// and the main menu's wrap-around and quit question.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "MenuTestKit.h"
#include "Src/InputMap.h"
#include "Src/SlEvent.h"
#include "Src/SlInput.h"
#include "Src/SlPad.h"
#include "entity/EntClass.h"
#include "entity/EntLive.h"
#include "game/Tmb1GameHost.h"
#include "gui/Ctl3Base.h"
#include "gui/Ctl3GraphicButton.h"
#include "menus/MenuClass.h"
#include "menus/MenuConfirmExit.h"
#include "menus/MenuDebugLevels.h"
#include "menus/MenuMain.h"
#include "menus/MenuManual.h"
#include "menus/MenuOptions.h"
#include "menus/MenuNoSaveSpace.h"
#include "menus/MenuPlay.h"
#include "menus/MenuSplashStart.h"
#include "menus/MenuTitleCard.h"
#include "platform/input/PlatInput.h"
#include "platform/input/PlatInputVirtual.h"

namespace {

class QuitHost : public TMB1HOST {
public:
  void SetTimeScale(float) override {}
  void PushPause() override {}
  void PopPause() override {}
  void ForcePause() override {}
  void ForceResume() override {}
  bool IsPaused() const override { return false; }
  int SetLanguage(int) override { return 0; }
  void ClearWorld() override {}
  ENTBASE *GetMenuEntity() override { return nullptr; }
  void SetKeyboardEnt(ENTBASE *) override {}
  const char *GetBasePath() const override { return ""; }
  void RequestQuit() override { ++quits; }
  void SetControllerWatch(bool on) override { watch = on; }
  int quits = 0;
  bool watch = false;
};

class FrontTest : public MenuTest {
protected:
  void SetUp() override {
    MenuTest::SetUp();
    Tmb1GameSetHost(&host);
  }
  void TearDown() override {
    Tmb1GameSetHost(nullptr);
    MenuTest::TearDown();
  }

  MENUTITLECARD *Card(float fadeIn, float hold, float fadeOut, const char *next) {
    auto *card = Open<MENUTITLECARD>("MenuTitleCard");
    card->fadeInDuration = fadeIn;
    card->holdDuration = hold;
    card->fadeOutDuration = fadeOut;
    strcpy(card->nextClass, next);
    strcpy(card->nextMenuScript, "Next.lua");
    card->Start();
    return card;
  }
  MENUSPLASHSTART *Splash(int frames) {
    auto *splash = Open<MENUSPLASHSTART>("MenuSplashStart");
    splash->Start();
    for (int i = 0; i < frames; ++i)
      splash->Update(0.016f);
    return splash;
  }
  ENTBASE *Find(const char *className) { return menus->FindClass(className); }

  QuitHost host;
};

struct CardCase {
  float fadeIn, hold, fadeOut;
  int finishUpdate;  // the update (at 0.5 s each) in which the card hands over
};

TEST_F(FrontTest, TitleCardRunsItsPhasesAndHandsOverOnce) {
  const CardCase cases[] = {{1, 4, 1, 16}, {0, 4, 1, 13}, {1, 4, 0, 13}, {0, 4, 0, 10}, {0, 0, 0, 2}};
  for (const CardCase &c : cases) {
    SCOPED_TRACE(testing::Message() << c.fadeIn << "/" << c.hold << "/" << c.fadeOut);
    MENUTITLECARD *card = Card(c.fadeIn, c.hold, c.fadeOut, "TestMenu");
    EXPECT_EQ(card->phase, c.fadeIn > 0 ? TITLECARD_FADE_IN : TITLECARD_HOLD);
    EXPECT_FLOAT_EQ(card->GetFadeLevel(), c.fadeIn > 0 ? 0.0f : 1.0f);
    EXPECT_STREQ(card->name, "PublisherSplash");
    int update = 1;
    for (; update < 40; ++update) {
      const int phase = card->phase;
      if (card->Update(0.5f) == 0)
        break;
      EXPECT_GE(card->phase, phase);
      EXPECT_GE(card->GetFadeLevel(), -0.001f);
      EXPECT_LE(card->GetFadeLevel(), 1.001f);
      if (card->phase == TITLECARD_HOLD) {
        EXPECT_FLOAT_EQ(card->GetFadeLevel(), 1.0f);
      }
    }
    EXPECT_EQ(update, c.finishUpdate);
    EXPECT_EQ(Find("MenuTitleCard"), nullptr);
    auto *next = static_cast<MENU3BASE *>(Find("TestMenu"));
    ASSERT_NE(next, nullptr);
    EXPECT_STREQ(next->scriptFile, "Next.lua");
    next->DestroyTree();
  }
}

TEST_F(FrontTest, TitleCardSkipsOnAcceptInputOnly) {
  const struct {
    int type;
    bool skips;
  } cases[] = {{SL_KEYDOWN, true},    {SL_MOUSE0DOWN, true}, {SL_MOUSE1DOWN, true}, {SL_MOUSE2DOWN, true},
               {SL_MENUSTART, true},  {SL_MENUSELECT, true}, {SL_MOUSE0UP, false},  {SL_KEYUP, false},
               {SL_MENUSTART_REL, false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.type);
    Card(1, 4, 1, "TestMenu");
    PostAll(c.type, 1, 0);
    EXPECT_EQ(Find("MenuTitleCard") == nullptr, c.skips);
    EXPECT_EQ(Find("TestMenu") != nullptr, c.skips);
    while (ENTBASE *left = menus->GetChild())
      left->DestroyTree();
  }
}

// A card that names no menu to follow must not leave the player without a
// screen: the front end's first screen follows, without the script meant
// for the missing class.
TEST_F(FrontTest, TitleCardWithoutAMenuToFollowOpensThePressStartScreen) {
  for (const char *next : {"", "NoSuchClass", "EntNull"}) {
    SCOPED_TRACE(next);
    MENUTITLECARD *card = Card(0, 0, 0, next);
    while (card->Update(0.5f) != 0) {
    }
    EXPECT_EQ(Find("MenuTitleCard"), nullptr);
    auto *first = static_cast<MENU3BASE *>(Find("MenuSplashStart"));
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->scriptFile, "");
    EXPECT_EQ(menus->CountChildren(), 1) << "nothing else is left behind";
    first->DestroyTree();
  }
}

// Cards that go on to a screen open already, or being opened, open no
// other: the many cards a script starts from their own scripts end
// together. The press-start screen stands for a missing menu class. A card
// still goes on to a card.
TEST_F(FrontTest, CardsGoingOnToAScreenOpenAlreadyOpenNoOther) {
  const struct {
    const char *next, *screen;
  } cases[] = {{"", "MenuSplashStart"},
               {"NoSuchClass", "MenuSplashStart"},
               {"menuSPLASHstart", "MenuSplashStart"},
               {"TestMenu", "TestMenu"}};
  auto finish = [](MENUTITLECARD *card) {
    while (EntLiveFind(card) && card->Update(0.5f) != 0) {
    }
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.next);
    std::vector<MENUTITLECARD *> cards;
    for (int i = 0; i < 3; ++i)
      cards.push_back(Card(0, 0, 0, c.next));
    for (MENUTITLECARD *card : cards)
      finish(card);
    EXPECT_EQ(menus->FindNumClass(c.screen, 10), 1);
    EXPECT_EQ(menus->CountChildren(), 1);
    while (ENTBASE *left = menus->GetChild())
      left->DestroyTree();
    MenuCreateAs<MENU3BASE>(c.screen, menus);  // being opened: made, not yet started
    finish(Card(0, 0, 0, c.next));
    EXPECT_EQ(menus->FindNumClass(c.screen, 10), 1) << "another beside the one being opened";
    while (ENTBASE *left = menus->GetChild())
      left->DestroyTree();
  }
  finish(Card(0, 0, 0, "MenuTitleCard"));
  EXPECT_NE(Find("MenuTitleCard"), nullptr) << "the card a card goes on to";
}

TEST_F(FrontTest, PressStartIgnoresInputUntilThePromptHasShown) {
  MENUSPLASHSTART *splash = Splash(0);
  for (int frame = 0; frame <= SPLASH_PROMPT_FRAME; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(host.watch, frame >= SPLASH_PROMPT_FRAME);
    EXPECT_EQ(PostAll(SL_KEYDOWN, 30), 0);
    EXPECT_EQ(PostAll(SL_MENUSTART), 0);
    EXPECT_EQ(Find("MenuSplashStart"), splash);
    splash->Update(0.016f);
  }
  EXPECT_FALSE(splash->loadingAnim->visible);
  EXPECT_TRUE(splash->prompt->visible);
  EXPECT_TRUE(splash->buttonIcon->visible);
  PostAll(SL_KEYDOWN, 30);
  EXPECT_EQ(Find("MenuSplashStart"), nullptr);
  EXPECT_NE(Find("MenuNoSaveSpace"), nullptr);  // no rules entity: no save area
}

TEST_F(FrontTest, PressStartLeadsBySaveAreaResult) {
  const struct {
    int result;
    const char *next;
    int arg;
  } cases[] = {{0, "MenuProfiles", 0}, {-1, "MenuNoSaveSpace", 0}, {-2, "MenuNoSaveSpace", 1}, {1, "MenuNoSaveSpace", 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.result);
    MENUSPLASHSTART *splash = Splash(5);
    EXPECT_EQ(splash->Proceed(c.result), 0);
    EXPECT_EQ(Find("MenuSplashStart"), nullptr);
    ENTBASE *next = Find(c.next);
    ASSERT_NE(next, nullptr);
    if (c.result != 0) {
      EXPECT_EQ(MENUNOSAVESPACE::openValue, c.arg);
    }
    next->DestroyTree();
  }
}

TEST_F(FrontTest, MainMenuWrapsAndAsksBeforeQuitting) {
  auto *menu = Open<MENUMAIN>("MenuMain");
  menu->Start();
  ASSERT_NE(menu->FindControl(MAINMENU_PLAY), nullptr);
  EXPECT_EQ(Ctl3GetFocus(), menu->FindControl(MAINMENU_PLAY));
  EXPECT_EQ(menu->FindControl(MAINMENU_PROFILES)->neighbourLeft, menu->FindControl(MAINMENU_QUIT));
  EXPECT_EQ(menu->FindControl(MAINMENU_QUIT)->neighbourRight, menu->FindControl(MAINMENU_PROFILES));
  PostAll(SL_MENUBACK);
  PostAll(SL_MENUSTART);
  EXPECT_EQ(Find("MenuMain"), menu);

  PostAll(SL_CONTROL, MAINMENU_PROFILES, CTL3N_ACTIVATED);
  EXPECT_EQ(Find("MenuMain"), nullptr);
  ASSERT_NE(Find("MenuProfiles"), nullptr);
  Find("MenuProfiles")->DestroyTree();
  menu = Open<MENUMAIN>("MenuMain");
  menu->Start();

  PostAll(SL_CONTROL, MAINMENU_QUIT, CTL3N_ACTIVATED);
  EXPECT_EQ(Find("MenuMain"), nullptr);
  ASSERT_NE(Find("MenuConfirmExit"), nullptr);
  PostAll(SL_CONTROL, 0, CTL3N_ACTIVATED);
  EXPECT_EQ(host.quits, 1);
  PostAll(SL_CONTROL, 1, CTL3N_ACTIVATED);
  EXPECT_EQ(Find("MenuConfirmExit"), nullptr);
  EXPECT_NE(Find("MenuMain"), nullptr);
}

// A screen the main menu opens and Esc leaves hands back to the main menu
// with the focus on the button the player left by, not on Play; a screen
// reached afresh opens on its own first focus.
TEST_F(FrontTest, BackFromAScreenTheFocusIsOnTheButtonLeft) {
  const struct {
    int button;
    const char *screen;
  } cases[] = {{MAINMENU_MANUAL, "MenuManual"},
               {MAINMENU_PLAY, "MenuPlay"},
               {MAINMENU_OPTIONS, "MenuOptions"},
               {MAINMENU_QUIT, "MenuConfirmExit"}};
  const bool greeted = MENUPLAY::greeted;
  ASSERT_NE(MenuOpen(MENUMAIN::ClassName(), menus), nullptr);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.screen);
    ASSERT_TRUE(static_cast<MENU3BASE *>(Find("MenuMain"))->FocusControl(c.button));
    PostAll(SL_MENUSELECT);
    PostAll(SL_MENUSELECT_REL);
    MENU3BASE *screen = static_cast<MENU3BASE *>(Find(c.screen));
    ASSERT_NE(screen, nullptr);
    CTL3BASE *opened = Ctl3GetFocus();
    EXPECT_TRUE(opened && opened->GetParent() == screen) << "the screen has its own focus";
    PostAll(SL_KEYDOWN, 1);  // Esc
    ASSERT_NE(Find("MenuMain"), nullptr);
    EXPECT_EQ(Ctl3GetFocus(), static_cast<MENU3BASE *>(Find("MenuMain"))->FindControl(c.button));
  }
  MENUPLAY::greeted = greeted;
}

// Left by a click whose release is read once the pointer has moved on over
// another button (the lodge's, above the row): back from the screen the
// focus is on the button clicked, not on the one the pointer went to.
TEST_F(FrontTest, BackFromAScreenLeftByAClickTheFocusIsOnTheButtonClicked) {
  const int buttons[] = {MAINMENU_MANUAL, MAINMENU_PLAY, MAINMENU_OPTIONS};
  const bool greeted = MENUPLAY::greeted;
  ASSERT_NE(MenuOpen(MENUMAIN::ClassName(), menus), nullptr);
  for (int button : buttons) {
    SCOPED_TRACE(button);
    auto *main = static_cast<MENU3BASE *>(Find("MenuMain"));
    menus->DrawTree();
    auto middle = [](const CTL3BASE *c, int type) {
      const CTL3RECT &r = c->screenRect;
      SlAddEvent(type, SlFloatBits((r.left + r.right) / 2), SlFloatBits((r.top + r.bottom) / 2));
    };
    middle(main->FindControl(button), SL_MOUSEPOS);
    SlAddEvent(SL_MOUSE0DOWN, 0, 0);
    SlAddEvent(SL_MOUSE0UP, 0, 0);
    middle(main->FindControl(MAINMENU_LODGE), SL_MOUSEPOS);
    PostAll(SL_SPENT);
    ASSERT_EQ(Find("MenuMain"), nullptr) << "the click left the main menu";
    PostAll(SL_KEYDOWN, 1);  // Esc
    ASSERT_NE(Find("MenuMain"), nullptr);
    EXPECT_EQ(Ctl3GetFocus(), static_cast<MENU3BASE *>(Find("MenuMain"))->FindControl(button));
  }
  MENUPLAY::greeted = greeted;
}

// The press-start screen starts a new session of menus: a way back noted
// before it leads nowhere, and the main menu reached after it opens on its
// own first focus.
TEST_F(FrontTest, ThePressStartScreenForgetsTheWayBack) {
  auto *menu = static_cast<MENU3BASE *>(MenuOpen(MENUMAIN::ClassName(), menus));
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->FocusControl(MAINMENU_OPTIONS));
  PostAll(SL_MENUSELECT);
  PostAll(SL_MENUSELECT_REL);
  ASSERT_NE(Find("MenuOptions"), nullptr);
  while (ENTBASE *left = menus->GetChild())
    left->DestroyTree();
  EXPECT_EQ(MenuReplace(Splash(0), MENUMAIN::ClassName()), 0);
  menu = static_cast<MENU3BASE *>(Find("MenuMain"));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Ctl3GetFocus(), menu->FindControl(MAINMENU_PLAY));
}

TEST_F(FrontTest, MainMenuOpensItsScreensAndReachesThePicker) {
  const struct {
    int id;
    const char *next;
  } cases[] = {{MAINMENU_PLAY, "MenuPlay"}, {MAINMENU_PICKER, "MenuDebugLevels"}};
  const bool greeted = MENUPLAY::greeted;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.id);
    Open<MENUMAIN>("MenuMain")->Start();
    PostAll(SL_CONTROL, c.id, CTL3N_ACTIVATED);
    EXPECT_EQ(Find("MenuMain"), nullptr);
    EXPECT_NE(Find(c.next), nullptr);
    while (ENTBASE *left = menus->GetChild())
      left->DestroyTree();
  }
  MENUDEBUGLEVELS::Open(nullptr, MENUMAIN::ClassName(), menus);
  PostAll(SL_CONTROL, PICKER_BACK, CTL3N_ACTIVATED);
  EXPECT_EQ(Find("MenuDebugLevels"), nullptr);
  EXPECT_NE(Find("MenuMain"), nullptr);
  MENUPLAY::greeted = greeted;
}

// A tap whose press and release both come before a frame reads them (a
// touchpad's tap-to-click, a tool's click, a quick Enter or pad A) opens
// Single Play's screen: the press shows in one frame, the release in the next.
TEST_F(FrontTest, ATapWithinOneFrameActivatesTheButton) {
  ASSERT_EQ(SlInputStart(0, 1), 0);
  const int pad = PlatVirtualPadAttach("Menu Pad");
  ASSERT_GE(pad, 0);
  auto frame = [this] {  // as the application's input pump runs it
    PlatInputPump();
    SlInputPoll();
    SlPadPostEvents(0);
    SLEVENT ev;
    while (SlGetEvent(&ev) == 0) {
      InputMapMenuKeys(&ev);
      menu->OnInputTree(&ev);
    }
  };
  const struct {
    const char *what;
    std::function<void()> tap;
  } cases[] = {
      {"click", [] { PlatVirtualMouseButton(0, 1); PlatVirtualMouseButton(0, 0); }},
      {"Enter", [] { PlatVirtualKey(28, 1, 0); PlatVirtualKey(28, 0, 0); }},
      // The window's pump updates the pads between two frames.
      {"pad A",
       [pad] {
         PlatVirtualSetButton(pad, PLATVPAD_A, 1);
         PlatInputPump();
         PlatVirtualSetButton(pad, PLATVPAD_A, 0);
       }},
  };
  const bool greeted = MENUPLAY::greeted;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    auto *main = Open<MENUMAIN>("MenuMain");
    main->Start();
    frame();  // the pad opens
    const CTL3RECT &play = main->FindControl(MAINMENU_PLAY)->screenRect;
    const float x = (play.left + play.right) / 2, y = (play.top + play.bottom) / 2;
    SlAddEvent(SL_MOUSEPOS, SlFloatBits(x), SlFloatBits(y));
    frame();
    ASSERT_EQ(Ctl3GetFocus(), main->FindControl(MAINMENU_PLAY));
    c.tap();
    frame();
    frame();
    EXPECT_EQ(Find("MenuMain"), nullptr);
    EXPECT_NE(Find("MenuPlay"), nullptr);
    while (ENTBASE *left = menus->GetChild())
      left->DestroyTree();
  }
  MENUPLAY::greeted = greeted;
  SlInputStop();
  PlatVirtualDetach(pad);
  SlFlushEvents();
}

TEST_F(FrontTest, MainMenuOpensTheManualAndTheOptionsOutsideAHunt) {
  const struct {
    int id;
    const char *screen;
  } cases[] = {{MAINMENU_MANUAL, "MenuManual"}, {MAINMENU_OPTIONS, "MenuOptions"}};
  for (const auto &c : cases) {
    MENUMANUAL::SetInGame(true);
    MENUOPTIONS::SetInGame(true);
    Open<MENUMAIN>("MenuMain")->Start();
    PostAll(SL_CONTROL, c.id, CTL3N_ACTIVATED);
    EXPECT_EQ(Find("MenuMain"), nullptr);
    ENTBASE *screen = Find(c.screen);
    ASSERT_NE(screen, nullptr) << c.screen;
    screen->DestroyTree();
  }
  EXPECT_FALSE(MENUOPTIONS::IsInGame());
  MENUMANUAL::SetInGame(false);
}

}  // namespace

namespace {

// What a control shows of its state: its text colour, and for a graphic
// button also the texture row it draws.
uint32_t Look(CTL3BASE *c) {
  uint32_t look = c->GetStateColorFor(c->state) & 0x00FFFFFFu;
  if (EntIsKindOf(&CTL3GRAPHICBUTTON::classInfo, c))
    look |= static_cast<uint32_t>(static_cast<CTL3GRAPHICBUTTON *>(c)->GetCell() + 1) << 24;
  return look;
}

}  // namespace

// Keyboard and pad players navigate by the focus: on every front screen
// the focused control looks unlike each other control of its kind.
TEST_F(FrontTest, TheFocusedControlLooksUnlikeTheOthers) {
  for (const char *screen : {"MenuMain", "MenuPlay", "MenuOptions"}) {
    SCOPED_TRACE(screen);
    MENU3BASE *menu = MenuOpen(screen, menus);
    ASSERT_NE(menu, nullptr);
    CTL3BASE *focus = Ctl3GetFocus();
    ASSERT_NE(focus, nullptr);
    ASSERT_EQ(focus->GetParent(), menu);
    int others = 0;
    for (ENTBASE *e = menu->GetChild(); e; e = e->GetNext()) {
      if (e == focus || e->GetClassInfo() != focus->GetClassInfo())
        continue;
      auto *other = static_cast<CTL3BASE *>(e);
      if (!other->enabled)
        continue;
      ++others;
      EXPECT_NE(Look(focus), Look(other)) << other->GetName();
    }
    EXPECT_GT(others, 0);
    menu->DestroyTree();
  }
}
