// The gallery: the launcher is pictured before the game starts; once the
// main menu is up, the driver opens the screens a short play-through does
// not reach (results of every mode with the largest numbers a round can
// give, a versus winner with a six-digit score, the statistics of a hunter
// who played versus alone, the options, the lodge, each shop page, the
// trophy room's two pages, every manual page, a score sent online), then
// starts stage 1-1 and pictures the hunt, its zoom's hint (Z held with the
// rifle and no scope, then with the handgun), the notices, the name entry,
// the online error and the quit-event question over it and its last
// minute with score pop-ups, and last a versus hunt of four with six-digit
// scores and two empty weapons, and the pause menu over it. It pictures
// each screen and measures what can be measured: texts that leave the
// screen or run into each other, buttons over texts, other buttons or a
// scrolling band, the results medal over texts, the shop's item over its
// ratings, check boxes off their rows, the HUD's parts over each other,
// the HUD's top parts showing under a notice, a caption off the screen,
// past its box or over the HUD, and a focus that does not change how its
// control looks.
#include <SDL2/SDL_scancode.h>

#include <algorithm>
#include <iterator>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "Src/CwDlgRunner.h"
#include "Src/Dx9Kernel.h"
#include "Src/Dx9KernelState.h"
#include "Src/I3dViewport.h"
#include "Src/Image.h"
#include "Src/MathMat4.h"
#include "Src/SlEvent.h"
#include "app/Game.h"
#include "app/HwConfig.h"
#include "entity/EntBase.h"
#include "entity/EntLive.h"
#include "entity/EntQuery.h"
#include "game/AchievementInfo.h"
#include "game/EntScoreBlip.h"
#include "game/EntShooterPlayer.h"
#include "game/EntTmb1Game.h"
#include "game/EntWeapon1.h"
#include "game/EquipInfo.h"
#include "game/Leaderboard.h"
#include "game/LeaderboardService.h"
#include "game/PlayerState.h"
#include "game/Profile.h"
#include "game/ShopPage.h"
#include "game/StageInfo.h"
#include "gui/Ctl3Base.h"
#include "gui/Ctl3ButtonBase.h"
#include "gui/Ctl3GraphicCheckBox.h"
#include "gui/Ctl3Model2.h"
#include "gui/Ctl3ScrollingText.h"
#include "gui/Ctl3StaticGraphic.h"
#include "gui/Ctl3StaticText.h"
#include "gui/HudAmmo.h"
#include "gui/HudCaption.h"
#include "gui/HudHealth.h"
#include "gui/HudIconBar.h"
#include "gui/HudScore.h"
#include "gui/HudTimer.h"
#include "gui/TexFont2.h"
#include "menus/Menu3Base.h"
#include "menus/MenuBuyEquip.h"
#include "menus/MenuClass.h"
#include "menus/MenuCredits.h"
#include "menus/MenuDebugLevels.h"
#include "menus/MenuGameRunning.h"
#include "menus/MenuHighScoreName.h"
#include "menus/MenuLeaderboard.h"
#include "menus/MenuLodge.h"
#include "menus/MenuMain.h"
#include "menus/MenuOptions.h"
#include "menus/MenuOptionsGame.h"
#include "menus/MenuProfileDelete.h"
#include "menus/MenuProfiles.h"
#include "menus/MenuSendScore.h"
#include "menus/MenuStack.h"
#include "menus/MenuStages.h"
#include "menus/MenuTrophyRoom.h"
#include "menus/MenuVKeyboard.h"
#include "menus/MenuWfcError.h"
#include "platform/dialog/PlatDialog.h"
#include "tests/drive/Drive.h"

