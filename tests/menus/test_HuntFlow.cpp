// A career round of stage 1-1 through every screen, driven as a player and
// the stage script would drive it: the developer picker starts the stage
// behind the loading screen; once the world is loaded the player confirms;
// the stage script pushes the hunt screen and the round intro; the player
// confirms the intro, scores, pauses and resumes; the stage timer runs out;
// the post-stage screen hands over to the round results, which book the
// round into the profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

#include "HuntTestKit.h"
#include "Src/SlEvent.h"
#include "Src/SlFile.h"
#include "Src/SlTimer.h"
#include "Src/StrTable.h"
#include "entity/EntClass.h"
#include "entity/GameEvents.h"
#include "game/EntAnimal1.h"
#include "game/PlayerState.h"
#include "game/Profile.h"
#include "game/StageInfo.h"
#include "gui/Ctl3StaticText.h"
#include "gui/Ctl3StaticTextBox.h"
#include "gui/Ctl3TickerText.h"
#include "menus/MenuClass.h"
#include "menus/MenuDebugLevels.h"
#include "menus/MenuInGame.h"
#include "menus/MenuLoadScript.h"
#include "menus/MenuPrepareHunt.h"
#include "menus/MenuRoundIntro.h"
#include "menus/MenuStack.h"
#include "support/TestSupport.h"

