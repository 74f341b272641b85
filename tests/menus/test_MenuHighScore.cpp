// A high score from the round-over screens to the local table and the
// online leaderboard: the notice and the name entry, the online question,
// the submission against the real client (with the kit's injected faults
// each reaching its error class), closing the submission mid-request, and
// the error notice's classes and buttons; a round's high score named on
// the physical keys and shown in the leaderboard's local table; and the
// round saved when its results are left.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>

#include "OnlineTestKit.h"
#include "Src/SlEvent.h"
#include "Src/SlFile.h"
#include "Src/StrTable.h"
#include "entity/EntClass.h"
#include "game/LeaderboardService.h"
#include "game/PlayerState.h"
#include "game/Profile.h"
#include "game/Settings.h"
#include "gui/Ctl3Base.h"
#include "gui/Ctl3Class.h"
#include "gui/Ctl3EditLine.h"
#include "gui/Ctl3StaticText.h"
#include "menus/MenuDebugLevels.h"
#include "menus/MenuFinalStage.h"
#include "menus/MenuHighScore.h"
#include "menus/MenuHighScoreName.h"
#include "menus/MenuHighScoreNetConfirm.h"
#include "menus/MenuLeaderboard.h"
#include "menus/MenuSendScore.h"
#include "menus/MenuVKeyboard.h"
#include "menus/MenuWfcError.h"
#include "platform/online/PlatOnline.h"
#include "tests/game/LeaderboardTestKit.h"

