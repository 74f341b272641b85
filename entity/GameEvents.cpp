/*
 * Builds event records for gameplay moments and hands them to the entity tree at one registered
 * root. The senders start from small builders that initialise a GAMEEVENT and set the fields
 * several ids share, then add their own fields and end in GameSend, the one place that tests the
 * root. The record lives as long as the sender's call, so a receiver must copy what it wants to
 * keep. The frame times are plain stored values: readers get what GameSetFrameTimes stored last,
 * or zero before its first call.
 */
#include "entity/GameEvents.h"

#include "entity/EntBase.h"

// Borrowed, not owned. It must be replaced or set to null before the entity goes, because GameSend
// tests it for null and nothing more.
static ENTBASE *gEventRoot = nullptr;
static float gRealDelta = 0.0f;
static float gGameDelta = 0.0f;
float GameTotalTime = 0.0f;

void GameSetEventRoot(ENTBASE *entity) { gEventRoot = entity; }
ENTBASE *GameGetEventRoot() { return gEventRoot; }

// The 0 says that a root was there to call, not that an entity reacted to the event.
static int GameSend(int id, GAMEEVENT *event) {
  if (!gEventRoot)
    return -1;
  gEventRoot->GameEventPre(id, event);
  return 0;
}

// The empty braces initialise the whole record, so fields a sender does not set hold no stack
// leftovers.
static GAMEEVENT GameEventFor(int player) {
  GAMEEVENT event{};
  event.player = player;
  return event;
}

static GAMEEVENT GameEventAt(int player, float screenX, float screenY) {
  GAMEEVENT event = GameEventFor(player);
  event.screenX = screenX;
  event.screenY = screenY;
  return event;
}

// The player field keeps its initial value here, so receivers of these events must not read a
// player from it.
static GAMEEVENT GameEventOfAnimal(ENTBASE *animal) {
  GAMEEVENT event{};
  event.animal = animal;
  return event;
}

static int GameSendPlayer(int id, int player) {
  GAMEEVENT event = GameEventFor(player);
  return GameSend(id, &event);
}

static int GameSendAnimal(int id, ENTBASE *animal) {
  GAMEEVENT event = GameEventOfAnimal(animal);
  return GameSend(id, &event);
}

int GameSendMiss(int player) { return GameSendPlayer(GE_SHOTMISSED, player); }
int GameSendShotFired(int player) { return GameSendPlayer(GE_SHOTFIRED, player); }
int GameSendReadyToStart(int player) { return GameSendPlayer(TMB1_READYTOSTART, player); }
int GameSendEventQuit(int player) { return GameSendPlayer(GE_EXITEVENT, player); }
int GameSendRoundReady(int player) { return GameSendPlayer(GE_POSTREADY, player); }
int GameSendHunterVision(int player) { return GameSendPlayer(GE_HUNTERVISION, player); }

int GameSendStart() {
  GAMEEVENT event{};
  return GameSend(TMB1_START, &event);
}

int GameSendAnimalHit(int player, ENTBASE *animal, ENTBASE *weapon, float screenX, float screenY, float distance) {
  GAMEEVENT event = GameEventAt(player, screenX, screenY);
  event.animal = animal;
  event.weapon = weapon;
  event.distance = distance;
  return GameSend(GE_ANIMALHIT, &event);
}

int GameSendReload(int player, float time) {
  GAMEEVENT event = GameEventFor(player);
  event.time = time;
  return GameSend(GE_SHOWMESSAGE, &event);
}

int GameSendCoinHit(int player, ENTBASE *coin, float screenX, float screenY) {
  GAMEEVENT event = GameEventAt(player, screenX, screenY);
  event.coin = coin;
  return GameSend(GE_COINHIT, &event);
}

int GameSendTreasureHit(int player, ENTBASE *treasure, float screenX, float screenY) {
  GAMEEVENT event = GameEventAt(player, screenX, screenY);
  event.treasure = treasure;
  return GameSend(GE_TREASUREHIT, &event);
}

int GameSendPlayerHit(ENTBASE *animal) { return GameSendAnimal(GE_PLAYERHIT, animal); }
int GameSendAttackBegin(ENTBASE *animal) { return GameSendAnimal(GE_ANIMALATTACK, animal); }
int GameSendAttackEnd(ENTBASE *animal) { return GameSendAnimal(GE_ANIMALATTACKEND, animal); }

// This sender and the three after it pass a null record, so a receiver must look at the id before
// it touches the record.
int GameSendHunterVisionOn() { return GameSend(GE_HUNTERVISIONON, nullptr); }
int GameSendHunterVisionOff() { return GameSend(GE_HUNTERVISIONOFF, nullptr); }
int GameSendZoomIn() { return GameSend(GE_SCOPEIN, nullptr); }
int GameSendZoomOut() { return GameSend(GE_SCOPEOUT, nullptr); }

// The setting travels in the distance field, so a receiver of GE_PLAYERSETTING reads it from
// there.
int GameSendSensitivity(int player, float value) {
  GAMEEVENT event = GameEventFor(player);
  event.distance = value;
  return GameSend(GE_PLAYERSETTING, &event);
}

int GameSendWeaponChanged(int player, ENTBASE *weapon) {
  GAMEEVENT event = GameEventFor(player);
  event.weapon = weapon;
  return GameSend(GE_PLAYERSTATE, &event);
}

float GameGetDelta() { return gGameDelta; }
float GameGetRealDelta() { return gRealDelta; }

void GameSetFrameTimes(float realStep, float gameStep, float totalTime) {
  gRealDelta = realStep;
  gGameDelta = gameStep;
  GameTotalTime = totalTime;
}
