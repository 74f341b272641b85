// The rules entity "Tmb1Game" (one instance, named "Game", under "Root"):
// owns the profile, the settings with the local high scores, the four
// player states, the leaderboard client, the stage timer, hunter vision,
// the coin fountain, the stage script, the camera and input bindings, the
// four player entities and the shared resource slots. It scores the hunt's
// game events, spawns animals for the stage scripts, reads and writes the
// settings and profile slots, and serves menus and scripts.
//
// The class is spread over one file per concern: Tmb1Game.cpp (class, life
// cycle, frame, players), Tmb1GameEvents.cpp (events, scoring, chains,
// blips), Tmb1GameVision.cpp (hunter vision, coins), Tmb1GameStage.cpp
// (stage timer, tournaments, unlocks, best and high scores, the developer
// choice of a stage),
// Tmb1GameSpawn.cpp (animals), Tmb1GameSlots.cpp (settings and profiles),
// Tmb1GameServices.cpp (bindings, scripts, menus, world, leaderboard).
//
// Everything an event record, a script or a menu names is checked before
// use: a null record, a player outside 0-3, an entity of another kind or a
// missing record does nothing (and logs where a script made the mistake).
// Window thread only, apart from the model-load worker the class starts.
#pragma once

#include <cstdint>

#include "Src/MathVec3.h"
#include "entity/EntClassModule.h"
#include "entity/EntLive.h"
#include "entity/EntTypical.h"
#include "game/Leaderboard.h"
#include "game/PlayerState.h"
#include "game/Settings.h"

class DS2SAMPLE;
class DS2VOICE;
class HUNTSCREEN;
class MANAGEDRES;
class PROFILE;
class SCRIPT;
class STAGEINFO;
class STAGEINFOLIST;
class ENTANIMAL1;
struct TMB1BLIP;
class ENTSCOREBLIP;
class ENTSHOOTERPLAYER;

enum { GM_COOP = 0, GM_SINGLE = 1, GM_VERSUS = 2, GM_PROFILE = 3 };
enum { GF_READYTOSTART = 1, GF_DEBUGWAIT = 512 };
enum { SAVEFAULT_WRITE = 1, SAVEFAULT_FOLDER = 2 };
enum {
  TMB1_PLAYERS = 4,
  TMB1_RESOURCES = 35,
  TMB1_QUERY_RING = 4,
  TMB1_QUERY_WINDOW_MS = 300000,  // the ring's queries start in no less than this
  TMB1_SCRIPT_PATH = 260,
};
// Resource slots the rules play themselves.
enum { TMB1RES_VISION_LOOP = 5, TMB1RES_METER_FULL = 6, TMB1RES_TICK = 7 };

// The equipment factors of the running tournament stage (TourneyPrepare):
// neutral without equipment and outside profile play.
struct TMB1FACTORS {
  float hvDuration = 1.0f;
  float hvFillRate = 1.0f;
  float hvScoreMult = 1.0f;
  float reloadRate = 1.0f;
  float manualZoom = 1.0f;
  int32_t heartBonus = 0;
  int32_t attackDefense = 0;  // the last equipped accessory's record
};

const TMB1FACTORS *GameGetTourneyFactors();
void GameResetTourneyFactors();

