// The leaderboard tests' account on the local online kit: one configuration
// with a short wait, so a request that goes unanswered fails fast.
#pragma once

#include <cstring>

#include "game/LeaderboardService.h"

inline LEADERBOARDCONFIG LbTestConfig(const char *password = "pa55word") {
  LEADERBOARDCONFIG c;
  c.gameId = 4711;
  c.productId = 1234;
  strcpy(c.serviceName, "tembrook");
  strcpy(c.secretKey, "tMb1Ky");
  strcpy(c.nick, "hunter");
  strcpy(c.email, "hunter@example.org");
  strcpy(c.password, password);
  c.waitSeconds = 0.2f;
  return c;
}
