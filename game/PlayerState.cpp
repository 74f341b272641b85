#include "game/PlayerState.h"

#include <cstring>
#include <unordered_set>

#include "Src/SlLog.h"

static std::unordered_set<const void *> gLivePlayerStates;

PLAYERSTATE *PlayerStateLiveFind(const void *address) {
  return gLivePlayerStates.count(address) ? static_cast<PLAYERSTATE *>(const_cast<void *>(address)) : nullptr;
}

PLAYERSTATE::PLAYERSTATE() {
  Reset();
  gLivePlayerStates.insert(this);
}

PLAYERSTATE::PLAYERSTATE(const PLAYERSTATE &other) {
  *this = other;
  gLivePlayerStates.insert(this);
}

PLAYERSTATE::~PLAYERSTATE() { gLivePlayerStates.erase(this); }

PLAYERSTATE &PLAYERSTATE::Reset() {
  score = money = shotsFired = shotsHit = kills = 0;
  rifleKills = pistolKills = headShots = vitalShots = femaleKills = 0;
  memset(animalKills, 0, sizeof animalKills);
  chain = lastPoints = hunterMeter = coinValue = 0;
  hearts = PLAYER_HEARTS;
  coins = coinsShot = 0;
  treasureHit = -1;
  jawsOfDeath = submittedScore = 0;
  bestChain = 0;
  closed = 0;
  return *this;
}

PLAYERSTATE &PLAYERSTATE::Close() {
  closed = 1;
  return *this;
}

PLAYERSTATE &PLAYERSTATE::Reopen() {
  closed = 0;
  return *this;
}

// Float on purpose: 15 points at x1.2 are 18, not 17.
static float ChainMultiplier(int chain) {
  if (chain >= 12)
    return 2.5f;
  if (chain >= 9)
    return 2.0f;
  if (chain >= 6)
    return 1.5f;
  if (chain >= 3)
    return 1.2f;
  return 1.0f;
}

PLAYERSTATE &PLAYERSTATE::AddScore(int points, bool chainBonus) {
  if (closed)
    return *this;
  if (chainBonus) {
    float scaled = (float)points * ChainMultiplier(chain);
    points = scaled >= 2e9f ? 2000000000 : scaled <= -2e9f ? -2000000000 : (int)scaled;
  }
  lastPoints = points;
  int64_t sum = (int64_t)score + points;
  score = sum <= 0 ? 0 : sum > INT32_MAX ? INT32_MAX : (int32_t)sum;
  return *this;
}

// A script may make a coin worth anything: the total saturates instead of wrapping.
PLAYERSTATE &PLAYERSTATE::AddCoinValue(int value) {
  if (closed)
    return *this;
  const int64_t sum = (int64_t)coinValue + value;
  coinValue = sum <= 0 ? 0 : sum > INT32_MAX ? INT32_MAX : (int32_t)sum;
  return *this;
}

PLAYERSTATE &PLAYERSTATE::AddHunterMeter(int amount) {
  if (closed)
    return *this;
  hunterMeter += amount;
  if (hunterMeter > PLAYER_METER_MAX)
    hunterMeter = PLAYER_METER_MAX;
  return *this;
}

PLAYERSTATE &PLAYERSTATE::SetHunterMeter(int value) {
  if (closed)
    return *this;
  hunterMeter = value < 0 ? 0 : value > PLAYER_METER_MAX ? PLAYER_METER_MAX : value;
  return *this;
}

static bool AnimalIndexValid(int index) {
  if (index >= 0 && index < ANIMAL_RECORDS)
    return true;
  SlLog(SLLOG_ERROR, "Player state: animal record %d is outside 0-%d\n", index, ANIMAL_RECORDS - 1);
  return false;
}

PLAYERSTATE &PLAYERSTATE::AddKill(int animalIndex) {
  if (closed)
    return *this;
  if (AnimalIndexValid(animalIndex)) {
    animalKills[animalIndex]++;
    kills++;
  }
  return *this;
}

int PLAYERSTATE::GetAnimalKills(int animalIndex) const {
  return AnimalIndexValid(animalIndex) ? animalKills[animalIndex] : 0;
}

PLAYERSTATE &PLAYERSTATE::IncChain() {
  if (closed)
    return *this;
  if (++chain > bestChain)
    bestChain = chain;
  return *this;
}

PLAYERSTATE &PLAYERSTATE::ResetChain() {
  if (closed)
    return *this;
  chain = 0;
  return *this;
}

PLAYERSTATE &PLAYERSTATE::IncShotsFired() {
  if (closed)
    return *this;
  shotsFired++;
  return *this;
}

PLAYERSTATE &PLAYERSTATE::IncShotsHit() {
  if (closed)
    return *this;
  shotsHit++;
  return *this;
}

PLAYERSTATE &PLAYERSTATE::AddHearts(int n) {
  if (closed)
    return *this;
  hearts += n;
  return *this;
}

PLAYERSTATE &PLAYERSTATE::RemoveHearts(int n) {
  if (closed)
    return *this;
  hearts -= n;
  if (hearts < 0)
    hearts = 0;
  return *this;
}

PLAYERSTATE &PLAYERSTATE::IncCoins() {
  if (closed)
    return *this;
  coins++;
  return *this;
}

PLAYERSTATE &PLAYERSTATE::IncCoinsShot() {
  if (closed)
    return *this;
  coinsShot++;
  return *this;
}

PLAYERSTATE &PLAYERSTATE::AddWeaponKill(int weaponType) {
  if (closed)
    return *this;
  if (weaponType == 0 || weaponType == 2)
    rifleKills++;
  else if (weaponType == 1)
    pistolKills++;
  return *this;
}

PLAYERSTATE &PLAYERSTATE::AddZoneHit(int zone) {
  if (closed)
    return *this;
  if (zone == 1)
    headShots++;
  else if (zone == 2)
    vitalShots++;
  return *this;
}

PLAYERSTATE &PLAYERSTATE::AddFemaleHit() {
  if (!closed)
    femaleKills++;
  return *this;
}

PLAYERSTATE &PLAYERSTATE::SetJawsOfDeath() {
  if (!closed)
    jawsOfDeath = 1;
  return *this;
}

PLAYERSTATE &PLAYERSTATE::SetTreasureHit(int treasure) {
  if (!closed)
    treasureHit = treasure;
  return *this;
}
