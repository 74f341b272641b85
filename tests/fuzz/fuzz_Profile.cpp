// Profile save files ("save01.sav") read from the save folder, then used as
// a career does: flags and counters read and raised. What Read takes must be
// a career the game itself could have made: anything else aborts, so the
// replay and the fuzzer report it.
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "game/PlayerState.h"
#include "game/Profile.h"
#include "fuzz/FuzzSupport.h"

namespace {

bool Within(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// Flags are bytes that may hold only 0 or 1, so a 2 from a file fails here; count is in bytes.
bool Flags(const uint8_t *flags, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (flags[i] > 1)
      return false;
  return true;
}

// A name the name keyboard or a string table makes: printable Latin-1.
bool NameIsText(const char16_t *name) {
  int n = 0;
  // Stops at the terminator or at the first character outside 0x20 to 0x7E and 0xA0 to 0xFF: 0xE9
  // passes, 0x80 and 0x100 fail.
  for (; n < PROFILE_NAME_LEN && name[n]; ++n)
    if (name[n] < 0x20 || (name[n] >= 0x7F && name[n] < 0xA0) || name[n] > 0xFF)
      return false;
  // Without a terminator inside the array n reaches PROFILE_NAME_LEN and the name is refused; an
  // empty name leaves n at 0 and passes.
  return n < PROFILE_NAME_LEN;
}

bool AsTheGameMakesIt(const PROFILE &p) {
  // The last weapon and last item may be -1, while the last achievement must be a real index from
  // 0.
  bool ok = p.profileId > 0 && p.leaderboardId >= 0 && NameIsText(p.name) &&
            Within(p.hunterMeter, 0, PLAYER_METER_MAX) && Within(p.lastAchievement, 0, PROFILE_ACHIEVEMENTS - 1) &&
            Within(p.lastWeapon, -1, PROFILE_WEAPONS - 1) && Within(p.lastItem, -1, PROFILE_ITEMS - 1) &&
            p.saved <= 1;
  // The two-dimensional arrays are passed by their first row, but their sizeof below spans the
  // whole array, so the rows are checked as one run of bytes. Both lists must keep the same order,
  // as entry i of one is the length for entry i of the other.
  const uint8_t *flagArrays[] = {p.achievements, p.weaponUnlocked, p.weaponPurchased, p.itemUnlocked,
                                 p.itemPurchased, p.stageUnlocked,  p.goldStage,       p.accurateStage,
                                 p.noDamageStage[0], p.noFemaleStage[0], p.treasureCounted};
  const size_t flagCounts[] = {sizeof p.achievements,  sizeof p.weaponUnlocked, sizeof p.weaponPurchased,
                               sizeof p.itemUnlocked,  sizeof p.itemPurchased,  sizeof p.stageUnlocked,
                               sizeof p.goldStage,     sizeof p.accurateStage,  sizeof p.noDamageStage,
                               sizeof p.noFemaleStage, sizeof p.treasureCounted};
  for (size_t i = 0; i < sizeof flagCounts / sizeof *flagCounts; ++i)
    ok = ok && Flags(flagArrays[i], flagCounts[i]);
  // Unlike lastWeapon, these slots may not be -1: each player must hold a valid weapon index in
  // both.
  for (int player = 0; player < PROFILE_PLAYERS; ++player)
    ok = ok && Within(p.primaryWeapons[player], 0, PROFILE_WEAPONS - 1) &&
         Within(p.secondaryWeapons[player], 0, PROFILE_WEAPONS - 1);
  for (int32_t item : p.equipped)
    ok = ok && Within(item, -1, PROFILE_ITEMS - 1);
  for (int stage = 0; stage < PROFILE_STAGES; ++stage)
    ok = ok && Within(p.stageBest[stage], 0, PROFILE_COUNT_MAX) && Within(p.teamBest[stage], 0, PROFILE_COUNT_MAX);
  for (int32_t kills : p.careerKills)
    ok = ok && Within(kills, 0, PROFILE_COUNT_MAX);
  const int32_t counts[] = {p.credits,       p.headShots,     p.vitalShots, p.rifleKills,     p.pistolKills,
                            p.goldTrophies,  p.equipPurchased, p.gunsPurchased, p.deaths,     p.treasures,
                            p.roundsAccurate, p.tourneyNoDamage, p.tourneyNoFemKill};
  for (int32_t count : counts)
    ok = ok && Within(count, 0, PROFILE_COUNT_MAX);
  return ok;
}

}  // namespace

TMB_FUZZ_TARGET(Profile) {
  FuzzQuiet();
  std::string folder = FuzzSaveFolder();
  // FuzzWriteFile takes a name relative to FuzzFolder, so that prefix is cut from the save
  // folder's path.
  FuzzWriteFile(folder.substr(FuzzFolder().size()) + "save01.sav", data, size);
  PROFILE profile;
  if (profile.Read("save01.sav")) {
    if (!AsTheGameMakesIt(profile))
      abort();  // a value the game never makes got through
    // Runs from -1 to PROFILE_ACHIEVEMENTS inclusive, to ask for one index below the valid range
    // and one above it.
    for (int i = -1; i <= PROFILE_ACHIEVEMENTS; ++i)
      profile.IsAchievementUnlocked(i);
    for (int player = 0; player < PROFILE_PLAYERS; ++player) {
      profile.GetPrimaryWeapon(player);
      profile.GetSecondaryWeapon(player);
    }
    for (int stage = 0; stage < PROFILE_STAGES; ++stage) {
      profile.GetStageBest(stage);
      profile.SetStageBest(stage, 1234);
      profile.IsStageUnlocked(stage);
    }
    // The check above admits counters already at PROFILE_COUNT_MAX, so these calls may start from
    // a full counter.
    profile.IncHeadShots();
    profile.IncDeaths();
    profile.IncAnimalKills(3);
    profile.AddCredits(1000);
    profile.UnlockAchievement(7);
  }
  // Runs whether or not Read took the file, so that no save is left for the next input.
  remove((folder + "save01.sav").c_str());
}
