// Shared by the online harnesses: the leaderboard's whole round over one
// configuration (login, session, best rows, a submit, the own row, logout),
// with the service's file a scratch file of the save folder whatever the
// configuration names, and cheap password hashes.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>

#include "game/Leaderboard.h"
#include "game/Profile.h"
#include "platform/online/PlatOnline.h"
#include "fuzz/FuzzSupport.h"

const char kFuzzOnlineDb[] = "Online.db";

inline void FuzzOnlineAnswer(int, int, void *calls) { ++*static_cast<int *>(calls); }

// Thinks until the request answered (the kit is local: a few frames do).
inline void FuzzOnlineSettle(LEADERBOARD *board, const int &calls) {
  for (int frame = 0; frame < 4 && calls == 0; ++frame)
    board->Think(0.016f);
}

inline void FuzzOnlineRound(LEADERBOARDCONFIG config) {
  static const bool cheap = (PlatOnlineCoreSetHashCost(1), true);
  (void)cheap;
  snprintf(config.databasePath, sizeof config.databasePath, "%s%s", FuzzSaveFolder().c_str(), kFuzzOnlineDb);
  LEADERBOARD board;
  board.SetConfig(config);
  if (board.Login() == 0) {
    static const PROFILE fresh;  // a new profile draws an id that is never drawn again
    PROFILE profile(fresh);
    int calls = 0;
    if (board.StartSession(&profile, FuzzOnlineAnswer, &calls) == 0 && calls == 1) {
      int top = 0, submitted = 0, own = 0;
      if (board.QueryTop(10, 5, FuzzOnlineAnswer, &top) == 0)
        FuzzOnlineSettle(&board, top);
      for (int row = -1; row <= LB_ROWS_MAX; ++row)
        if (const LBDATA *data = board.GetResultRow(row))
          (void)strlen(data->name);
      if (board.Submit(5, &profile, "Fuzz", 700, 2, FuzzOnlineAnswer, &submitted) == 0)
        FuzzOnlineSettle(&board, submitted);
      if (board.QueryOwn(5, &profile, FuzzOnlineAnswer, &own) == 0)
        FuzzOnlineSettle(&board, own);
    }
  }
  board.Logout();
}
