// The online settings: section "Online" of a configuration file in the save
// folder, loaded and used for the leaderboard's whole round (the service's
// file is the harness's own, whatever "database" names).
#include <cstdio>

#include "fuzz/FuzzOnline.h"

TMB_FUZZ_TARGET(OnlineConfig) {
  FuzzQuiet();
  std::string folder = FuzzSaveFolder();
  FuzzWriteFile(folder.substr(FuzzFolder().size()) + "Online.ini", data, size);
  LEADERBOARDCONFIG config;
  if (LeaderboardConfigLoad(&config, "Online.ini") == 0)
    FuzzOnlineRound(config);
  remove((folder + "Online.ini").c_str());
  remove((folder + kFuzzOnlineDb).c_str());
}
