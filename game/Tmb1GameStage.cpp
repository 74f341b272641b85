// Stages: the countdown with its ticks and spoken warnings, the preparation
// of a tournament stage with the equipment factors, the unlocks a stage's
// bronze score earns, the best and high scores of the current stage, and
// the developer start of a stage named in "Config.ini".
#include <cstdio>

#include "Src/SlFile.h"
#include "Src/SlIni.h"
#include "Src/SlLog.h"
#include "game/EntAnimal1.h"
#include "game/EntShooterPlayer.h"
#include "game/EntTmb1Game.h"
#include "game/EquipInfo.h"
#include "game/Profile.h"
#include "game/StageInfo.h"
#include "game/Tmb1GameLists.h"
#include "game/VoiceLines.h"

// Running totals of what the equipped accessories add. TourneyPrepare rebuilds them for each
// stage; hunter vision reads its length and score factor from here through GameGetTourneyFactors.
static TMB1FACTORS gFactors;

const TMB1FACTORS *GameGetTourneyFactors() { return &gFactors; }

// The animals and the shooter players keep their own copies of the factors they read.
static void GamePublishTourneyFactors() {
  ENTANIMAL1::SetAttackDefenceRecord(gFactors.attackDefense);
  ENTSHOOTERPLAYER::SetReloadRateFactor(gFactors.reloadRate);
  ENTSHOOTERPLAYER::SetManualZoomFactor(gFactors.manualZoom);
}

// Publishing straight after the reset matters: otherwise the animals and shooters would go on
// using their copies of the last stage's values.
void GameResetTourneyFactors() {
  gFactors = TMB1FACTORS();
  GamePublishTourneyFactors();
}

namespace {

// One spoken warning: the timer mark that sets it off, and the first and last voice row handed to
// PlayRandomVoice.
struct TIMERWARNING {
  float seconds;
  int firstRow, lastRow;
};

const TIMERWARNING kWarnings[] = {
    {30.0f, VOX_THIRTY_SECONDS_LEFT, VOX_THIRTY_SECONDS_REMAIN},
    {10.0f, VOX_TEN_SECONDS_LEFT, VOX_TEN_SECONDS_REMAIN},
    {5.0f, VOX_FIVE_SECONDS_LEFT, VOX_FIVE_SECONDS_REMAIN},
};

}  // namespace

// Reads stageTimer but doesn't lower it, so the caller has to do that first. While no hunt screen
// is running or the hunt hasn't started, nothing here moves, prevTimer included.
void ENTTMB1GAME::UpdateStageTimer(float dt) {
  if (!GetMenuGameRunning() || !GetFlag(GF_READYTOSTART))
    return;
  // Stopping at exactly zero lets the test above the subtraction skip an expired cooldown.
  if (chainVoiceCooldown != 0) {
    chainVoiceCooldown -= dt;
    if (chainVoiceCooldown < 0)
      chainVoiceCooldown = 0;
  }
  if (stageTimer < 10.0f) {
    tickCountdown -= dt;
    if (tickCountdown <= 0) {
      SlLog(SLLOG_INFO, "Tmb1Game: tick at %.3f s\n", stageTimer);
      PlaySample(TMB1RES_TICK, 2, 1, 1.0f);
      // The interval is added, not assigned, so the overshoot carries over: a countdown at -0.02
      // with 7 s left becomes 0.98. Below 5 s the ticks come twice as fast.
      tickCountdown += stageTimer < 5.0f ? 0.5f : 1.0f;
    }
  }
  // Compares the timer of the last call with the present one, so a mark that falls between two
  // frames is still noticed: 10.01 then 9.99 speaks the ten-second line.
  for (const TIMERWARNING &w : kWarnings)
    if (prevTimer >= w.seconds && stageTimer <= w.seconds)
      PlayRandomVoice(w.firstRow, w.lastRow);
  prevTimer = stageTimer;
}

