/*
 * Puts the game's leaderboard calls on top of the LbService functions, which answer through
 * callbacks. Submitting takes two steps: a search for the player's own row, then a create or an
 * update chosen in OnOwnRow from the submission held in pending. StartSession gives a profile the
 * id that later queries and submissions use, so it comes before them.
 */
#include "game/Leaderboard.h"

#include <cstring>

#include "game/Profile.h"

int LEADERBOARD::Login() {
  if (loggedIn)
    return 0;
  if (LbServiceInit(&config) != 0)
    return -1;
  loggedIn = true;
  return 0;
}

int LEADERBOARD::Logout() {
  if (!loggedIn)
    return 0;
  // Cleared before the shutdown, so a failed shutdown still counts as logged out and a later Login
  // starts the service again.
  loggedIn = false;
  return LbServiceShutdown();
}

int LEADERBOARD::StartSession(PROFILE *player, LBDONEFN fn, void *userData) {
  if (!player)
    return LbServiceRefuse();
  player->leaderboardId = player->profileId;
  profile = player;
  return LbServiceLogin(fn, userData);
}

// Accepts any name, and the callback runs before this returns.
int LEADERBOARD::CheckName(const char16_t *, LBDONEFN fn, void *userData) {
  if (fn)
    fn(0, 0, userData);
  return 0;
}

int LEADERBOARD::QueryTop(int rowCount, int category, LBDONEFN fn, void *userData) {
  if (rowCount < 1 || !LbServiceHasStorage())
    return LbServiceRefuse();
  if (LbServiceWaitIdle() != 0)
    return -1;
  return LbServiceSearch(category, rowCount < LB_ROWS_MAX ? rowCount : LB_ROWS_MAX, -1, fn, userData);
}

int LEADERBOARD::QueryOwn(int category, const PROFILE *player, LBDONEFN fn, void *userData) {
  if (!player)
    return LbServiceRefuse();
  return LbServiceSearch(category, 1, player->leaderboardId, fn, userData);
}

int LEADERBOARD::Submit(int category, const PROFILE *player, const char *name, int score, int weapon,
                        LBDONEFN fn, void *userData) {
  if (!player || !LbServiceHasStorage())
    return LbServiceRefuse();
  // Waiting comes before pending is filled, because an earlier submission's search may still need
  // the old contents in OnOwnRow.
  if (LbServiceWaitIdle() != 0)
    return -1;
  pending.profileId = player->leaderboardId;
  pending.category = category;
  pending.score = score;
  pending.weapon = weapon;
  pending.fn = fn;
  pending.userData = userData;
  memset(&pending.data, 0, sizeof pending.data);
  // Copies at most one character less than the field; the zeroed last byte stays as the
  // terminator.
  if (name)
    strncpy(pending.data.name, name, sizeof pending.data.name - 1);
  pending.data.category = category;
  pending.data.score = score;
  pending.data.weapon = weapon;
  return LbServiceSearch(category, 1, pending.profileId, OnOwnRow, this);
}

// Both places that can hold the callback are cleared: the submission waiting here and the service
// itself. Call it before the object behind userData goes away.
void LEADERBOARD::Detach(void *userData) {
  if (pending.userData == userData)
    pending.fn = nullptr;
  LbServiceDetach(userData);
}

void LEADERBOARD::Report(int error, int count) {
  if (pending.fn)
    pending.fn(error, error ? 0 : count, pending.userData);
}

// The own row decides: none creates a record, a lower score is raised, an
// equal or better one stays as it is.
void LEADERBOARD::OnOwnRow(int error, int count, void *self) {
  LEADERBOARD *board = static_cast<LEADERBOARD *>(self);
  const LBROW *row = count > 0 ? LbServiceRow(0) : nullptr;
  if (error) {
    board->Report(-1, 0);
    return;
  }
  // The caller's callback goes straight to the service, so on success it hears from the create or
  // update itself; Report covers the outcomes decided here. With 700 on record, a submission of
  // 500 sends nothing and reports success with one row.
  int sent;
  if (!row)
    sent = LbServiceCreate(board->pending.profileId, board->pending.score, &board->pending.data,
                           board->pending.category, board->pending.fn, board->pending.userData);
  else if (board->pending.score > row->score)
    sent = LbServiceUpdate(row->recordId, board->pending.profileId, board->pending.score,
                           &board->pending.data, board->pending.fn, board->pending.userData);
  else {
    board->Report(0, 1);
    return;
  }
  if (sent != 0)
    board->Report(-1, 0);
}

const LBDATA *LEADERBOARD::GetResultRow(int index) const {
  LBROW *row = LbServiceRow(index);
  if (!row)
    return nullptr;
  // Writes the row's place over the first bytes of its stored data, so the LBDATA handed out
  // carries the current rank. The result points into the service's row and is not a copy.
  memcpy(row->data, &row->place, sizeof row->place);
  return reinterpret_cast<const LBDATA *>(row->data);
}

// Passes whole milliseconds, 0.25 seconds as 250. Zero or negative time becomes 0, as a negative
// float has no defined conversion to unsigned, and the service still gets its turn.
void LEADERBOARD::Think(float seconds) {
  if (loggedIn)
    LbServiceThink(seconds > 0 ? (uint32_t)(seconds * 1000.0f) : 0);
}
