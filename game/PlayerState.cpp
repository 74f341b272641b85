/*
 * Keeps one player's round values, and a set of the addresses at which such records live.
 * Constructors add the record to the set and the destructor takes it out, so PlayerStateLiveFind
 * can tell a live record from another address. The scoring operations run through Change, which
 * skips them while the record is closed; Reset, Close and Reopen bypass it.
 */
#include "game/PlayerState.h"

#include <cstring>
#include <unordered_set>

#include "Src/SlLog.h"

static std::unordered_set<const void *> gLivePlayerStates;

// The address is only compared, not read through, so a stale one can be tested.
PLAYERSTATE *PlayerStateLiveFind(const void *address) {
  return gLivePlayerStates.count(address) ? static_cast<PLAYERSTATE *>(const_cast<void *>(address)) : nullptr;
}

PLAYERSTATE::PLAYERSTATE() {
  Reset();
  gLivePlayerStates.insert(this);
}

// The copy registers its own address; the assignment takes over the values, active and closed
// included, but leaves the set alone.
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
  // Tested from the top down, so the first match is the highest step reached: chain 7 fails 12 and
  // 9 and gives 1.5, turning 10 points into 15.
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
  return Change([&] {
    if (chainBonus) {
      float scaled = (float)points * ChainMultiplier(chain);
      // Converting a float outside the int range is undefined, so the product is limited before
      // the cast.
      points = scaled >= 2e9f ? 2000000000 : scaled <= -2e9f ? -2000000000 : (int)scaled;
    }
    // Holds the points after the bonus but before the floor on score: with score 5 and -20 points
    // it is -20 while score becomes 0.
    lastPoints = points;
    int64_t sum = (int64_t)score + points;
    score = sum <= 0 ? 0 : sum > INT32_MAX ? INT32_MAX : (int32_t)sum;
  });
}

// A script may make a coin worth anything: the total saturates instead of wrapping.
PLAYERSTATE &PLAYERSTATE::AddCoinValue(int value) {
  return Change([&] {
    const int64_t sum = (int64_t)coinValue + value;
    coinValue = sum <= 0 ? 0 : sum > INT32_MAX ? INT32_MAX : (int32_t)sum;
  });
}

PLAYERSTATE &PLAYERSTATE::AddHunterMeter(int amount) {
  return Change([&] {
    hunterMeter += amount;
    if (hunterMeter > PLAYER_METER_MAX)
      hunterMeter = PLAYER_METER_MAX;
  });
}

PLAYERSTATE &PLAYERSTATE::SetHunterMeter(int value) {
  return Change([&] {
    hunterMeter = value < 0 ? 0 : value > PLAYER_METER_MAX ? PLAYER_METER_MAX : value;
  });
}

static bool AnimalIndexValid(int index) {
  if (index >= 0 && index < ANIMAL_RECORDS)
    return true;
  SlLog(SLLOG_ERROR, "Player state: animal record %d is outside 0-%d\n", index, ANIMAL_RECORDS - 1);
  return false;
}

PLAYERSTATE &PLAYERSTATE::AddKill(int animalIndex) {
  return Change([&] {
    // A refused index changes neither counter, which keeps kills equal to the sum of animalKills.
    // On a closed record the check and its log line are skipped too.
    if (AnimalIndexValid(animalIndex)) {
      animalKills[animalIndex]++;
      kills++;
    }
  });
}

int PLAYERSTATE::GetAnimalKills(int animalIndex) const {
  return AnimalIndexValid(animalIndex) ? animalKills[animalIndex] : 0;
}

PLAYERSTATE &PLAYERSTATE::IncChain() {
  return Change([&] {
    // Incremented before the comparison, so bestChain takes the new length; ResetChain leaves it
    // standing.
    if (++chain > bestChain)
      bestChain = chain;
  });
}

PLAYERSTATE &PLAYERSTATE::ResetChain() {
  return Change([&] { chain = 0; });
}

PLAYERSTATE &PLAYERSTATE::IncShotsFired() {
  return Change([&] { shotsFired++; });
}

PLAYERSTATE &PLAYERSTATE::IncShotsHit() {
  return Change([&] { shotsHit++; });
}

PLAYERSTATE &PLAYERSTATE::AddHearts(int n) {
  return Change([&] { hearts += n; });
}

PLAYERSTATE &PLAYERSTATE::RemoveHearts(int n) {
  return Change([&] {
    hearts -= n;
    // Applied after the subtraction: 2 hearts less 5 give -3, then 0.
    if (hearts < 0)
      hearts = 0;
  });
}

PLAYERSTATE &PLAYERSTATE::IncCoins() {
  return Change([&] { coins++; });
}

PLAYERSTATE &PLAYERSTATE::IncCoinsShot() {
  return Change([&] { coinsShot++; });
}

PLAYERSTATE &PLAYERSTATE::AddWeaponKill(int weaponType) {
  return Change([&] {
    if (weaponType == 0 || weaponType == 2)
      rifleKills++;
    else if (weaponType == 1)
      pistolKills++;
  });
}

PLAYERSTATE &PLAYERSTATE::AddZoneHit(int zone) {
  return Change([&] {
    if (zone == 1)
      headShots++;
    else if (zone == 2)
      vitalShots++;
  });
}

PLAYERSTATE &PLAYERSTATE::AddFemaleHit() {
  return Change([&] { femaleKills++; });
}

PLAYERSTATE &PLAYERSTATE::SetJawsOfDeath() {
  return Change([&] { jawsOfDeath = 1; });
}

PLAYERSTATE &PLAYERSTATE::SetTreasureHit(int treasure) {
  return Change([&] { treasureHit = treasure; });
}