namespace {

class HuntFlowTest : public HuntTest {
protected:
  // The career's first stage, told by description, with the game's texts.
  void CareerStage(STRTABLE *strings, const std::u16string &description) {
    ASSERT_EQ(strings->CompileCsv((TmbSourceDir() + "/Data/Tmb1Localization.csv").c_str(), "English"), 0);
    rules->SetGameMode(GM_PROFILE);
    rules->SetStageInfo(rules->GetStageList()->GetItem(0));
    std::copy(description.begin(), description.end() + 1, rules->GetStageInfo()->description);
  }
  // A shot still in flight as the time runs out: it kills an animal worth
  // 100 points for the player.
  void LateKill(int player) {
    if (!EntFindClass("Animal1")) {
      ASSERT_EQ(EntCreateClass(EcAnimal1, dir.File("").c_str(), 0), 0);
    }
    auto *animal = static_cast<ENTANIMAL1 *>(EntCreate("Animal1", menu));
    ASSERT_NE(animal, nullptr);
    animal->SetSpecies(0);
    animal->hitPoints = 0;
    animal->coinProbability = -1;
    GameSetEventRoot(menu);
    GameSendAnimalHit(player, animal, nullptr, 640, 360, 10);
    GameSetEventRoot(nullptr);
    animal->DestroyTree();
  }
};

// Whether a results screen shows the number: a ticker counting to it, or a
// line of text that is the number in groups of three.
bool Shows(const ENTBASE *screen, int number) {
  char16_t grouped[32] = {};
  GameFormatNumber(grouped, 32, number);
  for (ENTBASE *c = screen->GetChild(); c; c = c->GetNext()) {
    if (EntIsKindOf(&CTL3TICKERTEXT::classInfo, c) && static_cast<CTL3TICKERTEXT *>(c)->finalValue == number)
      return true;
    const char16_t *text =
        EntIsKindOf(&CTL3STATICTEXT::classInfo, c) ? static_cast<CTL3STATICTEXT *>(c)->GetShownText() : nullptr;
    for (std::u16string rest = text ? text : u""; !rest.empty();) {
      const size_t end = rest.find(u'\n');
      if (rest.substr(0, end) == grouped)
        return true;
      rest = end == std::u16string::npos ? u"" : rest.substr(end + 1);
    }
  }
  return false;
}

TEST_F(HuntFlowTest, PickerLoadingIntroHuntPauseResultsAndTheSavedProfile) {
  rules->SetSavingEnabled(true);
  // The test does what the stage script would; the script only waits.
  ASSERT_TRUE(TmbWriteFile(dir.File("Maps/Stage1-1/Stage1-1.lua"), "Script.WaitFrame()\n"));
  ASSERT_NE(MENUDEBUGLEVELS::Open(nullptr, "MenuMain", menus), nullptr);
  PostAll(SL_CONTROL, 0, CTL3N_ACTIVATED);  // stage 1-1
  ASSERT_NE(Screen("MenuLoadScript"), nullptr);
  EXPECT_EQ(rules->GetProfileSlot(), 0) << "the first slot's profile, straight from start-up";

  for (int frame = 0; frame < 4; ++frame)
    Update(0.02f);
  PostAll(SL_KEYDOWN, 1);
  ASSERT_NE(Screen("MenuLoadScript"), nullptr) << "no hand-over while the world loads";
  menu->GameEventPre(GE_WORLDLOADED, nullptr);
  PostAll(SL_KEYDOWN, 1);
  EXPECT_EQ(Screen("MenuLoadScript"), nullptr);

  // What the stage script does once it runs.
  rules->ClearFlag(GF_READYTOSTART);
  ASSERT_NE(rules->PushMenu("MenuGameRunning"), nullptr);
  ASSERT_NE(rules->PushMenu("MenuRoundIntro"), nullptr);
  EXPECT_STREQ(MenuTop()->GetClassName(), "MenuRoundIntro");
  PostAll(SL_KEYDOWN, 1);
  EXPECT_TRUE(rules->GetFlag(GF_READYTOSTART)) << "the intro hands the round over";
  ASSERT_EQ(MenuStackCount(), 1);
  EXPECT_STREQ(MenuTop()->GetClassName(), "MenuGameRunning");

  PLAYERSTATE *round = rules->GetPlayerState(0);
  round->AddScore(2500, false);
  round->shotsFired = 2;
  round->shotsHit = 2;

  PostAll(SL_KEYDOWN, 1);
  ASSERT_EQ(MenuStackCount(), 2);
  EXPECT_STREQ(MenuTop()->GetClassName(), "MenuInGame");
  EXPECT_TRUE(rules->IsPaused());
  PostAll(SL_KEYDOWN, 1);
  EXPECT_EQ(MenuStackCount(), 1);
  EXPECT_FALSE(rules->IsPaused());

  rules->SetStageTimer(-0.01f);  // the time is up
  Update(0.02f);
  EXPECT_EQ(Screen("MenuGameRunning"), nullptr);
  ASSERT_NE(Screen("MenuPostStage"), nullptr);
  Update(3.1f);
  EXPECT_EQ(Screen("MenuPostStage"), nullptr);
  ASSERT_NE(Screen("MenuRoundOver"), nullptr);

  const PROFILE *profile = rules->GetProfile();
  ASSERT_NE(profile, nullptr);
  EXPECT_TRUE(profile->IsStageUnlocked(1)) << "silver opens the next stage";
  EXPECT_GE(profile->GetCredits(), 2500) << "the score is paid out";
}

// A bronze reached after the hunt's last announcement is handed over by the
// stage's end (its PostStage): the "New Equipment" notice shows over the
// results, whether the career's stage card or the developer picker started
// the stage; once it is confirmed the results take the keys again.
TEST_F(HuntFlowTest, GearTheStagesEndHandsOverIsAnnouncedOverTheResults) {
  ASSERT_TRUE(TmbWriteFile(dir.File("Maps/Stage1-1/Stage1-1.lua"),
                           "function PostStage() EntGame.CheckWeaponUnlocks() end\nScript.WaitFrame()\n"));
  for (const bool picker : {true, false}) {
    SCOPED_TRACE(picker ? "the developer picker" : "the career's stage card");
    PROFILE *profile = rules->GetProfile();
    profile->Reset();
    ASSERT_FALSE(profile->IsWeaponUnlocked(1));
    if (picker) {
      ASSERT_NE(MENUDEBUGLEVELS::Open(nullptr, "MenuMain", menus), nullptr);
      PostAll(SL_CONTROL, 0, CTL3N_ACTIVATED);  // stage 1-1
    } else {
      rules->SetGameMode(GM_PROFILE);
      ASSERT_TRUE(rules->ChooseStage(0, 0));
      ASSERT_NE(MenuOpen("MenuPrepareHunt", menus), nullptr);
      PostAll(SL_CONTROL, PREPARE_START, CTL3N_ACTIVATED);
    }
    ASSERT_NE(Screen("MenuLoadScript"), nullptr);
    for (int frame = 0; frame < 4; ++frame)
      Update(0.02f);
    menu->GameEventPre(GE_WORLDLOADED, nullptr);
    PostAll(SL_KEYDOWN, 1);
    ASSERT_NE(rules->PushMenu("MenuGameRunning"), nullptr);
    rules->SetFlag(GF_READYTOSTART);
    rules->GetPlayerState(0)->AddScore(rules->GetStageInfo()->bronze, false);  // in the hunt's last seconds
    rules->SetStageTimer(-0.01f);
    Update(0.02f);
    Update(3.1f);
    ASSERT_NE(Screen("MenuRoundOver"), nullptr);
    EXPECT_TRUE(profile->IsWeaponUnlocked(1)) << "handed over by the stage's end";
    ASSERT_NE(MenuTop(), nullptr);
    ASSERT_STREQ(MenuTop()->GetClassName(), "MenuUnlockNotice");
    EXPECT_FALSE(Screen("MenuRoundOver")->IsActive()) << "one screen takes the keys";
    EXPECT_EQ(profile->lastWeapon, -1) << "announced once";
    Update(0.02f);  // drawn a frame before the player answers
    PostAll(SL_KEYDOWN, 1);
    EXPECT_EQ(Screen("MenuUnlockNotice"), nullptr);
    ASSERT_NE(Screen("MenuRoundOver"), nullptr);
    EXPECT_TRUE(Screen("MenuRoundOver")->IsActive());
    menus->DestroyChildren();
    MenuStackClear();
  }
}

// Before a hunt the stage's description shows once, on the loading screen;
// the round's card then says what the round asks: in the career the medal
// targets, in every mode the hunt's rule.
TEST_F(HuntFlowTest, TheStagesDescriptionShowsOnceBeforeTheHunt) {
  STRTABLE strings;
  ASSERT_EQ(strings.CompileCsv((TmbSourceDir() + "/Data/Tmb1Localization.csv").c_str(), "English"), 0);
  const std::u16string description = u"Acacias.";
  rules->SetStageInfo(rules->GetStageList()->GetItem(0));
  std::copy(description.begin(), description.end() + 1, rules->GetStageInfo()->description);
  // Every text and box line of a screen, a line apiece.
  auto texts = [](const ENTBASE *screen) {
    std::u16string all;
    for (ENTBASE *c = screen->GetChild(); c; c = c->GetNext()) {
      all += std::u16string(static_cast<CTL3BASE *>(c)->text) + u"\n";
      const auto *box = EntIsKindOf(&CTL3STATICTEXTBOX::classInfo, c) ? static_cast<CTL3STATICTEXTBOX *>(c) : nullptr;
      for (int i = 0; box && i < box->GetLineCount(); ++i)
        all += std::u16string(box->GetLine(i)) + u"\n";
    }
    return all;
  };
  for (int mode : {GM_PROFILE, GM_COOP}) {
    SCOPED_TRACE(mode);
    rules->SetGameMode(mode);
    MENU3BASE *loading = MenuOpen("MenuLoadScript", menus);
    ASSERT_NE(loading, nullptr);
    EXPECT_NE(texts(loading).find(description), std::u16string::npos);
    loading->DestroyTree();
    MENU3BASE *intro = MenuPush(menus, "MenuRoundIntro");
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(texts(intro).find(description), std::u16string::npos) << "told once";
    const std::u16string goal = static_cast<MENUROUNDINTRO *>(intro)->text;
    EXPECT_NE(goal.find(GameGetString(245)), std::u16string::npos) << "the hunt's rule";
    EXPECT_EQ(goal.find(u"Bronze: 1") != std::u16string::npos, mode == GM_PROFILE) << std::string(goal.begin(), goal.end());
    MenuPop();
  }
}

// Once the loading screen has turned past the stage's description to the
// round's aim (the targets in the career), the card tells the description
// instead: the four lines of targets showed twice, there and on the card.
// A loading screen handed over on its first page leaves the aim to the card.
TEST_F(HuntFlowTest, TheCardTellsWhatTheLoadingScreenDidNotShowLast) {
  STRTABLE strings;
  const std::u16string description = u"Acacias.";
  ASSERT_NO_FATAL_FAILURE(CareerStage(&strings, description));
  for (int turns : {0, 1, 2, 3}) {
    SCOPED_TRACE(turns);
    auto *loading = static_cast<MENULOADSCRIPT *>(MenuOpen("MenuLoadScript", menus));
    ASSERT_NE(loading, nullptr);
    loading->GameEvent(GE_WORLDLOADED, nullptr);
    for (int i = 0; i < turns; ++i)
      PostAll(SL_KEYDOWN, 30);  // A turns the page
    const bool aimShown = loading->page != LOADSCRIPT_PAGE_STAGE;
    PostAll(SL_CONTROL, LOADSCRIPT_ACCEPT, CTL3N_ACTIVATED);
    ASSERT_EQ(Screen("MenuLoadScript"), nullptr);
    MENU3BASE *intro = MenuPush(menus, "MenuRoundIntro");
    ASSERT_NE(intro, nullptr);
    const std::u16string card = static_cast<MENUROUNDINTRO *>(intro)->text;
    EXPECT_EQ(card == description, aimShown);
    EXPECT_EQ(card.find(u"Bronze: 1") == std::u16string::npos, aimShown);
    MenuPop();
    rules->ClearFlag(GF_READYTOSTART);
  }
}

// A click accepts on its release. A press read in the frame whose draw turns
// the page (input comes first), released in the next, hands the round the
// page the player was reading when they pressed, not the one it turned to:
// the card then tells what that page did not.
TEST_F(HuntFlowTest, TheCardFollowsThePageUpWhenTheAcceptWasPressed) {
  STRTABLE strings;
  const std::u16string description = u"Acacias.";
  ASSERT_NO_FATAL_FAILURE(CareerStage(&strings, description));
  for (int read : {LOADSCRIPT_PAGE_STAGE, LOADSCRIPT_PAGE_AIM}) {
    SCOPED_TRACE(read);
    auto *loading = static_cast<MENULOADSCRIPT *>(MenuOpen("MenuLoadScript", menus));
    ASSERT_NE(loading, nullptr);
    loading->GameEvent(GE_WORLDLOADED, nullptr);
    loading->page = read;
    loading->ShowPage(read);
    loading->DrawTree();
    ASSERT_NE(loading->accept, nullptr);
    const CTL3RECT at = loading->accept->screenRect;
    PostAll(SL_MOUSEPOS, SlFloatBits((at.left + at.right) / 2), SlFloatBits((at.top + at.bottom) / 2));
    PostAll(SL_MOUSE0DOWN);
    loading->nextPageTime = SlGetMilliseconds() - 1;  // due: the frame's draw turns it
    loading->DrawTree();
    ASSERT_NE(loading->page, read);
    PostAll(SL_MOUSE0UP);
    ASSERT_EQ(Screen("MenuLoadScript"), nullptr);
    EXPECT_EQ(MENULOADSCRIPT::PageHandedOver(), read);
    MENU3BASE *intro = MenuPush(menus, "MenuRoundIntro");
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(static_cast<MENUROUNDINTRO *>(intro)->text == description, read != LOADSCRIPT_PAGE_STAGE);
    MenuPop();
    rules->ClearFlag(GF_READYTOSTART);
  }
}

// A lone hunter is told the hunt's rule, and no highest score to win.
TEST_F(HuntFlowTest, SinglePlayTellsTheRuleAndNoContest) {
  STRTABLE strings;
  ASSERT_EQ(strings.CompileCsv((TmbSourceDir() + "/Data/Tmb1Localization.csv").c_str(), "English"), 0);
  const struct {
    int mode;
    bool contest;
  } modes[] = {{GM_SINGLE, false}, {GM_PROFILE, false}, {GM_VERSUS, true}};
  for (const auto &m : modes) {
    SCOPED_TRACE(m.mode);
    char16_t text[256];
    LoadScriptRulesText(text, 256, m.mode);
    const std::u16string told = text;
    EXPECT_NE(told.find(GameGetString(245)), std::u16string::npos) << "the hunt's rule";
    EXPECT_EQ(told.find(u"highest score") != std::u16string::npos, m.contest);
  }
}

// Each key and pad button the README's controls name for the pause pauses
// a hunt under way, and the pause menu's Esc resumes it.
TEST_F(HuntFlowTest, EveryPauseTheReadmeNamesPausesTheHunt) {
  const std::string readme = TmbReadFile(std::string(getenv("TMB_SOURCE_DIR")) + "/README.md");
  const size_t row = readme.find("\n| pause |");
  ASSERT_NE(row, std::string::npos) << "the controls' pause row";
  const std::string cells = readme.substr(row + 10, readme.find('\n', row + 1) - row - 10);
  const struct {
    const char *name;
    int type, data;
  } kInputs[] = {{"Esc", SL_KEYDOWN, 1}, {"P", SL_KEYDOWN, 0x19}, {"Pause", SL_KEYDOWN, 0xC5}, {"Start", SL_MENUSTART, 0}};
  int named = 0;
  std::istringstream words(cells);
  for (std::string word; words >> word;) {
    if (word == "or" || word == "|")
      continue;
    SCOPED_TRACE(word);
    const auto *input = std::find_if(std::begin(kInputs), std::end(kInputs),
                                     [&](const auto &i) { return word == i.name; });
    ASSERT_NE(input, std::end(kInputs)) << "a key or button this test knows";
    ++named;
    rules->SetFlag(GF_READYTOSTART);
    ASSERT_NE(rules->PushMenu("MenuGameRunning"), nullptr);
    PostAll(input->type, input->data);
    ASSERT_NE(MenuTop(), nullptr);
    EXPECT_TRUE(MenuTop()->IsClassName(MENUINGAME::ClassName()));
    EXPECT_TRUE(rules->IsPaused());
    if (MenuTop()->IsClassName(MENUINGAME::ClassName()))
      PostAll(SL_KEYDOWN, 1);
    EXPECT_FALSE(rules->IsPaused());
    MenuPop();  // the hunt screen
  }
  EXPECT_GE(named, 2) << "a key and a pad button: " << cells;
}

// The last heart and the countdown's end in one frame, in either order: the
// round ends once. The strike comes first in the walk (the animal's update),
// the countdown's end at the hunt screen's update: the round is lost, the
// dead-round screen comes alone and the round pays nothing. The countdown
// first: the results come alone, and a later strike changes nothing.
TEST_F(HuntFlowTest, TheLastHeartAndTheCountdownInOneFrameEndTheRoundOnce) {
  const struct {
    bool strikeFirst;
    const char *end, *notEnd;
  } cases[] = {{true, "MenuRoundDead", "MenuRoundOver"}, {false, "MenuRoundOver", "MenuRoundDead"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.end);
    menus->DestroyChildren();
    MenuStackClear();
    rules->SetGameMode(GM_PROFILE);
    rules->SetStageInfo(rules->GetStageList()->GetItem(0));
    rules->GetProfile()->Reset();
    const int credits = rules->GetProfile()->GetCredits();
    ASSERT_NE(rules->PushMenu("MenuGameRunning"), nullptr);
    rules->SetFlag(GF_READYTOSTART);
    PLAYERSTATE *round = rules->GetPlayerState(0);
    round->Reset();
    round->AddScore(2500, false);
    round->hearts = 1;
    rules->SetStageTimer(-0.01f);
    if (c.strikeFirst)
      menu->GameEventPre(GE_PLAYERHIT, nullptr);
    Update(0.02f);
    menu->GameEventPre(GE_PLAYERHIT, nullptr);
    LateKill(0);
    EXPECT_EQ(round->score, 2500) << "a shot landing once the round is booked scores nothing";
    Update(3.1f);
    Update(0.02f);
    EXPECT_NE(Screen(c.end), nullptr);
    EXPECT_EQ(Screen(c.notEnd), nullptr);
    EXPECT_EQ(Screen("MenuPostStage"), nullptr);
    const PROFILE *profile = rules->GetProfile();
    EXPECT_EQ(profile->GetCredits(), c.strikeFirst ? credits : credits + 2500) << "only a round not lost is paid";
    EXPECT_EQ(profile->IsStageUnlocked(1), !c.strikeFirst) << "nor opens the next stage";
    EXPECT_EQ(round->hearts, c.strikeFirst ? 0 : 1);
  }
}

// The time runs out: while "Time's Up" shows, the round's score and pay are
// already in the profile and on disk, by game mode (a career round: credits,
// medal, best; single play: player 1's coins and the team best; co-op and
// versus: nothing). Shots still in flight then score nothing: the results
// that follow show the scores booked, book nothing twice, and the name
// entry would still find the round's best new.
TEST_F(HuntFlowTest, TheRoundIsBookedOnceAsTheTimeRunsOut) {
  const struct {
    const char *what;
    int mode;
    int credits, stageBest, teamBest, goldTrophies;  // added
    const char *results;
    int shown;  // the score the results show (single play: the team's)
  } cases[] = {
      {"a career round", GM_PROFILE, 3200, 3200, 0, 1, "MenuRoundOver", 3200},
      {"single play", GM_SINGLE, 250, 0, 3900, 0, "MenuMultiCoopTotals", 3900},
      {"co-op", GM_COOP, 0, 0, 0, 0, "MenuMultiVsWinner", 3200},
      {"versus", GM_VERSUS, 0, 0, 0, 0, "MenuMultiVsWinner", 3200},
  };
  rules->SetSavingEnabled(true);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    menus->DestroyChildren();
    MenuStackClear();
    SlSaveDelete("save01.sav");
    rules->LoadProfile(0);  // no file: a new profile
    rules->SetGameMode(c.mode);
    rules->SetStageInfo(rules->GetStageList()->GetItem(0));
    rules->ActivatePlayer(0);
    rules->ActivatePlayer(1);
    const PROFILE before = *rules->GetProfile();
    ASSERT_NE(rules->PushMenu("MenuGameRunning"), nullptr);
    rules->SetFlag(GF_READYTOSTART);
    for (int player = 0; player < 2; ++player) {
      PLAYERSTATE *round = rules->GetPlayerState(player);
      round->Reset();
      round->AddScore(player == 0 ? 3200 : 700, false);
    }
    rules->GetPlayerState(0)->coinValue = 250;
    rules->SetStageTimer(-0.01f);
    Update(0.02f);
    ASSERT_NE(Screen("MenuPostStage"), nullptr);
    PROFILE saved;
    ASSERT_TRUE(saved.Read("save01.sav"));
    const PROFILE *const inMemoryAndOnDisk[] = {rules->GetProfile(), &saved};
    for (const PROFILE *p : inMemoryAndOnDisk) {
      EXPECT_EQ(p->GetCredits(), before.GetCredits() + c.credits);
      EXPECT_EQ(p->GetStageBest(0), c.stageBest);
      EXPECT_EQ(p->GetTeamBest(0), c.teamBest);
      EXPECT_EQ(p->GetGoldTrophies(), c.goldTrophies);
    }
    const bool recordsBest = c.mode == GM_PROFILE || c.mode == GM_SINGLE;  // no best to ask about otherwise
    if (recordsBest) {
      EXPECT_TRUE(rules->IsRoundBestNew());
    }
    Update(1.5f);
    LateKill(0);
    LateKill(1);
    Update(1.6f);
    Update(0.02f);
    ASSERT_NE(Screen(c.results), nullptr);
    EXPECT_TRUE(Shows(Screen(c.results), c.shown)) << "the score booked";
    EXPECT_FALSE(Shows(Screen(c.results), c.shown + 100)) << "the late shot's";
    const PROFILE *profile = rules->GetProfile();
    EXPECT_EQ(profile->GetCredits(), before.GetCredits() + c.credits) << "paid once";
    EXPECT_EQ(profile->GetGoldTrophies(), c.goldTrophies) << "the gold counted once";
    if (recordsBest) {
      EXPECT_TRUE(rules->IsRoundBestNew()) << "still the round's, for the name entry";
    }
    rules->DeactivatePlayer(1);
  }
}

// A notice over the hunt screen (the stage script's achievement notice)
// holds the stage's end: the post-stage screen must not open beside it,
// where both would take the same keys.
TEST_F(HuntFlowTest, TheStageEndWaitsForTheNoticeOverTheHunt) {
  ASSERT_NE(rules->PushMenu("MenuGameRunning"), nullptr);
  ASSERT_NE(rules->PushMenu("MenuAchieveNotice"), nullptr);
  rules->SetStageTimer(-0.01f);
  Update(0.02f);
  EXPECT_EQ(Screen("MenuPostStage"), nullptr);
  ASSERT_NE(Screen("MenuGameRunning"), nullptr);

  PostAll(SL_KEYDOWN, 1);
  EXPECT_STREQ(MenuTop()->GetClassName(), "MenuGameRunning");
  Update(0.02f);
  EXPECT_EQ(Screen("MenuGameRunning"), nullptr);
  EXPECT_NE(Screen("MenuPostStage"), nullptr);
}

}  // namespace
