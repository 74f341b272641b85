/*
 * Carries one score through connect, login, name check and submission as a polled state machine.
 * The network callbacks leave their results in the static flags, requestState and errorCode, and
 * Update reads these to start the next step. The name check and the submission clear their own
 * trigger first, so neither runs twice for one answer. A failure passes through Fail into
 * SEND_ERROR, which Update turns into the error notice; accept and cancel leave through
 * MenuRecordScoreLocally.
 */
#include "menus/MenuSendScore.h"

#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "game/EntTmb1Game.h"
#include "game/Profile.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHighScoreName.h"
#include "menus/MenuHunt.h"
#include "menus/MenuNetSteps.h"
#include "menus/MenuScoreRecord.h"
#include "menus/MenuWfcError.h"

const EntClassInfo MENUSENDSCORE::classInfo("MENUSENDSCORE", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUSENDSCORE::statics("MenuSendScore");

bool MENUSENDSCORE::netOpen = false;
int MENUSENDSCORE::loginState = 0;
bool MENUSENDSCORE::saveRequest = false;
bool MENUSENDSCORE::nameAccepted = false;

intptr_t EcMenuSendScore(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUSENDSCORE::statics, EntMake<MENUSENDSCORE>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

MENU3BASE *MENUSENDSCORE::Open(ENTBASE *parent) { return MenuOpen(statics.name, parent); }

namespace {

MENUSENDSCORE *Screen(void *user) { return static_cast<MENUSENDSCORE *>(user); }

// Connection failures carry a final code and go straight to Fail; login and submission results go
// through FailWith, which translates -1.
constexpr auto OnNetOpen = MenuOnNetOpen<MENUSENDSCORE, &MENUSENDSCORE::Fail>;

void OnNameChecked(int, int failed, void *user) {
  if (failed) {
    MENUSENDSCORE::nameAccepted = false;
    SlLog(SLLOG_INFO, "\nProfanity Check Failure\n");
    Screen(user)->Fail(WFCERR_NAME_REFUSED);
    return;
  }
  SlLog(SLLOG_INFO, "\nProfanity Check Success\n");
  MENUSENDSCORE::nameAccepted = true;
}

// Without a screen there is nobody to report to. On success SEND_DONE is left for Update to show,
// and player 0's state is marked as submitted.
void OnSubmitted(int result, int, void *user) {
  if (!user)
    return;
  MENUSENDSCORE *screen = Screen(user);
  if (result) {
    SlLog(SLLOG_INFO, "\nScore Submission Failed\n");
    screen->FailWith(result);
    return;
  }
  SlLog(SLLOG_INFO, "\nScore Submission Succeeded\n");
  screen->SetState(SEND_DONE);
  if (ENTTMB1GAME *rules = MenuRules(screen))
    if (PLAYERSTATE *state = rules->GetPlayerState(0))
      state->submittedScore = 1;
}

}  // namespace

// An error outranks later results: after Fail, a SetState(SEND_DONE) changes nothing. Update gets
// out of SEND_ERROR by assigning requestState directly.
void MENUSENDSCORE::SetState(int state) {
  if (requestState != SEND_ERROR)
    requestState = state;
}

void MENUSENDSCORE::Fail(int code) {
  errorCode = code;
  SetState(SEND_ERROR);
}

// A -1 is replaced by the board's last error if there is a board and that error is nonzero;
// otherwise -1 itself becomes the error code.
void MENUSENDSCORE::FailWith(int result) {
  Fail(result == -1 && board && board->GetLastError() ? board->GetLastError() : result);
}

int MENUSENDSCORE::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  // The flags are static, so values left by an earlier screen would start steps here. They are
  // cleared before the connection is requested below.
  netOpen = saveRequest = nameAccepted = false;
  loginState = 0;
  requestState = SEND_IDLE;
  errorCode = 0;
  category = 0;
  MenuAddDialogBig(this);
  MenuAddTitle(GameGetString(229), 0, -190, CTL3AL_CENTER, this);
  status = MenuAddText(GameGetString(214), 0, -100, CTL3AL_CENTER, this);
  retryButton = MenuAddTextButton(SENDSCORE_RETRY, GameGetString(199), 138, 42, this);
  cancelButton = MenuAddTextButton(SENDSCORE_CANCEL, GameGetString(36), -110, 42, this);
  acceptButton = MenuAddAcceptButton(SENDSCORE_ACCEPT, 0, 60, this);
  MenuAllowControl(retryButton, false);
  MenuAllowControl(cancelButton, false);
  MenuAllowControl(acceptButton, false);
  SetBackControl(SENDSCORE_ACCEPT);  // Esc leaves once the score is sent, as OK does
  ENTTMB1GAME *rules = MenuRules(this);
  board = rules ? rules->GetLeaderboard() : nullptr;
  SlNetConnect(OnNetOpen, this);
  SlLog(SLLOG_INFO, "\nOpening Socket\n");
  MouseCursorSetShape(0);
  return 0;
}

void MENUSENDSCORE::StartLogin() {
  MenuStartLogin<MENUSENDSCORE, &MENUSENDSCORE::FailWith>(this, board);
  // Set ahead of the answer: the name check also waits for loginState 1. If the login has already
  // failed, SetState keeps the error.
  SetState(SEND_CHECK_NAME);
}

void MENUSENDSCORE::StartNameCheck() {
  // Takes back SEND_CHECK_NAME, or Update would request the check again on its next call.
  SetState(SEND_IDLE);
  SlLog(SLLOG_INFO, "\nRequesting Top Scores\n");
  MenuSetControlText(status, GameGetString(214));
  ENTTMB1GAME *rules = MenuRules(this);
  // Single play has its own range of categories: stage index 9 gives 109 there and 9 in the other
  // modes.
  category = rules ? rules->GetStageIndex() + (rules->GetGameMode() == GM_SINGLE ? 100 : 0) : 0;
  board->CheckName(MENUHIGHSCORENAME::GetTypedName(), OnNameChecked, this);
}

void MENUSENDSCORE::StartSubmission() {
  nameAccepted = false;
  ENTTMB1GAME *rules = MenuRules(this);
  PROFILE *profile = rules ? rules->GetProfile() : nullptr;
  const int weapon = rules ? rules->GetRoundWeapon(0, true) : 0;
  // A nonzero return means the request was not accepted, so it is reported here as -1. Without
  // rules the call is skipped and the same failure reported.
  if (!rules || rules->SubmitScore(category, profile, MENUHIGHSCORENAME::GetTypedName(), MenuRoundScore(this),
                                   weapon, OnSubmitted, this) != 0)
    FailWith(-1);
}

int MENUSENDSCORE::Update(float) {
  if (requestState == SEND_ERROR) {
    requestState = SEND_IDLE;
    MENUWFCERROR::SetDimBackdrop(true);
    // Opened under the parent because this tree is destroyed next; the 0 then tells the caller
    // that the screen is gone. If the notice does not open, the screen stays and the steps below
    // still run.
    if (MENUWFCERROR::Open("MenuSendScore", "MenuStages", errorCode, GetParent(), true)) {
      DestroyTree();
      return 0;
    }
  }
  MenuSaveNewId(this);
  if (netOpen && loginState == 0)
    StartLogin();
  if (netOpen && loginState == 1 && requestState == SEND_CHECK_NAME)
    StartNameCheck();
  if (netOpen && loginState == 1 && nameAccepted)
    StartSubmission();
  if (requestState == SEND_DONE) {
    requestState = SEND_IDLE;
    MenuSetControlText(status, GameGetString(230));
    MenuAllowControl(acceptButton, true);
    FocusControl(SENDSCORE_ACCEPT);  // so Return takes it
  }
  return 1;
}

int MENUSENDSCORE::OnInput(SLEVENT *ev) {
  if (ev->type == SL_MENUSTART) {
    MenuPostControl(SENDSCORE_ACCEPT);
    return 1;
  }
  int id = 0;
  if (!MenuActivated(ev, &id))
    return 1;
  // Destroys this screen, so no member may be touched after the call.
  if (id == SENDSCORE_ACCEPT || id == SENDSCORE_CANCEL)
    return MenuRecordScoreLocally(this);
  if (id == SENDSCORE_RETRY) {
    netOpen = false;
    loginState = 0;
    SlNetConnect(OnNetOpen, this);
  }
  return 1;
}

// Detaches before the base class tears the screen down, since the requests were given this as
// their user pointer.
int MENUSENDSCORE::Destroy() {
  MenuLeaveBoard(board, this);
  return TMB1MENUBASE::Destroy();
}
