/*
 * Shows the outcome of a versus round: first the winner or the tie with the top score, then the
 * statistics grid. The winner screen gathers scores in Start, lets MultiWinners pick the best, and
 * uses that one result for the text, the voice and the number. Accept leads to the round-over
 * screen, which holds a tick sample from Init to Destroy and leaves the round before giving way to
 * the final stage.
 */
#include "menus/MenuMultiVs.h"

#include "Src/SwPrintf.h"
#include "game/EntTmb1Game.h"
#include "game/PlayerState.h"
#include "game/VoiceLines.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHunt.h"
#include "menus/MenuMultiGrid.h"

const EntClassInfo MENUMULTIVSWINNER::classInfo("MENUMULTIVSWINNER", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUMULTIVSWINNER::statics("MenuMultiVsWinner");
const EntClassInfo MENUMULTIVSROUNDOVER::classInfo("MENUMULTIVSROUNDOVER", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUMULTIVSROUNDOVER::statics("MenuMultiVsRoundOver");

intptr_t EcMenuMultiVsWinner(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUMULTIVSWINNER::statics, EntMake<MENUMULTIVSWINNER>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

intptr_t EcMenuMultiVsRoundOver(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUMULTIVSROUNDOVER::statics, EntMake<MENUMULTIVSROUNDOVER>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

MENU3BASE *MENUMULTIVSWINNER::Open(ENTBASE *parent) { return MenuOpen(statics.name, parent); }
MENU3BASE *MENUMULTIVSROUNDOVER::Open(ENTBASE *parent) { return MenuOpen(statics.name, parent); }

int MENUMULTIVSWINNER::Start() {
  TMB1MENUBASE::Start();
  ENTTMB1GAME *rules = MenuRules(this);
  MenuEnablePlayerControl(rules, false);
  MenuAddDialogMedium(this);
  MenuAddTitle(GameGetString(261), 0, -170, CTL3AL_CENTER, this);
  MenuAddAcceptButton(0, 0, 50, this);
  bool active[MULTI_PLAYERS] = {};
  int scores[MULTI_PLAYERS] = {}, winners[MULTI_PLAYERS] = {};
  // A slot without a player state keeps active false and score 0, so MultiWinners passes over it.
  for (int i = 0; rules && i < MULTI_PLAYERS; ++i)
    if (const PLAYERSTATE *s = rules->GetPlayerState(i)) {
      active[i] = rules->IsPlayerActive(i);
      scores[i] = s->score;
    }
  // With players 1, 2 and 4 active on 500, 900 and 900, the 900 of player 2 restarts the list and
  // player 4 joins it: winners is {1, 3}, count 2, and string 9 gets the numbers 2 and 4.
  const int count = MultiWinners(active, scores, winners);
  char16_t text[128] = {};
  MultiWinnerText(text, 128, winners, count);
  // Each player's voice lines lie 3 after the previous player's, so winner index 2 (player 3) adds
  // 6 to both. With no winner nothing is spoken.
  if (count == 1)
    PlayRandomVoice(VOX_CHAMPION_PLAYER1 + 3 * winners[0], VOX_PLAYER1_VICTORIOUS + 3 * winners[0]);
  else if (count > 1)
    PlayVoice(VOX_IT_IS_A_TIE);
  MenuAddText(text, 0, -100, CTL3AL_CENTER, this);
  char16_t top[32] = {};
  // All winners share one score, so the first will do. The count check matters because scores also
  // holds those of inactive players: an empty list would otherwise show slot 0's.
  GameFormatNumber(top, 32, count > 0 ? scores[winners[0]] : 0);
  if (CTL3BASE *line = MenuAddText(top, 0, -40, CTL3AL_CENTER, this))
    line->SetHorizScale(1.5f)->SetVertScale(1.5f)->SetColor(0xFF00FF00);
  SetDefaultFocus(0);
  MouseCursorSetShape(0);
  return 1;
}

int MENUMULTIVSWINNER::OnInput(SLEVENT *ev) {
  int result = 0;
  if (!MenuAcceptInput(active, ev, false, &result))
    return result;
  return MenuReplace(this, MENUMULTIVSROUNDOVER::ClassName());
}

int MENUMULTIVSROUNDOVER::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  ENTTMB1GAME *rules = MultiRoundOverBegin(this, &tickSample);
  // Here the labels are made after the tickers, unlike in co-op; the accept button stands at the
  // same 144.
  MultiRoundOverBuild(this, rules, tickSample, false, 144);
  return 0;
}

int MENUMULTIVSROUNDOVER::Destroy() {
  // Pairs with the load in Init, which left the sample in this screen's care.
  MenuReleaseTickSample(&tickSample);
  return TMB1MENUBASE::Destroy();
}

int MENUMULTIVSROUNDOVER::OnInput(SLEVENT *ev) {
  int result = 0;
  if (!MenuAcceptInput(active, ev, true, &result))
    return result;
  MenuLeaveRound(this);
  // There is no high score step here: a versus round goes straight to the final stage screen.
  return MenuReplace(this, "MenuFinalStage");
}
