/*
 * Shows one stage's scores in a five-row table filled either from the settings record or from an
 * online client. Open stores the stage and return class in statics, Init builds the controls once,
 * and Refresh refills them whenever the view changes. The online path is a chain driven by
 * requestState: Refresh connects and queues the top query, Update logs in and lets AskNext send
 * what is queued, and each answer returns through a callback that writes rows. OnTopRows leads to
 * the player's own query, and OnOwnRow ends the chain. Failures along the way are only recorded by
 * Fail; the next Update acts on them.
 */
#include "menus/MenuLeaderboard.h"

#include <cstdio>
#include <cstring>

#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "Src/SlTimer.h"
#include "Src/SwPrintf.h"
#include "entity/EntTree.h"
#include "game/EntTmb1Game.h"
#include "game/Settings.h"
#include "game/VoiceLines.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHunt.h"
#include "menus/MenuNetSteps.h"
#include "menus/MenuWideText.h"
#include "menus/MenuWfcError.h"

const EntClassInfo MENULEADERBOARD::classInfo("MENULEADERBOARD", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENULEADERBOARD::statics("MenuLeaderboard");

// Static because the error notice reopens this class by name alone: the new instance's Init finds
// its stage, and Back its target, in what the last Open stored.
char MENULEADERBOARD::backClass[MENU_CLASS_NAME_MAX];
int MENULEADERBOARD::stageGroup = 0;
int MENULEADERBOARD::stageNumber = 0;
bool MENULEADERBOARD::netOpen = false;
int MENULEADERBOARD::loginState = 0;
bool MENULEADERBOARD::saveRequest = false;

intptr_t EcMenuLeaderboard(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENULEADERBOARD::statics, EntMake<MENULEADERBOARD>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

namespace {

enum { MENU_MUSIC_ROW = 189, LOCAL_NAME_MAX = 16, LINE_MAX = 128 };
const int kColumnX[3] = {-100, -80, 190};
const int kColumnAlign[3] = {CTL3AL_FAR, CTL3AL_NEAR, CTL3AL_FAR};
const char16_t *const kColumnTitles[3] = {u"RANK", u"NAME", u"SCORE"};

// The queries pass a MENULEADERBOARD pointer as user, so this cast is exact; passing a base class
// pointer instead would break it.
MENULEADERBOARD *Screen(void *user) { return static_cast<MENULEADERBOARD *>(user); }

constexpr auto OnNetOpen = MenuOnNetOpen<MENULEADERBOARD, &MENULEADERBOARD::Fail>;

void OnTopRows(int result, int count, void *user) {
  if (result) {
    SlLog(SLLOG_INFO, "\nTop Scores Failure\n");
    Screen(user)->Fail(result);
    return;
  }
  SlLog(SLLOG_INFO, "\nTop Scores Success\n");
  Screen(user)->ShowTopRows(count);
}

void OnOwnRow(int result, int count, void *user) {
  if (result) {
    SlLog(SLLOG_INFO, "\nMy Scores Failure\n");
    Screen(user)->Fail(result);
    return;
  }
  Screen(user)->ShowOwnRow(count);
}

// A row's name: at most the 64 bytes it has, terminated or not.
void OnlineName(const LBDATA *row, char16_t *out) {
  // out needs LB_NAME_BYTES + 1 wide characters, for a name that fills all its bytes plus the
  // terminator. Bytes are widened as unsigned, so 0xE9 becomes 0x00E9 and not a sign-extended
  // 0xFFE9.
  const size_t n = strnlen(row->name, LB_NAME_BYTES);
  for (size_t i = 0; i < n; ++i)
    out[i] = static_cast<unsigned char>(row->name[i]);
  out[n] = 0;
}

enum { NUMBER_MAX = 32 };

void NumberText(char16_t *out, int value) {
  out[0] = 0;
  GameFormatNumber(out, NUMBER_MAX, value);
}

}  // namespace

MENU3BASE *MENULEADERBOARD::Open(const char *returnClassName, int group, int number, ENTBASE *parent) {
  // A null name is kept as an empty string, which makes Back do nothing. All three values must be
  // stored before MenuOpen, since Init reads the stage from them.
  snprintf(backClass, sizeof backClass, "%s", returnClassName ? returnClassName : "");
  stageGroup = group;
  stageNumber = number;
  return MenuOpen(statics.name, parent);
}

// Only neighbours are compared, so equal scores must be adjacent. Scores 900, 700, 700, 500 give
// ranks 1, 2, 2, 3; a count of 0 writes nothing.
void MENULEADERBOARD::DenseRanks(const int *scores, int count, int *ranks) {
  for (int i = 0; i < count; ++i)
    ranks[i] = i == 0 ? 1 : ranks[i - 1] + (scores[i] != scores[i - 1] ? 1 : 0);
}

static const int kScoreButtonsY = 118;

int MENULEADERBOARD::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  view = BOARD_VIEW_LOCAL;
  netOpen = saveRequest = false;
  loginState = 0;
  // Set directly, because SetRequestState would first test a value that is not initialised yet.
  requestState = BOARD_IDLE;
  errorCode = 0;
  ENTTMB1GAME *rules = MenuRules(this);
  const bool career = rules && rules->GetGameMode() == GM_PROFILE;
  onlineTitle = GameGetString(career ? 222 : 41);
  localTitle = GameGetString(career ? 223 : 42);
  stageIndex = ENTTMB1GAME::StageIndexOf(stageGroup, stageNumber);

  MenuAddBackground("Menu\\Tmb1Background.dds", this);
  MenuAddDialogHuge(this);
  MouseCursorSetShape(0);
  PlaySongRow(MENU_MUSIC_ROW);
  title = MenuAddTitle(localTitle, 0, -200, CTL3AL_CENTER, this);
  back = MenuAddBackButton(BOARD_BACK, 0, 128, this);
  SetBackControl(BOARD_BACK);
  status = MenuAddText(u"", 0, -20, CTL3AL_CENTER, this);
  heading = MenuAddText(GameGetString(97), 0, -136, CTL3AL_CENTER, this);
  MenuShowControl(heading, false);
  // Rows stand 25 units apart from y -75 to 25, between the column titles at -105 and the own-rank
  // line at 64.
  for (int r = 0; r < BOARD_ROWS; ++r)
    for (int c = 0; c < 3; ++c)
      rows[r][c] = MenuAddText(u"", kColumnX[c], 25 * r - 75, kColumnAlign[c], this);
  for (int c = 0; c < 3; ++c)
    columns[c] = MenuAddText(u"", kColumnX[c], -105, kColumnAlign[c], this);
  myRank = MenuAddText(u"", 0, 64, CTL3AL_CENTER, this);
  // The score buttons' feet level with the back button's, inside the
  // frame (at 125 they stood on its border).
  localButton = MenuAddLocalScoresButton(BOARD_LOCAL, -150, kScoreButtonsY, this);
  MenuEnableControl(localButton, false);
  onlineButton = MenuAddOnlineScoresButton(BOARD_ONLINE, 150, kScoreButtonsY, this);
  SetDefaultFocus(BOARD_BACK);
  // Picks the local table and also the hundreds of the online category in AskNext.
  selector = rules && rules->GetGameMode() == GM_SINGLE ? 1 : 0;
  if (rules)
    rules->ForceResume();
  settings = rules ? rules->GetSettings() : nullptr;
  board = rules ? rules->GetLeaderboard() : nullptr;
  // Comes last: it writes to the controls made above and reads settings for the local rows.
  Refresh();
  return 0;
}

void MENULEADERBOARD::ClearRows() {
  for (auto &row : rows)
    for (CTL3BASE *text : row)
      MenuSetControlText(text, u"");
  MenuSetControlText(myRank, u"");
}

void MENULEADERBOARD::ShowHeadings(bool visible) {
  for (CTL3BASE *column : columns)
    MenuShowControl(column, visible);
}

// A name in capitals, as the profile list shows names.
void MENULEADERBOARD::WriteRow(int row, int rank, const char16_t *name, int score) {
  char16_t number[NUMBER_MAX], shown[LB_NAME_BYTES + 1];
  NumberText(number, rank);
  MenuSetControlText(rows[row][0], number);
  MenuUpperCopy(shown, LB_NAME_BYTES + 1, name);
  MenuSetControlText(rows[row][1], shown);
  NumberText(number, score);
  MenuSetControlText(rows[row][2], number);
  // Titles are written again with each row because ShowTopRows blanks them when the online table
  // is empty.
  for (int c = 0; c < 3; ++c)
    MenuSetControlText(columns[c], kColumnTitles[c]);
}

void MENULEADERBOARD::ShowLocalRows() {
  const HISCOREENTRY *entries = settings ? settings->GetHighScores(stageIndex, selector) : nullptr;
  // Without a table the rows stay as ClearRows left them, blank.
  if (!entries)
    return;
  int scores[HISCORE_ENTRIES], ranks[HISCORE_ENTRIES];
  for (int i = 0; i < HISCORE_ENTRIES; ++i)
    scores[i] = entries[i].score;
  DenseRanks(scores, HISCORE_ENTRIES, ranks);
  for (int i = 0; i < HISCORE_ENTRIES && i < BOARD_ROWS; ++i) {
    char16_t name[LOCAL_NAME_MAX + 1];
    int n = 0;
    // A stored name may fill all 16 characters without a terminator, so the copy stops at either
    // and adds its own.
    for (; n < LOCAL_NAME_MAX && entries[i].name[n]; ++n)
      name[n] = entries[i].name[n];
    name[n] = 0;
    WriteRow(i, ranks[i], name, entries[i].score);
  }
}

int MENULEADERBOARD::Refresh() {
  ClearRows();
  switch (view) {
  case BOARD_VIEW_LOCAL:
    MenuEnableControl(localButton, false);
    MenuEnableControl(onlineButton, true);
    ShowHeadings(true);
    MenuSetControlText(status, u"");
    ShowLocalRows();
    MenuAllowControl(back, true);
    PlayVoice(VOX_LOCAL_RECORDS);
    break;
  case BOARD_VIEW_ONLINE:
    // Both score buttons and Back stay unavailable while the queries run; ShowOwnRow gives back
    // the local button and Back.
    MenuEnableControl(localButton, false);
    MenuEnableControl(onlineButton, false);
    ShowHeadings(true);
    MenuSetControlText(status, u"");
    SlNetConnect(OnNetOpen, this);
    SlLog(SLLOG_INFO, "\nOpening Socket\n");
    // If Fail has already run during the connect call, this does not hide it: SetRequestState
    // keeps BOARD_ERROR.
    SetRequestState(BOARD_ASK_TOP);
    MenuAllowControl(back, false);
    PlayVoice(VOX_WORLD_RECORDS);
    break;
  default:
    MenuEnableControl(onlineButton, false);
    MenuEnableControl(localButton, true);
    ShowHeadings(false);
    MenuSetControlText(status, view == BOARD_VIEW_LIMIT
                        ? u"Unable to update Rankings at this time.\nPlease try again later."
                        : u"Online play is switched off for this system.\nAsk whoever manages it to allow it.");
    break;
  }
  return 0;
}

// The error state is sticky so that a later step or callback cannot drop a failure before Update
// has opened the notice. Update itself clears it by writing requestState directly.
void MENULEADERBOARD::SetRequestState(int state) {
  if (requestState != BOARD_ERROR)
    requestState = state;
}

void MENULEADERBOARD::Fail(int result) {
  // With a result of -1 and a last client error of 7 the code becomes 7; if the client has no
  // error, or there is no client, it stays -1. Other results are kept as they are.
  errorCode = result == -1 && board && board->GetLastError() ? board->GetLastError() : result;
  SetRequestState(BOARD_ERROR);
}

void MENULEADERBOARD::ShowTopRows(int count) {
  if (count > 0) {
    int scores[BOARD_ROWS], ranks[BOARD_ROWS];
    // Ten rows are asked for but five fit, so a count of 10 shows 5. Scores are gathered in a
    // first pass because the ranks are needed before any row is written.
    const int shown = count < BOARD_ROWS ? count : BOARD_ROWS;
    int written = 0;
    for (; written < shown; ++written) {
      const LBDATA *row = board ? board->GetResultRow(written) : nullptr;
      if (!row)
        break;
      scores[written] = row->score;
    }
    DenseRanks(scores, written, ranks);
    for (int i = 0; i < written; ++i) {
      char16_t name[LB_NAME_BYTES + 1];
      OnlineName(board->GetResultRow(i), name);
      WriteRow(i, ranks[i], name, scores[i]);
    }
  } else {
    MenuSetControlText(status, u"No records found.");
    for (CTL3BASE *column : columns)
      MenuSetControlText(column, u"");
  }
  // The own row is asked for even when the top list came back empty.
  SetRequestState(BOARD_ASK_OWN);
}

void MENULEADERBOARD::ShowOwnRow(int count) {
  MenuEnableControl(localButton, true);
  MenuAllowControl(back, true);
  // The own query has its own result set, so the player's row is row 0 there. Its place comes from
  // the client and is not a dense rank worked out here.
  const LBDATA *row = count >= 1 && board ? board->GetResultRow(0) : nullptr;
  if (!row) {
    MenuSetControlText(myRank, GameGetString(188));
    return;
  }
  char16_t name[LB_NAME_BYTES + 1], shown[LB_NAME_BYTES + 1], place[NUMBER_MAX], score[NUMBER_MAX], line[LINE_MAX];
  OnlineName(row, name);
  MenuUpperCopy(shown, LB_NAME_BYTES + 1, name);
  NumberText(place, row->place);
  NumberText(score, row->score);
  SwPrintf(line, LINE_MAX, u"My Rank:  %s  -  %s  -  %s", place, shown, score);
  MenuSetControlText(myRank, line);
}

void MENULEADERBOARD::AskNext() {
  ENTTMB1GAME *rules = MenuRules(this);
  // Stage index 7 gives category 107 in single play and 7 in the other modes.
  const int category = selector * 100 + stageIndex;
  int result = 0;
  if (requestState == BOARD_ASK_TOP) {
    SlLog(SLLOG_INFO, "\nRequesting Top Scores\n");
    result = board->QueryTop(BOARD_TOP_ROWS, category, OnTopRows, this);
  } else if (requestState == BOARD_ASK_OWN) {
    SlLog(SLLOG_INFO, "\nRequesting My Score\n");
    result = board->QueryOwn(category, rules ? rules->GetProfile() : nullptr, OnOwnRow, this);
  } else {
    return;
  }
  if (result)
    Fail(result);
  // Each query is sent once: the state goes idle until a callback queues the next. The answer must
  // therefore come after the query call returns, or this line would overwrite the BOARD_ASK_OWN
  // set by ShowTopRows. A Fail just above survives it.
  SetRequestState(BOARD_IDLE);
}

int MENULEADERBOARD::Update(float) {
  if (requestState == BOARD_ERROR) {
    requestState = BOARD_IDLE;
    MENUWFCERROR::SetDimBackdrop(false);
    // The notice is opened under the parent, not under this screen, so that it outlives
    // DestroyTree. No member may be touched after that call, hence the immediate return of 0.
    if (MENUWFCERROR::Open(statics.name, statics.name, errorCode, GetParent(), false)) {
      DestroyTree();
      return 0;
    }
  }
  MenuSaveNewId(this);
  // Login waits for the connection and queries wait for login; as Update runs again and again,
  // each condition is simply tested anew.
  if (netOpen && loginState == 0)
    MenuStartLogin<MENULEADERBOARD, &MENULEADERBOARD::Fail>(this, board);
  if (netOpen && loginState == 1)
    AskNext();
  return 1;
}

void MENULEADERBOARD::ChooseOnline() {
  ENTTMB1GAME *rules = MenuRules(this);
  // Unsigned subtraction stays right when the millisecond counter wraps: now 0x10 less an oldest
  // time of 0xFFFFFFF0 gives 0x20, or 32 ms.
  const uint32_t elapsed = SlGetMilliseconds() - (rules ? rules->GetOldestQueryTime() : 0);
  // Restriction is tested first, and only the branch that really goes online stamps a query time,
  // so refused presses do not use up the allowance. An age of exactly the window is still refused.
  if (SlIsNetworkRestricted()) {
    view = BOARD_VIEW_RESTRICTED;
  } else if (elapsed <= BOARD_QUERY_WINDOW_MS) {
    view = BOARD_VIEW_LIMIT;
  } else {
    if (rules)
      rules->StampQueryTime();
    view = BOARD_VIEW_ONLINE;
  }
  MenuSetControlText(title, onlineTitle);
  MenuShowControl(heading, true);
  Refresh();
}

int MENULEADERBOARD::OnInput(SLEVENT *ev) {
  int id = 0, result = 0;
  if (!MenuActiveControl(active, ev, &id, &result))
    return result;
  switch (id) {
  case BOARD_LOCAL:
    // Detaching comes first because a late answer would write online rows over the local table and
    // queue another query.
    if (board)
      board->Detach(this);
    // Reset so that the next online visit connects and logs in from the start. A failure already
    // recorded is not cleared by the idle state below and still brings up the notice.
    loginState = 0;
    netOpen = false;
    view = BOARD_VIEW_LOCAL;
    SetRequestState(BOARD_IDLE);
    MenuSetControlText(title, localTitle);
    MenuShowControl(heading, false);
    Refresh();
    return 1;
  case BOARD_ONLINE:
    ChooseOnline();
    return 1;
  case BOARD_BACK:
    // With no return class the press is consumed and the screen stays.
    return backClass[0] ? MenuReplace(this, backClass) : 1;
  default:
    return 0;
  }
}

int MENULEADERBOARD::Destroy() {
  // Must come before the base teardown, since pending queries hold this screen as their user
  // pointer.
  MenuLeaveBoard(board, this);
  return TMB1MENUBASE::Destroy();
}
