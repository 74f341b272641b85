/*
 * Describes the play-mode menu as tables for the shared builder, then adds what is its own: the
 * framed title, a smaller lodge button and a greeting. OnMenuEvent maps each activated button to a
 * game mode, the lodge or the main menu, and the code it returns comes from the call that changes
 * the screen. OnInput passes events on to it while the menu is active.
 */
#include "menus/MenuPlay.h"

#include "Src/SlEvent.h"
#include "Src/SlLog.h"
#include "entity/EntClass.h"
#include "game/EntTmb1Game.h"
#include "game/VoiceLines.h"
#include "gui/Ctl3Base.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHunt.h"
#include "menus/MenuLodgeLink.h"
#include "menus/MenuMain.h"
#include "menus/MenuPlayMode.h"
#include "menus/MenuStack.h"

const EntClassInfo MENUPLAY::classInfo("MENUPLAY", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUPLAY::statics("MenuPlay");
// Static, so it outlives the screen, which is built again on each visit.
bool MENUPLAY::greeted = false;

intptr_t EcMenuPlay(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUPLAY::statics, EntMake<MENUPLAY>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

MENU3BASE *MENUPLAY::Open(ENTBASE *parent) { return MenuOpen(statics.name, parent); }

namespace {

// The lodge sits a third of a row further down than the regular step.
const PLAYMODEBUTTON kButtons[] = {
    {PLAY_CAREER, 221, 0, -110}, {PLAY_SINGLE, 40, 0, -54}, {PLAY_COOP, 240, 0, 2}, {PLAY_LODGE, 238, 0, 76}};
const PLAYMODESCREEN kScreen = {MenuAddDialogBig, -200, kButtons, 4, PLAY_BACK, -160, 90};

// U+0180 and U+0181 are the title font's ornaments framing the title.
void PlayTitle(char16_t *out, int size) {
  // The loop stops at size - 2 to leave room for the closing ornament and the terminator. With a
  // size of 10, at most 7 characters follow the opening ornament, the closing one lands at index 8
  // and the zero at index 9. Longer text is cut; size must be at least 3.
  const char16_t *text = GameGetString(163);
  int n = 0;
  out[n++] = u'\u0180';
  for (; *text && n < size - 2; ++text)
    out[n++] = *text;
  out[n++] = u'\u0181';
  out[n] = 0;
}

}  // namespace

int MENUPLAY::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  fadeLevel = 1.0f;
  char16_t title[CTL3_TEXT_MAX + 1];
  PlayTitle(title, CTL3_TEXT_MAX + 1);
  MenuBuildPlayMode(this, kScreen, title);
  // The shared builder returns no controls, so the lodge button is looked up by id afterwards. It
  // is scaled to three quarters both ways and refreshed once both scales are set.
  if (CTL3BASE *lodge = FindControl(PLAY_LODGE)) {
    lodge->SetHorizScale(0.75f)->SetVertScale(0.75f);
    lodge->Refresh();
  }
  if (!greeted) {
    PlayVoice(VOX_BEAUTIFUL_DAY_SAFARI);
    greeted = true;
  }
  if (ENTTMB1GAME *rules = MenuRules(this))
    rules->ForceResume();
  return 0;
}

// The lodge returns to this menu when it closes.
int MENUPLAY::OpenLodge() { return MenuGoToLodge(this, ClassName()); }

int MENUPLAY::OnMenuEvent(SLEVENT *ev) {
  // Anything but a control's activation returns 1 here, while an activated control with an unknown
  // id returns 0 below.
  if (ev->type != SL_CONTROL || ev->data1 != CTL3N_ACTIVATED)
    return 1;
  switch (ev->data0) {
  case PLAY_CAREER:
    return MenuChoosePlayMode(this, GM_PROFILE);
  case PLAY_SINGLE:
    return MenuChoosePlayMode(this, GM_SINGLE);
  case PLAY_COOP:
    return MenuChoosePlayMode(this, GM_COOP);
  case PLAY_LODGE:
    return OpenLodge();
  case PLAY_BACK:
    return MenuReplace(this, MENUMAIN::ClassName());
  default:
    return 0;
  }
}