class ENTTMB1GAME : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  ENTTMB1GAME();
  ~ENTTMB1GAME() override;

  int Init(EntNode *node) override;  // 1
  int Start() override;              // 0
  int Destroy() override;            // 1
  int OnEntityRemoved(ENTBASE *gone) override;
  int Update(float dt) override;  // 1
  int Draw() override { return 1; }
  int Refresh() override;  // reseeds the random generator; 0
  int OnInput(SLEVENT *) override { return 1; }
  int GameEvent(int id, GAMEEVENT *e) override;  // 1
  void PopPause() override;
  void EnablePlayerControl(bool on) override;

  // Frame and time (Tmb1Game.cpp)
  // After the update walk: a round lost during the walk ends here (the
  // stage's PostStage, "MenuRoundDead", "AchInGame.lua"), then a stage end
  // a menu asked for, then the players follow the camera.
  void PostUpdate();
  void SetTimeScale(float scale);
  void SetGameSpeed(int speed);  // 1: x1.5, 2: x2, else x1
  void PushPauseLevel();
  void Pause();
  void ForceResume();
  bool IsPaused() const;
  // Four players under "World", none without it; each with a reticle under
  // "Cursors", none without it (outside the tree nothing would free them).
  void CreatePlayerEntities();
  ENTBASE *CreateReticle();
  void CreateScoreBlips();
  void LoadResources();
  // Sets the language; re-reads the four tables only when that changes the
  // language their localised keys are read in.
  void ReloadGameData(int language);
  uint32_t GetPlayerColor(int player) const;
  MANAGEDRES *GetResource(int slot) const;

  // Events and scoring (Tmb1GameEvents.cpp)
  void OnMiss(const GAMEEVENT *e);
  void OnShotFired(const GAMEEVENT *e);
  void OnAnimalHit(const GAMEEVENT *e);
  void OnReload(const GAMEEVENT *e);
  void OnReadyToStart();
  void OnCoinHit(const GAMEEVENT *e);
  void OnTreasureHit(const GAMEEVENT *e);
  // A strike; the last heart ends the round, booked (a death, no pay) and
  // saved at once (the dead-round screen comes at the next PostUpdate).
  // Nothing once the round is over.
  void OnPlayerHit();
  uint32_t GetPlayerTextColor(int player, uint32_t def) const;
  void GetPlayerBlipColors(int player, uint32_t defA, uint32_t defB, uint32_t *outA, uint32_t *outB) const;
  bool PlayChainVoice(int chain);
  // Spoken lines the hunt does not use: the long-shot line over 25 units
  // (sharing the chain lines' cooldown) and the head-shot line for zone 1.
  bool PlayLongShotVoice(float distance);
  bool PlayHeadShotVoice(int zone);
  void ShowKillBlip(int player, int points, float x, float y);
  void ShowPenaltyBlip(int player, int points, float x, float y);
  void ShowCoinBlip(int player, int value, float x, float y);
  void ShowTreasureBlip(int player, const char16_t *text, float x, float y);
  void ShowTextBlip(const char16_t *text, float delay, uint32_t color);
  int SumTeamScore();
  float GetChainVoiceCooldown() const { return chainVoiceCooldown; }

  // Hunter vision and coins (Tmb1GameVision.cpp)
  void OnHunterVisionRequest();
  void StartHunterVision();
  void StopHunterVision();
  void UpdateHunterVision(float dt);
  bool IsHunterVisionOn() const { return visionOn != 0; }
  float GetScoreMultiplier() const;
  float GetVisionTimeLeft() const { return visionTime; }
  void CheckMeterFull(int meterBefore, int gain);
  ENTBASE *SpawnCoins(const VECTOR3 *pos, int value, int heightMode, float heightOffset, ENTBASE *parent);
  ENTBASE *SpawnCoin(const VECTOR3 *pos, const VECTOR3 *velocity, int value, int heightMode, float heightOffset,
                     ENTBASE *parent);
  void StartCoinFountain(const VECTOR3 *pos, ENTBASE *parent, int coins);
  void UpdateCoinFountain(float dt);
  int GetFountainCoinsLeft() const { return fountainCoins; }
  void EnableCoins(bool on) { coinsEnabled = on ? 1 : 0; }

  // Stages (Tmb1GameStage.cpp)
  void UpdateStageTimer(float dt);
  void SetStageTimer(float seconds) { stageTimer = seconds; }
  float GetStageTimer() const { return stageTimer; }
  void TourneyPrepare();
  // In profile play, at player 0's bronze score, the first weapon (or
  // accessory) of the current stage not yet unlocked is handed over:
  // unlocked, bought and carried by player 0 (an accessory in its type's
  // slot); true when one was.
  bool CheckWeaponUnlocks();
  bool CheckItemUnlocks();
  int GetTeamScore() const { return teamScore; }
  // The round's score (player 0's, or the team's) becomes the stage's best
  // or team best when higher, and is saved; the results record it as they
  // show, and the name entry asks whether this round's was a new best.
  void RecordStageBest();
  void RecordTeamBest();
  bool IsRoundBestNew() const { return roundBestNew != 0; }
  void InsertHighScore(const char16_t *name);
  void InsertTeamHighScore(const char16_t *name);
  void AwardAchievement(int id);
  void AwardTreasure(int index);
  // The stage of the current STAGEINFO in the stage list, -1 without one.
  int GetStageIndex() const;
  static int StageIndexOf(int group, int number) { return group * 7 + number; }
  // The script of stage (group, number) counted from 0:
  // "Maps\StageG-N\StageG-N.lua" counted from 1.
  static void FormatStageScript(char *out, size_t size, int group, int number);
  // Whether a stage script (a path under the data folder) is there to run.
  static bool StageScriptExists(const char *script);
  // Stage (group, number), counted from 0, becomes the current one: its
  // group, number, record and script path. False, nothing changed, when
  // its script file is missing.
  bool ChooseStage(int group, int number);

  // Spawning (Tmb1GameSpawn.cpp); species are animal records 0-33.
  ENTANIMAL1 *LoadAnimal(int species);
  ENTANIMAL1 *SpawnAnimal(int species, const char *pathName);
  ENTANIMAL1 *SpawnAnimal2(int species, const char *pathName, int waypoint, int state, float aiTimer);
  ENTANIMAL1 *SpawnAnimalOnPath(int species, const char *pathName, int waypoint, int state, float aiTimer,
                                const VECTOR3 *offset, float speedFactor);
  ENTANIMAL1 *SpawnBirdOnPath(int species, const char *pathName, int waypoint, const VECTOR3 *offset,
                              float speedFactor);
  ENTANIMAL1 *SpawnAnimalPos(int species, const VECTOR3 *pos, int state, float aiTimer);
  void DestroyAllAnimals();
  // Makes an existing animal one of the species: its name, record, model,
  // speeds, hit points, coin, zone and attack values (no path, no dust).
  void ApplyAnimalInfo(ENTANIMAL1 *animal, int species);

  // Settings and profile slots (Tmb1GameSlots.cpp)
  void LoadSettings();
  int SaveSettings();
  void ApplySettings();
  // The launcher's detail choice, when it made one, becomes the view
  // distance and the cloud shadows (and is saved); the choice is then spent.
  void ApplyDetailOverride();
  static void FormatSaveName(char *out, int slot);  // out holds 16; empty outside 0-4
  static bool SaveSlotExists(int slot);
  // Writes the profile to the current slot only when this run loaded it
  // from there or created it there; -1 (nothing written) otherwise.
  int SaveProfile();
  // Every write of a slot: a file there that is not a profile the game
  // could have written is first kept as "save0N.sav.bad" (or ".bad2" ...,
  // never over a kept copy); nothing is written when it cannot be moved.
  int WriteProfile(PROFILE *record, int slot);
  // The profile in play is saved when another slot is loaded; then the slot
  // becomes the current one and its file the loaded profile (a reset one
  // when the file is missing). A refused file gives a reset profile that
  // does not count as loaded.
  int LoadProfile(int slot);
  // The slot is written as an empty one; the blank in memory counts as no
  // loaded profile.
  int ResetProfile();
  // A new profile in the current slot, loaded and saved.
  int NewProfile(const char16_t *name);
  // The slot's file is deleted when it is a profile the game could have
  // written, else kept beside it as "save0N.sav.bad" (or ".bad2" ..., never
  // over a kept copy); its ".ini" companion is deleted and, when it is the
  // game's profile slot, no profile counts as loaded. 0, or -1 for a slot
  // outside 0-4 or a file that could not be deleted or moved (it then
  // stays).
  int DeleteProfile();
  int DeleteSaveSlot(int slot);
  // The slot's file as a record the caller deletes, null when missing; a
  // refused file reads valid 0 and saved 1 (a damaged save, never an empty
  // slot).
  PROFILE *ReadSaveSlot(int slot);
  // First run: the settings and a blank profile in every slot without a
  // file (one that exists, damaged or not, is never written over).
  int CreateSaveArea();
  // A save that failed, or a save folder that had to be left for the
  // program's, is logged at once (on standard error too when the debug log
  // is off) and told by the "MenuSaveError" notice at the next PostUpdate,
  // unless that notice is up already. What fails as the entity ends is only
  // logged. what names the file, or the folder refused.
  void ReportSaveFault(int fault, const char *what);
  // The faults not yet told (SAVEFAULT_* bits), now counted as told.
  int TakeSaveFaults();
  void SetSavingEnabled(bool on) { savingEnabled = on ? 1 : 0; }
  bool IsSavingEnabled() const { return savingEnabled != 0; }
  void SetProfileLoaded(int value) { profileLoaded = value; }
  int IsProfileLoaded() const { return profileLoaded; }
  int GetProfileSlot() const { return settings.curProfileSlot; }
  // Another slot than the current one leaves no profile loaded.
  void SetProfileSlot(int slot);

  // Bindings, scripts, menus and world (Tmb1GameServices.cpp)
  void BindCameraToEntity(ENTBASE *entity);
  void BindInputToEntity(ENTBASE *entity);
  void BindPlayerToEntity(ENTBASE *entity);
  void BindCameraToEntityByName(const char *name);
  void BindInputToEntityByName(const char *name);
  void BindPlayerToEntityByName(const char *name);
  void ClearBindings();
  SCRIPT *RunScript(const char *file);
  SCRIPT *NewStageScript();
  int LoadStageScript(const char *file);
  void SetStageScriptPath(const char *path);
  const char *GetStageScriptPath() const { return stageScriptPath; }
  int RestartStageScript();
  void CallStageFunction(const char *name);
  void RunPostStage();
  // A menu ends the stage from inside its own update or input, where a
  // PostStage that destroys the menus would free it: PostStage runs at the
  // next PostUpdate, then `then`, which finds afresh what it acts on (the
  // script may have destroyed anything, this entity too). The round is
  // over from now on.
  void RequestStageEnd(void (*then)());
  // A round ends once: by the countdown (the in-hunt screen hands over to
  // the post-stage screen and says so with EndRound), by the last heart or
  // by a menu's stage end. A lost round goes to the dead-round screen and
  // never to the results.
  bool IsRoundOver() const { return roundOver != 0; }
  void EndRound() { roundOver = 1; }
  // A round that is over is booked once, as it ends: its score and pay (the
  // countdown's end, MenuBookRound) or its death (the last heart). The
  // results then find it booked. While it is booked the rules take no event
  // but the ready-to-start (the next round's loading screen closes before
  // its hunt screen opens), so a shot still in flight on "Time's Up", or a
  // treasure's coins still falling, score nothing and show no points; and
  // every player's record is closed, so what reaches a record by another
  // way (hunter vision running down, a scripted coin, a developer key)
  // changes nothing the results show. A new hunt screen opens a round not
  // booked, and the records with it.
  bool IsRoundBooked() const { return roundBooked != 0; }
  void SetRoundBooked();
  void FreeStageScript();
  SCRIPT *GetStageScript() const { return stageScript; }
  ENTBASE *PushMenu(const char *className);
  bool PopMenu();
  void DestroyWorld();
  void DestroyEntityByName(const char *name);
  bool ShowEntityByName(const char *name);
  bool HideEntityByName(const char *name);
  void PlaySong(const char *file);
  void LightningFlash();
  void DisableStorm();
  void EnableStorm();
  void ShowNextStage();
  void DoneAchievements();
  void ShowCaption(const char16_t *text, const char *sound, float seconds);
  void AwardPoints(int points);  // a hook of the pause menu's: nothing
  void SetGlobalDustColorInitial(float c1, float c2, float c3, float c4);
  void SetGlobalDustColorFinal(float c1, float c2, float c3, float c4);
  int SubmitScore(int category, const PROFILE *record, const char16_t *name, int score, int weapon, LBDONEFN fn,
                  void *userData);
  int QueryLeaderboard(int category, int count, LBDONEFN fn, void *userData);
  LEADERBOARD *GetLeaderboard() { return &leaderboard; }
  void StampQueryTime();
  uint32_t GetOldestQueryTime() const { return queryTimes[queryIndex]; }
  // Developer start: "startStage" of section "Debug" in "Config.ini" names
  // a stage as "tournament-stage" (1-1 to 5-7); that stage is chosen the way
  // the developer stage picker chooses it (profile play, player one, its
  // script path, the shared resources loaded), for the loading screen to
  // run. True when one was chosen.
  bool ChooseDebugStage();

  // Accessors
  PROFILE *GetProfile() const { return profile; }
  SETTINGS *GetSettings() { return &settings; }
  int GetGameMode() const { return gameMode; }
  void SetGameMode(int mode) { gameMode = mode; }
  int GetScriptGameMode() const { return gameMode; }
  bool GetFlag(int bits) const { return (gameFlags & bits) != 0; }
  void SetFlag(int bits) { gameFlags |= bits; }
  void ClearFlag(int bits) { gameFlags &= ~bits; }
  PLAYERSTATE *GetPlayerState(int player);  // null outside 0-3
  bool IsPlayerActive(int player) const;
  void ActivatePlayer(int player);
  void DeactivatePlayer(int player);
  // The weapon player carries this round, its primary or its secondary:
  // the profile's loadout, except outside profile play, where a weapon the
  // join screens chose for this round (SetRoundWeapon) takes its place and
  // the career's loadout stays as its player left it. 0 outside 0-3.
  int GetRoundWeapon(int player, bool primary) const;
  void SetRoundWeapon(int player, int weapon, bool primary);
  ENTBASE *GetPlayerEntity(int player) const;
  int GetStageGroup() const { return stageGroup; }
  void SetStageGroup(int group) { stageGroup = group; }
  int GetStageNumber() const { return stageNumber; }
  void SetStageNumber(int number) { stageNumber = number; }
  STAGEINFO *GetStageInfo() const { return stageInfo; }
  void SetStageInfo(STAGEINFO *record) { stageInfo = record; }
  STAGEINFOLIST *GetStageList() const { return stageList; }
  // A newly registered in-hunt screen opens a round. One that is an entity
  // is held by a watch: destroyed by any hand, it is no screen any more.
  void SetMenuGameRunning(HUNTSCREEN *screen);
  HUNTSCREEN *GetMenuGameRunning() const;
  int GetTreasureHit() const { return treasureHit; }
  float GetElapsedSec() const { return elapsed; }
  bool IsTradeShow() const { return false; }
  bool IsHudHidden() const { return false; }
  ENTBASE *GetInputEntity() const { return EntLiveFind(inputEntity); }  // null when none or gone
  ENTBASE *GetCameraEntity() const;  // null when none or gone
  ENTSCOREBLIP *GetScoreBlips() const;  // null when the pool is gone
  ENTSHOOTERPLAYER *GetShooter(int player) const;  // null outside 0-3 or without one

  // The options and local high scores; the property "startAtMainMenu" is
  // its debug flag of the same name.
  SETTINGS settings;

  // Properties
  float tourneyTimeFactor;
  float tourneyTimer;
  float tourneyWeight;
  int32_t blipOffsetX;
  int32_t blipOffsetY;

