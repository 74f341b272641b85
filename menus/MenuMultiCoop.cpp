/*
 * Shows a team's results on two screens, one after the other. The totals screen books the round in
 * Init, builds its texts in Start and gives way to the round-over screen on accept. That one does
 * its work in Init: it loads the tick sample, decides whether the team score earns a table entry,
 * and builds the shared grid. The sample lives until Destroy, and the decision waits in highScore
 * until accept picks the next screen.
 */
#include "menus/MenuMultiCoop.h"

#include "Src/SwPrintf.h"
#include "game/EntTmb1Game.h"
#include "game/PlayerState.h"
#include "game/Settings.h"
#include "game/VoiceLines.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFrames.h"
#include "menus/MenuFinalStage.h"
#include "menus/MenuHighScore.h"
#include "menus/MenuHunt.h"
#include "menus/MenuMultiGrid.h"
#include "menus/MenuScoreRecord.h"
#include "menus/MenuWideText.h"

const EntClassInfo MENUMULTICOOPTOTALS::classInfo("MENUMULTICOOPTOTALS", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUMULTICOOPTOTALS::statics("MenuMultiCoopTotals");
const EntClassInfo MENUMULTICOOPROUNDOVER::classInfo("MENUMULTICOOPROUNDOVER", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUMULTICOOPROUNDOVER::statics("MenuMultiCoopRoundOver");

intptr_t EcMenuMultiCoopTotals(EntNode *node, int kind, int a, void *p, int b) {
  // EntMake is bound to one class, so each of the two screens has its own table and its own class
  // procedure.
  static const MENUCLASS cls = {&MENUMULTICOOPTOTALS::statics, EntMake<MENUMULTICOOPTOTALS>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

intptr_t EcMenuMultiCoopRoundOver(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUMULTICOOPROUNDOVER::statics, EntMake<MENUMULTICOOPROUNDOVER>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

MENU3BASE *MENUMULTICOOPTOTALS::Open(ENTBASE *parent) { return MenuOpen(statics.name, parent); }
MENU3BASE *MENUMULTICOOPROUNDOVER::Open(ENTBASE *parent) { return MenuOpen(statics.name, parent); }

// Player 0's coins and the team best were booked into the profile in play
// as the time ran out; the first results screen books them only when
// opened on its own, and saves what the stage's PostStage added.
int MENUMULTICOOPTOTALS::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  MenuBookRound(MenuRules(this));
  return 0;
}

int MENUMULTICOOPTOTALS::Start() {
  TMB1MENUBASE::Start();
  ENTTMB1GAME *rules = MenuRules(this);
  MenuEnablePlayerControl(rules, false);
  MenuAddDialogFullScreen(this);
  MenuAddAcceptButton(0, 0, 80, this);
  // Names and scores are two separate texts whose lines must pair up. The names buffer starts
  // zeroed because its length is measured before the first name is written.
  char16_t names[256] = {}, scores[128] = {};
  int total = 0;
  // Without rules the loop does not run, and the screen still opens with a total of 0. A player
  // who is skipped adds to neither text nor to the total, which keeps the rows level.
  for (int i = 0; rules && i < MULTI_PLAYERS; ++i) {
    const PLAYERSTATE *s = rules->GetPlayerState(i);
    if (!s || !rules->IsPlayerActive(i))
      continue;
    // The next name is written at the end of the text so far, with only the remaining room: after
    // "Player 1:" and its line break n is 10, leaving 246.
    const int n = static_cast<int>(std::char_traits<char16_t>::length(names));
    MultiPlayerName(names + n, 256 - n, i);
    MenuTextAppend(names, 256, u":\n");
    GameFormatNumber(scores, 128, s->score);
    MenuTextAppend(scores, 128, u"\n");
    total += s->score;
  }
  char16_t heading[128];
  SwPrintf(heading, 128, u"%s\n\n\n", GameGetString(236));
  MenuAddText(heading, 0, -150, CTL3AL_CENTER, this);
  // Both columns start at y -55, names running right from -150 and scores ending at 150, so a
  // player's name and score share a row.
  MenuAddText(names, -150, -55, CTL3AL_NEAR, this);
  MenuAddText(scores, 150, -55, CTL3AL_FAR, this);
  char16_t totalText[32] = {};
  GameFormatNumber(totalText, 32, total);
  if (CTL3BASE *line = MenuAddText(totalText, 0, -120, CTL3AL_CENTER, this))
    line->SetHorizScale(1.5f)->SetVertScale(1.5f)->SetColor(0xFF00FF00);
  SetDefaultFocus(0);
  MouseCursorSetShape(0);
  return 1;
}

int MENUMULTICOOPTOTALS::OnInput(SLEVENT *ev) {
  int result = 0;
  if (!MenuAcceptInput(active, ev, false, &result))
    return result;
  return MenuReplace(this, MENUMULTICOOPROUNDOVER::ClassName());
}

int MENUMULTICOOPROUNDOVER::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  // This comes first because the build below hands the loaded sample to the score tickers.
  ENTTMB1GAME *rules = MultiRoundOverBegin(this, &tickSample);
  // A team score for the local table goes on to its entry.
  highScore = rules && rules->GetSettings()->QualifiesForHighScore(rules->GetStageIndex(), rules->SumTeamScore(), 1);
  // OK stands as low as in versus: at 114 it covered player 3's total.
  MultiRoundOverBuild(this, rules, tickSample, true, 144);
  return 0;
}

int MENUMULTICOOPROUNDOVER::Destroy() {
  // Init's sample belongs to this screen; the tickers only borrow it.
  MenuReleaseTickSample(&tickSample);
  return TMB1MENUBASE::Destroy();
}

int MENUMULTICOOPROUNDOVER::OnInput(SLEVENT *ev) {
  int result = 0;
  if (!MenuAcceptInput(active, ev, true, &result))
    return result;
  // The round is left while this menu still exists, as the replacement may destroy it.
  MenuLeaveRound(this);
  return MenuReplace(this, highScore ? MENUHIGHSCORE::ClassName() : MENUFINALSTAGE::ClassName());
}
