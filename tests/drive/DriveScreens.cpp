// What the driver does on each screen: it finds the menu on top and acts as
// a player who wants one hunt, its results and then to quit. Screens it
// does not know are confirmed with Return now and then, so new screens in
// the chain do not stop it.
#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_scancode.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <cstring>
#include <string>

#include "app/Game.h"
#include "gui/Ctl3Base.h"
#include "entity/EntBase.h"
#include "menus/MenuStack.h"
#include "menus/Menu3Base.h"
#include "menus/MenuFinalStage.h"
#include "menus/MenuMultiVsJoin.h"
#include "menus/MenuPrepareHunt.h"
#include "tests/drive/Drive.h"

namespace {

// Frames a soak lets a screen settle before counting (fades, sounds).
const int kSettleFrames = 10;
const int kKeyGap = 6;  // frames between key presses on a menu
const int kPictureFrames = 7;  // a screen's picture: drawn, no key pressed yet

// Control ids the driver chooses (those of the menus' own tables).
enum {
  PROFILE_ACCEPT = 5,
  MAIN_PLAY = 2,
  MAIN_QUIT = 4,
  PLAY_CAREER = 0,
  PLAY_COOP = 2,
  PLAY_BACK = 4,
  LIST_ACCEPT = 2,  // tournaments and stages
  LIST_BACK = 3,
  BOARD_BACK = 2,
  CONFIRM_YES = 0,
  KEY_DONE = 600,
  PICKER_STAGE_1_1 = 0,
  NET_SKIP = 0,      // the high score stays local: no online account here
  ONLINE_GO_ON = 3,  // an online error: carry on without the upload
  ONLINE_BACK = 4,
};

// The screen taking input: the menu stack's top, else the last active menu.
// Counts and names the active menus too: two at once would both act on one
// key.
MENU3BASE *DriveTopMenu(int *activeMenus, char *names, size_t namesSize) {
  ENTBASE *menus = GAME::Get()->GetMenuEntity();
  MENU3BASE *found = nullptr;
  *activeMenus = 0;
  names[0] = 0;
  for (ENTBASE *c = menus ? menus->GetChild() : nullptr; c; c = c->GetNext())
    if (EntIsKindOf(&MENU3BASE::classInfo, c) && static_cast<MENU3BASE *>(c)->IsActive()) {
      found = static_cast<MENU3BASE *>(c);
      ++*activeMenus;
      const size_t used = strlen(names);
      snprintf(names + used, namesSize - used, "%s%s", used ? "," : "", c->GetClassName());
    }
  MENU3BASE *top = MenuTop();
  return top && top->IsActive() ? top : found;
}

// Return once the screen has settled, then again every 25 frames.
void Confirm(DRIVESTATE *s) {
  if (s->screenFrames % 25 == 8)
    DriveKeyTap(SDL_SCANCODE_RETURN);
}

// Controls chosen one after the other as a keyboard player does: Tab moves
// the focus round the screen until it lies on the control, then Return.
void ClickInTurn(DRIVESTATE *s, MENU3BASE *menu, std::initializer_list<int> ids) {
  if (s->screenFrames < 10 || s->screenFrames % kKeyGap != 0)
    return;
  const int target = ids.begin()[std::min((size_t)s->choicesMade, ids.size() - 1)];
  if (!menu->FindControl(target))
    return Confirm(s);
  const CTL3BASE *focus = Ctl3GetFocus();
  if (focus && focus->id == target && focus->GetParent() == menu) {
    s->choicesMade++;
    return DriveKeyTap(SDL_SCANCODE_RETURN);
  }
  DriveKeyTap(SDL_SCANCODE_TAB);
}

// A control clicked with the pointer, as a mouse player would: moved over
// it, pressed, released.
void PointAndClick(DRIVESTATE *s, MENU3BASE *menu, int id) {
  const CTL3BASE *control = menu->FindControl(id);
  if (!control || !control->visible || s->screenFrames < 10)
    return;
  const int step = (s->screenFrames - 10) % 12;
  const CTL3RECT &r = control->screenRect;
  if (step == 0)
    DriveMouseTo((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  else if (step == 4)
    DriveMouseClick(0, 1);
  else if (step == 6)
    DriveMouseClick(0, 0);
}

// On the way in: a new profile in the first slot, career, the first
// tournament and stage. On the way out, after the hunt: back to the main
// menu and quit. The list opens with the first slot chosen, and Accept is
// clicked: the keys' way there (Tab) passes the other slots, each of which
// the keys' focus chooses in turn.
void OnProfiles(DRIVESTATE *s, MENU3BASE *menu) { PointAndClick(s, menu, PROFILE_ACCEPT); }
void OnKeyboard(DRIVESTATE *s, MENU3BASE *menu) { ClickInTurn(s, menu, {KEY_DONE}); }
void OnMain(DRIVESTATE *s, MENU3BASE *menu) { ClickInTurn(s, menu, {s->stagesPlayed ? MAIN_QUIT : MAIN_PLAY}); }

// A soak, once a round is through, counts the resources on the screen the
// round leads back to, then plays the next round or, after the last, asks
// the program to end as its window's close button would. False when the
// screen should go on into the next round.
bool SoakBetweenRounds(DRIVESTATE *s) {
  const int round = s->stagesPlayed;
  if (s->rounds == 0 || round == 0)
    return false;
  if (s->screenFrames <= kSettleFrames) {
    if (s->screenFrames == kSettleFrames && s->roundsMeasured < round && round <= s->rounds)
      DriveMeasure(s->measures[s->roundsMeasured++]);
    return true;
  }
  if (round < s->rounds)
    return false;
  if (s->screenFrames == kSettleFrames + 10) {
    s->quitRequested = true;
    GAME::Get()->RequestQuit();
  }
  return true;
}

// The play, tournament and stage menus give Esc no meaning: back is their
// back button.
void OnPlay(DRIVESTATE *s, MENU3BASE *menu) {
  ClickInTurn(s, menu, {s->stagesPlayed ? PLAY_BACK : s->pads >= 2 ? PLAY_COOP : PLAY_CAREER});
}

// Every pad player joins and readies (A twice), then the accept button
// starts the stage.
void OnJoin(DRIVESTATE *s, MENU3BASE *menu) {
  const int f = s->screenFrames;
  for (int pad = 0; pad < s->pads; pad++)
    if (f == 12 + 4 * pad || f == 40 + 4 * pad)
      DrivePadTap(pad, SDL_CONTROLLER_BUTTON_A);
  if (f >= 70)
    PointAndClick(s, menu, VSJOIN_ACCEPT);
}

void OnTournaments(DRIVESTATE *s, MENU3BASE *menu) { ClickInTurn(s, menu, {s->stagesPlayed ? LIST_BACK : LIST_ACCEPT}); }
// After the hunt the way back passes the stage's high-score table, which
// the prepare-hunt screen links to; a soak's rounds go on from the stage
// menu.
void OnStages(DRIVESTATE *s, MENU3BASE *menu) {
  if (s->rounds > 0)
    return SoakBetweenRounds(s) ? void() : ClickInTurn(s, menu, {LIST_ACCEPT});
  ClickInTurn(s, menu, {s->stagesPlayed && s->leaderboardSeen ? LIST_BACK : LIST_ACCEPT});
}
void OnPrepare(DRIVESTATE *s, MENU3BASE *menu) {
  if (!s->stagesPlayed || s->rounds > 0)
    return ClickInTurn(s, menu, {PREPARE_START});
  ClickInTurn(s, menu, {s->leaderboardSeen ? PREPARE_BACK : PREPARE_LEADERBOARD});
}
void OnLeaderboard(DRIVESTATE *s, MENU3BASE *menu) {
  s->leaderboardSeen = true;
  if (s->screenFrames == 40)
    DriveSaveShot("leaderboard");
  if (s->screenFrames > 40)
    ClickInTurn(s, menu, {BOARD_BACK});
}

void OnConfirmExit(DRIVESTATE *s, MENU3BASE *menu) {
  s->quitRequested = true;
  ClickInTurn(s, menu, {CONFIRM_YES});
}

// The developer picker starts the first round of a soak.
void OnPicker(DRIVESTATE *s, MENU3BASE *menu) {
  if (!SoakBetweenRounds(s))
    ClickInTurn(s, menu, {PICKER_STAGE_1_1});
}

void OnTitle(DRIVESTATE *s, MENU3BASE *) {
  if (s->screenFrames == 3 && !s->stagesPlayed)
    DriveSaveShot("title");
  Confirm(s);
}

// The loading screen and the round intro: OK clicked when a round's start
// is driven by clicks, else Return.
void AcceptStart(DRIVESTATE *s, MENU3BASE *menu) {
  if (s->startByClicks)
    return PointAndClick(s, menu, 0);
  Confirm(s);
}

void OnIntro(DRIVESTATE *s, MENU3BASE *menu) {
  if (s->startOnly)
    DriveIntroFrame(s);
  AcceptStart(s, menu);
}

void OnHunt(DRIVESTATE *s, MENU3BASE *) {
  if (s->startOnly)
    return DriveStartFrame(s);
  DriveHuntFrame(s);
}

// The first results screen after a hunt counts the stage and is pictured.
void NoteResults(DRIVESTATE *s) {
  if (s->huntSinceResults) {
    s->huntSinceResults = false;
    s->roundHuntFrames = 0;
    s->timerCut = false;
    s->stagesPlayed++;
    s->resultsShotAt = s->frame + 30;
  }
  if (s->frame == s->resultsShotAt)
    DriveSaveShot(s->stagesPlayed == 1 ? "results" : "results2");
}

void OnResults(DRIVESTATE *s, MENU3BASE *) {
  NoteResults(s);
  Confirm(s);
}

// The screen after a multi-player stage: back to the main menu.
void OnFinalStage(DRIVESTATE *s, MENU3BASE *menu) {
  NoteResults(s);
  ClickInTurn(s, menu, {FINAL_MAIN});
}

// A high score is named on the physical keys, then taken with Return, as a
// player typing on the keyboard does.
void OnNameEntry(DRIVESTATE *s, MENU3BASE *) {
  const int kName[] = {SDL_SCANCODE_D, SDL_SCANCODE_R, SDL_SCANCODE_I, SDL_SCANCODE_V, SDL_SCANCODE_E};
  const int keys = (int)(sizeof kName / sizeof kName[0]);
  const int typed = (s->screenFrames - 10) / 5;
  if (s->screenFrames >= 10 && (s->screenFrames - 10) % 5 == 0 && typed < keys)
    return DriveKeyTap(kName[typed]);
  if (typed >= keys && (s->screenFrames - 10) % 25 == 0)
    DriveKeyTap(SDL_SCANCODE_RETURN);
}

void OnNetConfirm(DRIVESTATE *s, MENU3BASE *menu) { ClickInTurn(s, menu, {NET_SKIP}); }

void OnOnlineError(DRIVESTATE *s, MENU3BASE *menu) {
  ClickInTurn(s, menu, {menu->FindControl(ONLINE_GO_ON) ? ONLINE_GO_ON : ONLINE_BACK});
}

// The weapon list a stage's new weapon offers: keep the weapon carried.
void OnWeaponChange(DRIVESTATE *s, MENU3BASE *) {
  if (s->screenFrames % 25 == 8)
    DriveKeyTap(SDL_SCANCODE_ESCAPE);
}

struct SCREENRULE {
  const char *screen;
  void (*act)(DRIVESTATE *s, MENU3BASE *menu);
};

const SCREENRULE kRules[] = {
    {"MenuProfiles", OnProfiles},    {"MenuVKeyboard", OnKeyboard}, {"MenuPlay", OnPlay},
    {"MenuTournaments", OnTournaments}, {"MenuStages", OnStages}, {"MenuLeaderboard", OnLeaderboard},
    {"MenuMultiVsJoin", OnJoin},        {"MenuPrepareHunt", OnPrepare},
    {"MenuTitleCard", OnTitle},      {"MenuSplashStart", OnTitle},  {"MenuMain", OnMain},
    {"MenuConfirmExit", OnConfirmExit}, {"MenuDebugLevels", OnPicker}, {"MenuGameRunning", OnHunt},
    {"MenuPostStage", OnResults},    {"MenuRoundOver", OnResults},  {"MenuRoundDead", OnResults},
    {"MenuFinalStage", OnFinalStage},   {"MenuHighScoreName", OnNameEntry},
    {"MenuHighScoreNetConfirm", OnNetConfirm}, {"MenuWfcError", OnOnlineError},   {"MenuCoopResults", OnResults}, {"MenuVersusResults", OnResults},
    {"MenuWeaponChange", OnWeaponChange}, {"MenuLoadScript", AcceptStart}, {"MenuRoundIntro", OnIntro},
};

// The first visit of every screen is pictured before the driver's first
// key on it ("screen-<class>").
void PictureScreen(DRIVESTATE *s, const char *screen) {
  const std::string seen = std::string(",") + s->screensPictured + ",";
  if (s->screenFrames != kPictureFrames || seen.find(std::string(",") + screen + ",") != std::string::npos)
    return;
  size_t used = strlen(s->screensPictured);
  snprintf(s->screensPictured + used, sizeof s->screensPictured - used, "%s%s", used ? "," : "", screen);
  DriveSaveShot((std::string("screen-") + screen).c_str());
}

void NoteScreen(DRIVESTATE *s, const char *screen) {
  size_t used = strlen(s->screensSeen);
  snprintf(s->screensSeen + used, sizeof s->screensSeen - used, "%s%s", used ? "," : "", screen);
}

}  // namespace

void DriveFrame() {
  DRIVESTATE *s = DriveState();
  DriveInputFrame();
  if (++s->frame == 2 && s->pads > 0)
    DrivePadsAttach(s->pads);
  if (s->frame > s->frameLimit && !s->gaveUp) {
    s->gaveUp = true;
    GAME::Get()->RequestQuit();
  }
  int activeMenus;
  char activeNames[sizeof s->activeMenusAtMax];
  MENU3BASE *menu = DriveTopMenu(&activeMenus, activeNames, sizeof activeNames);
  if (activeMenus > s->activeMenusMax) {
    s->activeMenusMax = activeMenus;
    const char *step = DriveGalleryStepName(s);
    snprintf(s->activeMenusAtMax, sizeof s->activeMenusAtMax, "%s%s%s", activeNames, *step ? " in the gallery's " : "",
             step);
  }
  const char *screen = menu ? menu->GetClassName() : "";
  if (strcmp(screen, s->screen) != 0) {
    s->screen = screen;
    s->screenFrames = 0;
    s->choicesMade = 0;
    if (*screen)
      NoteScreen(s, screen);
  }
  s->screenFrames++;
  if (DriveGalleryFrame(s, screen))
    return;
  if (!menu)
    return;
  PictureScreen(s, screen);
  for (const SCREENRULE &rule : kRules)
    if (strcmp(rule.screen, screen) == 0)
      return rule.act(s, menu);
  Confirm(s);
}