namespace {

const int kShotFrame = 50;  // tickers have counted, models faded in
const int kUnfocusFrame = kShotFrame + 2, kUnfocusedShotFrame = kShotFrame + 12;
const int kStepFrames = 70;
const int kBlipLeadFrames = 9;  // blips added this early are well up at the picture
const int kHuntSettleFrames = 90;   // the hunt on top and ready, the HUD in place
const int kHuntWaitFrames = 6000;   // the stage loads and its intro is confirmed
const int kNoAccountCode = -29000;  // the online error of a missing account
const int kClearWaitFrames = 30;    // for the screens of the last step to go
const int kTopScore = 999999, kTopShots = 999;
const int kHandedOverWeapon = 1;
const char16_t kProfileName[] = u"Ranger";

ENTBASE *Menus() { return GAME::Get()->GetMenuEntity(); }

void ClearScreens() {
  while (MenuTop())
    MenuPop();
  MenuStackClear();
  if (ENTBASE *menus = Menus())
    menus->DestroyChildren();
}

bool ScreensLeft() {
  for (ENTBASE *c = Menus() ? Menus()->GetChild() : nullptr; c; c = c->GetNext())
    if (EntIsKindOf(&MENU3BASE::classInfo, c))
      return true;
  return false;
}

// The first players of the round, with the largest numbers and these
// scores; the others out of it.
void FillRound(ENTTMB1GAME *rules, int players, const int scores[4]) {
  for (int i = 0; i < 4; ++i) {
    PLAYERSTATE *p = rules->GetPlayerState(i);
    if (!p)
      continue;
    if (i < players)
      rules->ActivatePlayer(i);
    else
      rules->DeactivatePlayer(i);
    p->score = scores[i];
    p->shotsFired = kTopShots;
    p->shotsHit = kTopShots;
    p->kills = kTopShots;
    p->coins = 99;
    p->coinsShot = 99;
    p->coinValue = scores[i] / 10;
    p->hearts = 5;
  }
}

void FillRound(ENTTMB1GAME *rules, int players, int score) {
  const int scores[4] = {score, score, score, score};
  FillRound(rules, players, scores);
}

MENU3BASE *Results(const char *screen, int mode, int players, const int scores[4]) {
  ENTTMB1GAME *rules = Tmb1GameGet();
  rules->SetGameMode(mode);
  rules->SetStageInfo(rules->GetStageList()->GetItem(0));
  FillRound(rules, players, scores);
  return MenuOpen(screen, Menus());
}

MENU3BASE *Results(const char *screen, int mode, int players, int score) {
  const int scores[4] = {score, score, score, score};
  return Results(screen, mode, players, scores);
}

MENU3BASE *RoundOverGold() { return Results("MenuRoundOver", GM_PROFILE, 1, kTopScore); }
MENU3BASE *RoundOverNone() { return Results("MenuRoundOver", GM_PROFILE, 1, 10); }
MENU3BASE *CoopTotals() { return Results("MenuMultiCoopTotals", GM_SINGLE, 4, kTopScore); }
MENU3BASE *CoopRoundOver() { return Results("MenuMultiCoopRoundOver", GM_SINGLE, 4, kTopScore); }
MENU3BASE *VersusWinner() { return Results("MenuMultiVsWinner", GM_VERSUS, 4, kTopScore); }
MENU3BASE *VersusRoundOver() { return Results("MenuMultiVsRoundOver", GM_VERSUS, 4, kTopScore); }
// One winner with a six-digit score, and a hunter who played versus alone.
const int kVersusScores[4] = {110000, 5000, 42000, 999};
MENU3BASE *VersusWinnerOne() { return Results("MenuMultiVsWinner", GM_VERSUS, 4, kVersusScores); }
MENU3BASE *VersusRoundOverAlone() { return Results("MenuMultiVsRoundOver", GM_VERSUS, 1, kVersusScores); }

MENU3BASE *Lodge() {
  MENULODGE::SetReturnClass("MenuMain");
  return MenuPush(Menus(), "MenuLodge");
}
// At the rifles' stand, whose select button enters the shop.
MENU3BASE *LodgeRifles() {
  MENULODGE::SetStartStation("WptRifles");
  return Lodge();
}
// Before the display case: its label, "Trophy Room" and the credits over it.
MENU3BASE *LodgeDisplayCase() {
  MENULODGE::SetStartStation("WptArCase1Cu");
  return Lodge();
}

// The shop and the trophy room stand over the lodge, as the lodge opens them.
MENU3BASE *OverLodge(MENU3BASE *screen) {
  if (screen && !MenuPushEntity(screen)) {
    screen->DestroyTree();
    return nullptr;
  }
  return screen;
}
MENU3BASE *Shop(int category) {
  if (!Lodge())
    return nullptr;
  return OverLodge(MENUBUYEQUIP::Open(Menus(), category));
}
MENU3BASE *Shop0() { return Shop(0); }
// The rifles' last item, one a new profile has not unlocked.
MENU3BASE *ShopLocked() {
  auto *shop = static_cast<MENUBUYEQUIP *>(Shop(0));
  if (shop)
    shop->Step(-1);
  return shop;
}
// The thornproof jacket, the largest piece of the accessories' page.
MENU3BASE *ShopJacket() {
  auto *shop = static_cast<MENUBUYEQUIP *>(Shop(5));
  for (int i = 0; shop && shop->page && i < shop->page->GetCount(); ++i) {
    const BUYEQUIPINFO *item = shop->CurrentItem();
    if (item && std::u16string(item->shortName) == u"Jacket")
      return shop;
    shop->Step(1);
  }
  return nullptr;
}
MENU3BASE *Shop2() { return Shop(2); }
MENU3BASE *Shop3() { return Shop(3); }
MENU3BASE *Shop4() { return Shop(4); }
MENU3BASE *Shop5() { return Shop(5); }
// Two achievements and a treasure earned, so that both pages show names
// highlighted beside plain ones.
MENU3BASE *TrophyRoom() {
  if (!Lodge())
    return nullptr;
  for (int id : {0, 3, static_cast<int>(ACHIEVEMENT_TREASURE_BASE)})
    Tmb1GameGet()->GetProfile()->UnlockAchievement(id);
  return OverLodge(MENUTROPHYROOM::Open(nullptr, nullptr, Menus()));
}
MENU3BASE *Manual() { return MenuOpen("MenuManual", Menus()); }
MENU3BASE *Credits() {
  MENUCREDITS::SetInGame(false);
  return MenuOpen("MenuCredits", Menus());
}
MENU3BASE *QuitQuestion() { return MenuOpen("MenuConfirmExit", Menus()); }
MENU3BASE *Profiles() { return MenuOpen("MenuProfiles", Menus()); }  // a profile in use: with back
MENU3BASE *ProfileKeyboard() {
  const char16_t preset[] = u"Hunter";
  std::copy(preset, preset + 7, MENUVKEYBOARD::textBuffer);
  MENUVKEYBOARD::SetCapacity(10);
  MENUVKEYBOARD::AllowCancel();
  return MENUVKEYBOARD::Open("MenuProfileCreated", "MenuProfiles", Menus());
}
MENU3BASE *PlayModes() { return MenuOpen("MenuPlay", Menus()); }
// Stage 1-1 in career mode with the largest best score, so the medal and
// the score show together.
MENU3BASE *StageCardIn(int mode) {
  ENTTMB1GAME *rules = Tmb1GameGet();
  rules->SetGameMode(mode);
  rules->SetStageGroup(0);
  rules->SetStageNumber(0);
  rules->GetProfile()->SetStageBest(0, kTopScore);
  MENUSTAGES::KeepSelection();
  return MenuOpen("MenuStages", Menus());
}
MENU3BASE *StageCard() { return StageCardIn(GM_PROFILE); }
// The last stage, which a new career has not opened: its padlock.
MENU3BASE *StageCardLocked() {
  ENTTMB1GAME *rules = Tmb1GameGet();
  rules->SetGameMode(GM_PROFILE);
  rules->SetStageGroup(STAGE_TOURNAMENTS - 1);
  rules->SetStageNumber(STAGES_PER_TOURNAMENT - 1);
  MENUSTAGES::KeepSelection();
  return MenuOpen("MenuStages", Menus());
}
// In single play the card offers the stage's leaderboard.
MENU3BASE *StageCardSingle() { return StageCardIn(GM_SINGLE); }
MENU3BASE *Leaderboard() { return MENULEADERBOARD::Open("MenuStages", 0, 0, Menus()); }
MENU3BASE *Join() {
  Tmb1GameGet()->SetGameMode(GM_COOP);
  return MenuOpen("MenuMultiVsJoin", Menus());
}
MENU3BASE *SendQuestion() { return MenuOpen("MenuHighScoreNetConfirm", Menus()); }
// The round's score sent with an online account (kept for the rest of the
// run): the screen says it was sent.
MENU3BASE *ScoreSent() {
  ENTTMB1GAME *rules = Tmb1GameGet();
  LEADERBOARDCONFIG account;
  account.gameId = 4711;
  account.productId = 1234;
  snprintf(account.serviceName, sizeof account.serviceName, "tembrook");
  snprintf(account.secretKey, sizeof account.secretKey, "tMb1Ky");
  snprintf(account.nick, sizeof account.nick, "ranger");
  snprintf(account.email, sizeof account.email, "ranger@example.org");
  snprintf(account.password, sizeof account.password, "pa55word");
  // The picture is of the sent score: on a loaded machine the stand-in's
  // answers must not run into the player's usual wait and show its error.
  account.waitSeconds = LB_WAIT_MAX_SECONDS;
  rules->GetLeaderboard()->SetConfig(account);
  rules->SetGameMode(GM_PROFILE);
  rules->SetStageInfo(rules->GetStageList()->GetItem(0));
  FillRound(rules, 1, kTopScore);
  std::copy(kProfileName, kProfileName + 7, MENUHIGHSCORENAME::nameBuffer);
  return MenuOpen("MenuSendScore", Menus());
}
MENU3BASE *MainMenu() { return MenuOpen("MenuMain", Menus()); }
// Over the running hunt, as its pause menu asks.
MENU3BASE *QuitEvent() { return MenuPush(Menus(), "MenuConfirmExitEvent"); }
MENU3BASE *Picker() { return MENUDEBUGLEVELS::Open(nullptr, "MenuMain", Menus()); }
MENU3BASE *Options() { return MenuOpen("MenuOptions", Menus()); }
MENU3BASE *OptionsGame() { return MenuOpen("MenuOptionsGame", Menus()); }
MENU3BASE *OptionsControls() { return MenuOpen("MenuOptionsControls", Menus()); }
// The hub after Sound was chosen on it and left with Esc, each screen
// handing over through its own handler as the keys have it.
// Control id of screen pressed, handled as a click has it, which hands the
// screen over to one of class next: that one, or null.
MENU3BASE *PressedOn(MENU3BASE *screen, int id, const char *next) {
  SLEVENT press = {SL_CONTROL, id, CTL3N_ACTIVATED, 0};
  if (!screen || screen->OnInput(&press) != 0)
    return nullptr;
  return static_cast<MENU3BASE *>(Menus()->FindClass(next));
}
MENU3BASE *OptionsAfterSound() {
  MENUOPTIONS::SetInGame(false);
  return PressedOn(PressedOn(Options(), OPTIONS_GAME, "MenuOptionsGame"), OPTGAME_ACCEPT, "MenuOptions");
}

// Stage 1-1 for one player, as the stage menu starts it; the play rules
// take the hunt's preparation, the loading screen and the round intro.
MENU3BASE *Hunt() {
  ENTTMB1GAME *rules = Tmb1GameGet();
  FillRound(rules, 1, 0);
  rules->SetGameMode(GM_PROFILE);
  if (!rules->ChooseStage(0, 0))
    return nullptr;
  return MenuOpen("MenuPrepareHunt", Menus());
}

// Stage 1-1 for four hunters in versus, as their join screen starts it.
MENU3BASE *HuntVersus() {
  ENTTMB1GAME *rules = Tmb1GameGet();
  FillRound(rules, 4, 0);
  rules->SetGameMode(GM_VERSUS);
  if (!rules->ChooseStage(0, 0))
    return nullptr;
  return MenuOpen("MenuLoadScript", Menus());
}

// Once the versus hunt runs: six-digit scores, a long chain, and the second
// and fourth hunters' weapons empty.
void VersusUnderWay() {
  ENTTMB1GAME *rules = Tmb1GameGet();
  const int scores[4] = {107208, kTopScore, 5, 42000};
  for (int i = 0; i < 4; ++i) {
    if (PLAYERSTATE *p = rules->GetPlayerState(i)) {
      p->score = scores[i];
      p->chain = i == 1 ? 12 : 0;
    }
    auto *shooter = static_cast<ENTSHOOTERPLAYER *>(rules->GetPlayerEntity(i));
    if (i % 2 == 1 && shooter && EntIsKindOf(&ENTSHOOTERPLAYER::classInfo, shooter))
      if (ENTWEAPON1 *weapon = shooter->GetCurrentWeapon())
        weapon->ammo = 0;
  }
}

// Over the running hunt: the notices its scripts push, the name entry and
// the online error of a missing account.
MENU3BASE *AccessoryNotice() { return MenuPush(Menus(), "MenuAccessoryChange"); }
// Earned by a shot: the kill's points pop up as the notice comes.
MENU3BASE *AchieveNotice() {
  ENTTMB1GAME *rules = Tmb1GameGet();
  rules->GetProfile()->lastAchievement = 2;
  rules->ShowKillBlip(0, 150, static_cast<float>(gDx9.screenWidth) / 2, static_cast<float>(gDx9.screenHeight) / 3);
  return MenuPush(Menus(), "MenuAchieveNotice");
}
MENU3BASE *WeaponNotice() { return MenuPush(Menus(), "MenuWeaponChange"); }
// A weapon the bronze score hands over, as the stage's rules leave it.
MENU3BASE *UnlockNotice() {
  PROFILE *profile = Tmb1GameGet()->GetProfile();
  profile->UnlockWeapon(kHandedOverWeapon);
  profile->PurchaseWeapon(kHandedOverWeapon);
  return MenuPush(Menus(), "MenuUnlockNotice");
}
// The profile's own name, which the box must show.
MENU3BASE *NameEntry() {
  std::copy(kProfileName, kProfileName + 7, Tmb1GameGet()->GetProfile()->name);
  return MenuPush(Menus(), "MenuHighScoreName");
}
MENUGAMERUNNING *RunningHunt() {
  ENTTMB1GAME *rules = Tmb1GameGet();
  return rules ? static_cast<MENUGAMERUNNING *>(rules->GetMenuGameRunning()) : nullptr;
}

// The developer column Ctrl+C opens in a developer's hunt: the hunt itself
// is the screen.
MENU3BASE *DevColumn() {
  GAME::Get()->developer = true;
  DriveKeyHold(SDL_SCANCODE_LCTRL, true);
  DriveKeyTap(SDL_SCANCODE_C);
  return RunningHunt();
}
void CloseDevColumn(MENU3BASE *) {
  DriveKeyHold(SDL_SCANCODE_LCTRL, false);
  if (MENUGAMERUNNING *hunt = RunningHunt()) {
    hunt->devItemsShown = false;
    hunt->ShowDevItems(false);
  }
  GAME::Get()->developer = false;
}
// The hunt's last minute; a few frames before its picture a kill's points
// and a coin's value pop up, a head-shot line rises and the weapon
// reloads (the hunt's own blips).
const float kLastMinute = 45;
MENU3BASE *LastMinute() {
  Tmb1GameGet()->SetStageTimer(kLastMinute);
  return RunningHunt();
}
void BlipsPopUp() {
  ENTTMB1GAME *rules = Tmb1GameGet();
  const float w = static_cast<float>(gDx9.screenWidth), h = static_cast<float>(gDx9.screenHeight);
  rules->ShowKillBlip(0, 150, w * 0.3f, h * 0.5f);
  rules->ShowCoinBlip(0, 25, w * 0.7f, h * 0.6f);
  rules->ShowTextBlip(u"Head shot!", 0, 0xFF00FF00);
  GAMEEVENT reload = {};
  reload.time = 2;
  rules->OnReload(&reload);
}
// A treasure found near the screen's side: its record's description, the
// widest of the shipped ones, pops up where the chest was hit.
void TreasureFoundAt(float across) {
  ENTTMB1GAME *rules = Tmb1GameGet();
  ACHIEVEMENTINFOLIST *records = ACHIEVEMENTINFOLIST::Acquire(MENU3BASE::MakePath("Achievements.ini"));
  TEXFONT2 *font = TEXFONT2::Find("Hard Compound_20");
  const char16_t *widest = nullptr;
  float most = 0;
  for (int i = 0; font && records && i < records->GetCount(); ++i) {
    const AchievementInfo *record = records->GetItem(i);
    font->SetScale(1, 1);
    const float width = font->GetTextWidth(record->GetDescription());
    if (record->id >= ACHIEVEMENT_TREASURE_BASE && width > most)
      most = width, widest = record->GetDescription();
  }
  const float w = static_cast<float>(gDx9.screenWidth), h = static_cast<float>(gDx9.screenHeight);
  if (rules && widest)
    rules->ShowTreasureBlip(0, widest, w * across, h * 0.45f);
  if (records)
    records->Release();
}
void TreasureFoundLeft() { TreasureFoundAt(0.02f); }
void TreasureFoundRight() { TreasureFoundAt(0.98f); }
MENU3BASE *Pause() { return MenuPush(Menus(), "MenuInGame"); }
MENU3BASE *OnlineError() {
  MenuDeactivateTop();
  MENU3BASE *notice = MENUWFCERROR::Open("MenuLeaderboard", "MenuStages", kNoAccountCode, Menus(), false);
  if (!notice)
    MenuActivateTop();
  return notice;
}

// The zoom's hint on the running hunt: Z held with the rifle and no scope,
// then with the handgun; each says why nothing zooms. The hint is let go
// and put away after its picture, the rifle taken up again.
MENU3BASE *ZoomHintRifle() {
  Tmb1GameGet()->EnablePlayerControl(true);
  return RunningHunt();
}
MENU3BASE *ZoomHintHandgun() {
  DriveKeyTap(SDL_SCANCODE_Q);
  return ZoomHintRifle();
}
void HoldZoom() { DriveKeyHold(SDL_SCANCODE_Z, true); }
void LetZoomGo(MENU3BASE *) {
  DriveKeyHold(SDL_SCANCODE_Z, false);
  MENUGAMERUNNING *hunt = RunningHunt();
  if (hunt && hunt->caption)
    hunt->caption->captionState = HUDCAPTION_HIDDEN;
  ENTSHOOTERPLAYER *shooter = Tmb1GameGet()->GetShooter(0);
  if (shooter && shooter->GetCurrentWeapon() == shooter->GetSecondaryWeapon())
    DriveKeyTap(SDL_SCANCODE_Q);
}

// A screen over the hunt goes as it came: popped, or destroyed with the
// hunt on top again.
void CloseOverHunt(MENU3BASE *screen) {
  if (!screen || MenuPopIfTop(screen))
    return;
  screen->DestroyTree();
  MenuActivateTop();
}

// Page turns, a few frames after a page's picture (frame 0 the picture's).
void NextByReturn(int frame) {
  if (frame == 0)
    DriveKeyTap(SDL_SCANCODE_RETURN);
}
void DownTwice(int frame) {
  if (frame == 0 || frame == 3)
    DriveKeyTap(SDL_SCANCODE_DOWN);
}
void NextFromBack(int frame) {  // the focus starts on back, next is right of it
  if (frame == 0)
    DriveKeyTap(SDL_SCANCODE_RIGHT);
  else if (frame == 3)
    DriveKeyTap(SDL_SCANCODE_RETURN);
}

// ---- The small faults a new player meets: their scenes and measures ----

// The trophy wall with the first ten achievements earned; the pointer goes
// to the middle of the plaque drawn furthest right (a few frames on, once
// the view is drawn).
MENU3BASE *TrophyWall() {
  for (int id = 0; id < 10; ++id)
    Tmb1GameGet()->GetProfile()->UnlockAchievement(id);
  MENULODGE::SetStartStation("WptTrophies");
  return Lodge();
}

// The main menu as the lodge's exit leaves it: the focus on "Hunting
// Lodge", the item the player left by.
MENU3BASE *MainMenuFromLodge() {
  MENU3BASE *main = MenuOpen("MenuMain", Menus());
  if (!main || !main->FocusControl(MAINMENU_LODGE))
    return nullptr;
  SLEVENT toLodge = {SL_CONTROL, MAINMENU_LODGE, CTL3N_ACTIVATED, 0};
  main->OnInput(&toLodge);
  MENU3BASE *lodge = MenuTop();
  SLEVENT exit = {SL_CONTROL, LODGE_EXIT, CTL3N_ACTIVATED, 0};
  if (!lodge || !lodge->IsClassName("MenuLodge") || lodge->OnInput(&exit) != 0)
    return nullptr;
  return static_cast<MENU3BASE *>(Menus()->FindClass("MenuMain"));
}

// The profile list (a profile in use: Ranger's slot under the bar) where a
// mouse player took the next slot by the arrow key and Enter and then moved
// the pointer in a straight line to Accept, across the slots below.
MENU3BASE *ProfilesPointerToAccept() { return Profiles(); }

// The profile list after Delete and Back with another slot than the one in
// play chosen (Ada's, made for it), each screen handing over through its
// own handler as a click has it: the bar is back on Ada's slot.
int gDeleteBackSlot = -1;
MENU3BASE *ProfilesDeleteBack() {
  ENTTMB1GAME *rules = Tmb1GameGet();
  gDeleteBackSlot = (rules->GetProfileSlot() + 1) % PROFILE_SLOTS;
  PROFILE ada;
  const char16_t name16[] = u"Ada";
  std::copy(std::begin(name16), std::end(name16), ada.name);
  ada.saved = 1;
  if (rules->WriteProfile(&ada, gDeleteBackSlot) != 0)
    return nullptr;
  MENU3BASE *list = Profiles();
  SLEVENT choose = {SL_CONTROL, gDeleteBackSlot, CTL3N_ACTIVATED, 0};
  if (!list || list->OnInput(&choose) != 1)
    return nullptr;
  return PressedOn(PressedOn(list, PROFILES_DELETE, "MenuProfileDelete"), PROFDEL_BACK, "MenuProfiles");
}


enum GALLERYKIND {
  OVER_FRONT_END,  // opened on a cleared screen
  THE_HUNT,        // starts the hunt and waits until it runs
  OVER_HUNT,       // over the running hunt, closed after its picture
  ON_HUNT,         // the running hunt changed, put back after its picture
};

struct GALLERYSTEP {
  const char *name;
  MENU3BASE *(*open)();
  int pages;  // pictures, turned by turn between them
  void (*turn)(int frame);
  GALLERYKIND kind;
  void (*underWay)();  // a hunt's: once it runs, before it settles; on the hunt: a little before its picture
  void (*close)(MENU3BASE *screen);  // ON_HUNT: puts the hunt back
};

const GALLERYSTEP kSteps[] = {
    {"MainMenu", MainMenu, 1, nullptr, OVER_FRONT_END, nullptr, nullptr},
    {"RoundOverGold", RoundOverGold, 1, nullptr, OVER_FRONT_END, nullptr, nullptr},
    {"RoundOverNoMedal", RoundOverNone, 1, nullptr, OVER_FRONT_END, nullptr, nullptr},
    {"CoopTotals", CoopTotals, 1, nullptr, OVER_FRONT_END, nullptr, nullptr},
    {"CoopRoundOver", CoopRoundOver, 1, nullptr, OVER_FRONT_END, nullptr, nullptr},
    {"VersusWinner", VersusWinner, 1, nullptr, OVER_FRONT_END, nullptr, nullptr},
    {"VersusRoundOver", VersusRoundOver, 1, nullptr, OVER_FRONT_END, nullptr, nullptr},
    {"VersusWinnerOne", VersusWinnerOne, 1, nullptr, OVER_FRONT_END, nullptr, nullptr},
    {"VersusRoundOverAlone", VersusRoundOverAlone, 1, nullptr, OVER_FRONT_END, nullptr, nullptr},
    {"Options", Options, 1, nullptr, OVER_FRONT_END, nullptr, nullptr},
    {"OptionsGame", OptionsGame, 1, nullptr, OVER_FRONT_END, nullptr, nullptr},
    {"OptionsControls", OptionsControls, 1, nullptr, OVER_FRONT_END, nullptr, nullptr},
    {"OptionsAfterSound", OptionsAfterSound, 1, nullptr, OVER_FRONT_END, nullptr, nullptr},
    {"Hunt", Hunt, 1, nullptr, THE_HUNT, nullptr, nullptr},
    {"ZoomHint", ZoomHintRifle, 1, nullptr, ON_HUNT, HoldZoom, LetZoomGo},
    {"ZoomHintHandgun", ZoomHintHandgun, 1, nullptr, ON_HUNT, HoldZoom, LetZoomGo},
    {"NoticeAccessory", AccessoryNotice, 1, nullptr, OVER_HUNT, nullptr, nullptr},
    {"NoticeAchievement", AchieveNotice, 1, nullptr, OVER_HUNT, nullptr, nullptr},
    {"NoticeWeapons", WeaponNotice, 1, nullptr, OVER_HUNT, nullptr, nullptr},
    {"NameEntry", NameEntry, 1, nullptr, OVER_HUNT, nullptr, nullptr},
    {"OnlineError", OnlineError, 1, nullptr, OVER_HUNT, nullptr, nullptr},
    {"NoticeUnlock", UnlockNotice, 1, nullptr, OVER_HUNT, nullptr, nullptr},
    {"DevColumn", DevColumn, 1, nullptr, ON_HUNT, nullptr, CloseDevColumn},
    {"HuntBlips", LastMinute, 1, nullptr, ON_HUNT, BlipsPopUp, nullptr},
    {"TreasureLeft", LastMinute, 1, nullptr, ON_HUNT, TreasureFoundLeft, nullptr},
    {"TreasureRight", LastMinute, 1, nullptr, ON_HUNT, TreasureFoundRight, nullptr},
    {"QuitEvent", QuitEvent, 1, nullptr, OVER_HUNT, nullptr, nullptr},
    {"Credits", Credits, 1, nullptr, OVER_FRONT_END, nullptr, nullptr},
    {"QuitQuestion", QuitQuestion, 1, nullptr, OVER_FRONT_END, nullptr, nullptr},
    {"Profiles", Profiles, 1, nullptr, OVER_FRONT_END, nullptr, nullptr},
    {"ProfilesArrows", Profiles, 2, DownTwice, OVER_FRONT_END, nullptr, nullptr},  // then two rows down
    {"ProfileKeyboard", ProfileKeyboard, 1, nullptr, OVER_FRONT_END, nullptr, nullptr},
    {"PlayModes", PlayModes, 1, nullptr, OVER_FRONT_END, nullptr, nullptr},
    {"StageCard", StageCard, 1, nullptr, OVER_FRONT_END, nullptr, nullptr},
    {"StageCardSingle", StageCardSingle, 1, nullptr, OVER_FRONT_END, nullptr, nullptr},
    {"StageCardLocked", StageCardLocked, 1, nullptr, OVER_FRONT_END, nullptr, nullptr},
    {"Leaderboard", Leaderboard, 1, nullptr, OVER_FRONT_END, nullptr, nullptr},
    {"Join", Join, 2, NextByReturn, OVER_FRONT_END, nullptr, nullptr},  // then the keyboard's hunter is ready
    {"SendQuestion", SendQuestion, 1, nullptr, OVER_FRONT_END, nullptr, nullptr},
    {"ScoreSent", ScoreSent, 1, nullptr, OVER_FRONT_END, nullptr, nullptr},
    {"Picker", Picker, 1, nullptr, OVER_FRONT_END, nullptr, nullptr},
    {"Lodge", Lodge, 1, nullptr, OVER_FRONT_END, nullptr, nullptr},
    {"LodgeRifles", LodgeRifles, 1, nullptr, OVER_FRONT_END, nullptr, nullptr},
    {"LodgeDisplayCase", LodgeDisplayCase, 1, nullptr, OVER_FRONT_END, nullptr, nullptr},
    {"TrophyWallPointed", TrophyWall, 1, nullptr, OVER_FRONT_END, nullptr, nullptr},
    {"MainMenuFromLodge", MainMenuFromLodge, 1, nullptr, OVER_FRONT_END, nullptr, nullptr},
    {"ProfilesPointerToAccept", ProfilesPointerToAccept, 1, nullptr, OVER_FRONT_END, nullptr, nullptr},
    {"ProfilesDeleteBack", ProfilesDeleteBack, 1, nullptr, OVER_FRONT_END, nullptr, nullptr},
    {"ShopRifles", Shop0, 1, nullptr, OVER_FRONT_END, nullptr, nullptr},
    {"ShopLocked", ShopLocked, 1, nullptr, OVER_FRONT_END, nullptr, nullptr},
    {"ShopShotguns", Shop2, 1, nullptr, OVER_FRONT_END, nullptr, nullptr},
    {"ShopGlasses", Shop3, 1, nullptr, OVER_FRONT_END, nullptr, nullptr},
    {"ShopScopes", Shop4, 1, nullptr, OVER_FRONT_END, nullptr, nullptr},
    {"ShopAccessories", Shop5, 1, nullptr, OVER_FRONT_END, nullptr, nullptr},
    {"ShopJacket", ShopJacket, 1, nullptr, OVER_FRONT_END, nullptr, nullptr},
    {"TrophyRoom", TrophyRoom, 2, NextFromBack, OVER_FRONT_END, nullptr, nullptr},
    {"Manual", Manual, 5, NextByReturn, OVER_FRONT_END, nullptr, nullptr},
    {"HuntVersus", HuntVersus, 1, nullptr, THE_HUNT, VersusUnderWay, nullptr},
    {"PauseVersus", Pause, 1, nullptr, OVER_HUNT, nullptr, nullptr},
};
const int kStepCount = sizeof kSteps / sizeof kSteps[0];

// The rectangle a text control's text covers on the screen, in menu units.
bool TextRect(const CTL3BASE *c, CTL3RECT *out) {
  if (!EntIsKindOf(&CTL3STATICTEXT::classInfo, c) || !c->font || !c->visible)
    return false;
  const char16_t *shown = static_cast<const CTL3STATICTEXT *>(c)->GetShownText();
  std::u16string text = shown ? shown : u"";
  while (!text.empty() && text.back() == u'\n')  // trailing breaks draw nothing
    text.pop_back();
  if (text.empty())
    return false;
  const float fit = static_cast<const CTL3STATICTEXT *>(c)->FitFactor();  // as the text is drawn
  c->font->SetScale(c->horizScale * fit, c->vertScale * fit);
  c->font->SetCharSpacing(static_cast<const CTL3STATICTEXT *>(c)->charSpacing);
  float w = 0, h = 0;
  if (c->font->MeasureText(text.c_str(), &w, &h, 0) != 0 || w <= 0)
    return false;
  VECTOR3 at;
  c->AnchorPoint(&at, &c->position);
  const float left = c->horizAlign == CTL3AL_FAR ? at.x - w : c->horizAlign == CTL3AL_CENTER ? at.x - w / 2 : at.x;
  const float top = c->vertAlign == CTL3AL_FAR ? at.y - h : c->vertAlign == CTL3AL_CENTER ? at.y - h / 2 : at.y;
  *out = CTL3RECT{left, top, left + w, top + h};
  return true;
}

std::string TmbNarrow(const char16_t *text) {
  std::string out;
  for (; text && *text; ++text)
    out += *text < 128 && *text >= 32 ? static_cast<char>(*text) : '?';
  return out;
}

bool Overlap(const CTL3RECT &a, const CTL3RECT &b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

void Note(DRIVESTATE *s, const char *format, const char *step, const char *what) {
  size_t used = strlen(s->galleryFaults);
  snprintf(s->galleryFaults + used, sizeof s->galleryFaults - used, format, used ? ";" : "", step, what);
}

// The area inside a dialog's frame: its pattern less the frame's border,
// which is drawn over the pattern's edges. False on a screen without one.
bool DialogInside(MENU3BASE *menu, CTL3RECT *out) {
  const float kBorder = 3;
  for (ENTBASE *c = menu->GetChild(); c; c = c->GetNext()) {
    if (!EntIsKindOf(&CTL3STATICGRAPHIC::classInfo, c))
      continue;
    const auto *pattern = static_cast<CTL3STATICGRAPHIC *>(c);
    if (!pattern->visible || !strstr(pattern->textureName, "ZebraPattern"))
      continue;
    const CTL3RECT &r = pattern->screenRect;
    *out = CTL3RECT{r.left + kBorder, r.top + kBorder, r.right - kBorder, r.bottom - kBorder};
    return true;
  }
  return false;
}

// Texts must lie on the screen; inside a dialog a button must lie inside its
// frame and a text within its sides (a title stands on the frame's top); a
// results medal must cover no text and show whole in its view.
void Measure(DRIVESTATE *s, const char *step, MENU3BASE *menu) {
  const float width = static_cast<float>(gDx9.screenWidth), height = static_cast<float>(gDx9.screenHeight);
  CTL3RECT medal{0, 0, 0, 0}, view{0, 0, 0, 0};
  bool hasMedal = false;
  for (ENTBASE *c = menu->GetChild(); c; c = c->GetNext())
    if (EntIsKindOf(&CTL3MODEL2::classInfo, c) && static_cast<CTL3MODEL2 *>(c)->visible &&
        static_cast<CTL3MODEL2 *>(c)->GetModelBounds(&medal)) {
      hasMedal = strncmp(step, "RoundOver", 9) == 0;
      auto *m = static_cast<CTL3MODEL2 *>(c);
      VECTOR3 at;
      m->AnchorPoint(&at, &m->position);
      view = CTL3RECT{at.x - m->viewport[2] / 2.0f, at.y - m->viewport[3] / 2.0f, at.x + m->viewport[2] / 2.0f,
                      at.y + m->viewport[3] / 2.0f};
    }
  if (hasMedal) {
    s->galleryMedals++;
    if (medal.left < view.left || medal.right > view.right || medal.top < view.top || medal.bottom > view.bottom)
      Note(s, "%s%s: medal cut by its view%s", step, "");
  }
  std::vector<std::pair<CTL3RECT, std::string>> taken;  // medals, texts and buttons so far
  for (ENTBASE *c = menu->GetChild(); c; c = c->GetNext())  // a stage's medal icon, where it shows one
    if (EntIsKindOf(&CTL3STATICGRAPHIC::classInfo, c) && strcmp(c->GetName(), "Medals") == 0) {
      const auto *icon = static_cast<CTL3STATICGRAPHIC *>(c);
      if (icon->visible && icon->uv.b != icon->uv.r)
        taken.push_back({icon->screenRect, "a medal"});
    }
  CTL3RECT inside = {};
  const bool dialog = DialogInside(menu, &inside);
  for (ENTBASE *c = menu->GetChild(); c; c = c->GetNext()) {
    CTL3RECT r;
    const auto *control = static_cast<CTL3BASE *>(c);
    if (EntIsKindOf(&CTL3BUTTONBASE::classInfo, c) && control->visible && !TextRect(control, &r)) {
      const CTL3RECT &b = control->screenRect;
      const float kCellMargin = 4;  // a button's picture stops short of its cell
      if (dialog && (b.left + kCellMargin < inside.left || b.right - kCellMargin > inside.right ||
                     b.top + kCellMargin < inside.top || b.bottom - kCellMargin > inside.bottom))
        Note(s, "%s%s: a button over the frame: %s", step, std::to_string(control->id).c_str());
      const CTL3RECT picture{b.left + kCellMargin, b.top + kCellMargin, b.right - kCellMargin, b.bottom - kCellMargin};
      for (const auto &[other, what] : taken)
        if (Overlap(picture, other))
          Note(s, "%s%s: a button over %s", step, (what + " (button " + std::to_string(control->id) + ")").c_str());
      taken.push_back({b, "a button"});
      continue;
    }
    if (EntIsKindOf(&CTL3SCROLLINGTEXT::classInfo, c) && control->visible && control->font) {
      // Its lines pass through the band from its top limit to its bottom
      // limit's line, as wide as the screen.
      const auto *scroll = static_cast<const CTL3SCROLLINGTEXT *>(c);
      const CTL3RECT band{-width, static_cast<float>(scroll->topLimit), width,
                          static_cast<float>(scroll->bottomLimit) + control->font->GetLineHeight()};
      control->AnchorRect(&r, &band);
      taken.push_back({r, "the scrolling lines"});
      continue;
    }
    if (!TextRect(control, &r))
      continue;
    s->galleryTexts++;
    char text[64];
    snprintf(text, sizeof text, "%s", TmbNarrow(static_cast<CTL3STATICTEXT *>(c)->GetShownText()).c_str());
    if (r.left < 0 || r.top < 0 || r.right > width || r.bottom > height)
      Note(s, "%s%s: off screen: %s", step, text);
    // A title stands on the frame's top, above the pattern.
    if (dialog && r.bottom > inside.top && (r.left < inside.left || r.right > inside.right))
      Note(s, "%s%s: runs into the frame: %s", step, text);
    if (hasMedal && Overlap(r, medal))
      Note(s, "%s%s: medal over %s", step, text);
    for (const auto &[other, what] : taken)
      if (Overlap(r, other))
        Note(s, "%s%s: texts run into each other: %s", step, (text + std::string(" and ") + what).c_str());
    taken.push_back({r, text});
  }
}

// The hunt's HUD: the equipment icons, the hearts and the hunter-vision
// label of the bottom panel, and every hunter's score (with its chain
// line), ammunition row and reload hint, lie on the screen, none over
// another.
std::vector<std::pair<CTL3RECT, std::string>> HudParts(MENUGAMERUNNING *hunt) {
  std::vector<std::pair<CTL3RECT, std::string>> parts;
  if (hunt->iconBar && hunt->iconBar->TestFlag(EF_VISIBLE))
    for (int slot = 0; slot < HUDICONBAR_SLOTS; ++slot) {
      CTL3RECT r;
      if (hunt->iconBar->GetSlotRect(slot, &r))
        parts.push_back({r, "icon " + std::to_string(slot)});
    }
  for (int i = 0; i < HUNT_PLAYERS; ++i) {
    const std::string whose = "player " + std::to_string(i + 1) + "'s ";
    CTL3RECT r;
    if (hunt->score[i] && hunt->score[i]->TestFlag(EF_VISIBLE)) {
      hunt->score[i]->GetExtent(&r);
      parts.push_back({r, whose + "score"});
    }
    if (hunt->ammo[i] && hunt->ammo[i]->TestFlag(EF_VISIBLE)) {
      hunt->ammo[i]->GetExtent(&r);
      parts.push_back({r, whose + "ammunition"});
    }
    if (hunt->reloadHint[i] && hunt->reloadHint[i]->TestFlag(EF_VISIBLE) && TextRect(hunt->reloadHint[i], &r))
      parts.push_back({r, whose + "reload hint"});
  }
  if (hunt->health && hunt->health->TestFlag(EF_VISIBLE))
    for (int pip = 0; pip < 5; ++pip) {
      CTL3RECT r;
      hunt->health->GetPipRect(pip, &r);
      parts.push_back({r, "heart " + std::to_string(pip)});
    }
  CTL3RECT label;
  if (hunt->visionLabel && TextRect(hunt->visionLabel, &label))
    parts.push_back({label, "hunter-vision label"});
  return parts;
}

// Every score pop-up on show lies whole on the screen, its text below the
// top counters (its echo may grow over them).
void MeasureBlips(DRIVESTATE *s, const char *step, MENUGAMERUNNING *hunt) {
  const ENTSCOREBLIP *pool = Tmb1GameGet()->GetScoreBlips();
  TEXFONT2 *font = TEXFONT2::Find("Hard Compound_20");
  if (!pool || !font)
    return;
  const float width = static_cast<float>(gDx9.screenWidth), height = static_cast<float>(gDx9.screenHeight);
  const float counters = hunt->GetCountersBottom();
  for (const SCOREBLIPTEXT &t : pool->texts) {
    if (t.phase < BLIP_FADEIN || t.kind != BLIP_PLAIN || t.horizAnchor != CTL3A_START)
      continue;
    font->SetScale(1, 1);
    font->SetCharSpacing(0);
    float w = 0, h = 0;
    font->MeasureText(t.text, &w, &h, 0);
    const float top = t.position.y - font->fontHeight / 2;
    if (t.position.x - w / 2 < 0 || t.position.x + w / 2 > width || top + h > height)
      Note(s, "%s%s: a pop-up runs off the screen: %s", step, TmbNarrow(t.text).c_str());
    if (top < counters)
      Note(s, "%s%s: a pop-up runs into the counters: %s", step, TmbNarrow(t.text).c_str());
  }
}

void MeasureHud(DRIVESTATE *s, const char *step, MENUGAMERUNNING *hunt) {
  const std::vector<std::pair<CTL3RECT, std::string>> parts = HudParts(hunt);
  s->galleryHudParts += static_cast<int>(parts.size());
  const float width = static_cast<float>(gDx9.screenWidth), height = static_cast<float>(gDx9.screenHeight);
  for (size_t i = 0; i < parts.size(); ++i) {
    const CTL3RECT &a = parts[i].first;
    if (a.left < 0 || a.top < 0 || a.right > width || a.bottom > height)
      Note(s, "%s%s: off screen: %s", step, parts[i].second.c_str());
    for (size_t j = i + 1; j < parts.size(); ++j)
      if (Overlap(a, parts[j].first))
        Note(s, "%s%s: HUD parts over each other: %s", step, (parts[i].second + " and " + parts[j].second).c_str());
  }
}

// The zoom's hint shows the player's reason (a scope, or the handgun), and
// the caption's box, as drawn, lies on the screen and over none of the
// HUD's parts; every line of its text lies inside the box.
void MeasureZoomHint(DRIVESTATE *s, const char *step, MENUGAMERUNNING *hunt) {
  ENTSHOOTERPLAYER *shooter = Tmb1GameGet()->GetShooter(0);
  HUDCAPTION *caption = hunt ? hunt->caption : nullptr;
  if (!shooter || !caption || !caption->font)
    return Note(s, "%s%s: no caption to measure%s", step, "");
  const bool handgun = shooter->GetCurrentWeapon() == shooter->GetSecondaryWeapon();
  const char16_t *reason = GameGetString(handgun ? SHOOTER_STR_HANDGUN_NO_ZOOM : SHOOTER_STR_NEED_SCOPE);
  if (caption->captionState != HUDCAPTION_SHOWING || std::u16string(caption->captionText) != reason)
    return Note(s, "%s%s: the zoom does not say why: %s", step, TmbNarrow(caption->captionText).c_str());
  CTL3RECT box{caption->boxLeft, caption->boxTop, caption->boxRight, caption->boxBottom};
  caption->AnchorRect(&box, &box);
  box.top -= caption->boxHeight;
  box.bottom -= caption->boxHeight;
  const float width = static_cast<float>(gDx9.screenWidth), height = static_cast<float>(gDx9.screenHeight);
  if (box.left < 0 || box.top < 0 || box.right > width || box.bottom > height)
    Note(s, "%s%s: off screen: %s", step, ("the caption " + TmbNarrow(caption->shownText)).c_str());
  caption->font->SetScale(1, 1);
  caption->font->SetCharSpacing(0);
  float w = 0, h = 0;
  caption->font->MeasureText(caption->shownText, &w, &h, 0);
  if (w > box.right - box.left || h > box.bottom - box.top)
    Note(s, "%s%s: the caption's text runs past its box%s", step, "");
  for (const auto &[part, what] : HudParts(hunt))
    if (Overlap(box, part))
      Note(s, "%s%s: the caption covers %s", step, what.c_str());
}

// The shop's item turns on the card's free middle: in no turn does it cross
// the stat labels or their pips, the item's name and state above it, the
// credits or the buttons.
void MeasureShop(DRIVESTATE *s, const char *step, MENUBUYEQUIP *shop) {
  CTL3RECT sweep, r;
  if (!shop->model || !shop->model->GetModelBounds(&sweep))
    return;
  for (const CTL3BASE *stats : {shop->statLabel, shop->statValues})
    if (stats && TextRect(stats, &r) && Overlap(sweep, r))
      Note(s, "%s%s: the turning item crosses the ratings%s", step, "");
  for (const CTL3BASE *text : {shop->title, shop->equippedNote, shop->creditsNote, shop->credits, shop->price})
    if (text && TextRect(text, &r) && Overlap(sweep, r))
      Note(s, "%s%s: the turning item crosses a text: %s", step,
           TmbNarrow(static_cast<const CTL3STATICTEXT *>(text)->GetShownText()).c_str());
  for (ENTBASE *c = shop->GetChild(); c; c = c->GetNext()) {
    const auto *button = static_cast<const CTL3BASE *>(c);
    if (!EntIsKindOf(&CTL3BUTTONBASE::classInfo, c) || !button->visible)
      continue;
    if (Overlap(sweep, TextRect(button, &r) ? r : button->screenRect))
      Note(s, "%s%s: the turning item crosses button %s", step, std::to_string(button->id).c_str());
  }
}

// A check box without a label stands on its row: its tick's middle is
// near the middle of the text nearest to it in height (the row's label).
void MeasureCheckBoxes(DRIVESTATE *s, const char *step, MENU3BASE *menu) {
  for (ENTBASE *c = menu->GetChild(); c; c = c->GetNext()) {
    if (!EntIsKindOf(&CTL3GRAPHICCHECKBOX::classInfo, c))
      continue;
    const auto *box = static_cast<CTL3GRAPHICCHECKBOX *>(c);
    if (!box->visible || box->text[0])
      continue;
    const CTL3RECT tick = box->TickRect();
    const float middle = (tick.top + tick.bottom) / 2;
    float nearest = 1e9f;
    CTL3RECT r;
    for (ENTBASE *t = menu->GetChild(); t; t = t->GetNext())
      if (TextRect(static_cast<CTL3BASE *>(t), &r))
        nearest = std::min(nearest, std::fabs((r.top + r.bottom) / 2 - middle));
    if (nearest > (tick.bottom - tick.top) / 4)
      Note(s, "%s%s: check box %s stands off its row", step, std::to_string(box->id).c_str());
  }
}

// One row of the profile list looks chosen: a slot the focus lights, other
// than the one under the bar, is not in the bar's gold.
void MeasureProfiles(DRIVESTATE *s, const char *step, MENUPROFILES *list) {
  const CTL3BASE *focus = Ctl3GetFocus();
  if (!focus || focus->GetParent() != list || focus->id < 0 || focus->id >= PROFILE_SLOTS ||
      focus->id == list->currentSlot)
    return;
  const uint32_t lit = focus->GetStateColor();
  if ((lit >> 16 & 0xFF) > 0xC0 && (lit >> 8 & 0xFF) > 0xA0 && (lit & 0xFF) < 0x80)
    Note(s, "%s%s: the bar and the focus mark two rows%s", step, "");
}

// The name box starts with the profile's name.
void MeasureNamePreset(DRIVESTATE *s, const char *step, MENUHIGHSCORENAME *entry) {
  std::string expected;
  for (const char16_t *c = kProfileName; *c; ++c)
    expected += static_cast<char>(*c);
  if (expected != entry->GetEditText())
    Note(s, "%s%s: the name box shows %s, not the profile's name", step, entry->GetEditText());
}

// Ctrl+C opens the developer column: its buttons have their font and lie
// on the screen.
void MeasureDevColumn(DRIVESTATE *s, const char *step, MENUGAMERUNNING *hunt) {
  if (!hunt || !hunt->devItemsShown)
    return Note(s, "%s%s: Ctrl+C did not open the developer column%s", step, "");
  const float width = static_cast<float>(gDx9.screenWidth), height = static_cast<float>(gDx9.screenHeight);
  std::vector<CTL3RECT> buttons;
  for (ENTBASE *c = hunt->GetChild(); c; c = c->GetNext()) {
    const auto *button = static_cast<CTL3BASE *>(c);
    if (!EntIsKindOf(&CTL3BUTTONBASE::classInfo, c) || !button->visible || !button->font)
      continue;
    const CTL3RECT &r = button->screenRect;
    if (r.left < 0 || r.top < 0 || r.right > width || r.bottom > height)
      Note(s, "%s%s: off screen: %s", step, ("developer button " + std::to_string(button->id)).c_str());
    buttons.push_back(r);
  }
  if (buttons.empty())
    Note(s, "%s%s: the developer column shows no button%s", step, "");
}

// Under a notice the hunt's top parts hide (the scores, the timer, and
// with several hunters their ammunition rows and reload hints): its title
// stands where they do on a small screen.
void MeasureCovered(DRIVESTATE *s, const char *step) {
  MENUGAMERUNNING *hunt = RunningHunt();
  if (!hunt)
    return Note(s, "%s%s: no hunt under it%s", step, "");
  std::vector<const CTL3BASE *> top = {hunt->timer};
  for (int i = 0; i < HUNT_PLAYERS; ++i)
    for (const CTL3BASE *part : {static_cast<CTL3BASE *>(hunt->score[i]), static_cast<CTL3BASE *>(hunt->ammo[i]),
                                 hunt->reloadHint[i]})
      if (part && part->vertAnchor == CTL3A_START)
        top.push_back(part);
  for (const CTL3BASE *part : top)
    if (part && part->TestFlag(EF_VISIBLE))  // what the HUD draws by
      Note(s, "%s%s: a top part of the HUD shows under it%s", step, "");
  if (const ENTSCOREBLIP *blips = Tmb1GameGet()->GetScoreBlips(); blips && blips->TestFlag(EF_VISIBLE))
    Note(s, "%s%s: the score pop-ups show under it%s", step, "");
}

// The mean colour of a rectangle of the frame as drawn, 0-255 per channel.
bool MeanColour(const CTL3RECT &r, float out[3]) {
  IMAGE *frame = D3dReadBackBuffer(gDx9.screenWidth, gDx9.screenHeight);
  if (!frame)
    return false;
  const int left = std::max(0, static_cast<int>(r.left)), top = std::max(0, static_cast<int>(r.top));
  const int right = std::min(frame->width, static_cast<int>(r.right)), bottom = std::min(frame->height, static_cast<int>(r.bottom));
  double sum[3] = {0, 0, 0};
  long count = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x, ++count) {
      const uint8_t *p = frame->pixels + static_cast<size_t>(y) * frame->pitch + static_cast<size_t>(x) * 4;
      for (int c = 0; c < 3; ++c)
        sum[c] += p[2 - c];
    }
  ImgFree(frame);
  if (count == 0)
    return false;
  for (int c = 0; c < 3; ++c)
    out[c] = static_cast<float>(sum[c] / count);
  return true;
}

// Relative luminance of a pixel of the frame (B, G, R bytes).
float Luminance(const uint8_t *bgr) {
  float sum = 0;
  const float weight[3] = {0.0722f, 0.7152f, 0.2126f};
  for (int c = 0; c < 3; ++c) {
    const float v = bgr[c] / 255.0f;
    sum += weight[c] * (v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f));
  }
  return sum;
}

