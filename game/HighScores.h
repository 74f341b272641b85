// Local high-score tables: per stage the five best scores, best first, each
// with the weapon used and a UTF-16 name. A new score enters only when it
// beats an entry strictly (a tie goes below the older score); names longer
// than the entry are cut and every name is terminated. Fresh tables are
// seeded from each stage's bronze score with built-in names.
#pragma once

#include <cstdint>

enum {
  HISCORE_TABLES = 2,  // 0 one player, 1 team
  HISCORE_STAGES = 35,
  HISCORE_ENTRIES = 5,
  HISCORE_NAME_LEN = 16,  // code units, terminator included
  HISCORE_DEFAULT_NAMES = 48,
  HISCORE_SEED_WEAPONS = 7,  // seeded weapons are record indices 0-6
  HISCORE_WEAPONS = 40,
};

struct HISCOREENTRY {
  int32_t score;
  int32_t weapon;  // weapon record index
  char16_t name[HISCORE_NAME_LEN];
};
static_assert(sizeof(HISCOREENTRY) == 40, "stored in the settings file");

// The place (0-4) the score took, or -1 when it beats no entry.
int HiScoreInsert(HISCOREENTRY entries[HISCORE_ENTRIES], int score, int weapon, const char16_t *name);
bool HiScoreQualifies(const HISCOREENTRY entries[HISCORE_ENTRIES], int score);
// Entry k scores in [bronze + 1000 - 200 k, bronze + 1200 - 200 k) from the
// engine's generator, with a random weapon 0-6 and a random default name;
// bronze counts as at most INT32_MAX - 1200, so every score fits an int.
void HiScoreSeed(HISCOREENTRY entries[HISCORE_ENTRIES], int bronze);
// A stage's entries as the game makes them: no score below 0 (as no round
// scores), best first (in a stable order), names terminated, weapons
// outside the weapon table 0.
void HiScoreRepair(HISCOREENTRY entries[HISCORE_ENTRIES]);
const char16_t *HiScoreDefaultName(int index);  // 0-47; null outside
