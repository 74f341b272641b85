// The game layer's tests run stages without the menu classes: this in-hunt
// screen does what the loading, in-hunt and result screens do for the
// rules entity, and nothing else. Begin hands the round over as the
// loading screen does and registers the screen; once the stage timer runs
// out the stage ends as the results end it (post-stage script, best score,
// local high score, settings and profile saved) and the screen unregisters.
// Header-only: the stage tests and the frame benchmarks share it.
#pragma once

#include "entity/GameEvents.h"
#include "game/EntTmb1Game.h"
#include "game/HuntScreen.h"
#include "game/Profile.h"

class HEADLESSHUNT : public HUNTSCREEN {
public:
  void Begin(ENTTMB1GAME *owner) {
    rules = owner;
    rules->SetMenuGameRunning(this);
    rules->SetFlag(GF_READYTOSTART);
    GameSendReadyToStart(0);
  }
  void SetScore(int, int) override {}
  void SetChain(int, int) override {}
  void SetAmmo(int, int) override {}
  void SetCalibre(int, int) override {}
  void ShowCaption(const char16_t *, const char *, float) override {}
  void ShowVisionPrompt(bool) override {}
  void SetVisionActive(bool, uint32_t) override {}
  void FlashStrike() override {}
  void FlashZoom() override {}
  void AfterRulesUpdate() override {
    if (rules->GetStageTimer() >= 0 || !rules->GetFlag(GF_READYTOSTART))
      return;
    rules->ClearFlag(GF_READYTOSTART);
    rules->EnablePlayerControl(false);
    rules->RunPostStage();
    const PROFILE *profile = rules->GetProfile();
    const char16_t *name = profile && profile->name[0] ? profile->name : GameGetString(PROFILE_NAME_STRING_ID);
    const int mode = rules->GetGameMode();
    if (mode == GM_SINGLE || mode == GM_PROFILE) {
      rules->RecordStageBest();
      rules->InsertHighScore(name);
    } else {
      rules->RecordTeamBest();
      rules->InsertTeamHighScore(name);
    }
    rules->SaveSettings();
    rules->SaveProfile();
    ++ends;
    rules->SetMenuGameRunning(nullptr);
  }

  int ends = 0;  // stages ended

private:
  ENTTMB1GAME *rules = nullptr;
};