// A text over the lodge's world must read whatever stands behind it. The
// frame is read once with the screen's texts hidden, the frame before its
// picture, and once as pictured. The pixels a text lightens to near its
// colour are its letters (the lodge's texts are light); nine in ten must stand
// out by a contrast ratio of at least 3 from the darkest pixel near them
// as drawn: their outline, or the world where they have none.
struct BEHIND {
  std::vector<CTL3BASE *> hidden;
  IMAGE *frame = nullptr;
};
BEHIND gBehind;

void HideTexts(MENU3BASE *menu) {
  for (ENTBASE *c = menu->GetChild(); c; c = c->GetNext()) {
    CTL3RECT r;
    if (TextRect(static_cast<CTL3BASE *>(c), &r)) {
      gBehind.hidden.push_back(static_cast<CTL3BASE *>(c));
      static_cast<CTL3BASE *>(c)->SetVisible(false);
    }
  }
}

void ReadBehindAndShowTexts() {
  ImgFree(gBehind.frame);
  gBehind.frame = D3dReadBackBuffer(gDx9.screenWidth, gDx9.screenHeight);
  for (CTL3BASE *c : gBehind.hidden)
    c->SetVisible(true);
  gBehind.hidden.clear();
}

// Within r of the frame: the pixels a text of colour ink lightens to near
// its colour (its letters; the texts measured are light), and of them those
// that stand out by a contrast ratio under 3 from the darkest pixel near
// them.
void LegibleIn(const IMAGE *frame, const IMAGE *behind, const CTL3RECT &r, uint32_t colour, int *letters, int *faint) {
  const int left = std::max(0, static_cast<int>(r.left)), top = std::max(0, static_cast<int>(r.top));
  const int right = std::min(frame->width, static_cast<int>(r.right));
  const int bottom = std::min(frame->height, static_cast<int>(r.bottom));
  auto at = [](const IMAGE *image, int x, int y) {
    return image->pixels + static_cast<size_t>(y) * image->pitch + static_cast<size_t>(x) * 4;
  };
  const uint8_t ink[3] = {static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 8),
                          static_cast<uint8_t>(colour >> 16)};
  // A letter's body, not its blended edge; a focused text throbs, drawn at
  // its colour's opacity over what is behind it.
  const float opacity = static_cast<float>(colour >> 24) / 255;
  const float full = 0.75f * opacity * Luminance(ink);
  const int kNear = 4;
  *letters = *faint = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      const uint8_t *a = at(frame, x, y), *b = at(behind, x, y);
      const float la = Luminance(a);
      if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) < 24 || la <= Luminance(b) ||
          la < full)
        continue;
      float darkest = la;
      for (int ny = std::max(0, y - kNear); ny <= std::min(frame->height - 1, y + kNear); ++ny)
        for (int nx = std::max(0, x - kNear); nx <= std::min(frame->width - 1, x + kNear); ++nx)
          darkest = std::min(darkest, Luminance(at(frame, nx, ny)));
      ++*letters;
      *faint += (la + 0.05f) / (darkest + 0.05f) < 3;
    }
}

