// The online service's SQLite file: the input is the file, and a complete
// configuration runs the leaderboard's whole round over it (accounts, game
// keys and records as another client or a damaged disk left them).
#include <cstdio>
#include <cstring>

#include "fuzz/FuzzOnline.h"

TMB_FUZZ_TARGET(OnlineStore) {
  FuzzQuiet();
  std::string folder = FuzzSaveFolder();
  FuzzWriteFile(folder.substr(FuzzFolder().size()) + kFuzzOnlineDb, data, size);
  LEADERBOARDCONFIG config;
  config.gameId = 4711;
  config.productId = 1234;
  strcpy(config.serviceName, "tembrook");
  strcpy(config.secretKey, "tMb1Ky");
  strcpy(config.nick, "hunter");
  strcpy(config.email, "hunter@example.org");
  strcpy(config.password, "pa55word");
  config.waitSeconds = 0.2f;
  FuzzOnlineRound(config);
  remove((folder + kFuzzOnlineDb).c_str());
}
