#include "menus/MenuDebugLevels.h"

#include <cstdio>

#include "Graphics/TerrainLoad.h"
#include "Src/SlLog.h"
#include "entity/EntTree.h"
#include "game/EntTmb1Game.h"
#include "game/VoiceLines.h"
#include "game/Profile.h"
#include "game/StageInfo.h"
#include "gui/Ctl3Base.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuHunt.h"
#include "menus/MenuLeaderboard.h"

const EntClassInfo MENUDEBUGLEVELS::classInfo("MENUDEBUGLEVELS", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUDEBUGLEVELS::statics("MenuDebugLevels");

namespace {

STAGEINFOLIST *gStages;  // "StageData.ini", held while the class is registered
char gBackClass[MENU_CLASS_NAME_MAX];
char gElevationName[32];  // the terrain loader's conversion output names the stage

void PickerDeclare(VARDB2 *) {
  gStages = STAGEINFOLIST::Acquire(MENU3BASE::MakePath("StageData.ini"));
}

void PickerRelease() {
  if (gStages)
    gStages->Release();
  gStages = nullptr;
}

const uint32_t kComplete = 0xFF00FF00, kOpen = 0xFFFFFF00, kFocused = 0xFFFCC902;

}  // namespace

intptr_t EcMenuDebugLevels(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUDEBUGLEVELS::statics, EntMake<MENUDEBUGLEVELS>, PickerDeclare, PickerRelease};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

const char *MENUDEBUGLEVELS::StageScript(int id) {
  static char path[64];
  if (id >= 0 && id < PICKER_STAGES) {
    snprintf(path, sizeof path, "Maps\\Stage%d-%d\\Stage%d-%d.lua", id / 7 + 1, id % 7 + 1, id / 7 + 1, id % 7 + 1);
    return path;
  }
  if (id == PICKER_LINEUP)
    return "Maps\\AnimalLineup\\AnimalLineup.lua";
  return id == PICKER_LODGE ? "Maps\\HuntingLodge\\HuntingLodgeMain.lua" : nullptr;
}

MENU3BASE *MENUDEBUGLEVELS::Open(const char *, const char *backClass, ENTBASE *parent) {
  MENU3BASE *menu = MenuCreateAs<MENUDEBUGLEVELS>(statics.name, parent);
  if (!menu)
    return nullptr;
  if (backClass)
    snprintf(gBackClass, sizeof gBackClass, "%s", backClass);
  menu->Start();
  return menu;
}

int MENUDEBUGLEVELS::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  fadeLevel = 1.0f;
  ENTTMB1GAME *rules = MenuRules(this);
  if (rules && !rules->IsProfileLoaded()) {
    // Straight from start-up no profile is chosen yet: the first slot's.
    rules->CreateSaveArea();
    if (rules->GetProfileSlot() < 0)
      rules->SetProfileSlot(0);
    rules->LoadProfile(rules->GetProfileSlot());
  }
  profile = rules ? rules->GetProfile() : nullptr;
  // The developer's start skips the press-start screen, which loads the
  // shared fonts, sounds and voices: the hunt's developer column, notices
  // and voice lines need them.
  if (rules)
    rules->LoadResources();
  MenuAddBackground("Menu\\Tmb1Background.dds", this);
  MenuAddTextButtonSmall(PICKER_LEADERBOARDS, u"Leaderboards", 0, 100, this);
  for (int id = 0; id < PICKER_STAGES; ++id) {
    char16_t text[8] = {u'T', static_cast<char16_t>(u'1' + id / 7), u'S', static_cast<char16_t>(u'1' + id % 7), 0};
    CTL3BASE *button = MenuAddTextButtonSmall(id, text, -225 + 100 * (id / 7), -180 + 31 * (id % 7), this);
    const STAGEINFO *stage = gStages ? gStages->GetItem(id) : nullptr;
    if (!button)
      continue;
    if (!stage || !stage->debug) {
      button->Disable();
      continue;
    }
    // The focused stage shows in the gold of every focused button, so keys
    // and pads can see where they are.
    const uint32_t color = stage->complete ? kComplete : kOpen;
    button->SetColorNormal(color)->SetColorHighlight(kFocused)->SetColorPressed(color);
  }
  MenuAddTextButtonSmall(PICKER_LINEUP, u"Animal Lineup", -225, 68, this);
  MenuAddBackButton(PICKER_BACK, -210, 160, this);
  SetBackControl(PICKER_BACK);
  SetDefaultFocus(0);  // no links: the arrows go by the grid as it is drawn
  MouseCursorSetShape(0);
  PlaySongRow(VOX_MUSIC_FIRST);
  if (rules)
    rules->ForceResume();
  return 0;
}

