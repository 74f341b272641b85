// Profile save files ("save01.sav") read from the save folder, then used as
// a career does: flags and counters read and raised, and written back.
#include <cstdio>

#include "game/Profile.h"
#include "fuzz/FuzzSupport.h"

TMB_FUZZ_TARGET(Profile) {
  FuzzQuiet();
  std::string folder = FuzzSaveFolder();
  FuzzWriteFile(folder.substr(FuzzFolder().size()) + "save01.sav", data, size);
  PROFILE profile;
  if (profile.Read("save01.sav")) {
    for (int i = -1; i <= PROFILE_ACHIEVEMENTS; ++i)
      profile.IsAchievementUnlocked(i);
    for (int player = 0; player < PROFILE_PLAYERS; ++player) {
      profile.GetPrimaryWeapon(player);
      profile.GetSecondaryWeapon(player);
    }
    for (int stage = 0; stage < PROFILE_STAGES; ++stage) {
      profile.SetStageBest(stage, profile.GetStageBest(stage) + 1);
      profile.IsStageUnlocked(stage);
    }
    profile.IncHeadShots();
    profile.IncDeaths();
    profile.IncAnimalKills(3);
    profile.AddCredits(1000);
    profile.UnlockAchievement(7);
    profile.Write("save02.sav");
  }
  remove((folder + "save01.sav").c_str());
  remove((folder + "save02.sav").c_str());
}
