/*
 * Builds the whole screen in Init and then reacts to button ids in OnInput. Init loads one cube
 * map and hands it to both the model code and the reflection code; Destroy takes it back from
 * both. The score against the stage's bronze mark decides whether the medal and the next-stage
 * button appear, which also sets where the column starts and which button gets the focus. OnInput
 * leaves by replacing this menu, or by destroying it and pushing the lodge on its parent.
 */
#include "menus/MenuFinalStage.h"

#include "Graphics/EnvProjection.h"
#include "Graphics/Mdl3Lod.h"
#include "Src/D3dTex.h"
#include "game/EntTmb1Game.h"
#include "game/PlayerState.h"
#include "game/StageInfo.h"
#include "game/VoiceLines.h"
#include "gui/Ctl3Model2.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFormat.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHunt.h"
#include "menus/MenuLodge.h"
#include "menus/MenuRoundOver.h"
#include "menus/MenuStack.h"
#include "menus/MenuStages.h"

// The medal turns right of the column of choices.
static const int kMedalX = 185, kMedalY = -20, kMedalHeight = 120;

const EntClassInfo MENUFINALSTAGE::classInfo("MENUFINALSTAGE", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUFINALSTAGE::statics("MenuFinalStage");

intptr_t EcMenuFinalStage(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUFINALSTAGE::statics, EntMake<MENUFINALSTAGE>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

MENU3BASE *MENUFINALSTAGE::Open(ENTBASE *parent) { return MenuOpen(statics.name, parent); }

int MENUFINALSTAGE::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  cubeMap = D3dCubeTexFromFile(-1, MakePath("Maps\\Common\\Enviro.dds"), "MenuEnviroMap");
  Mdl3SetEnvironmentTexture(cubeMap);
  EnvSetReflectionMap(cubeMap);
  ENTTMB1GAME *rules = MenuRules(this);
  if (rules) {
    rules->SaveProfile();
    rules->SaveSettings();
  }
  char16_t title[32];
  // Group and number count from zero, so group 2, stage 4 gives 3 and 5; without the rules both
  // are 1. If the table string does not take exactly two integers, the title becomes "3 5".
  const int numbers[2] = {rules ? rules->GetStageGroup() + 1 : 1, rules ? rules->GetStageNumber() + 1 : 1};
  MenuFormatInts(title, 32, GameGetString(227), 2, numbers);
  MenuAddBackground("Menu\\Tmb1Background.dds", this);
  MenuAddDialogBig(this);
  MenuAddTitle(title, 0, -190, CTL3AL_CENTER, this);
  auto *view = MENUROUNDOVER::AddMedalView(this, kMedalX, kMedalY, kMedalHeight);
  medalView = view;
  int y = -100;
  const STAGEINFO *stage = rules ? rules->GetStageInfo() : nullptr;
  const PLAYERSTATE *player = rules ? rules->GetPlayerState(0) : nullptr;
  bool next = false;
  // A score equal to bronze is enough. With the medal the buttons stand at y -100, -40, 20 and 80;
  // otherwise the three that remain stand at -70, -10 and 50.
  if (rules && stage && player && rules->GetGameMode() == GM_PROFILE && player->score >= stage->bronze) {
    MENUROUNDOVER::ShowMedal(view, player->score, *stage);
    next = MenuAddTextButton(FINAL_NEXT, GameGetString(36), 0, y, this) != nullptr;
    y += 60;
  } else {
    if (view)
      view->ClearFlag(EF_VISIBLE);
    y += 30;
  }
  MenuAddTextButton(FINAL_AGAIN, GameGetString(200), 0, y, this);
  MenuAddTextButton(FINAL_LODGE, GameGetString(238), 0, y + 60, this);
  MenuAddTextButton(FINAL_MAIN, GameGetString(124), 0, y + 120, this);
  LinkVertical(next ? FINAL_NEXT : FINAL_AGAIN, FINAL_MAIN);
  // Without the next-stage button the focus starts on the first button
  // there is, so keys and pads can reach the others.
  SetDefaultFocus(next ? FINAL_NEXT : FINAL_AGAIN);
  MouseCursorSetShape(0);
  if (rules)
    rules->ForceResume();
  PlaySongRow(VOX_MUSIC_FIRST);
  return 0;
}

int MENUFINALSTAGE::Destroy() {
  // A negative id means there is nothing to release. Both users are then set to -1 so that neither
  // keeps the released id.
  if (cubeMap >= 0)
    D3dTexRelease(cubeMap);
  cubeMap = -1;
  Mdl3SetEnvironmentTexture(-1);
  EnvSetReflectionMap(-1);
  return TMB1MENUBASE::Destroy();
}

int MENUFINALSTAGE::OnInput(SLEVENT *ev) {
  int id = 0, result = 0;
  if (!MenuActiveControl(active, ev, &id, &result))
    return result;
  // Fetched now because the lodge case destroys this menu before it uses the parent.
  ENTBASE *parent = GetParent();
  const bool profileMode = !MenuRules(this) || MenuRules(this)->GetGameMode() == GM_PROFILE;
  switch (id) {
  case FINAL_NEXT:
    MENUSTAGES::RequestNextStage();
    // Zero from MenuReplace ends the handling here; any other result falls to the next case, down
    // to the lodge.
    if (MenuReplace(this, MENUSTAGES::ClassName()) == 0)
      return 0;
    [[fallthrough]];
  case FINAL_AGAIN:
    if (MenuReplace(this, profileMode ? "MenuPrepareHunt" : "MenuMultiVsJoin") == 0)
      return 0;
    [[fallthrough]];
  case FINAL_LODGE:
    DestroyTree();
    MENULODGE::SetReturnClass(ClassName());
    MenuPush(parent, MENULODGE::ClassName());
    // This menu is already destroyed, so if the push left the parent without a child, the main
    // menu is opened to fill the gap.
    if (!parent->GetChild())
      MenuOpen("MenuMain", parent);
    return 0;
  case FINAL_MAIN:
    MenuReplace(this, "MenuMain");
    return 0;
  default:
    return 1;
  }
}
