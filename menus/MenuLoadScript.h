// The loading screen "MenuLoadScript". The screens that start a hunt
// replace themselves with it after choosing the stage and the game mode. On
// its third update (so it has been drawn) it tears the old world down and
// has the rules entity restart the stage script; while the script builds
// the world it shows pages that turn every 6 s of real time (the stage's
// description; the mode and, in the profile mode, the medal targets; the
// hint when the stage has a hint picture) and a twelve-frame animation.
// GE_WORLDLOADED shows the accept button and fades the background out over
// a second of game time; accepting (the button, or Esc once the world is
// loaded) hands the round over and closes the screen. The A key turns the
// page. The round is handed over with the page that was up when the
// player pressed (a click acts on its release, maybe after a turn).
//
// A stage script that is missing, fails or ends without loading the world
// turns the title into the failure and offers the back button (Esc too);
// one that has not loaded it after LOADSCRIPT_STALL_MS of real time offers
// the back button beside the loading. Back frees the stage script, tears
// down what it built and returns to the stage menu.
#pragma once

#include <cstdint>

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

class STAGEINFO;

enum {
  LOADSCRIPT_PAGE_MS = 6000,
  LOADSCRIPT_FRAMES = 12,
  LOADSCRIPT_ACCEPT = 0,
  LOADSCRIPT_BACK = 1,
  LOADSCRIPT_STALL_MS = 30000,
  LOADSCRIPT_FAILED_STRING = 331,
};
enum : uint32_t { LOADSCRIPT_HINT_INK = 0xFF28221E };
// The pages, in the order they turn.
enum { LOADSCRIPT_PAGE_STAGE = 0, LOADSCRIPT_PAGE_AIM = 1, LOADSCRIPT_PAGE_HINT = 2 };

class MENULOADSCRIPT : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  static MENU3BASE *Open(ENTBASE *parent);

  int Init(EntNode *node) override;
  int Update(float dt) override;  // 1
  int Draw() override;            // animation and page turns; 1
  int OnInput(SLEVENT *ev) override;
  int GameEvent(int id, GAMEEVENT *e) override;  // 1
  void ShowPage(int shown);
  // The page on show when the last loading screen handed its round over;
  // -1 while one loads or before any did.
  static int PageHandedOver() { return pageHandedOver; }

  int32_t updateCount;
  bool worldLoaded;
  bool loadFailed;   // the stage script is gone without loading the world
  bool backOffered;  // the back button shows
  uint32_t stallTime;  // millisecond clock value after which back is offered
  CTL3BASE *loadingAnim, *background, *accept, *back, *title, *description;
  CTL3BASE *targets[3];  // gold, silver, bronze; the profile mode only
  CTL3BASE *modeBox, *medalStrip, *hintGraphic, *hintBox;
  uint32_t nextPageTime;
  int32_t frame;
  float fadeTimer;
  int32_t pageCount;
  int32_t page;
  int32_t pageAtPress;  // the page on show at the last press, or -1
  char16_t descriptionText[256];

private:
  static int pageHandedOver;
  void AddModeTexts(bool profileMode);
  void WatchLoad();
  void OfferBack();
  void ShowFailure();
  int LeaveForStageMenu();
};

intptr_t EcMenuLoadScript(EntNode *node, int kind, int a, void *p, int b);

// What the round asks of the hunters: the aim of a multiplayer mode, then
// the hunt's rule.
void LoadScriptRulesText(char16_t *out, int size, int mode);
// The stage's target line of a medal (0 gold, 1 silver, 2 bronze); 0
// without a stage.
void LoadScriptTargetText(char16_t *out, int size, const STAGEINFO *stage, int medal);
