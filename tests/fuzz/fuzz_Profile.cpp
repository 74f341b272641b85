// Profile save files ("save01.sav") read from the save folder, then used as
// a career does: flags and counters read and raised.
#include <cstdio>

#include "game/Profile.h"
#include "fuzz/FuzzSupport.h"

TMB_FUZZ_TARGET(Profile) {
  FuzzQuiet();
  std::string folder = FuzzSaveFolder();
  FuzzWriteFile(folder.substr(FuzzFolder().size()) + "save01.sav", data, size);
  static const PROFILE fresh;  // a new profile draws an id that is never drawn again
  PROFILE profile(fresh);
  if (profile.Read("save01.sav")) {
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
    profile.IncHeadShots();
    profile.IncDeaths();
    profile.IncAnimalKills(3);
    profile.AddCredits(1000);
    profile.UnlockAchievement(7);
  }
  remove((folder + "save01.sav").c_str());
}
