// Game events: each sender fills a GAMEEVENT on its stack with the fields
// its id carries and passes it down the tree from the event root
// (GameEventPre). Events 54-57 carry no record (null). Also the frame-time
// values the game sets once a frame from its clock. Window thread only.
#pragma once

#include "entity/EntGameEvent.h"

enum {
  GE_WORLDLOADED = 28,
  GE_WORLDUNLOAD = 29,
  GE_SYSTEMMENU = 37,
  GE_SHOTMISSED = 40,
  GE_SHOTFIRED = 41,
  GE_ANIMALHIT = 42,
  GE_SHOWMESSAGE = 43,
  TMB1_READYTOSTART = 44,
  TMB1_START = 45,
  GE_EXITEVENT = 46,
  GE_POSTREADY = 47,
  GE_COINHIT = 48,
  GE_TREASUREHIT = 49,
  GE_HUNTERVISION = 50,
  GE_PLAYERHIT = 51,
  GE_ANIMALATTACK = 52,
  GE_ANIMALATTACKEND = 53,
  GE_HUNTERVISIONON = 54,
  GE_HUNTERVISIONOFF = 55,
  GE_SCOPEIN = 56,
  GE_SCOPEOUT = 57,
  GE_PLAYERSETTING = 58,
  GE_PLAYERSTATE = 59,
};

void GameSetEventRoot(ENTBASE *entity);  // null: the senders send nothing
ENTBASE *GameGetEventRoot();

// Each returns 0, or -1 when no event root is set.
int GameSendMiss(int player);
int GameSendShotFired(int player);
int GameSendAnimalHit(int player, ENTBASE *animal, ENTBASE *weapon, float screenX, float screenY, float distance);
int GameSendReload(int player, float time);
int GameSendReadyToStart(int player);
int GameSendStart();
int GameSendEventQuit(int player);
int GameSendRoundReady(int player);
int GameSendCoinHit(int player, ENTBASE *coin, float screenX, float screenY);
int GameSendTreasureHit(int player, ENTBASE *treasure, float screenX, float screenY);
int GameSendHunterVision(int player);
int GameSendPlayerHit(ENTBASE *animal);
int GameSendAttackBegin(ENTBASE *animal);
int GameSendAttackEnd(ENTBASE *animal);
int GameSendHunterVisionOn();
int GameSendHunterVisionOff();
int GameSendZoomIn();
int GameSendZoomOut();
int GameSendSensitivity(int player, float value);
int GameSendWeaponChanged(int player, ENTBASE *weapon);

// Frame time, set once a frame by the game from its clock
float GameGetDelta();      // unscaled game step in seconds (0 paused or skipped)
float GameGetRealDelta();  // real step in seconds (runs while paused)
void GameSetFrameTimes(float realStep, float gameStep, float totalTime);
extern float GameTotalTime;  // unpaused game time in seconds
