// The online service's SQLite file: the input is the file, and a complete
// configuration runs the leaderboard's whole round over it (accounts, game
// keys and records as another client or a damaged disk left them).
#include <cstdio>

#include "fuzz/FuzzOnline.h"
#include "tests/game/LeaderboardTestKit.h"

TMB_FUZZ_TARGET(OnlineStore) {
  FuzzQuiet();
  std::string folder = FuzzSaveFolder();
  FuzzWriteFile(folder.substr(FuzzFolder().size()) + kFuzzOnlineDb, data, size);
  FuzzOnlineRound(LbTestConfig());
  remove((folder + kFuzzOnlineDb).c_str());
}
