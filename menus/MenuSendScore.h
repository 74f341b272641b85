// The score submission "MenuSendScore": sends the score just named to the
// online leaderboard through the rules entity's client. Each step starts in
// Update and ends in a callback that only records its result: the network
// opens, the client logs in and signs the profile on (the profile is saved
// when it received its leaderboard id), the name is checked, the score is
// submitted, and the result is shown with an accept button, which takes the
// focus (Return) and Esc. Accept (also pad start, at any moment) records the
// score locally and leads on; any failure hands over to the online error
// notice. Closing the screen detaches it from the client, so no answer
// reaches it afterwards.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

class LEADERBOARD;

enum { SENDSCORE_ACCEPT = 0, SENDSCORE_RETRY = 2, SENDSCORE_CANCEL = 3 };
// Request states.
enum { SEND_IDLE = 0, SEND_CHECK_NAME = 1, SEND_ERROR = 2, SEND_DONE = 3 };

class MENUSENDSCORE : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  int Init(EntNode *node) override;  // builds the screen, opens the network; 0
  int Update(float dt) override;     // the next step; 0 once replaced
  int OnInput(SLEVENT *ev) override;
  int Destroy() override;  // detaches and logs out of the client

  static MENU3BASE *Open(ENTBASE *parent);

  // The state never leaves SEND_ERROR; each error still overwrites the code.
  void SetState(int state);
  void Fail(int code);
  // A step's result: -1 stands for the client's last failure code.
  void FailWith(int result);

  int requestState;
  int errorCode;
  int category;
  LEADERBOARD *board = nullptr;  // also for a Destroy after a refused Init
  CTL3BASE *status, *retryButton, *cancelButton, *acceptButton;

  // Shared by every instance, reset by Init.
  static bool netOpen;
  static int loginState;  // 0 not started, 2 logging in, 1 logged in
  static bool saveRequest;
  static bool nameAccepted;

private:
  void StartLogin();
  void StartNameCheck();
  void StartSubmission();
};

intptr_t EcMenuSendScore(EntNode *node, int kind, int a, void *p, int b);
