/*
 * Opens an error notice for a failed online step and routes its buttons to the next screen. Open
 * classifies the code and keeps class, code and the after-send flag in statics; Init builds text
 * and buttons from them, and OnInput reads them again to decide where a press leads. The class's
 * kind ties the two together: the button ids Init lays out for a kind are the ids OnInput accepts
 * for it. As the statics are shared, they describe the notice opened last.
 */
#include "menus/MenuWfcError.h"

#include <cstdio>

#include "game/EntTmb1Game.h"
#include "gui/Ctl3StaticTextBox.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHighScoreName.h"
#include "menus/MenuHunt.h"
#include "menus/MenuRoot.h"
#include "menus/MenuScoreRecord.h"

const EntClassInfo MENUWFCERROR::classInfo("MENUWFCERROR", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUWFCERROR::statics("MenuWfcError");

int MENUWFCERROR::errorClass = 0;
int MENUWFCERROR::errorCode = 0;
bool MENUWFCERROR::afterSend = false;
bool MENUWFCERROR::dimBackdrop = false;

namespace {

enum { STR_BACK = 28, STR_NEW_NAME = 79, STR_TRY_AGAIN = 256 };

// One row per class, indexed by the class number; stringId is a row of the string table and kind
// picks the button pair.
struct ERRORTEXT {
  int stringId, kind;
};
// Classes 1-12; class 0 is "No Error".
const ERRORTEXT kErrorTexts[WFCERR_CLASSES] = {{-1, 0},   {255, 1}, {259, 1}, {252, 1}, {258, 1},
                                                {254, 1}, {260, 1}, {257, 1}, {251, 1}, {250, 1},
                                                {253, 1}, {248, 3}, {249, 1}};
// Borrowed pointers filled by LoadTexts. Entries are null until its first run, which TextOf turns
// into an empty text.
const char16_t *gErrorTexts[WFCERR_CLASSES];

// First match wins: {low, high, class} over n = -code.
struct CODERANGE {
  // Both ends are inclusive, so a single code is written with low equal to high.
  int low, high, errorClass;
};
const CODERANGE kCodeRanges[] = {
    {20102, 20109, 1}, {20111, 20999, 1}, {20110, 20110, 3}, {23000, 23999, 2}, {20101, 20101, 2},
    {29000, 29000, 4}, {29001, 29001, 5}, {50000, 59999, 6}, {20100, 20100, 6}, {80430, 80430, 7},
    {24000, 25999, 9}, {60000, 80429, 9}, {80431, 99999, 9}, {31000, 31999, 12}, {112233, 112233, 11},
};

}  // namespace

intptr_t EcMenuWfcError(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUWFCERROR::statics, EntMake<MENUWFCERROR>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

int MENUWFCERROR::ClassifyError(int code) {
  // Widened before the sign is turned, since negating the lowest int would overflow. Code -20110
  // gives n = 20110, which misses the first two ranges and hits the third: class 3.
  const long long n = -static_cast<long long>(code);
  for (const CODERANGE &range : kCodeRanges)
    if (n >= range.low && n <= range.high)
      return range.errorClass;
  // Codes in no range, and zero or positive ones whose n is not above 0, fall back to the general
  // class.
  return 1;
}

// A class outside the table counts as kind 1, so the notice still gets buttons that OnInput
// answers.
int MENUWFCERROR::KindOf(int cls) { return cls >= 0 && cls < WFCERR_CLASSES ? kErrorTexts[cls].kind : 1; }

void MENUWFCERROR::LoadTexts() {
  gErrorTexts[0] = u"No Error";
  // Starts at 1 because class 0 has string id -1, which is no row of the table.
  for (int c = 1; c < WFCERR_CLASSES; ++c)
    gErrorTexts[c] = GameGetString(kErrorTexts[c].stringId);
}

const char16_t *MENUWFCERROR::TextOf(int cls) {
  return cls >= 0 && cls < WFCERR_CLASSES && gErrorTexts[cls] ? gErrorTexts[cls] : u"";
}

MENU3BASE *MENUWFCERROR::Open(const char *retryClass, const char *backClass, int code, ENTBASE *parent,
                              bool send) {
  // The statics are set before the notice is created because Init takes its text, code and buttons
  // from them.
  errorClass = ClassifyError(code);
  errorCode = code;
  afterSend = send;
  MENUWFCERROR *notice = MenuCreateAs<MENUWFCERROR>(statics.name, parent);
  if (!notice)
    return nullptr;
  // Both class names are in place before Start; OnInput later replaces the notice by one of them.
  notice->SetReturnClass(backClass);
  notice->SetNextClass(retryClass);
  notice->Start();
  return notice;
}

int MENUWFCERROR::Init(EntNode *entityNode) {
  LoadTexts();
  fadeLevel = 1.0f;
  TMB1MENUBASE::Init(entityNode);
  if (dimBackdrop)
    MenuAddDimmer(this);
  else
    MenuAddBackground("Menu\\Tmb1Background.dds", this);
  MenuAddDialogBig(this);
  MenuAddTitle(GameGetString(90), 0, -190, CTL3AL_CENTER, this);
  const char16_t *text = TextOf(errorClass);
  if (auto *info = static_cast<CTL3STATICTEXTBOX *>(MenuAddInfoBox(-1, text, 0, -120, 400, 40, CTL3AL_CENTER, this)))
    info->FadeToText(text);
  // Without an account the words say it all: no code, and no retry, which
  // cannot help; the one button goes on.
  const bool noAccount = errorClass == WFCERR_CLASS_NO_ACCOUNT;
  // Shown without its sign: -20105 appears as 20105. The wide type keeps the negation of the
  // lowest int in range.
  const long long shown = errorCode < 0 ? -static_cast<long long>(errorCode) : errorCode;
  // The number is left out for a refused name, for codes 1 and -1, and when there is no account.
  if (errorClass != 11 && shown != 1 && !noAccount) {
    char digits[24];
    snprintf(digits, sizeof digits, "%lld", shown);
    char16_t line[24];
    int n = 0;
    // The digits are ASCII, so widening each char gives the UTF-16 text; an int has at most ten
    // digits and stays below the limit of 16.
    for (; digits[n] && n < 16; ++n)
      line[n] = static_cast<char16_t>(digits[n]);
    line[n] = 0;
    MenuAddText(line, 0, 70, CTL3AL_CENTER, this);
  }
  // Kind 3 swaps both ids, not just the label, so OnInput can tell a new name from a retry.
  const bool nameRefused = KindOf(errorClass) == 3;
  const int first = nameRefused ? WFCERR_NEW_NAME : WFCERR_RETRY;
  const int second = nameRefused ? WFCERR_BACK : WFCERR_GO_BACK;
  if (noAccount) {
    MenuAddTextButton(second, GameGetString(STR_BACK), 0, 90, this);
    SetDefaultFocus(second);
  } else {
    MenuAddTextButton(first, GameGetString(nameRefused ? STR_NEW_NAME : STR_TRY_AGAIN), 144, 90, this);
    MenuAddTextButton(second, GameGetString(STR_BACK), -144, 90, this);
    SetNeighbours(first, -2, -2, second, second);
    SetNeighbours(second, -2, -2, first, first);
    SetDefaultFocus(first);
  }
  // Back is bound to the second button in both layouts, so it works even when that button stands
  // alone.
  SetBackControl(second);
  MouseCursorSetShape(0);
  return 0;
}

int MENUWFCERROR::OnInput(SLEVENT *ev) {
  int id = 0;
  if (!MenuActivated(ev, &id))
    return 1;
  const int kind = KindOf(errorClass);
  if (kind == 1 && id == WFCERR_RETRY)
    return MenuReplace(this, nextClass);
  if ((kind == 1 && id == WFCERR_GO_BACK) || (kind == 3 && id == WFCERR_BACK)) {
    // Cleared before leaving, so the score is recorded locally once and a later back goes to the
    // return class.
    if (afterSend) {
      afterSend = false;
      return MenuRecordScoreLocally(this);
    }
    return MenuReplace(this, returnClass);
  }
  if (kind == 3 && id == WFCERR_NEW_NAME) {
    // The capacity is static and set before Open, so the name screen is made with it.
    MENUHIGHSCORENAME::SetCapacity(10);
    return MenuReplaceBy(this, MENUHIGHSCORENAME::Open("", "", GetParent()));
  }
  return 1;
}

int MENUWFCERROR::Destroy() {
  MouseCursorHidden = false;
  MenuRootDropCapture(this);
  return TMB1MENUBASE::Destroy();
}
