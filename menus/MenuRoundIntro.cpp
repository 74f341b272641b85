#include "menus/MenuRoundIntro.h"

#include "Src/SlSys.h"
#include "game/EntTmb1Game.h"
#include "game/StageInfo.h"
#include "game/VoiceLines.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHunt.h"
#include "menus/MenuLoadScript.h"
#include "menus/MenuStack.h"
#include "menus/MenuWideText.h"

const EntClassInfo MENUROUNDINTRO::classInfo("MENUROUNDINTRO", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUROUNDINTRO::statics("MenuRoundIntro");

intptr_t EcMenuRoundIntro(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUROUNDINTRO::statics, EntMake<MENUROUNDINTRO>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

MENU3BASE *MENUROUNDINTRO::Open(ENTBASE *parent, int arg) {
  MENU3BASE *menu = MenuOpen(statics.name, parent);
  if (menu)
    menu->SetOpenArg(arg);
  return menu;
}

int MENUROUNDINTRO::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  ENTTMB1GAME *rules = MenuRules(this);
  if (rules)
    rules->ForceResume();
  // The loading screen handed the controls over already: the click that
  // accepts this card must not also be a shot.
  MenuEnablePlayerControl(rules, false);
  const STAGEINFO *stage = rules ? rules->GetStageInfo() : nullptr;
  MenuAddDialogMedium(this);
  MenuAddTitle(stage ? stage->shortName : u"", 0, -170, CTL3AL_CENTER, this);
  // The card tells what the loading screen did not show last: what the
  // round asks (in the career the medal targets first), or the stage's
  // description once the loading screen had turned past it to the round's
  // aim (the targets showed twice, there and here).
  const int mode = rules ? rules->GetGameMode() : GM_PROFILE;
  text[0] = 0;
  if (stage && MENULOADSCRIPT::PageHandedOver() > LOADSCRIPT_PAGE_STAGE) {
    MenuTextCopy(text, ROUNDINTRO_TEXT_MAX, stage->description);
  } else {
    for (int medal = 0; mode == GM_PROFILE && medal < 3; ++medal) {
      char16_t line[64];
      LoadScriptTargetText(line, 64, stage, medal);
      MenuTextAppend(text, ROUNDINTRO_TEXT_MAX, line);
      MenuTextAppend(text, ROUNDINTRO_TEXT_MAX, u"\n");
    }
    char16_t aim[ROUNDINTRO_TEXT_MAX];
    LoadScriptRulesText(aim, ROUNDINTRO_TEXT_MAX, mode);
    MenuTextAppend(text, ROUNDINTRO_TEXT_MAX, aim);
  }
  MenuAddInfoBox(-1, text, -180, -100, 180, 88, CTL3AL_NEAR, this);
  MenuAddAcceptButton(0, 0, 35, this);
  LinkVertical(0, 0);
  SetDefaultFocus(0);
  MouseCursorSetShape(0);
  return 0;
}

int MENUROUNDINTRO::OnInput(SLEVENT *ev) {
  int result = 0;
  if (!MenuAcceptInput(active, ev, false, &result))
    return result;
  MenuHandOverRound(MenuRules(this));
  MenuPop();
  PlayVoice(SlRand(5) > 2 ? VOX_BEAUTIFUL_DAY_SAFARI : VOX_BRILLIANT_DAY_SAFARI);
  return 0;
}