private:
  void ResetFields();
  void FeedHud();
  void PlayVoice(int row);
  void PlayRandomVoice(int first, int last);
  void ShowBlip(bool scoreBlip, const TMB1BLIP &blip);
  // Moves a hit's blip away from the middle and lays it out whole on the
  // screen, below the counters for its whole rise (its text to laidOut).
  void PlaceBlip(TMB1BLIP *blip, char16_t *laidOut) const;
  void ShowPlacedBlip(int player, const char16_t *text, float hold, uint32_t colorA, uint32_t colorB, float x,
                      float y);
  void ScoreMaleHit(int player, PLAYERSTATE *p, ENTANIMAL1 *animal, const GAMEEVENT *e);
  void ScoreFemaleHit(int player, PLAYERSTATE *p, ENTANIMAL1 *animal, const GAMEEVENT *e);
  void ShowHitTexts(int player, int zone, int zoneDamage, float distance, int chain);
  void DropCoin(PLAYERSTATE *p, ENTANIMAL1 *animal);
  bool CoinsForcedByEquipment() const;
  void PlaySample(int slot, int group, int loops, float volume);
  void CreateFlashMessage();
  void ReleaseVisionVoice();
  // The lost round's end; false when a script destroyed this entity in it.
  bool EndLostRound();
  // The stage end a menu asked for; false when it destroyed this entity.
  bool EndRequestedStage();
  void ReleaseResources();
  // Opens the save notice for faults not yet told, when the menus can.
  void ShowSaveNotice();
  ENTBASE *FindFromRoot(const char *name);

  float stageTimer;
  int32_t stageGroup, stageNumber;
  STAGEINFOLIST *stageList;
  STAGEINFO *stageInfo;
  DS2VOICE *visionVoice;
  uint32_t visionVoiceSerial;  // the voice is ours while its serial holds
  MANAGEDRES *resources[TMB1_RESOURCES];
  float timeScale;
  int32_t gameSpeed;
  float tickCountdown, prevTimer;
  float elapsed;
  int32_t profileLoaded;
  PROFILE *profile;
  LEADERBOARD leaderboard;
  char stageScriptPath[TMB1_SCRIPT_PATH];
  ENTBASE *inputEntity, *prevInputEntity;
  int32_t gameFlags;
  uint8_t coinsEnabled;
  int32_t gameMode;
  uint8_t visionOn;
  float visionTime, visionFullTime;
  int32_t visionMeterAtStart;
  float chainVoiceCooldown;
  int32_t fountainCoins;
  float fountainTimer;
  VECTOR3 fountainPos;
  ENTBASE *fountainParent;
  ENTBASE *flashMessage;
  ENTBASE *scoreBlips;
  int32_t savingEnabled;
  int32_t saveFaults;  // SAVEFAULT_* not yet told
  int32_t roundBestNew;  // the last best recorded was higher than the one before
  PLAYERSTATE players[TMB1_PLAYERS];
  int32_t roundWeapons[TMB1_PLAYERS][2];  // primary, secondary; -1 none chosen
  ENTBASE *playerEntities[TMB1_PLAYERS];
  ENTBASE *playerReticles[TMB1_PLAYERS];  // made with the players, outside the world
  HUNTSCREEN *gameRunning;
  ENTWATCH gameRunningWatch;  // of gameRunning when it is an entity
  ENTBASE *cameraEntity;
  uint32_t queryTimes[TMB1_QUERY_RING];
  int32_t queryIndex;
  int32_t teamScore;
  SCRIPT *stageScript;
  int32_t treasureHit;
  uint8_t roundOver;  // the round has ended, one way or another
  uint8_t roundLost;  // the last heart went; the dead-round screen is due after the walk
  uint8_t roundBooked;  // the round over is in the profile
  void (*stageEndThen)();  // a menu's stage end, due after the walk
};

