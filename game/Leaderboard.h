// The online leaderboard client embedded in the rules entity: submits a
// player's score for a category (stage index, plus 100 in single play),
// creating the player's record or raising it when the new score is higher,
// and reads the best rows of a category or the player's own row with its
// place. Answers arrive through a completion callback (error 0 or -1, row
// count, user data) called from Think, apart from CheckName (at once) and
// StartSession (the login's answer, before it returns). One request runs at
// a time; waits for the previous one are bounded and fail with -1, and a
// request unanswered within the bound fails with -1 in Think. Login
// uses the configuration given by SetConfig (LeaderboardConfigLoad reads it
// from the settings file).
#pragma once

#include "game/LeaderboardService.h"

class PROFILE;

class LEADERBOARD {
public:
  LEADERBOARD() = default;
  ~LEADERBOARD() { Logout(); }
  LEADERBOARD(const LEADERBOARD &) = delete;
  LEADERBOARD &operator=(const LEADERBOARD &) = delete;

  void SetConfig(const LEADERBOARDCONFIG &value) { config = value; }
  // An account is set up: every text the online kit needs is given.
  bool HasAccount() const { return LeaderboardConfigComplete(&config); }
  int Login();   // 0 when the service layer is up (at once when it already is)
  int Logout();  // the last shutdown state polled
  int CheckReady() const { return LbServiceHasStorage() ? 0 : -1; }
  // The code of the last failure (LB_ERR_*), for a caller that got -1.
  int GetLastError() const { return LbServiceLastError(); }
  // No callback reaches userData any more: the request in flight and a
  // submission under way drop their answers to it.
  void Detach(void *userData);
  int StartSession(PROFILE *profile, LBDONEFN fn, void *userData);
  int CheckName(const char16_t *name, LBDONEFN fn, void *userData);
  // rowCount 1-10; more asks for 10.
  int QueryTop(int rowCount, int category, LBDONEFN fn, void *userData);
  int QueryOwn(int category, const PROFILE *profile, LBDONEFN fn, void *userData);
  // name: 8-bit text, cut to 63 bytes.
  int Submit(int category, const PROFILE *profile, const char *name, int score, int weapon, LBDONEFN fn,
             void *userData);
  // The row's data block with its place in the first 4 bytes; null outside
  // the rows of the last answer.
  const LBDATA *GetResultRow(int index) const;
  void Think(float seconds);

private:
  static void OnOwnRow(int error, int count, void *self);
  void Report(int error, int count);

  LEADERBOARDCONFIG config;
  bool loggedIn = false;
  PROFILE *profile = nullptr;  // not owned
  struct {
    int profileId;
    int category;
    LBDATA data;
    int score;
    int weapon;
    LBDONEFN fn;
    void *userData;
  } pending = {};
};
