/*
 * Keeps a five-entry score table in order: inserting, testing, seeding and repairing it in place.
 * Insertion relies on the entries being best first, which seeding produces and repair restores, so
 * stored tables of unknown state should be repaired before use.
 */
#include "game/HighScores.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Src/SlSys.h"

static const char16_t *const kDefaultNames[HISCORE_DEFAULT_NAMES] = {
    u"ABEBE",    u"ADWOA",   u"AMARA",   u"ASHA",    u"BAKARI",  u"BARNABY", u"BONGANI", u"CHIDI",
    u"DALIA",    u"DUMA",    u"ELAND",   u"ESI",     u"FARAJI",  u"GAZELLE", u"HAMISI",  u"IMANI",
    u"JABARI",   u"JELANI",  u"KAMAU",   u"KEFILWE", u"KOFI",    u"KUDU",    u"LERATO",  u"LINDIWE",
    u"MAKENA",   u"MANDLA",  u"NALEDI",  u"NDEGE",   u"NIA",     u"OBI",     u"OLU",     u"PENDO",
    u"RAFIKI",   u"RUDO",    u"SABLE",   u"SEFU",    u"SIPHO",   u"TAJI",    u"TANDO",   u"THABO",
    u"UZOMA",    u"WANJIRU", u"XOLANI",  u"YAW",     u"ZAHARA",  u"ZAWADI",  u"ZOLA",    u"ZURI",
};

const char16_t *HiScoreDefaultName(int index) {
  return index >= 0 && index < HISCORE_DEFAULT_NAMES ? kDefaultNames[index] : nullptr;
}

static void HiScoreCopyName(char16_t *out, const char16_t *name) {
  int n = 0;
  for (; name && n < HISCORE_NAME_LEN - 1 && name[n]; ++n)
    out[n] = name[n];
  // The rest of the name is zeroed, not just terminated, so nothing of an earlier entry's name
  // stays behind. A null name gives an empty one.
  for (; n < HISCORE_NAME_LEN; ++n)
    out[n] = 0;
}

int HiScoreInsert(HISCOREENTRY entries[HISCORE_ENTRIES], int score, int weapon, const char16_t *name) {
  int place = 0;
  // Equal scores are passed over, so 700 put into 900, 700, 700, 500, 300 takes place 3.
  while (place < HISCORE_ENTRIES && entries[place].score >= score)
    ++place;
  if (place == HISCORE_ENTRIES)
    return -1;
  // Shifts the lower entries down by one and drops the last. In that example one entry moves, 500
  // to place 4, and 300 is lost; at place 4 nothing moves.
  memmove(&entries[place + 1], &entries[place], (HISCORE_ENTRIES - 1 - place) * sizeof *entries);
  entries[place].score = score;
  entries[place].weapon = weapon;
  HiScoreCopyName(entries[place].name, name);
  return place;
}

bool HiScoreQualifies(const HISCOREENTRY entries[HISCORE_ENTRIES], int score) {
  for (int k = 0; k < HISCORE_ENTRIES; ++k)
    if (score > entries[k].score)
      return true;
  return false;
}

void HiScoreSeed(HISCOREENTRY entries[HISCORE_ENTRIES], int bronze) {
  // The whole ladder of spans must fit an int: a bronze score near the top
  // moves it down as one, keeping the entries best first.
  int base = std::min(bronze, INT32_MAX - 1200);
  for (int k = 0; k < HISCORE_ENTRIES; ++k) {
    // Adjoining ranges with an exclusive top keep the entries in strict order: for a base of
    // 10000, entry 0 lies in 11000 to 11199 and entry 4 in 10200 to 10399.
    entries[k].score = SlRandRange(base + 1000 - 200 * k, base + 1200 - 200 * k);
    entries[k].weapon = SlRand(HISCORE_SEED_WEAPONS);
    HiScoreCopyName(entries[k].name, kDefaultNames[SlRand(HISCORE_DEFAULT_NAMES)]);
  }
}

void HiScoreRepair(HISCOREENTRY entries[HISCORE_ENTRIES]) {
  for (int k = 0; k < HISCORE_ENTRIES; ++k) {
    entries[k].score = std::max(entries[k].score, 0);
    entries[k].name[HISCORE_NAME_LEN - 1] = 0;
    if (entries[k].weapon < 0 || entries[k].weapon >= HISCORE_WEAPONS)
      entries[k].weapon = 0;
  }
  // Sorted after the clamp, since raising negative scores to 0 can create ties, which then keep
  // their stored order.
  std::stable_sort(entries, entries + HISCORE_ENTRIES,
                   [](const HISCOREENTRY &a, const HISCOREENTRY &b) { return a.score > b.score; });
}
