// The in-hunt screen "MenuGameRunning": the menu that stands on the stack
// while a hunt is played (a stage script pushes it). It owns the HUD (every
// element a child control it builds, places and feeds), receives the values
// the rules entity pushes (it registers itself as the rules entity's hunt
// screen from Init to Destroy), pauses the hunt while another menu covers
// it, opens the pause menu on Esc or pad start once the round has started,
// and replaces itself with "MenuPostStage" when the stage countdown falls
// below 0, booking and saving the round's score and pay then. Developer
// aids: a column of debug buttons and a position and frame-rate line
// (hidden until Ctrl+C), Ctrl+S (glow), Ctrl+Z (lose a heart), Ctrl+X
// (10000 points, the stage ends in 2 s), Ctrl+Space (clears GF_DEBUGWAIT).
#pragma once

#include <cstdint>

#include "game/HuntScreen.h"
#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

class HUDAMMO;
class HUDCAPTION;
class HUDHEALTH;
class HUDICONBAR;
class HUDSCORE;
class HUDSTRIKE;
class HUDTIMER;
class HUDVISION;
class HUDWARN;
class HUDZOOM;

enum { HUNT_PLAYERS = 4, HUNT_DEV_TEXT = 64, HUNT_TOP_PARTS = 3 * HUNT_PLAYERS + 1 };

class MENUGAMERUNNING : public TMB1MENUBASE, public HUNTSCREEN {
public:
  MENU_LEAF_SLOTS()

  static MENU3BASE *Open(ENTBASE *parent);

  int Init(EntNode *node) override;
  int Start() override;  // 1
  int Destroy() override;
  int Update(float dt) override;  // 0 once replaced, else 1
  int Draw() override;
  int OnInput(SLEVENT *ev) override;
  int GameEvent(int id, GAMEEVENT *e) override;  // 1
  // A menu pushed over the hunt (pause menu, notices) pauses it and hides
  // the top counters (scores, timer), where the overlay's title stands on
  // a small screen, and the score pop-ups; its pop shows them again as they
  // were.
  void Activate() override;    // resumes the game clock, settings again
  void Deactivate() override;  // pauses it, silences sound groups 1 and 8

  // What the rules entity pushes; each does nothing without its element.
  void SetScore(int player, int score) override;
  void SetChain(int player, int chain) override;
  void SetAmmo(int player, int rounds) override;
  void SetCalibre(int player, int calibre) override;
  void ShowCaption(const char16_t *text, const char *sound, float seconds) override;
  void ShowVisionPrompt(bool on) override;
  void SetVisionActive(bool on, uint32_t tint) override;
  void FlashStrike() override;
  void FlashZoom() override;
  // Below the shown top parts, a hunter's chain line and a reload hint
  // still to come included.
  float GetCountersBottom() const override;

  void ShowDevItems(bool shown);
  void BindTo(const char *name);

  float fps, fpsTime;
  int32_t fpsFrames;
  char16_t devText[HUNT_DEV_TEXT];
  bool devItemsShown;
  // One a player, shown while its weapon is empty: player 0's at the
  // bottom with one hunter, each under its ammunition row with several.
  CTL3BASE *reloadHint[HUNT_PLAYERS];
  CTL3BASE *multiplierLine;
  HUDWARN *visionGlow;
  HUDAMMO *ammo[HUNT_PLAYERS];
  HUDSCORE *score[HUNT_PLAYERS];
  HUDHEALTH *health;
  HUDTIMER *timer;
  HUDVISION *vision;
  CTL3BASE *visionLabel;
  HUDICONBAR *iconBar;
  HUDCAPTION *caption;
  HUDSTRIKE *strike;
  HUDWARN *devGlow;
  HUDZOOM *zoom;
  float pulseClock;
  bool countersCovered;
  // The top parts (scores, timer, and with several hunters their
  // ammunition rows and reload hints) as they were when covered.
  bool counterShown[HUNT_TOP_PARTS];

private:
  void CoverCounters(bool covered);
  int TopParts(CTL3BASE *out[HUNT_TOP_PARTS]) const;
  void ShowPlayerParts(int player, bool multi);
  void BuildHud();
  void FillIconBar();
  void UpdateHud();
  void ShowRound();
  int DevKey(int scanCode);
};

intptr_t EcMenuGameRunning(EntNode *node, int kind, int a, void *p, int b);

// The hunt's caption as the in-hunt screen makes it under menu: its place,
// font and look, shown, started; null when the class is missing.
HUDCAPTION *MenuAddHuntCaption(ENTBASE *menu);