// A text is legible when enough of it shows and nine letters in ten stand out.
void NoteLegible(DRIVESTATE *s, const char *step, const std::string &text, int letters, int faint, const char *over) {
  if (letters < 20)
    Note(s, "%s%s: a text does not show: %s", step, text.c_str());
  else if (faint * 10 > letters)
    Note(s, "%s%s: a text is hard to read over %s", step, (std::string(over) + ": " + text).c_str());
}

void MeasureLegible(DRIVESTATE *s, const char *step, MENU3BASE *menu) {
  IMAGE *frame = D3dReadBackBuffer(gDx9.screenWidth, gDx9.screenHeight);
  const IMAGE *behind = gBehind.frame;
  if (!frame || !behind || behind->width != frame->width || behind->height != frame->height) {
    ImgFree(frame);
    return;
  }
  for (ENTBASE *c = menu->GetChild(); c; c = c->GetNext()) {
    CTL3RECT r;
    if (!TextRect(static_cast<CTL3BASE *>(c), &r))
      continue;
    int letters = 0, faint = 0;
    LegibleIn(frame, behind, r, static_cast<CTL3BASE *>(c)->GetStateColor(), &letters, &faint);
    NoteLegible(s, step, TmbNarrow(static_cast<const CTL3STATICTEXT *>(c)->GetShownText()), letters, faint,
                "the world");
  }
  ImgFree(frame);
}