// Clears players and factors first, in every mode. Outside profile play, or without a profile or
// accessory list, the stage then runs on the default factors, which the reset has already
// published.
void ENTTMB1GAME::TourneyPrepare() {
  tourneyWeight = 0;
  for (PLAYERSTATE &p : players)
    p.Reset();
  players[0].SetHunterMeter(0);
  GameResetTourneyFactors();
  const ACCINFOLIST *list = Tmb1GameLists()->accessories;
  if (gameMode != GM_PROFILE || !profile || !list)
    return;
  // An equipped entry is an index into the accessory list. Negative entries and those the list has
  // no item for add nothing.
  for (int32_t record : profile->equipped) {
    const ACCINFO *item = record >= 0 ? list->GetItem(record) : nullptr;
    if (!item)
      continue;
    gFactors.hvDuration += item->hvDuration;
    gFactors.hvFillRate += item->hvFillRate;
    gFactors.hvScoreMult += item->hvScoreMult;
    gFactors.reloadRate += item->reloadRate;
    gFactors.manualZoom += item->manualZoom;
    gFactors.heartBonus += item->heartBonus;
    // Assigned where the other factors are summed, so the last item in slot order decides it.
    gFactors.attackDefense = item->attackDefense;
  }
  // The reset published the bare defaults, so the finished totals have to be sent out again.
  GamePublishTourneyFactors();
  players[0].AddHearts(gFactors.heartBonus);
}

// Gives -1 without a list or a stage, which ScoreStage then turns away.
int ENTTMB1GAME::GetStageIndex() const { return stageList && stageInfo ? stageList->IndexOf(stageInfo) : -1; }

// Unlocks need profile play (a multiplayer round leaves the career's
// gear as its player left it), a stage, a profile and player 0 at the
// stage's bronze score. The stage hands the gear over: unlocked, bought and
// carried (equipped).
static bool UnlockAllowed(int mode, const STAGEINFO *stage, const PROFILE *profile, int score, const char *what) {
  // The mode is tested first so that rounds outside profile play return without a log line.
  if (mode != GM_PROFILE)
    return false;
  if (!stage || !profile) {
    SlLog(SLLOG_INFO, "Tmb1Game: %s without a current stage or profile\n", what);
    return false;
  }
  return score >= stage->bronze;
}

// Hands over at most one weapon per call and returns true if it did. A further call finds the next
// one, as unlocked weapons are passed over, and false means nothing is left for this stage.
bool ENTTMB1GAME::CheckWeaponUnlocks() {
  const WEAPONINFOLIST *list = Tmb1GameLists()->weapons;
  // UnlockAllowed also rules out a null profile, which the loop below uses unchecked.
  if (!UnlockAllowed(gameMode, stageInfo, profile, players[0].score, "CheckWeaponUnlocks") || !list)
    return false;
  const int stage = StageIndexOf(stageGroup, stageNumber);
  // Bounded by both the list and the profile's own number of weapons, whichever is smaller.
  for (int i = 0; i < list->GetCount() && i < PROFILE_WEAPONS; ++i) {
    const WEAPONINFO *weapon = list->GetItem(i);
    if (profile->IsWeaponUnlocked(i) || weapon->stageId != stage)
      continue;
    profile->UnlockWeapon(i);
    profile->PurchaseWeapon(i);
    profile->EquipWeapon(i, weapon->primaryWeapon);
    return true;
  }
  return false;
}

// Works as CheckWeaponUnlocks does, one accessory per call; the item's typeId goes along when it
// is equipped.
bool ENTTMB1GAME::CheckItemUnlocks() {
  const ACCINFOLIST *list = Tmb1GameLists()->accessories;
  if (!UnlockAllowed(gameMode, stageInfo, profile, players[0].score, "CheckItemUnlocks") || !list)
    return false;
  const int stage = StageIndexOf(stageGroup, stageNumber);
  for (int i = 0; i < list->GetCount() && i < PROFILE_ITEMS; ++i) {
    const ACCINFO *item = list->GetItem(i);
    if (profile->IsItemUnlocked(i) || item->stageId != stage)
      continue;
    profile->UnlockItem(i);
    profile->PurchaseItem(i);
    profile->EquipItem(i, item->typeId);
    return true;
  }
  return false;
}

// The current stage's index for the best and high scores; -1 (logged) without one.
static int ScoreStage(int index, const PROFILE *profile, const char *what) {
  // The list may hold more stages than the profile has room for, so the upper bound is checked
  // too.
  if (index < 0 || index >= PROFILE_STAGES || !profile) {
    SlLog(SLLOG_INFO, "Tmb1Game: %s without a current stage or profile\n", what);
    return -1;
  }
  return index;
}

// A score equal to the old best doesn't count as new. The profile is saved only when the best
// changes.
void ENTTMB1GAME::RecordStageBest() {
  const int stage = ScoreStage(GetStageIndex(), profile, "RecordStageBest");
  // The stage test comes first so that -1 never reaches the profile. The flag is written on each
  // call, so a result from an earlier round can't linger.
  roundBestNew = stage >= 0 && players[0].score > profile->GetStageBest(stage);
  if (!roundBestNew)
    return;
  profile->SetStageBest(stage, players[0].score);
  SaveProfile();
}