intptr_t EcTmb1Game(EntNode *node, int kind, int a, void *p, int b);

// The menu stack as the menu classes install it: PushMenu pushes under
// "Menus" and PopMenu pops through it (only the top menu reacts). Without
// it PushMenu gives null and PopMenu false.
struct TMB1MENUSTACK {
  ENTBASE *(*push)(ENTBASE *menus, const char *className);
  bool (*pop)();
};
void Tmb1GameSetMenuStack(const TMB1MENUSTACK *stack);  // null: none

// The one rules entity the script tables and the class services act on;
// null when none lives.
ENTTMB1GAME *Tmb1GameGet();
// The class's data folder joined with name, into out (SL_MAX_PATH).
const char *Tmb1GameDataPath(const char *name, char *out);
// The wide text of a string id; an empty text outside the loaded table.
const char16_t *GameGetString(int id);
// The live entity of class T (or derived) at an address an event, a
// script or a binding hands in; null for anything else.
template <class T>
T *Tmb1LiveAs(const void *address) {
  return EntAs<T>(EntLiveFind(address));
}

// The game's one number format: appends value to the wide text in out as
// Ctl3FormatNumber writes it (the language's thousands separator between
// groups of three, as the HUD and the tickers show numbers); out holds
// size units. Returns out.
char16_t *GameFormatNumber(char16_t *out, int size, int value);