// The focused control of a screen must stand out as the game shows focus,
// warm gold over white (or, on a profile row lit but not chosen, pale blue):
// its colours with the focus and, a few frames after the focus is taken
// away, without it; the balance of red and blue must move (a focus that
// only dimmed a control read as greyed out).
struct FOCUSLOOK {
  CTL3BASE *control = nullptr;
  CTL3RECT rect{0, 0, 0, 0};
  float focused[3] = {0, 0, 0};
};
FOCUSLOOK gFocus;
ENTWATCH gScreenWatch;  // the step's screen while it lives

void FocusTaken(MENU3BASE *menu) {
  gFocus = FOCUSLOOK{};
  CTL3BASE *focus = Ctl3GetFocus();
  // A disabled control waiting for its turn (the join screen's accept) has
  // the look of a disabled control.
  if (!focus || focus->GetParent() != menu || !focus->visible || !focus->enabled)
    return;
  gFocus.control = focus;
  gFocus.rect = focus->screenRect;
  if (!MeanColour(gFocus.rect, gFocus.focused))
    gFocus.control = nullptr;
}

void FocusCompared(DRIVESTATE *s, const char *step) {
  float plain[3];
  if (!gFocus.control || !MeanColour(gFocus.rect, plain))
    return;
  s->galleryFocusChecks++;
  const float warmer = (gFocus.focused[0] - gFocus.focused[2]) - (plain[0] - plain[2]);
  if (std::fabs(warmer) < 8)
    Note(s, "%s%s: the focus hardly shows on control %s", step, std::to_string(gFocus.control->id).c_str());
  gFocus = FOCUSLOOK{};
}

