/*
 * Pages through a fixed table of stages and starts the one shown. Init builds the controls and
 * ends in ShowEntry, which OnMenuEvent calls again for each arrow press, so title, stage name,
 * preview and arrow state change together. The static current carries the choice from ShowEntry to
 * StartEntry, which sets up the players and the mode and then hands the stage over to be started.
 */
#include "menus/MenuTradeshow.h"

#include "Src/SlEvent.h"
#include "game/EntTmb1Game.h"
#include "game/StageInfo.h"
#include "gui/Ctl3Base.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHunt.h"
#include "menus/MenuMain.h"
#include "menus/MenuStageChoice.h"

const EntClassInfo MENUTRADESHOW::classInfo("MENUTRADESHOW", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUTRADESHOW::statics("MenuTradeshow");
int MENUTRADESHOW::current = 0;

intptr_t EcMenuTradeshow(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUTRADESHOW::statics, EntMake<MENUTRADESHOW>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

MENU3BASE *MENUTRADESHOW::Open(ENTBASE *parent) { return MenuOpen(statics.name, parent); }

// Clamps instead of failing: entry -1 gives stage 1 and entry 7 gives stage 29, so the table is
// not read outside its bounds.
int MENUTRADESHOW::EntryStage(int entry) {
  static const int kStages[TRADESHOW_ENTRIES] = {1, 9, 16, 27, 29};
  return kStages[entry < 0 ? 0 : entry >= TRADESHOW_ENTRIES ? TRADESHOW_ENTRIES - 1 : entry];
}

enum { MUSIC_ROW = 189 };

int MENUTRADESHOW::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  fadeLevel = 1.0f;
  ENTTMB1GAME *rules = MenuRules(this);
  MenuAddBackground("Menu\\Tmb1Background.dds", this);
  MenuAddDialogHuge(this);
  title = MenuAddTitle(u"", 0, -200, CTL3AL_CENTER, this);
  preview = MenuAddStagePreview(this);
  prev = MenuAddArrowLeft(TRADESHOW_PREV, -200, -70, this);
  next = MenuAddArrowRight(TRADESHOW_NEXT, 200, -70, this);
  MenuAddBackButton(TRADESHOW_BACK, -138, 128, this);
  SetBackControl(TRADESHOW_BACK);
  MenuAddAcceptButton(TRADESHOW_ACCEPT, 138, 128, this);
  stageName = MenuAddText(GameGetString(234), 0, -120, CTL3AL_CENTER, this);
  LinkVertical(TRADESHOW_PREV, TRADESHOW_NEXT);
  SetDefaultFocus(TRADESHOW_PREV);
  MouseCursorSetShape(0);
  PlaySongRow(MUSIC_ROW);
  if (rules)
    rules->ForceResume();
  // Last, because it writes to the title, preview, name and arrows made above. It also sets the
  // static current back to 0, which would otherwise keep the entry of an earlier opening.
  ShowEntry(0);
  return 0;
}

void MENUTRADESHOW::ShowEntry(int e) {
  current = e;
  const int stage = EntryStage(e);
  // Both count from 0. With seven stages to a tournament, stage 16 is group 2, number 2.
  const int group = stage / STAGES_PER_TOURNAMENT, number = stage % STAGES_PER_TOURNAMENT;
  MenuEnableControl(prev, e > 0);
  MenuEnableControl(next, e < TRADESHOW_ENTRIES - 1);
  if (title) {
    char16_t text[CTL3_TEXT_MAX + 1];
    MenuFormatStageTitle(text, group, number);
    title->SetTextW(text);
    title->Start();
  }
  ENTTMB1GAME *rules = MenuRules(this);
  STAGEINFOLIST *stages = rules ? rules->GetStageList() : nullptr;
  // Without a rules entity, a stage list or a record the name line keeps its former text, at first
  // the string 234 that Init gave it.
  if (const STAGEINFO *record = stages ? stages->GetItem(stage) : nullptr)
    MenuSetControlText(stageName, record->name);
  MenuShowStagePreview(preview, group, number);
}

// Career mode with player 0 alone, then the hunter setup.
int MENUTRADESHOW::StartEntry() {
  const int stage = EntryStage(current);
  ENTTMB1GAME *rules = MenuRules(this);
  if (rules) {
    rules->ActivatePlayer(0);
    rules->SetGameMode(GM_PROFILE);
    for (int player = 1; player < 4; ++player)
      rules->DeactivatePlayer(player);
  }
  return MenuStartStage(this, stage / STAGES_PER_TOURNAMENT, stage % STAGES_PER_TOURNAMENT, "MenuHunterSetup");
}

int MENUTRADESHOW::OnMenuEvent(SLEVENT *ev) {
  // Only a control's activation acts here; other events return 1 and change nothing.
  if (ev->type != SL_CONTROL || ev->data1 != CTL3N_ACTIVATED)
    return 1;
  switch (ev->data0) {
  case TRADESHOW_PREV:
    // The clamps here and in the next case hold current within 0-4 by themselves, without relying
    // on ShowEntry having disabled the arrow at that end.
    ShowEntry(current > 0 ? current - 1 : 0);
    return 1;
  case TRADESHOW_NEXT:
    ShowEntry(current < TRADESHOW_ENTRIES - 1 ? current + 1 : TRADESHOW_ENTRIES - 1);
    return 1;
  case TRADESHOW_ACCEPT:
    return StartEntry();
  case TRADESHOW_BACK:
    return MenuReplace(this, MENUMAIN::ClassName());
  default:
    return 0;
  }
}
