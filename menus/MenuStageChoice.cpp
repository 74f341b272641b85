/*
 * Builds and updates the medal icon and stage preview, and turns a chosen stage into a screen
 * change. The Add functions return base pointers that MenuSetMedalRow and MenuShowStagePreview
 * cast back to static graphics, so those two must be given such controls or null. Group and number
 * stay zero-based up to the point where text is made from them.
 */
#include "menus/MenuStageChoice.h"

#include <cstdio>

#include "Src/SlLog.h"
#include "game/EntTmb1Game.h"
#include "game/Profile.h"
#include "game/StageInfo.h"
#include "gui/Ctl3StaticGraphic.h"
#include "menus/MenuCareer.h"
#include "menus/MenuClass.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFormat.h"
#include "menus/MenuHunt.h"
#include "menus/Tmb1MenuBase.h"

namespace {

const uint32_t kWhite = 0xFFFFFFFF;
// One row is 0.125 of the sheet's height, so row 2 spans v 0.25 to 0.375.
const float kRowHeight = 64.0f / 512.0f;

CTL3STATICGRAPHIC *AddGraphic(const char *name, ENTBASE *menu) {
  CTL3STATICGRAPHIC *graphic = MenuAddGraphic(name, -1, menu);
  if (!graphic)
    return nullptr;
  graphic->SetColor(kWhite);
  graphic->SetAnchor(CTL3A_CENTER, CTL3A_CENTER);
  graphic->SetHorizAlign(CTL3AL_CENTER);
  return graphic;
}

}  // namespace

CTL3BASE *MenuAddMedalIcon(int x, int y, ENTBASE *menu) {
  CTL3STATICGRAPHIC *icon = AddGraphic("Medals", menu);
  if (!icon)
    return nullptr;
  icon->SetPosXY(x, y);
  icon->SetWidth(64)->SetHeight(64);
  icon->SetTexture("Menu\\Tmb1MenuMedals.dds")->SetUv(0, 0, 1, 1);
  icon->Start();
  return icon;
}

void MenuSetMedalRow(CTL3BASE *icon, int row) {
  if (!icon)
    return;
  auto *graphic = static_cast<CTL3STATICGRAPHIC *>(icon);
  if (row >= MEDALROW_BRONZE && row <= MEDALROW_NONE)
    graphic->SetUv(0, row * kRowHeight, 1, (row + 1) * kRowHeight);
  else
    graphic->SetUv(0, 0, 0, 0);
}

// The lock is tested first, so a null profile reads as locked even without a stage record. The
// index picks the profile's best and stage supplies the targets, so both must mean the same stage.
int MenuMedalRow(const PROFILE *profile, const STAGEINFO *stage, int index) {
  if (!profile || !profile->IsStageUnlocked(index))
    return MEDALROW_LOCKED;
  if (!stage)
    return MEDALROW_NONE;
  switch (CareerMedalOf(profile->GetStageBest(index), *stage)) {
  case MEDAL_GOLD:
    return MEDALROW_GOLD;
  case MEDAL_SILVER:
    return MEDALROW_SILVER;
  case MEDAL_BRONZE:
    return MEDALROW_BRONZE;
  default:
    return MEDALROW_NONE;
  }
}

CTL3BASE *MenuAddStagePreview(ENTBASE *menu) {
  CTL3STATICGRAPHIC *preview = AddGraphic("Preview", menu);
  if (!preview)
    return nullptr;
  preview->SetPosXY(STAGE_PREVIEW_X, STAGE_PREVIEW_Y);
  preview->SetWidth(350)->SetHeight(200);
  // 350 of 512 texels across and 200 of 256 down, so the picture is shown at its own size.
  preview->SetUv(0, 0, 0.68359375f, 0.78125f);
  preview->Start();
  return preview;
}

void MenuShowStagePreview(CTL3BASE *preview, int group, int number) {
  if (!preview)
    return;
  auto *graphic = static_cast<CTL3STATICGRAPHIC *>(preview);
  char path[64];
  snprintf(path, sizeof path, "Maps\\Stage%i-%i\\preview.dds", group + 1, number + 1);
  graphic->SetTexture(path)->Start();
  // A null texture after Start means the stage has no loadable picture. Group 0, number 2 looks
  // for Stage1-3.
  if (!graphic->texture)
    graphic->SetTexture("Menu\\Tmb1PreviewDefault.dds")->Start();
}

void MenuFormatStageTitle(char16_t *out, int group, int number) {
  const int values[2] = {group + 1, number + 1};
  // The limit of 65 counts the terminator, so out needs room for 65 characters.
  MenuFormatInts(out, 65, GameGetString(227), 2, values);
}

int MenuStartStage(TMB1MENUBASE *self, int group, int number, const char *nextClass) {
  char script[TMB1_SCRIPT_PATH];
  ENTTMB1GAME::FormatStageScript(script, sizeof script, group, number);
  ENTTMB1GAME *rules = MenuRules(self);
  // With rules, ChooseStage both decides and records the choice; without them the script's
  // existence alone decides.
  const bool chosen = rules ? rules->ChooseStage(group, number) : ENTTMB1GAME::StageScriptExists(script);
  if (!chosen) {
    SlLog(SLLOG_INFO, "%s: stage %d-%d has no script %s: staying here\n", self->GetClassName(), group + 1, number + 1,
          script);
    return 1;
  }
  return MenuReplace(self, nextClass);
}