// The hunt step waits (the play rules load the stage and confirm its
// intro) until the hunt has been on top and ready a while. The mouse is
// not touched: the reticle stands where the hunt starts it.
bool HuntSettled(DRIVESTATE *s, const char *screen, const GALLERYSTEP &step) {
  ENTTMB1GAME *rules = Tmb1GameGet();
  const bool running = strcmp(screen, "MenuGameRunning") == 0 && rules && rules->GetFlag(GF_READYTOSTART);
  s->galleryHuntFrames = running ? s->galleryHuntFrames + 1 : 0;
  if (running && s->galleryHuntFrames == 1 && step.underWay)
    step.underWay();
  return s->galleryHuntFrames >= kHuntSettleFrames;
}

bool OnTheHunt(GALLERYKIND kind) { return kind == OVER_HUNT || kind == ON_HUNT; }

// The small faults' measures (their scenes stand before the steps).

// Where a point of the world is drawn: pixels of the back buffer, through
// the view and projection the lodge's viewport draws with; false behind
// the eye.
bool DrawnAt(const VECTOR3 &world, float *x, float *y) {
  ENTBASE *root = GAME::Get()->GetRootEntity();
  ENTBASE *camera = root ? root->FindName("Camera") : nullptr;
  EntView view{};
  if (!camera || !camera->GetCameraView(&view))
    return false;
  VECTOR3 eye;
  Mat4TransformPoint(&world, &view.view, &eye);
  if (eye.z <= 0.1f)
    return false;
  const float f = std::tan(view.fov / 2);
  *x = (eye.x / (eye.z * f * I3dGetAspect()) + 1) / 2 * static_cast<float>(gDx9.screenWidth);
  *y = (1 - eye.y / (eye.z * f)) / 2 * static_cast<float>(gDx9.screenHeight);
  return true;
}