namespace {

// Whether a control under the screen shows exactly that text.
bool Shows(MENU3BASE *screen, const std::u16string &text) {
  for (ENTBASE *c = screen ? screen->GetChild() : nullptr; c; c = c->GetNext())
    if (EntIsKindOf(&CTL3BASE::classInfo, c) && static_cast<CTL3BASE *>(c)->text == text)
      return true;
  return false;
}

// A control registered under a screen's class name.
class PROBENOTICE : public CTL3STATICTEXT {
public:
  CTL3_LEAF_SLOTS()
};
const EntClassInfo PROBENOTICE::classInfo("PROBENOTICE", &CTL3STATICTEXT::classInfo);
ENTCLASSSTATICS PROBENOTICE::statics("");
intptr_t EcProbeNotice(EntNode *node, int kind, int a, void *p, int b) {
  static const CTL3CLASS cls = {&PROBENOTICE::statics, EntMake<PROBENOTICE>, Ctl3DeclareTextKeys, nullptr,
                                nullptr};
  return Ctl3ClassProc(&cls, node, kind, a, p, b);
}

class HighScoreTest : public OnlineTest {
protected:
  // The round's best recorded, as its results do.
  void Results() {
    if (rules->GetGameMode() == GM_SINGLE)
      rules->RecordTeamBest();
    else
      rules->RecordStageBest();
  }
  // The results, the notice, then "Zed" typed over the preset name and done.
  void EnterZed() {
    Results();
    ASSERT_NE(MENUHIGHSCORE::Open(menus), nullptr);
    PostAll(SL_MENUSTART);  // pad start accepts
    auto *entry = static_cast<MENUHIGHSCORENAME *>(Screen("MenuHighScoreName"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(MENUHIGHSCORENAME::capacitySetting, HIGHSCORE_NAME_CAPACITY);
    EXPECT_STREQ(entry->GetEditText(), "Ranger") << "preset with the profile's name";
    for (int key : {VKEY_ROW4 + 5, VKEY_ROW2 + 4, VKEY_ROW2 + 3})
      Press(key);
    Press(VKEY_DONE);
    EXPECT_EQ(std::u16string(MENUHIGHSCORENAME::GetTypedName()), u"Zed");
  }
  MENU3BASE *Submit() {
    SetTypedName(u"Zed");
    MENU3BASE *send = MENUSENDSCORE::Open(menus);
    Pump(40, [&] { return Screen("MenuWfcError") || Usable(Screen("MenuSendScore"), SENDSCORE_ACCEPT); });
    return send;
  }

  void SetUp() override {
    OnlineTest::SetUp();
    const char16_t name[] = u"Ranger";  // not the default name the table presets new profiles with
    std::copy(name, name + 7, rules->GetProfile()->name);
  }
};

TEST_F(HighScoreTest, TheNameGoesIntoTheLocalTableAndTheBestIntoTheProfile) {
  const struct {
    const char *name;
    int mode, best;
    bool asks;
    int table;
    const char *next;
    bool account = true;
  } cases[] = {
      {"below the profile's best: straight into the table", GM_PROFILE, 5000, false, 0, "MenuStages"},
      {"single play: the team table and the final screen", GM_SINGLE, 5000, false, 1, "MenuFinalStage"},
      {"a new best asks first", GM_PROFILE, 1000, true, 0, "MenuStages"},
      {"a new team best asks first", GM_SINGLE, 1000, true, 1, "MenuFinalStage"},
      {"without an online account a new best is not offered online", GM_PROFILE, 1000, false, 0, "MenuStages", false},
      {"nor a new team best", GM_SINGLE, 1000, false, 1, "MenuFinalStage", false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    board->SetConfig(c.account ? LbTestConfig() : LEADERBOARDCONFIG{});
    rules->GetSettings()->Reset();
    Round(c.mode, 2500, c.best);
    EnterZed();
    EXPECT_EQ(Screen("MenuHighScoreName"), nullptr);
    EXPECT_EQ(Screen("MenuHighScoreNetConfirm") != nullptr, c.asks);
    if (c.asks)
      Activate(NETCONFIRM_SKIP);
    const HISCOREENTRY *entry = LocalEntry(c.table, u"Zed");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->score, 2500);
    EXPECT_EQ(LocalEntry(1 - c.table, u"Zed"), nullptr);
    const PROFILE *profile = rules->GetProfile();
    EXPECT_EQ(c.mode == GM_SINGLE ? profile->GetTeamBest(0) : profile->GetStageBest(0), 2500 > c.best ? 2500 : c.best);
    EXPECT_NE(Screen(c.next), nullptr);
    if (c.mode == GM_SINGLE) {  // no next stage to offer: the keys start on the first button there is
      const CTL3BASE *focus = Ctl3GetFocus();
      EXPECT_TRUE(focus && focus->id == FINAL_AGAIN);
    }
    menus->DestroyChildren();
  }
}

TEST_F(HighScoreTest, PadStartSendsFromTheQuestion) {
  Round(GM_PROFILE, 2500, 1000);
  ASSERT_NE(MENUHIGHSCORENETCONFIRM::Open(menus), nullptr);
  PostAll(SL_MENUSTART);
  EXPECT_EQ(Screen("MenuHighScoreNetConfirm"), nullptr);
  EXPECT_NE(Screen("MenuSendScore"), nullptr);
}

TEST_F(HighScoreTest, SubmissionFaultsReachTheirErrorClasses) {
  const struct {
    const char *name;
    int fault;
    int errorClass;  // 0: the submission succeeds
  } cases[] = {
      {"no fault", PLATONLINE_FAULT_COUNT, 0},
      {"service unavailable", PLATONLINE_FAULT_UNAVAILABLE, 6},
      {"wrong password", PLATONLINE_FAULT_WRONG_PASSWORD, 2},
      {"request refused", PLATONLINE_FAULT_REFUSE, 9},
      {"request completes with an error", PLATONLINE_FAULT_FAIL, 9},
      {"service stalls", PLATONLINE_FAULT_STALL_THINK, 3},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Round(GM_PROFILE, 2500, 1000);
    rules->GetPlayerState(0)->submittedScore = 0;
    if (c.fault != PLATONLINE_FAULT_COUNT)
      PlatOnlineFaultSet(c.fault, -1);
    Submit();
    PlatOnlineFaultClearAll();
    auto *notice = static_cast<MENU3BASE *>(Screen("MenuWfcError"));
    if (c.errorClass == 0) {
      EXPECT_EQ(notice, nullptr);
      EXPECT_TRUE(Usable(Screen("MenuSendScore"), SENDSCORE_ACCEPT));
      EXPECT_TRUE(rules->GetPlayerState(0)->GetSubmittedScore());
    } else {
      ASSERT_NE(notice, nullptr);
      EXPECT_EQ(Screen("MenuSendScore"), nullptr);
      EXPECT_EQ(MENUWFCERROR::errorClass, c.errorClass) << MENUWFCERROR::errorCode;
      EXPECT_TRUE(MENUWFCERROR::afterSend);
      EXPECT_STREQ(notice->nextClass, "MenuSendScore") << "retry sends again";
    }
    menus->DestroyChildren();
    board->Logout();
  }
}

// "Your score has been sent." is left with Return (its OK has the focus)
// or Esc, as with a click on OK.
TEST_F(HighScoreTest, TheSentScoreIsLeftWithReturnOrEsc) {
  enum { KEY_ESC = 1, KEY_RETURN = 28 };
  for (int key : {KEY_RETURN, KEY_ESC}) {
    SCOPED_TRACE(key);
    Round(GM_PROFILE, 2500, 1000);
    Results();
    Submit();
    ASSERT_TRUE(Usable(Screen("MenuSendScore"), SENDSCORE_ACCEPT));
    PostAll(SL_KEYDOWN, key);
    PostAll(SL_KEYUP, key);
    EXPECT_EQ(Screen("MenuSendScore"), nullptr);
    EXPECT_NE(LocalEntry(0, u"Zed"), nullptr) << "recorded locally";
    menus->DestroyChildren();
    board->Logout();
    rules->GetSettings()->Reset();
  }
}

TEST_F(HighScoreTest, BackFromAFailedSubmissionRecordsLocallyAndRetrySendsAgain) {
  Round(GM_PROFILE, 2500, 1000);
  Results();
  PlatOnlineFaultSet(PLATONLINE_FAULT_FAIL, 1);
  Submit();
  ASSERT_NE(Screen("MenuWfcError"), nullptr);
  Activate(WFCERR_RETRY);
  EXPECT_EQ(Screen("MenuWfcError"), nullptr);
  ASSERT_NE(Screen("MenuSendScore"), nullptr);
  menus->DestroyChildren();

  PlatOnlineFaultSet(PLATONLINE_FAULT_FAIL, 1);
  Submit();
  ASSERT_NE(Screen("MenuWfcError"), nullptr);
  Activate(WFCERR_GO_BACK);
  EXPECT_EQ(rules->GetProfile()->GetStageBest(0), 2500);
  ASSERT_NE(LocalEntry(0, u"Zed"), nullptr);
  EXPECT_FALSE(MENUWFCERROR::afterSend);
}

TEST_F(HighScoreTest, ClosingTheSubmissionMidRequestLeavesNoCallbackBehind) {
  Round(GM_PROFILE, 2500, 1000);
  Results();
  SetTypedName(u"Zed");
  PlatOnlineFaultSet(PLATONLINE_FAULT_STALL_THINK, -1);
  ASSERT_NE(MENUSENDSCORE::Open(menus), nullptr);
  Update(0.1f);
  ASSERT_TRUE(LbServiceIsBusy()) << "the submission's request runs";
  PostAll(SL_MENUSTART);  // accept at any moment
  EXPECT_EQ(Screen("MenuSendScore"), nullptr);
  EXPECT_NE(LocalEntry(0, u"Zed"), nullptr) << "recorded locally";
  PlatOnlineFaultClearAll();
  for (int f = 0; f < 20; ++f)
    Frame();  // a late answer would reach the freed screen
  EXPECT_FALSE(LbServiceIsBusy());
}

TEST_F(HighScoreTest, ErrorCodesSortIntoTwelveClasses) {
  const struct {
    int code, errorClass;
  } cases[] = {{-20102, 1},  {-20109, 1},  {-20110, 3},   {-20111, 1},  {-20999, 1},   {-23000, 2}, {-23999, 2},
               {-20101, 2},  {-29000, 4},  {-29001, 5},   {-50000, 6},  {-59999, 6},   {-20100, 6}, {-80430, 7},
               {-24000, 9},  {-25999, 9},  {-60000, 9},   {-80429, 9},  {-80431, 9},   {-99999, 9}, {-31000, 12},
               {-31999, 12}, {-112233, 11}, {0, 1},       {1, 1},       {20100, 1},    {-1, 1},     {-100000, 1},
               {INT32_MIN, 1}, {LB_ERR_TIMEOUT, 3}, {LB_ERR_LOGIN, 2}, {LB_ERR_SETTINGS, 4}, {LB_ERR_STORAGE, 5},
               {LB_ERR_UNAVAILABLE, 6}, {LB_ERR_REFUSED, 9}, {LB_ERR_FAILED, 9}, {LB_ERR_NOT_OWNER, 7}};
  for (const auto &c : cases)
    EXPECT_EQ(MENUWFCERROR::ClassifyError(c.code), c.errorClass) << c.code;
}

TEST_F(HighScoreTest, TheNoticeShowsTheCodeAndTheButtonsOfItsKind) {
  const struct {
    int code;
    const char16_t *line;  // null: no code line
    int first, second;
  } cases[] = {{-20100, u"20100", WFCERR_RETRY, WFCERR_GO_BACK},
               {1, nullptr, WFCERR_RETRY, WFCERR_GO_BACK},
               {0, u"0", WFCERR_RETRY, WFCERR_GO_BACK},
               {WFCERR_NAME_REFUSED, nullptr, WFCERR_NEW_NAME, WFCERR_BACK}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.code);
    MENU3BASE *notice = MENUWFCERROR::Open("TestMenu", "TestMenu", c.code, menus, false);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(Shows(notice, u"112233"), false);
    if (c.line) {
      EXPECT_TRUE(Shows(notice, c.line));
    }
    EXPECT_TRUE(Usable(notice, c.first));
    EXPECT_TRUE(Usable(notice, c.second));
    EXPECT_EQ(Ctl3GetFocus(), notice->FindControl(c.first)) << "pads and keys can answer it";
    Activate(c.first);
    EXPECT_EQ(Screen("MenuWfcError"), nullptr);
    EXPECT_NE(Screen(c.code == WFCERR_NAME_REFUSED ? "MenuHighScoreName" : "TestMenu"), nullptr);
    menus->DestroyChildren();
  }
  EXPECT_EQ(MENUHIGHSCORENAME::capacitySetting, HIGHSCORE_NAME_CAPACITY) << "a new name of nine characters";
}

// Without an online account the notice says so in words (where the README
// tells how to set one up), shows no bare code and offers back only.
TEST_F(HighScoreTest, AMissingAccountIsToldInWordsWithBackAlone) {
  STRTABLE strings;
  ASSERT_EQ(strings.CompileCsv((TmbSourceDir() + "/Data/Tmb1Localization.csv").c_str(), "English"), 0);
  MENU3BASE *notice = MENUWFCERROR::Open("TestMenu", "TestMenu", LB_ERR_SETTINGS, menus, false);
  ASSERT_NE(notice, nullptr);
  const std::u16string words = MENUWFCERROR::TextOf(MENUWFCERROR::errorClass);
  EXPECT_NE(words.find(u"account"), std::u16string::npos);
  EXPECT_NE(words.find(u"README"), std::u16string::npos);
  EXPECT_FALSE(Shows(notice, u"29000"));
  EXPECT_EQ(notice->FindControl(WFCERR_RETRY), nullptr);
  EXPECT_TRUE(Usable(notice, WFCERR_GO_BACK));
  EXPECT_EQ(Ctl3GetFocus(), notice->FindControl(WFCERR_GO_BACK));
  Activate(WFCERR_GO_BACK);
  EXPECT_EQ(Screen("MenuWfcError"), nullptr);
  EXPECT_NE(Screen("TestMenu"), nullptr);
  menus->DestroyChildren();
}

// The calling screen stays when the next screen's class name gives another
// kind: nothing is opened in its place.
TEST_F(HighScoreTest, AScreenOfAnotherKindUnderItsNameIsNotOpened) {
  const struct {
    const char *className;
    std::function<MENU3BASE *()> open;
  } cases[] = {
      {"MenuWfcError", [&] { return MENUWFCERROR::Open("TestMenu", "TestMenu", -20100, menus, false); }},
      {"MenuHighScoreName", [&] { return MENUHIGHSCORENAME::Open("TestMenu", "TestMenu", menus); }},
      {"MenuVKeyboard", [&] { return MENUVKEYBOARD::Open("TestMenu", "TestMenu", menus); }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.className);
    ASSERT_EQ(EntUnregisterClass(c.className), 0);
    PROBENOTICE::statics.name = c.className;
    ASSERT_EQ(EntCreateClass(EcProbeNotice, dir.File("").c_str(), 0), 0);
    EXPECT_EQ(c.open(), nullptr);
    EXPECT_EQ(menus->CountChildren(), 0) << "nothing left behind";
    EntUnregisterClass(c.className);
  }
}

TEST_F(HighScoreTest, ARoundsHighScoreIsNamedOnTheKeysAndShownInTheLocalTable) {
  rules->GetSettings()->Reset();
  Round(GM_PROFILE, 2500, 0);
  ASSERT_NE(MenuOpen("MenuRoundOver", menus), nullptr);
  PostAll(SL_KEYDOWN, 1);  // Esc is OK
  ASSERT_NE(Screen("MenuHighScore"), nullptr);
  PostAll(SL_MENUSTART);
  for (int scan : {44, 18, 32}) {  // Z, E, D on the physical keyboard
    PostAll(SL_KEYDOWN, scan);
    PostAll(SL_KEYUP, scan);
  }
  Press(VKEY_DONE);
  ASSERT_NE(Screen("MenuHighScoreNetConfirm"), nullptr) << "a new best";
  Activate(NETCONFIRM_SKIP);
  ASSERT_NE(Screen("MenuStages"), nullptr);
  menus->DestroyChildren();  // the table through the developer picker's button
  ASSERT_NE(MENUDEBUGLEVELS::Open(nullptr, "MenuMain", menus), nullptr);
  Activate(PICKER_LEADERBOARDS);
  auto *board = static_cast<MENULEADERBOARD *>(Screen("MenuLeaderboard"));
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(std::u16string(board->rows[0][0]->text), u"1");
  EXPECT_EQ(std::u16string(board->rows[0][1]->text), u"ZED");  // stored as typed, listed in capitals
  EXPECT_EQ(std::u16string(board->rows[0][2]->text), u"2,500");
  Activate(BOARD_BACK);
  EXPECT_NE(Screen("MenuDebugLevels"), nullptr) << "back to the picker";
}

// A career round is on disk the moment its last screen is left, whichever
// way it went: credits, the stage opened by a new medal, the achievement
// the script awarded, and the local table's entry in "Config.dat".
TEST_F(HighScoreTest, TheRoundIsSavedWhenItsResultsAreLeft) {
  ASSERT_TRUE(TmbWriteFile(dir.File("Achievements.lua"), "EntGame.AwardAchievement(150)\n"));
  const struct {
    const char *name;
    int best;
    bool localEntry, asks, opensStage;
  } cases[] = {
      {"no local high score", 5000, false, false, false},
      {"a local high score below the best", 5000, true, false, false},
      {"a new best, the online question skipped", 1000, true, true, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    SlSaveDelete("save02.sav");
    SlSaveDelete("Config.dat");
    rules->SetSavingEnabled(true);
    SETTINGS *settings = rules->GetSettings();
    settings->Reset();
    rules->LoadProfile(1);  // no file: a new profile
    PROFILE *profile = rules->GetProfile();
    const char16_t name16[] = u"Zed";
    std::copy(std::begin(name16), std::end(name16), profile->name);  // the name entry's preset
    if (!c.localEntry)
      for (HISCOREENTRY &entry : settings->hiScores[0][0])
        entry.score = 9000;
    Round(GM_PROFILE, 2500, c.best);
    ASSERT_NE(MenuOpen("MenuRoundOver", menus), nullptr);
    PostAll(SL_KEYDOWN, 1);  // Esc is OK
    if (c.localEntry) {
      PostAll(SL_MENUSTART);
      Press(VKEY_DONE);
    }
    if (c.asks)
      Activate(NETCONFIRM_SKIP);
    ASSERT_NE(Screen("MenuStages"), nullptr);
    rules->SetSavingEnabled(false);  // what follows must not be what saved it

    PROFILE *saved = rules->ReadSaveSlot(1);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetCredits(), 500 + 2500);
    EXPECT_TRUE(saved->IsAchievementUnlocked(150));
    EXPECT_EQ(saved->IsStageUnlocked(1), c.opensStage);
    EXPECT_EQ(saved->GetStageBest(0), c.asks ? 2500 : c.best);
    delete saved;
    SETTINGS stored;
    ASSERT_EQ(stored.LoadBinary("Config.dat"), 0);
    bool named = false;
    for (const HISCOREENTRY &entry : stored.hiScores[0][0])
      named = named || (std::u16string(entry.name) == u"Zed" && entry.score == 2500);
    EXPECT_EQ(named, c.localEntry);
    menus->DestroyChildren();
  }
}

}  // namespace
