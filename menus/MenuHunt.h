// Steps the game's screens share: the rules entity behind a menu, the
// control-activation test of every handler, the key-to-button posting and
// the round hand-over that the loading screen and the round intro end with.
// Window thread only.
#pragma once

#include "Src/SlEvent.h"
#include "gui/Ctl3Base.h"

class DS2SAMPLE;
class ENTBASE;
class ENTTMB1GAME;
class MENU3BASE;
class TMB1MENUBASE;

// The rules entity the menu found at Init; null when it no longer lives.
ENTTMB1GAME *MenuRules(const TMB1MENUBASE *menu);
// The host's "Menus" (null when none or gone) and the first menu of a class
// under it: what a stage end finds afresh after the stage's PostStage ran.
ENTBASE *MenuHostMenus();
MENU3BASE *MenuFindScreen(const char *className);
// An activation of a control (SL_CONTROL with CTL3N_ACTIVATED): its id.
bool MenuActivated(const SLEVENT *ev, int *id);
// The head of a screen's input: true with the activated control's id while
// the screen is active; otherwise *result holds what the handler returns
// (2 while inactive, else 1).
bool MenuActiveControl(bool active, const SLEVENT *ev, int *id, int *result);
bool MenuIsEsc(const SLEVENT *ev);
// Queues the activation of control id, handled later in the same input pass.
void MenuPostControl(int id);
// The input of a screen whose accept button (id 0) Esc also presses, and the
// pad's start where startPresses: true when the button was activated;
// otherwise *result holds what the handler returns (2 while inactive, else
// 1, Esc or start having queued the button's activation).
bool MenuAcceptInput(bool active, const SLEVENT *ev, bool startPresses, int *result);
// The round may begin: GF_READYTOSTART, the ready and round-ready events,
// the game clock forced running, player control on.
void MenuHandOverRound(ENTTMB1GAME *rules);
// Player control through the rules entity (nothing without one).
void MenuEnablePlayerControl(ENTTMB1GAME *rules, bool on);
// Leaving a round-over screen: pads 2-4 off, players 2-4 out.
void MenuLeaveRound(TMB1MENUBASE *menu);
// The round-over screens' ticker blip "Sound\TickerTextBlip.wav" (null when
// it does not load), held until MenuReleaseTickSample (null after).
DS2SAMPLE *MenuLoadTickSample();
void MenuReleaseTickSample(DS2SAMPLE **sample);