int MENUDEBUGLEVELS::StartStage(int id) {
  // As the stage menus choose: a stage without its script is not started.
  if (!ENTTMB1GAME::StageScriptExists(StageScript(id))) {
    SlLog(SLLOG_INFO, "MenuDebugLevels: no stage script %s: staying here\n", StageScript(id));
    return 1;
  }
  snprintf(gElevationName, sizeof gElevationName, "Stage%d-%d", id / 7 + 1, id % 7 + 1);
  TerConversionName = gElevationName;
  ENTTMB1GAME *rules = MenuRules(this);
  if (rules) {
    STAGEINFOLIST *list = rules->GetStageList();
    if (list && id < list->GetCount())
      rules->SetStageInfo(list->GetItem(id));
    rules->SetStageScriptPath(StageScript(id));
    // The stage's group and number too, as the stage menus set them: the
    // results' titles, the unlocks and the career read them.
    if (id < PICKER_STAGES) {
      rules->SetStageGroup(id / 7);
      rules->SetStageNumber(id % 7);
    }
    rules->ActivatePlayer(0);
    for (int player = 1; player < 4; ++player)
      rules->DeactivatePlayer(player);
    rules->SetGameMode(GM_PROFILE);
  }
  return MenuReplace(this, "MenuLoadScript");
}

void MENUDEBUGLEVELS::RunProfileAction(int id) {
  if (!profile)
    return;
  const bool all = id == PICKER_UNLOCK_ALL;
  if (all || id == 45)
    profile->UnlockAllStages();
  if (all || id == 46) {
    profile->UnlockAllWeapons();
    profile->PurchaseAllWeapons();
  }
  if (all || id == 48) {
    profile->UnlockAllItems();
    profile->PurchaseAllItems();
  }
  if (all || id == 47)
    profile->UnlockAllAchievements();
  if (all || id == 49)
    profile->FindAllTreasures();
  if (id == PICKER_CREDITS)
    profile->AddCredits(100);
  if (ENTTMB1GAME *rules = MenuRules(this))
    rules->SaveProfile();
}

int MENUDEBUGLEVELS::OnInput(SLEVENT *ev) {
  int id = 0;
  if (!active)
    return 2;
  if (!MenuActivated(ev, &id))
    return 1;
  if (id > PICKER_CREDITS)
    return 0;
  if (id <= PICKER_LODGE)
    return StartStage(id);
  switch (id) {
  case PICKER_LEADERBOARDS:
    // Its back button leads here again.
    return MenuReplaceBy(this, MENULEADERBOARD::Open(statics.name, 0, 0, GetParent()));
  case PICKER_BACK:
    // Made by class name, as the start-up script makes it, there is no
    // class to go back to: the main menu then.
    return MenuReplace(this, gBackClass[0] ? gBackClass : "MenuMain");
  case 42:
    return 0;
  case PICKER_ACHIEVE:
    return MenuReplace(this, "MenuAchieveNotice");
  default:
    if (id >= PICKER_UNLOCK_ALL)
      RunProfileAction(id);
    return 1;
  }
}
