/*
 * Lets the player page through one tournament's stages and pick one to play. Init takes group and
 * number from the rules entity, builds the controls and lets ChooseOpeningStage pick the first
 * stage shown. From then on ShowStage is the single place that redraws the screen, and the arrows
 * just call it with a neighbouring number. Paging changes this menu's own group and number; they
 * go out when a stage is started or the leaderboard opened. Two static flags, set before the menu
 * exists, steer the next opening.
 */
#include "menus/MenuStages.h"

#include "Src/SlEvent.h"
#include "game/EntTmb1Game.h"
#include "game/Profile.h"
#include "game/StageInfo.h"
#include "gui/Ctl3Base.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHunt.h"
#include "menus/MenuLeaderboard.h"
#include "menus/MenuStageChoice.h"

const EntClassInfo MENUSTAGES::classInfo("MENUSTAGES", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUSTAGES::statics("MenuStages");
// One-shot: ChooseOpeningStage clears it as it uses it. Static, because the request is made before
// the menu object that answers it is created.
bool MENUSTAGES::nextRequested = false;
// False asks for the last chosen stage once; ChooseOpeningStage sets it back to true as it honours
// that.
bool MENUSTAGES::freshOpen = true;

intptr_t EcMenuStages(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUSTAGES::statics, EntMake<MENUSTAGES>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

MENU3BASE *MENUSTAGES::Open(ENTBASE *parent) { return MenuOpen(statics.name, parent); }

enum : uint32_t { MUSIC_ROW = 189, BEST_COLOR = 0xCCFFFFFF, WHITE = 0xFFFFFFFF };

// The medal's centre: it and a six-digit best score stand centred together.
static const int kMedalX = -69;

// Limits value to 0..last, both included: with last 6, -1 gives 0 and 9 gives 6.
static int StagesClamp(int value, int last) { return value < 0 ? 0 : value > last ? last : value; }

int MENUSTAGES::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  fadeLevel = 1.0f;
  ENTTMB1GAME *rules = MenuRules(this);
  profile = rules ? rules->GetProfile() : nullptr;
  group = StagesClamp(rules ? rules->GetStageGroup() : 0, STAGE_TOURNAMENTS - 1);
  // Left unclamped on purpose of the test in ChooseOpeningStage: a negative number means no stage
  // was chosen yet, which a clamp would turn into stage 0.
  number = rules ? rules->GetStageNumber() : -1;
  MenuAddBackground("Menu\\Tmb1Background.dds", this);
  MenuAddDialogHuge(this);
  title = MenuAddTitle(u"", 0, -200, CTL3AL_CENTER, this);
  preview = MenuAddStagePreview(this);
  // The padlock is drawn in its picture's middle: over the preview's middle.
  lock = MenuAddLockedIcon(STAGES_LOCK, STAGE_PREVIEW_X, STAGE_PREVIEW_Y, this);
  prev = MenuAddArrowLeft(STAGES_PREV, -200, -70, this);
  next = MenuAddArrowRight(STAGES_NEXT, 200, -70, this);
  back = MenuAddBackButton(STAGES_BACK, -138, 128, this);
  SetBackControl(STAGES_BACK);
  accept = MenuAddAcceptButton(STAGES_ACCEPT, 138, 128, this);
  stageName = MenuAddText(GameGetString(234), 0, -120, CTL3AL_CENTER, this);
  // The medal and the best score side by side (one above the other, the
  // score ran over the medal).
  medal = MenuAddMedalIcon(kMedalX, 95, this);
  best = MenuAddTextLarge(u"", kMedalX + 40, 80, CTL3AL_NEAR, this);
  // Smaller, as the other text buttons beside picture buttons: at full size
  // the word ran across back and accept.
  if (CTL3BASE *board = rules && rules->GetGameMode() == GM_SINGLE
                            ? MenuAddTextButton(STAGES_LEADERBOARD, GameGetString(213), 0, 150, this)
                            : nullptr) {
    board->SetHorizScale(0.75f)->SetVertScale(0.75f);
    board->Refresh();
  }
  LinkVertical(STAGES_PREV, STAGES_BACK);
  SetDefaultFocus(STAGES_ACCEPT);
  MouseCursorSetShape(0);
  PlaySongRow(MUSIC_ROW);
  if (rules)
    rules->ForceResume();
  // Comes after all the controls are made, because it ends in ShowStage, which fills them through
  // the members stored above.
  ChooseOpeningStage();
  return 0;
}

void MENUSTAGES::ChooseOpeningStage() {
  // Without a profile every stage counts as locked.
  const auto unlocked = [this](int g, int n) {
    return profile && profile->IsStageUnlocked(ENTTMB1GAME::StageIndexOf(g, n));
  };
  if (nextRequested) {
    nextRequested = false;
    int g = group, n = number + 1;
    // Past the last stage the next tournament's first one follows: with seven stages, group 0 and
    // number 6 give group 1, number 0.
    if (n > STAGES_PER_TOURNAMENT - 1) {
      ++g;
      n = 0;
    }
    // After the very last stage there is no next one, so the choice stays on it.
    if (g > STAGE_TOURNAMENTS - 1) {
      g = STAGE_TOURNAMENTS - 1;
      n = STAGES_PER_TOURNAMENT - 1;
    }
    // A locked successor leaves group and number as they were, so the menu shows the stage just
    // played; the clamp below also turns a number of -1 into 0.
    if (unlocked(g, n)) {
      group = g;
      number = n;
    }
    ShowStage(StagesClamp(number, STAGES_PER_TOURNAMENT - 1));
    return;
  }
  if (!freshOpen && number >= 0) {
    freshOpen = true;
    ShowStage(StagesClamp(number, STAGES_PER_TOURNAMENT - 1));
    return;
  }
  // Counts unlocked stages up to the first locked one: with 0, 1, 2 and 4 open, run ends at 3 and
  // stage 2 is shown. With none open it shows stage 0, locked.
  int run = 0;
  while (run < STAGES_PER_TOURNAMENT && unlocked(group, run))
    ++run;
  ShowStage(run > 0 ? run - 1 : 0);
}

// Expects n within 0..STAGES_PER_TOURNAMENT - 1, which its callers ensure, and makes it the
// current stage before anything is drawn.
void MENUSTAGES::ShowStage(int n) {
  ENTTMB1GAME *rules = MenuRules(this);
  number = n;
  MenuEnableControl(prev, n > 0);
  MenuEnableControl(next, n < STAGES_PER_TOURNAMENT - 1);
  char16_t text[CTL3_TEXT_MAX + 1];
  if (title) {
    MenuFormatStageTitle(text, group, n);
    title->SetTextW(text);
    title->Start();
  }
  const int index = ENTTMB1GAME::StageIndexOf(group, n);
  STAGEINFOLIST *stages = rules ? rules->GetStageList() : nullptr;
  const STAGEINFO *record = stages ? stages->GetItem(index) : nullptr;
  if (record && stageName)
    stageName->SetTextW(record->name);
  const bool open = profile && profile->IsStageUnlocked(index);
  const bool career = rules && rules->GetGameMode() == GM_PROFILE;
  MenuEnableControl(accept, open);
  MenuShowControl(lock, !open);
  if (preview)
    preview->SetColor(open ? uint32_t{WHITE} : uint32_t{STAGE_PREVIEW_LOCKED_COLOR});
  int row = -1;
  // The buffer still holds the title; emptied here, it leaves the score blank unless a medal row
  // is found below.
  text[0] = 0;
  // Medal and score need both an unlocked stage and career mode; otherwise row stays -1 and the
  // text empty.
  if (open && career) {
    row = MenuMedalRow(profile, record, index);
    if (row != MEDALROW_NONE)
      GameFormatNumber(text, CTL3_TEXT_MAX + 1, profile->GetStageBest(index));
    else
      row = -1;
  }
  MenuSetMedalRow(medal, row);
  if (best) {
    best->SetColor(BEST_COLOR);
    best->SetTextW(text);
  }
  MenuShowStagePreview(preview, group, n);
}

// Writes the stage on show back to the rules entity first, since paging changed only this menu and
// a later stage menu reads its group and number from there.
int MENUSTAGES::OpenLeaderboard() {
  if (ENTTMB1GAME *rules = MenuRules(this)) {
    rules->SetStageGroup(group);
    rules->SetStageNumber(number);
  }
  return MenuReplaceBy(this, MENULEADERBOARD::Open(ClassName(), group, number, GetParent()));
}

int MENUSTAGES::OnMenuEvent(SLEVENT *ev) {
  if (ev->type != SL_CONTROL || ev->data1 != CTL3N_ACTIVATED)
    return 1;
  ENTTMB1GAME *rules = MenuRules(this);
  switch (ev->data0) {
  // Both arrows stop at the ends instead of wrapping round, even if an event comes from an arrow
  // that ShowStage has disabled.
  case STAGES_PREV:
    ShowStage(number > 0 ? number - 1 : 0);
    return 1;
  case STAGES_NEXT:
    ShowStage(number < STAGES_PER_TOURNAMENT - 1 ? number + 1 : STAGES_PER_TOURNAMENT - 1);
    return 1;
  case STAGES_ACCEPT:
    if (!accept || !accept->enabled)
      return 1;  // a locked stage is never started
    return MenuStartStage(this, group, number,
                          rules && rules->GetGameMode() != GM_PROFILE ? "MenuMultiVsJoin" : "MenuPrepareHunt");
  case STAGES_BACK:
    return MenuReplace(this, "MenuTournaments");
  case STAGES_LEADERBOARD:
    return OpenLeaderboard();
  default:
    return 0;
  }
}
