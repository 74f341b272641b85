// The leaderboard "MenuLeaderboard" of one stage: the local high-score
// table of the settings record (the team table in single play), or the
// online table read through the rules entity's client with the player's own
// row below it. Ranks are dense: equal scores share a rank and the next
// score takes the next number. At most four online queries start in any
// 300000 ms (the rules entity's ring of query times); a fifth shows a
// message instead. Online steps start in Update and end in callbacks that
// only record results; any failure, also a request that does not answer
// within the client's bound, replaces the screen with the online error
// notice, whose buttons reopen the leaderboard. Back (shown again once the
// own row arrives) reopens the class given to Open; Esc and pad B press it while it shows.
#pragma once

#include "game/EntTmb1Game.h"
#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

class LEADERBOARD;
class SETTINGS;

enum { BOARD_LOCAL = 0, BOARD_ONLINE = 1, BOARD_BACK = 2 };
// Views.
enum { BOARD_VIEW_LOCAL = 0, BOARD_VIEW_ONLINE = 1, BOARD_VIEW_LIMIT = 2, BOARD_VIEW_RESTRICTED = 3 };
// Request states.
enum { BOARD_IDLE = 0, BOARD_ASK_TOP = 1, BOARD_ASK_OWN = 2, BOARD_ERROR = 3 };
enum { BOARD_ROWS = 5, BOARD_TOP_ROWS = 10, BOARD_QUERY_WINDOW_MS = TMB1_QUERY_WINDOW_MS };

class MENULEADERBOARD : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  int Init(EntNode *node) override;  // builds the screen on the local view; 0
  int Update(float dt) override;     // the next online step; 0 once replaced
  int Draw() override { return 1; }
  int OnInput(SLEVENT *ev) override;
  int Destroy() override;  // detaches and logs out of the client
  int Refresh() override;  // builds the current view; 0

  // Keeps the three values for every later leaderboard, creates one under
  // parent and starts it; null when it cannot be created.
  static MENU3BASE *Open(const char *returnClassName, int group, int number, ENTBASE *parent);
  // Dense ranks of scores sorted best first: ranks[i] for scores[i].
  static void DenseRanks(const int *scores, int count, int *ranks);

  // Setting the state never leaves BOARD_ERROR.
  void SetRequestState(int state);
  void Fail(int result);  // -1 stands for the client's last failure code
  void ShowTopRows(int count);
  void ShowOwnRow(int count);

  int view;
  int requestState;
  int errorCode;
  int selector;  // 1 (team tables) in single play
  int stageIndex;
  SETTINGS *settings;
  LEADERBOARD *board = nullptr;  // also for a Destroy after a refused Init
  const char16_t *onlineTitle, *localTitle;
  CTL3BASE *title, *heading, *status, *myRank, *back, *localButton, *onlineButton;
  CTL3BASE *columns[3];
  CTL3BASE *rows[BOARD_ROWS][3];  // rank, name, score

  // Shared by every instance.
  static char backClass[MENU_CLASS_NAME_MAX];
  static int stageGroup, stageNumber;
  static bool netOpen;
  static int loginState;  // 0 not started, 2 logging in, 1 logged in
  static bool saveRequest;

private:
  void ClearRows();
  void ShowHeadings(bool visible);
  void WriteRow(int row, int rank, const char16_t *name, int score);
  void ShowLocalRows();
  void AskNext();
  void ChooseOnline();
};

intptr_t EcMenuLeaderboard(EntNode *node, int kind, int a, void *p, int b);
