// Stand-in for the stage loading, in-hunt and result screens until the menus
// exist: once a stage's world is loaded and no in-hunt screen class is
// registered, the hunt starts at once without a HUD; when the stage timer
// runs out, the stage ends the way the result screens end it (post-stage
// script, best score, local high score, settings and profile saved).
// Also the developer start of a stage named in "Config.ini".
#include <cstdio>

#include "Src/SlFile.h"
#include "Src/SlIni.h"
#include "Src/SlLog.h"
#include "entity/EntClass.h"
#include "entity/GameEvents.h"
#include "game/EntTmb1Game.h"
#include "game/HuntScreen.h"
#include "game/Profile.h"
#include "game/StageInfo.h"

class TMB1STANDINSCREEN : public HUNTSCREEN {
public:
  explicit TMB1STANDINSCREEN(ENTTMB1GAME *owner) : rules(owner) {}
  void SetScore(int, int) override {}
  void SetChain(int, int) override {}
  void SetAmmo(int, int) override {}
  void ShowCaption(const char16_t *, const char *, float) override {}
  void ShowVisionPrompt(bool) override {}
  void SetVisionActive(bool, uint32_t) override {}
  void FlashStrike() override {}
  void FlashZoom() override {}
  void AfterRulesUpdate() override;

private:
  ENTTMB1GAME *rules;
};

void TMB1STANDINSCREEN::AfterRulesUpdate() {
  if (rules->GetStageTimer() >= 0 || !rules->GetFlag(GF_READYTOSTART))
    return;
  rules->ClearFlag(GF_READYTOSTART);
  rules->EnablePlayerControl(false);
  rules->RunPostStage();
  const PROFILE *profile = rules->GetProfile();
  const char16_t *name = profile && profile->name[0] ? profile->name : GameGetString(PROFILE_NAME_STRING_ID);
  const int mode = rules->GetGameMode();
  const int team = rules->SumTeamScore();
  if (mode == GM_SINGLE || mode == GM_PROFILE) {
    rules->RecordStageBest();
    rules->InsertHighScore(name);
  } else {
    rules->RecordTeamBest();
    rules->InsertTeamHighScore(name);
  }
  rules->SaveSettings();
  rules->SaveProfile();
  SlLog(SLLOG_INFO, "Tmb1Game: stage over, player 1 scored %d, the team %d\n", rules->GetPlayerState(0)->score,
        team);
  rules->SetMenuGameRunning(nullptr);
}

void ENTTMB1GAME::BeginStandInHunt() {
  if (gameRunning || EntFindClass("MenuGameRunning"))
    return;
  if (!standIn)
    standIn = new TMB1STANDINSCREEN(this);
  gameRunning = standIn;
  SlLog(SLLOG_INFO, "Tmb1Game: no in-hunt screen, the hunt starts without a HUD\n");
  SetFlag(GF_READYTOSTART);
  GameSendReadyToStart(0);
}

bool ENTTMB1GAME::StartDebugStage() {
  char path[SL_MAX_PATH], stage[256];  // the size the reader fills
  snprintf(path, sizeof path, "%sConfig.ini", SlSaveGetFolder());
  SlIniReadString("Debug", "startStage", "", stage, 0, path);
  int tournament = 0, number = 0;
  if (sscanf(stage, "%d-%d", &tournament, &number) != 2)
    return false;
  const int index = StageIndexOf(tournament - 1, number - 1);
  STAGEINFO *record = stageList ? stageList->GetItem(index) : nullptr;
  if (tournament < 1 || tournament > STAGE_TOURNAMENTS || number < 1 || number > STAGES_PER_TOURNAMENT || !record) {
    SlLog(SLLOG_INFO, "Tmb1Game: startStage=%s names no stage\n", stage);
    return false;
  }
  CreateSaveArea();
  if (settings.curProfileSlot < 0)
    SetProfileSlot(0);
  LoadProfile(settings.curProfileSlot);
  SetGameMode(GM_PROFILE);
  ActivatePlayer(0);
  SetStageGroup(tournament - 1);
  SetStageNumber(number - 1);
  SetStageInfo(record);
  char script[TMB1_SCRIPT_PATH];
  snprintf(script, sizeof script, "Maps\\Stage%i-%i\\Stage%i-%i.lua", tournament, number, tournament, number);
  SetStageScriptPath(script);
  return RestartStageScript() == 0;
}
