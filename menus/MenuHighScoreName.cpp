/*
 * Takes the player's name for a high score on an on-screen keyboard and passes the round on. The
 * name, the capacity and the two target names are static, so successive screens share them and
 * they outlast each one. Init reads the capacity, which therefore has to be set before the screen
 * is created. Done either asks about sending the score or records it locally, while Cancel goes
 * back to the notice.
 */
#include "menus/MenuHighScoreName.h"

#include <cstdio>

#include "entity/EntTree.h"
#include "game/EntTmb1Game.h"
#include "game/Profile.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHunt.h"
#include "menus/MenuScoreRecord.h"

const EntClassInfo MENUHIGHSCORENAME::classInfo("MENUHIGHSCORENAME", &MENUKEYBOARDBASE::classInfo);
ENTCLASSSTATICS MENUHIGHSCORENAME::statics("MenuHighScoreName");

char16_t MENUHIGHSCORENAME::nameBuffer[VKEY_TEXT_MAX];
int MENUHIGHSCORENAME::capacitySetting = VKEY_TEXT_MAX;
char MENUHIGHSCORENAME::acceptTarget[MENU_CLASS_NAME_MAX];
char MENUHIGHSCORENAME::cancelTarget[MENU_CLASS_NAME_MAX];

intptr_t EcMenuHighScoreName(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUHIGHSCORENAME::statics, EntMake<MENUHIGHSCORENAME>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

MENU3BASE *MENUHIGHSCORENAME::Open(const char *accept, const char *cancel, ENTBASE *parent) {
  MENUHIGHSCORENAME *entry = MenuCreateAs<MENUHIGHSCORENAME>(statics.name, parent);
  if (!entry)
    return nullptr;
  // A null argument keeps the target from an earlier call, an empty one clears it.
  if (accept)
    snprintf(acceptTarget, sizeof acceptTarget, "%s", accept);
  if (cancel)
    snprintf(cancelTarget, sizeof cancelTarget, "%s", cancel);
  entry->Start();
  return entry;
}

int MENUHIGHSCORENAME::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  const ENTTMB1GAME *rules = MenuRules(this);
  const PROFILE *profile = rules ? rules->GetProfile() : nullptr;
  int n = 0;
  // Stops at PROFILE_NAME_LEN - 1 characters to leave room for the final 0; without a profile the
  // name is empty.
  for (; profile && n < PROFILE_NAME_LEN - 1 && profile->name[n]; ++n)
    nameBuffer[n] = profile->name[n];
  nameBuffer[n] = 0;
  MenuAddDialogHuge(this);
  MenuAddTitle(GameGetString(81), 0, -200, CTL3AL_CENTER, this);
  BuildKeyboard(nameBuffer, capacitySetting, false, MENUKEYBOARDLOOK{0, 120, false});
  return 0;
}

int MENUHIGHSCORENAME::Done() {
  // An empty entry is not copied, so the name preset by Init is kept.
  if (GetEditText()[0])
    CopyEditText(nameBuffer);
  ENTTMB1GAME *rules = MenuRules(this);
  // A new best (the results recorded it) may go online, when there is an
  // account to send it with.
  if (rules && rules->IsRoundBestNew() && rules->GetLeaderboard()->HasAccount())
    return MenuReplace(this, "MenuHighScoreNetConfirm");
  return MenuRecordScoreLocally(this);
}

int MENUHIGHSCORENAME::Cancel() {
  CopyEditText(nameBuffer);
  return MenuReplace(this, "MenuHighScore");
}
