/*
 * Lets the player page through the tournaments, with an icon and one medal per stage for each, and
 * choose one. Init builds the controls and opens on the last tournament of the unbroken unlocked
 * run; ShowTournament then refreshes everything that depends on the tournament, both at opening
 * and on each arrow press. The choice stays in this menu until accept stores it in the rules
 * entity, where the stage menu picks it up.
 */
#include "menus/MenuTournaments.h"

#include <cstdio>

#include "Src/SlEvent.h"
#include "game/EntTmb1Game.h"
#include "game/Profile.h"
#include "game/StageInfo.h"
#include "gui/Ctl3StaticGraphic.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHunt.h"
#include "menus/MenuStageChoice.h"

const EntClassInfo MENUTOURNAMENTS::classInfo("MENUTOURNAMENTS", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUTOURNAMENTS::statics("MenuTournaments");

intptr_t EcMenuTournaments(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUTOURNAMENTS::statics, EntMake<MENUTOURNAMENTS>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

MENU3BASE *MENUTOURNAMENTS::Open(ENTBASE *parent) { return MenuOpen(statics.name, parent); }

enum { MUSIC_ROW = 189 };

static CTL3BASE *TourneyAddIcon(ENTBASE *menu) {
  auto *icon = MenuCreateAs<CTL3STATICGRAPHIC>("StaticGraphic", menu);
  if (!icon)
    return nullptr;
  icon->SetName("Preview");
  icon->SetId(-1);
  icon->SetAnchor(CTL3A_CENTER, CTL3A_CENTER);
  icon->SetHorizAlign(CTL3AL_CENTER);
  icon->SetPosXY(0, -35);
  icon->SetWidth(256)->SetHeight(128);
  icon->SetColor(0xFFFFFFFF);
  // Only a first picture: ShowTournament sets the one for the tournament on show before Init
  // returns.
  icon->SetTexture("Menu\\TMB1Tournament1Icon.dds")->SetUv(0, 0, 1, 1);
  icon->Start();
  return icon;
}

int MENUTOURNAMENTS::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  fadeLevel = 1.0f;
  MenuAddBackground("Menu\\Tmb1Background.dds", this);
  ENTTMB1GAME *rules = MenuRules(this);
  profile = rules ? rules->GetProfile() : nullptr;
  MenuAddDialogHuge(this);
  title = MenuAddTitle(GameGetString(205), 0, -200, CTL3AL_CENTER, this);
  icon = TourneyAddIcon(this);
  prev = MenuAddArrowLeft(TOURNEY_PREV, -200, -100, this);
  next = MenuAddArrowRight(TOURNEY_NEXT, 200, -100, this);
  back = MenuAddBackButton(TOURNEY_BACK, -138, 128, this);
  SetBackControl(TOURNEY_BACK);
  accept = MenuAddAcceptButton(TOURNEY_ACCEPT, 138, 128, this);
  // Seven medals in a row, 52 apart, from x -150 to 162; ShowTournament fills one for each stage.
  for (int i = 0; i < 7; ++i)
    medals[i] = MenuAddMedalIcon(52 * i - 150, 90, this);
  LinkVertical(TOURNEY_PREV, TOURNEY_BACK);
  SetDefaultFocus(TOURNEY_ACCEPT);
  MouseCursorSetShape(0);
  PlaySongRow(MUSIC_ROW);
  if (rules)
    rules->ForceResume();
  // A tournament counts as open when its first stage is unlocked, and counting stops at the first
  // that is not. With 0 and 1 open, open ends at 2 and tournament 1 is shown; without a profile it
  // is 0.
  int open = 0;
  while (open < STAGE_TOURNAMENTS && profile && profile->IsStageUnlocked(ENTTMB1GAME::StageIndexOf(open, 0)))
    ++open;
  ShowTournament(open > 0 ? open - 1 : 0);
  return 0;
}

void MENUTOURNAMENTS::ShowTournament(int t) {
  ENTTMB1GAME *rules = MenuRules(this);
  STAGEINFOLIST *stages = rules ? rules->GetStageList() : nullptr;
  current = t;
  MenuEnableControl(prev, t > 0);
  MenuEnableControl(next, t < STAGE_TOURNAMENTS - 1);
  if (title) {
    // The tournament word, two spaces, the number.
    char16_t text[CTL3_TEXT_MAX + 1];
    const char16_t *word = GameGetString(204);
    int n = 0;
    // Stops four characters short of the limit, which leaves room for the two spaces and a number
    // of up to two digits; the terminator has the array's extra unit.
    for (; word[n] && n < CTL3_TEXT_MAX - 4; ++n)
      text[n] = word[n];
    text[n++] = u' ';
    text[n++] = u' ';
    // Ends the text here because GameFormatNumber adds the number behind what the buffer already
    // holds.
    text[n] = 0;
    GameFormatNumber(text, CTL3_TEXT_MAX + 1, t + 1);
    title->SetTextW(text);
    title->Start();
  }
  if (icon) {
    char path[64];
    // Tournaments count from 0 here but from 1 in the file names and the title: t 2 loads
    // Tournament3Icon.
    snprintf(path, sizeof path, "Menu\\TMB1Tournament%iIcon.dds", t + 1);
    static_cast<CTL3STATICGRAPHIC *>(icon)->SetTexture(path)->Start();
  }
  bool playable = false;
  for (int i = 0; i < STAGES_PER_TOURNAMENT; ++i) {
    const int index = ENTTMB1GAME::StageIndexOf(t, i);
    const int row = MenuMedalRow(profile, stages ? stages->GetItem(index) : nullptr, index);
    // One stage that is not locked is enough to allow accept, wherever it stands in the
    // tournament.
    playable = playable || row != MEDALROW_LOCKED;
    MenuSetMedalRow(medals[i], row);
  }
  MenuEnableControl(accept, playable);
}

int MENUTOURNAMENTS::OnMenuEvent(SLEVENT *ev) {
  if (ev->type != SL_CONTROL || ev->data1 != CTL3N_ACTIVATED)
    return 1;
  switch (ev->data0) {
  case TOURNEY_PREV:
    ShowTournament(current > 0 ? current - 1 : 0);
    return 1;
  case TOURNEY_NEXT:
    ShowTournament(current < STAGE_TOURNAMENTS - 1 ? current + 1 : STAGE_TOURNAMENTS - 1);
    return 1;
  case TOURNEY_ACCEPT:
    // Must come before the replacement, since the stage menu reads the group from the rules entity
    // in its Init.
    if (ENTTMB1GAME *rules = MenuRules(this))
      rules->SetStageGroup(current);
    return MenuReplace(this, "MenuStages");
  case TOURNEY_BACK:
    return MenuReplace(this, "MenuPlay");
  default:
    return 0;
  }
}