// Sets the same roundBestNew flag as RecordStageBest, so the later call of the two decides it.
void ENTTMB1GAME::RecordTeamBest() {
  const int stage = ScoreStage(GetStageIndex(), profile, "RecordTeamBest");
  const int sum = stage >= 0 ? SumTeamScore() : 0;
  roundBestNew = stage >= 0 && sum > profile->GetTeamBest(stage);
  if (!roundBestNew)
    return;
  profile->SetTeamBest(stage, sum);
  SaveProfile();
}

void ENTTMB1GAME::InsertHighScore(const char16_t *name) {
  const int stage = ScoreStage(GetStageIndex(), profile, "InsertHighScore");
  if (stage >= 0)
    settings.InsertHighScore(stage, players[0].score, GetRoundWeapon(0, true), name, 0);
}

// Takes the stored teamScore, where RecordTeamBest sums afresh, so that field has to be current by
// now. The last argument is 1 for a team entry and 0 for a single player's.
void ENTTMB1GAME::InsertTeamHighScore(const char16_t *name) {
  const int stage = ScoreStage(GetStageIndex(), profile, "InsertTeamHighScore");
  if (stage >= 0)
    settings.InsertHighScore(stage, teamScore, GetRoundWeapon(0, true), name, 1);
}

void ENTTMB1GAME::AwardAchievement(int id) {
  if (profile)
    profile->UnlockAchievement(id);
}

void ENTTMB1GAME::AwardTreasure(int index) {
  if (profile)
    profile->FindTreasure(index);
}

// Group and number count from 0, the names on disk from 1: group 0, number 2 gives
// Maps\Stage1-3\Stage1-3.lua.
void ENTTMB1GAME::FormatStageScript(char *out, size_t size, int group, int number) {
  snprintf(out, size, "Maps\\Stage%i-%i\\Stage%i-%i.lua", group + 1, number + 1, group + 1, number + 1);
}

bool ENTTMB1GAME::StageScriptExists(const char *script) {
  char path[SL_MAX_PATH];
  return script && SlFileExists(Tmb1GameDataPath(script, path));
}

// The script is looked for before anything is set, so a failed choice leaves the current stage as
// it was.
bool ENTTMB1GAME::ChooseStage(int group, int number) {
  char script[TMB1_SCRIPT_PATH];
  FormatStageScript(script, sizeof script, group, number);
  if (!StageScriptExists(script))
    return false;
  SetStageGroup(group);
  SetStageNumber(number);
  SetStageInfo(stageList ? stageList->GetItem(StageIndexOf(group, number)) : nullptr);
  SetStageScriptPath(script);
  return true;
}

bool ENTTMB1GAME::ChooseDebugStage() {
  char path[SL_MAX_PATH], stage[256];  // the size the reader fills
  snprintf(path, sizeof path, "%sConfig.ini", SlSaveGetFolder());
  SlIniReadString("Debug", "startStage", "", stage, 0, path);
  int tournament = 0, number = 0;
  // Text that isn't two numbers joined by a dash ends here quietly; only a well-formed but unknown
  // stage is logged.
  if (sscanf(stage, "%d-%d", &tournament, &number) != 2)
    return false;
  // The ranges are tested before the list is asked, so only a valid pair is turned into an index.
  // An entry of 2-3 becomes group 1, number 2.
  const bool known = tournament >= 1 && tournament <= STAGE_TOURNAMENTS && number >= 1 &&
                     number <= STAGES_PER_TOURNAMENT && stageList &&
                     stageList->GetItem(StageIndexOf(tournament - 1, number - 1));
  if (!known || !ChooseStage(tournament - 1, number - 1)) {
    SlLog(SLLOG_INFO, "Tmb1Game: startStage=%s names no stage\n", stage);
    return false;
  }
  CreateSaveArea();
  // A negative slot means none has been chosen yet; LoadProfile needs one, so the first is taken.
  if (settings.curProfileSlot < 0)
    SetProfileSlot(0);
  LoadProfile(settings.curProfileSlot);
  SetGameMode(GM_PROFILE);
  ActivatePlayer(0);
  LoadResources();  // the press-start screen, which loads them otherwise, is skipped
  return true;
}