// The earned plaque drawn furthest right on the screen; its name's record.
const ENTBASE *gPointedPlaque;
void PointAtPlaque() {
  ENTBASE *root = GAME::Get()->GetRootEntity();
  ACHIEVEMENTINFOLIST *records = ACHIEVEMENTINFOLIST::Acquire(MENU3BASE::MakePath("Achievements.ini"));
  float bestX = -1, bestY = 0;
  gPointedPlaque = nullptr;
  for (int i = 0; records && root && i < records->GetCount(); ++i) {
    const ENTBASE *plaque = root->FindName(records->GetItem(i)->lodgeFrameName);
    float x = 0, y = 0;
    if (plaque && plaque->GetPos() && (plaque->flags & EF_VISIBLE) && DrawnAt(*plaque->GetPos(), &x, &y) &&
        x < static_cast<float>(gDx9.screenWidth) - 8 && y > 0 && y < static_cast<float>(gDx9.screenHeight) && x > bestX) {
      bestX = x;
      bestY = y;
      gPointedPlaque = plaque;
    }
  }
  if (records)
    records->Release();
  if (gPointedPlaque)
    DriveMouseTo(bestX, bestY);
}

// Where a plaque's box is drawn on the screen; false when a corner is
// behind the eye.
bool PlaqueDrawn(const ENTBASE *plaque, CTL3RECT *out) {
  const float *box = const_cast<ENTBASE *>(plaque)->GetWorldBoxRef();
  if (!box)
    return false;
  *out = CTL3RECT{1e9f, 1e9f, -1e9f, -1e9f};
  for (int corner = 0; corner < 8; ++corner) {
    const VECTOR3 at{box[corner & 1 ? 3 : 0], box[corner & 2 ? 4 : 1], box[corner & 4 ? 5 : 2]};
    float x, y;
    if (!DrawnAt(at, &x, &y))
      return false;
    *out = CTL3RECT{std::min(out->left, x), std::min(out->top, y), std::max(out->right, x), std::max(out->bottom, y)};
  }
  return true;
}

// The lodge's text names the trophy of the plaque pointed at, and neither
// the name nor the description stands on a plaque of the wall.
void MeasureTrophyPointed(DRIVESTATE *s, const char *step, MENULODGE *lodge) {
  const char16_t *name =
      lodge->nameText ? static_cast<const CTL3STATICTEXT *>(static_cast<CTL3BASE *>(lodge->nameText))->GetShownText() : nullptr;
  if (!gPointedPlaque)
    return Note(s, "%s%s: no earned plaque in view%s", step, "");
  if (!lodge->hovered || !name || !name[0])
    return Note(s, "%s%s: the pointer on a plaque's middle names nothing: %s", step, gPointedPlaque->GetName());
  ENTBASE *root = GAME::Get()->GetRootEntity();
  ACHIEVEMENTINFOLIST *records = ACHIEVEMENTINFOLIST::Acquire(MENU3BASE::MakePath("Achievements.ini"));
  for (int i = 0; records && root && i < records->GetCount(); ++i) {
    const ENTBASE *plaque = root->FindName(records->GetItem(i)->lodgeFrameName);
    CTL3RECT drawn, text;
    if (!plaque || !(plaque->flags & EF_VISIBLE) || !PlaqueDrawn(plaque, &drawn))
      continue;
    for (const CTL3BASE *caption : {static_cast<CTL3BASE *>(lodge->nameText), static_cast<CTL3BASE *>(lodge->descriptionText)})
      if (caption && TextRect(caption, &text) && Overlap(text, drawn))
        Note(s, "%s%s: a trophy's text stands on a plaque: %s", step,
             TmbNarrow(static_cast<const CTL3STATICTEXT *>(caption)->GetShownText()).c_str());
  }
  if (records)
    records->Release();
}

// The main menu's focused lodge item: its letters against the sky behind
// them, read with the item's text blanked two frames before its picture.
std::u16string gBlankedText;
void BlankLodgeItem(MENU3BASE *menu, bool blank) {
  CTL3BASE *item = menu->FindControl(MAINMENU_LODGE);
  if (!item)
    return;
  if (blank) {
    gBlankedText = item->text;
    item->SetTextW(u"");
    return;
  }
  ImgFree(gBehind.frame);
  gBehind.frame = D3dReadBackBuffer(gDx9.screenWidth, gDx9.screenHeight);
  item->SetTextW(gBlankedText.c_str());
}

void MeasureLodgeItem(DRIVESTATE *s, const char *step, MENU3BASE *menu) {
  const CTL3BASE *item = menu->FindControl(MAINMENU_LODGE);
  const CTL3BASE *focus = Ctl3GetFocus();
  if (!item || focus != item)
    return Note(s, "%s%s: the focus is not on the lodge item the player left by%s", step, "");
  IMAGE *frame = D3dReadBackBuffer(gDx9.screenWidth, gDx9.screenHeight);
  if (frame && gBehind.frame && gBehind.frame->width == frame->width && gBehind.frame->height == frame->height) {
    int letters = 0, faint = 0;
    LegibleIn(frame, gBehind.frame, item->screenRect, item->GetStateColor(), &letters, &faint);
    NoteLegible(s, step, TmbNarrow(item->text), letters, faint, "the sky");
  }
  ImgFree(frame);
}

// The slot the arrow chose before the pointer set out; the way's steps.
int gWaySlot = -1;
const int kWayStart = 8, kWaySteps = 24;
void PointerWayFrame(MENUPROFILES *list, int pageFrame) {
  if (pageFrame == 2)
    DriveKeyTap(SDL_SCANCODE_DOWN);
  if (pageFrame == 4)
    DriveKeyTap(SDL_SCANCODE_RETURN);
  if (pageFrame == kWayStart)
    gWaySlot = list->currentSlot;
  const CTL3BASE *slot = list->FindControl(gWaySlot), *accept = list->acceptButton;
  if (pageFrame < kWayStart || pageFrame > kWayStart + kWaySteps || !slot || !accept)
    return;
  const float t = static_cast<float>(pageFrame - kWayStart) / kWaySteps;
  const CTL3RECT &a = slot->screenRect, &b = accept->screenRect;
  DriveMouseTo((a.left + a.right) / 2 * (1 - t) + (b.left + b.right) / 2 * t,
               (a.top + a.bottom) / 2 * (1 - t) + (b.top + b.bottom) / 2 * t);
}

