// The steps the online screens share, the leaderboard and the score
// submission: the network open and the login answers, starting the login,
// saving a profile that received its leaderboard id, and letting go of the
// client. SCREEN keeps the session in its static netOpen, loginState (0 not
// started, 2 logging in, 1 logged in) and saveRequest (a new id to save); a
// failed step goes to SCREEN's fail with the step's result. user is the
// screen. Their trace lines go to the debug log only.
#pragma once

#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "game/EntTmb1Game.h"
#include "game/Leaderboard.h"
#include "menus/MenuHunt.h"

template <class SCREEN, void (SCREEN::*fail)(int)>
void MenuOnNetOpen(int result, void *user) {
  if (result) {
    SlLog(SLLOG_INFO, "\nSocket Open Failure\n");
    (static_cast<SCREEN *>(user)->*fail)(result);
    return;
  }
  SlLog(SLLOG_INFO, "\nSocket Open Success\n");
  SCREEN::netOpen = true;
}

template <class SCREEN, void (SCREEN::*fail)(int)>
void MenuOnLogin(int result, int newId, void *user) {
  if (result) {
    SlLog(SLLOG_INFO, "\nLogin Leaderboard Failure\n");
    (static_cast<SCREEN *>(user)->*fail)(result);
    return;
  }
  if (newId)
    SCREEN::saveRequest = true;
  SlLog(SLLOG_INFO, "\nLogin Leaderboard Success\n");
  SCREEN::loginState = 1;
}

// Logs board in and starts the profile's session, whose answer comes to
// MenuOnLogin; without a client or rules entity fail gets 0.
template <class SCREEN, void (SCREEN::*fail)(int)>
void MenuStartLogin(SCREEN *screen, LEADERBOARD *board) {
  SCREEN::loginState = 2;
  SlLog(SLLOG_INFO, "\nLeaderboard Logging in\n");
  ENTTMB1GAME *rules = MenuRules(screen);
  if (!board || !rules) {
    (screen->*fail)(0);
    return;
  }
  // A session needs the login: without it the login's failure is the one shown.
  if (int result = board->Login())
    (screen->*fail)(result);
  else if (int session = board->StartSession(rules->GetProfile(), MenuOnLogin<SCREEN, fail>, screen))
    (screen->*fail)(session);
}

template <class SCREEN>
void MenuSaveNewId(SCREEN *screen) {
  if (!SCREEN::saveRequest)
    return;
  SCREEN::saveRequest = false;
  if (ENTTMB1GAME *rules = MenuRules(screen))
    rules->SaveProfile();
}

// No later answer reaches the screen, and the client logs out.
inline void MenuLeaveBoard(LEADERBOARD *board, void *user) {
  if (!board)
    return;
  board->Detach(user);
  board->CheckReady();
  board->Logout();
}
