// Animal records read from "AnimalData.ini": one per species and sex, the
// male at an even record index and the female of the same species at the
// next, odd, one (17 species, 34 records). The game takes an animal's sex
// from its record index, not from the "male" key.
#pragma once

#include <cstdint>

#include "game/AnimalSpeciesIds.h"
#include "game/RecordList.h"

enum { ANIMAL_SPECIES = SPECIES_COUNT, ANIMAL_RECORDS = 2 * SPECIES_COUNT };

inline bool AnimalRecordIsMale(int index) { return index % 2 == 0; }

struct AnimalInfo {
  AnimalInfo();

  char16_t name[64];
  char16_t description[128];
  char16_t shortName[32];
  char modelFile[260];
  char animFile[260];  // skinned model with its animations
  float animVisRange;
  char smpGruntFile[260];
  char smpCollapseFile[3][260];
  char smpDeathFile[2][260];
  char smpRunFile[260];
  char smpCallFile[2][260];
  bool predator;
  float callDelayMin;  // seconds between calls
  float callDelayMax;
  bool male;
  int32_t femaleType;  // 1 a doe, 2 a cow, else neither
  float runMin;
  float runMax;
  float walkMin;
  float walkMax;
  int32_t dropmax;  // value of the coin a kill drops
  int32_t droppct;  // chance in percent that a kill drops a coin
  int32_t hitPoints;
  int32_t score;       // points of a kill; for a female the points it adds
  int32_t huntvision;  // meter points of a kill
  float aniDurDie;
  float aniDurFlinch;
  float aniDurAttStatic;
  float aniDurAttStrafe;
  float dustRadInitial;
  float dustRadFinal;
  float dustRateWalk;
  float dustRateRun;
  bool makeDust;
  int32_t headShotBonus;
  int32_t headShotDamage;  // zone 1
  int32_t heartShotBonus;
  int32_t heartShotDamage;  // zone 2
  int32_t lungShotBonus;
  int32_t lungShotDamage;
  float staticAttackDist;
  float strafeAttackDist;
  int32_t attackRepeat;
  bool chargeWhenShot;
  int32_t attackType;
  float staticAttackDelay;
  float strafeAttackDelay;
  float postAttackDir;
  bool postAttackRand;
  float postAttackTimer;
  float goneFadeTimer;
  bool fadeIn;
  bool allowVitalShots;  // false: hits report no zone
};

extern const RECTABLE gAnimalInfoTable;  // "AnimalInfo"

class ANIMALINFOLIST : public RECORDLIST<AnimalInfo, ANIMALINFOLIST> {
public:
  static const RECORDKIND kKind;
};
