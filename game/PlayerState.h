// One player's values for the current round: score, shots, kills (in total,
// per animal record, by weapon kind), head and vital hits, hits on females,
// the kill chain, the hunter-vision meter, hearts, coins, the treasure shot.
// The rules entity owns one per player slot 0-3 and is the only writer of
// the round values, through the operations below (active and
// submittedScore are the slot's and the online menu's); the record holds
// no pointers and is never written to a file.
// Kept true by the operations: score >= 0 after AddScore, hunterMeter <= 100
// after every change (>= 0 after SetHunterMeter), hearts >= 0 after
// RemoveHearts, bestChain >= chain after IncChain. An animal record index
// outside 0-33 is refused with a log line. A closed record keeps every
// round value: each operation below leaves it as it is until Reset or
// Reopen (the rules close the records of a booked round: see
// ENTTMB1GAME::IsRoundBooked).
#pragma once

#include <cstdint>

#include "game/AnimalInfo.h"

enum { PLAYER_HEARTS = 5, PLAYER_METER_MAX = 100 };

class PLAYERSTATE {
public:
  PLAYERSTATE();
  PLAYERSTATE(const PLAYERSTATE &other);
  PLAYERSTATE &operator=(const PLAYERSTATE &other) = default;
  ~PLAYERSTATE();

  // Every round value to its start, the record open; active stays.
  PLAYERSTATE &Reset();
  PLAYERSTATE &Close();
  PLAYERSTATE &Reopen();  // the values as they are
  bool IsClosed() const { return closed != 0; }
  // With chainBonus the points are raised by the current chain: x1.2 from 3,
  // x1.5 from 6, x2 from 9, x2.5 from 12 (truncated toward zero).
  PLAYERSTATE &AddScore(int points, bool chainBonus);
  int GetLastPoints() const { return lastPoints; }
  PLAYERSTATE &AddCoinValue(int value);     // held to 0-INT32_MAX, like the score
  PLAYERSTATE &AddHunterMeter(int amount);  // capped at 100, no floor
  PLAYERSTATE &SetHunterMeter(int value);   // clamped to 0-100
  PLAYERSTATE &AddKill(int animalIndex);
  int GetAnimalKills(int animalIndex) const;  // 0 for an index outside 0-33
  PLAYERSTATE &IncChain();
  PLAYERSTATE &ResetChain();
  PLAYERSTATE &IncShotsFired();
  PLAYERSTATE &IncShotsHit();
  PLAYERSTATE &AddHearts(int n);     // no cap
  PLAYERSTATE &RemoveHearts(int n);  // not below 0
  PLAYERSTATE &IncCoins();
  PLAYERSTATE &IncCoinsShot();
  PLAYERSTATE &AddWeaponKill(int weaponType);  // kinds 0 and 2 rifles, 1 pistols; others nothing
  PLAYERSTATE &AddZoneHit(int zone);           // 1 the head, 2 the vitals; others nothing
  PLAYERSTATE &AddFemaleHit();
  PLAYERSTATE &SetJawsOfDeath();
  PLAYERSTATE &SetTreasureHit(int treasure);

  int GetCoins() const { return coins; }
  int GetCoinsShot() const { return coinsShot; }
  int GetShotsFired() const { return shotsFired; }
  int GetShotsHit() const { return shotsHit; }
  int GetMoney() const { return money; }
  int GetHeadShots() const { return headShots; }
  int GetVitalShots() const { return vitalShots; }
  int GetRifleKills() const { return rifleKills; }
  int GetPistolKills() const { return pistolKills; }
  int GetFemaleKills() const { return femaleKills; }
  int GetTreasureHit() const { return treasureHit; }
  bool GetJawsOfDeath() const { return jawsOfDeath != 0; }
  bool GetSubmittedScore() const { return submittedScore != 0; }

  int32_t score;
  int32_t money;  // read by scripts only
  int32_t shotsFired;
  int32_t shotsHit;  // hits on males, coins and treasures
  int32_t kills;
  int32_t rifleKills;   // weapon kinds 0 and 2
  int32_t pistolKills;  // weapon kind 1
  int32_t headShots;
  int32_t vitalShots;
  int32_t femaleKills;  // hits on females, killing or not
  int32_t active = 0;   // the slot has joined the game
  int32_t animalKills[ANIMAL_RECORDS];
  int32_t chain;
  int32_t lastPoints;
  int32_t hunterMeter;
  int32_t coinValue;
  int32_t hearts;
  int32_t coins;  // coins dropped for this player
  int32_t coinsShot;
  int32_t treasureHit;     // -1 for none
  uint8_t jawsOfDeath;     // killed an animal during its attack
  uint8_t submittedScore;  // sent to the online leaderboard
  int32_t bestChain;

private:
  // Every operation's change goes through here: the one guard of a closed record.
  template <typename Apply>
  PLAYERSTATE &Change(Apply apply) {
    if (!closed)
      apply();
    return *this;
  }

  uint8_t closed = 0;
};

// The player state at that address when one lives there, else null: scripts
// hand player states back as bare addresses.
PLAYERSTATE *PlayerStateLiveFind(const void *address);
