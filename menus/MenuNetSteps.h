// The first two steps of the online screens' leaderboard session, shared by
// the leaderboard and the score submission: the network open and the login
// answers. SCREEN keeps the session in its static netOpen, loginState (1 once
// logged in) and saveRequest (a new id to save); a failed step goes to
// SCREEN's fail with the step's result. user is the screen.
#pragma once

#include "Src/SlSys.h"

template <class SCREEN, void (SCREEN::*fail)(int)>
void MenuOnNetOpen(int result, void *user) {
  if (result) {
    SlDebugOutput("\nSocket Open Failure\n");
    (static_cast<SCREEN *>(user)->*fail)(result);
    return;
  }
  SlDebugOutput("\nSocket Open Success\n");
  SCREEN::netOpen = true;
}

template <class SCREEN, void (SCREEN::*fail)(int)>
void MenuOnLogin(int result, int newId, void *user) {
  if (result) {
    SlDebugOutput("\nLogin Leaderboard Failure\n");
    (static_cast<SCREEN *>(user)->*fail)(result);
    return;
  }
  if (newId)
    SCREEN::saveRequest = true;
  SlDebugOutput("\nLogin Leaderboard Success\n");
  SCREEN::loginState = 1;
}
