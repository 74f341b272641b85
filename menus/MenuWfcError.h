// The online error notice "MenuWfcError": reports a failed online step of
// the score submission or the leaderboard. It sorts the error code into one
// of twelve classes, shows the class's text and (for most) the code, and
// offers retry (the failed screen anew, its next class) and back (its
// return class; also Esc and pad B). After a failed submission back records the score locally
// first; a refused name (-112233) offers a new name instead of retry.
// Missing online settings (no account) show their words and back only.
// Focus starts on the first button so pads and keyboards can answer it.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

enum {
  WFCERR_CLASSES = 13,          // class 0 is "no error"
  WFCERR_CLASS_NO_ACCOUNT = 4,  // the online settings are missing
  WFCERR_NAME_REFUSED = -112233,
  WFCERR_BACK = 3,      // kind 3: go on without the upload
  WFCERR_GO_BACK = 4,   // kind 1
  WFCERR_RETRY = 5,     // kind 1
  WFCERR_NEW_NAME = 6,  // kind 3
};

class MENUWFCERROR : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  int Init(EntNode *node) override;  // builds the notice; 0
  int Update(float) override { return 1; }
  int OnInput(SLEVENT *ev) override;
  int Destroy() override;  // the pointer drawn again, a capture it held dropped

  static MENU3BASE *Open(const char *retryClass, const char *backClass, int code, ENTBASE *parent,
                         bool afterSend);
  static void SetDimBackdrop(bool on) { dimBackdrop = on; }
  // The class (1-12) of an error code; 0 and positive codes give 1.
  static int ClassifyError(int code);
  // Kind of a class's buttons: 1 retry and back, 3 new name and go on.
  static int KindOf(int errorClass);
  // The texts of the classes from the string table, at every Init: the
  // table may be loaded or changed after the class is declared.
  static void LoadTexts();
  static const char16_t *TextOf(int errorClass);

  static int errorClass;
  static int errorCode;
  static bool afterSend;
  static bool dimBackdrop;
};

intptr_t EcMenuWfcError(EntNode *node, int kind, int a, void *p, int b);
