/*
 * Announces a new high score and leads on to the name entry. Init fills the dialog from the rules
 * and the round's score and plays a voice line; OnInput then waits for the accept button and swaps
 * this screen for the entry.
 */
#include "menus/MenuHighScore.h"

#include "game/EntTmb1Game.h"
#include "game/VoiceLines.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFormat.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHighScoreName.h"
#include "menus/MenuHunt.h"
#include "menus/MenuScoreRecord.h"

const EntClassInfo MENUHIGHSCORE::classInfo("MENUHIGHSCORE", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUHIGHSCORE::statics("MenuHighScore");

intptr_t EcMenuHighScore(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUHIGHSCORE::statics, EntMake<MENUHIGHSCORE>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

MENU3BASE *MENUHIGHSCORE::Open(ENTBASE *parent) { return MenuOpen(statics.name, parent); }

int MENUHIGHSCORE::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  const ENTTMB1GAME *rules = MenuRules(this);
  // Group and number count from 0 but are shown from 1: group 0, number 2 reads 1 and 3. Without
  // rules both show 1.
  const int stage[2] = {rules ? rules->GetStageGroup() + 1 : 1, rules ? rules->GetStageNumber() + 1 : 1};
  char16_t title[32];
  MenuFormatInts(title, 32, GameGetString(227), 2, stage);
  char16_t score[32] = {};
  GameFormatNumber(score, 32, MenuRoundScore(this));
  MenuAddDialogBig(this);
  MenuAddTitle(title, 0, -190, CTL3AL_CENTER, this);
  if (CTL3BASE *scoreText = MenuAddText(score, 0, -50, CTL3AL_CENTER, this)) {
    scoreText->SetHorizScale(1.5f)->SetVertScale(1.5f);
    scoreText->SetColor(0xFF00FF00);
  }
  MenuAddText(GameGetString(35), 0, -100, CTL3AL_CENTER, this);
  MenuAddText(GameGetString(159), 0, 30, CTL3AL_CENTER, this);
  MenuAddAcceptButton(HIGHSCORE_ACCEPT, 0, 75, this);
  // The only button links to itself, so moving up or down keeps the focus on it.
  LinkVertical(HIGHSCORE_ACCEPT, HIGHSCORE_ACCEPT);
  SetDefaultFocus(HIGHSCORE_ACCEPT);
  MouseCursorSetShape(0);
  PlayRandomVoice(VOX_NEW_HIGH_SCORE, VOX_NEW_RECORD);
  return 0;
}

int MENUHIGHSCORE::OnInput(SLEVENT *ev) {
  if (ev->type == SL_MENUSTART) {
    MenuPostControl(HIGHSCORE_ACCEPT);
    return 1;
  }
  int id = 0;
  if (!MenuActivated(ev, &id) || id != HIGHSCORE_ACCEPT)
    return 1;
  // Must come before Open, because the entry reads the capacity while it is being built.
  MENUHIGHSCORENAME::SetCapacity(HIGHSCORE_NAME_CAPACITY);
  return MenuReplaceBy(this, MENUHIGHSCORENAME::Open("", "", GetParent()));
}