// Accept acts on the slot the keys chose: the bar stayed there.
void MeasurePointerWay(DRIVESTATE *s, const char *step, MENUPROFILES *list) {
  if (gWaySlot < 1)
    Note(s, "%s%s: the keys chose no slot below the first%s", step, "");
  else if (list->currentSlot != gWaySlot)
    Note(s, "%s%s: the pointer's way to Accept moved the bar to %s", step, std::to_string(list->currentSlot).c_str());
  else if (Ctl3GetFocus() != list->acceptButton)
    Note(s, "%s%s: the pointer on Accept does not light it%s", step, "");
}

// The slot chosen before Delete is chosen again, and still not the game's.
void MeasureDeleteBack(DRIVESTATE *s, const char *step, MENUPROFILES *list) {
  if (list->currentSlot != gDeleteBackSlot)
    Note(s, "%s%s: back from Delete the bar is on slot %s", step, std::to_string(list->currentSlot).c_str());
  if (Tmb1GameGet()->GetProfileSlot() == gDeleteBackSlot)
    Note(s, "%s%s: the slot only chosen became the game's%s", step, "");
}

// The small faults' part of a gallery frame: the pointer and the blanked
// item before the picture, the measures at it.
void SmallFaultsFrame(DRIVESTATE *s, const char *step, const char *name, MENU3BASE *screen, int pageFrame) {
  if (!screen)
    return;
  const bool wall = strcmp(step, "TrophyWallPointed") == 0, mainMenu = strcmp(step, "MainMenuFromLodge") == 0;
  const bool pointerWay = strcmp(step, "ProfilesPointerToAccept") == 0;
  const bool deleteBack = strcmp(step, "ProfilesDeleteBack") == 0;
  if (pointerWay)
    PointerWayFrame(static_cast<MENUPROFILES *>(screen), pageFrame);
  if (wall && pageFrame == 5)
    PointAtPlaque();
  if (mainMenu && (pageFrame == kShotFrame - 2 || pageFrame == kShotFrame - 1))
    BlankLodgeItem(screen, pageFrame == kShotFrame - 2);
  if (pageFrame != kShotFrame)
    return;
  if (wall)
    MeasureTrophyPointed(s, name, static_cast<MENULODGE *>(screen));
  if (mainMenu)
    MeasureLodgeItem(s, name, screen);
  if (pointerWay)
    MeasurePointerWay(s, name, static_cast<MENUPROFILES *>(screen));
  if (deleteBack)
    MeasureDeleteBack(s, name, static_cast<MENUPROFILES *>(screen));
}

void EndStep(DRIVESTATE *s, const GALLERYSTEP &step) {
  if (step.close)
    step.close(s->galleryScreen);
  else if (step.kind == OVER_HUNT)
    CloseOverHunt(s->galleryScreen);
  s->galleryStep++;
  s->galleryFrame = 0;
  s->galleryScreen = nullptr;
}

// The launcher comes before the game's window: its first frame is kept as
// the gallery's "Launcher" picture, then Play is pressed. Later dialogs run
// as they would.
void LauncherPictured(SLDIALOG dialog) {
  CwDlgSetModalRunner(nullptr);
  static PLATDLGSHOT shot;
  PlatDlgCaptureNextFrame(&shot);
  PlatDlgPostClick(HWCFG_PLAY);
  CwDlgShowWindow(dialog);
  const char *folder = getenv("TMB_DRIVE_SHOTS");
  IMAGE *picture =
      shot.width > 0 ? ImgCreateView(shot.width, shot.height, IMGFMT_A8R8G8B8, shot.pixels.data()) : nullptr;
  if (folder && picture)
    ImgWriteTga(picture, (std::string(folder) + "/Launcher.tga").c_str(), nullptr);
  ImgFree(picture);
}

__attribute__((constructor)) void LauncherToPicture() {
  const char *gallery = getenv("TMB_DRIVE_GALLERY");
  if (gallery && atoi(gallery) != 0)
    CwDlgSetModalRunner(LauncherPictured);
}

}  // namespace

const char *DriveGalleryStepName(const DRIVESTATE *s) {
  return s->gallery && s->galleryStep >= 0 && s->galleryStep < kStepCount ? kSteps[s->galleryStep].name : "";
}

// One frame of the gallery; true while it runs (the play rules rest).
bool DriveGalleryFrame(DRIVESTATE *s, const char *screen) {
  if (!s->gallery)
    return false;
  if (s->galleryStep < 0) {
    if (strcmp(screen, "MenuMain") != 0)
      return false;
    s->galleryStep = 0;
    s->galleryFrame = 0;
  }
  if (s->galleryStep >= kStepCount) {
    if (!s->quitRequested) {
      s->quitRequested = true;
      GAME::Get()->RequestQuit();
    }
    return true;
  }
  const GALLERYSTEP &step = kSteps[s->galleryStep];
  if (step.kind == THE_HUNT && s->galleryFrame > 0 && s->galleryScreen) {
    if (!HuntSettled(s, screen, step)) {
      if (++s->galleryFrame > kHuntWaitFrames) {
        Note(s, "%s%s: the hunt did not start%s", step.name, "");
        s->galleryStep = kStepCount;
      }
      return strcmp(screen, "MenuGameRunning") == 0;  // the rules confirm what comes before
    }
    DriveSaveShot(step.name);
    s->galleryShots++;
    if (MENUGAMERUNNING *hunt = RunningHunt())
      MeasureHud(s, step.name, hunt);
    EndStep(s, step);
    return true;
  }
  if (s->galleryFrame == 0 && !OnTheHunt(step.kind) && s->galleryClearFrames++ == 0)
    ClearScreens();
  if (s->galleryFrame == 0 && !OnTheHunt(step.kind) && ScreensLeft() && s->galleryClearFrames < kClearWaitFrames)
    return true;  // a screen may take a few frames to go
  const int frame = s->galleryFrame++;
  if (frame == 0) {
    s->galleryClearFrames = 0;
    s->galleryScreen = step.open();
    gScreenWatch = EntLiveWatch(s->galleryScreen);
    s->galleryHuntFrames = 0;
    if (!s->galleryScreen) {
      Note(s, "%s%s: cannot open%s", step.name, "");
      if (step.kind == THE_HUNT)
        s->galleryStep = kStepCount;  // nothing to picture over
    }
    return true;
  }
  if (step.kind == THE_HUNT)
    return true;
  const int page = frame / kStepFrames, pageFrame = frame % kStepFrames;
  const bool lastPage = page + 1 >= step.pages;
  char name[64];
  snprintf(name, sizeof name, step.pages > 1 ? "%s%d" : "%s", step.name, page + 1);
  if (step.kind == ON_HUNT && step.underWay && pageFrame == kShotFrame - kBlipLeadFrames)
    step.underWay();
  if (s->galleryScreen && !EntLiveWatched(gScreenWatch)) {  // it gave way to another screen
    Note(s, "%s%s: closed before its picture%s", name, "");
    s->galleryScreen = nullptr;
  }
  SmallFaultsFrame(s, step.name, name, s->galleryScreen, pageFrame);
  const bool overWorld = s->galleryScreen && s->galleryScreen->IsClassName("MenuLodge");
  if (overWorld && pageFrame == kShotFrame - 2)
    HideTexts(s->galleryScreen);
  if (overWorld && pageFrame == kShotFrame - 1)
    ReadBehindAndShowTexts();
  else if (!s->galleryScreen)
    gBehind.hidden.clear();  // gone with their screen
  if (pageFrame == kShotFrame && s->galleryScreen) {
    DriveSaveShot(name);
    MeasureCheckBoxes(s, name, s->galleryScreen);
    if (s->galleryScreen->IsClassName("MenuBuyEquip"))
      MeasureShop(s, name, static_cast<MENUBUYEQUIP *>(s->galleryScreen));
    if (overWorld)
      MeasureLegible(s, name, s->galleryScreen);
    if (s->galleryScreen->IsClassName("MenuSendScore") &&
        !static_cast<MENUSENDSCORE *>(s->galleryScreen)->acceptButton->enabled)
      Note(s, "%s%s: the score was not sent%s", name, "");
    if (s->galleryScreen->IsClassName("MenuProfiles"))
      MeasureProfiles(s, name, static_cast<MENUPROFILES *>(s->galleryScreen));
    if (s->galleryScreen->IsClassName("MenuHighScoreName"))
      MeasureNamePreset(s, name, static_cast<MENUHIGHSCORENAME *>(s->galleryScreen));
    if (step.kind == ON_HUNT && step.close == CloseDevColumn)
      MeasureDevColumn(s, name, RunningHunt());
    else if (step.kind == ON_HUNT && RunningHunt()) {
      MeasureHud(s, name, RunningHunt());
      MeasureBlips(s, name, RunningHunt());
    }
    if (step.underWay == HoldZoom)
      MeasureZoomHint(s, name, RunningHunt());
    else
      Measure(s, name, s->galleryScreen);
    if (step.kind == OVER_HUNT)
      MeasureCovered(s, name);
    s->galleryShots++;
    if (lastPage && step.kind != ON_HUNT)
      FocusTaken(s->galleryScreen);
  }
  if (!lastPage && step.turn && pageFrame >= kShotFrame)
    step.turn(pageFrame - kShotFrame);
  if (lastPage && pageFrame == kUnfocusFrame && gFocus.control)
    Ctl3SetFocus(nullptr);
  if (lastPage && pageFrame == kUnfocusedShotFrame)
    FocusCompared(s, name);
  if (pageFrame == kStepFrames - 1 && lastPage)
    EndStep(s, step);
  return true;
}
