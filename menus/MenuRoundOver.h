// The results of a profile-mode stage "MenuRoundOver": counting tickers of
// hits, coins and score, and the medal reached on a turning model with its
// voice line. The career bookkeeping (MenuBookRound: medals counted the
// first time only, a new medal opening the next stage and gold counting a
// trophy, kills, shot counts and per-stage records, credits, the stage
// best) was done as the time ran out; Init books it only for results
// opened on their own, and saves the profile with what the stage's
// PostStage added. OK (also Esc and pad start) leads to "MenuHighScore"
// after a local high score, else destroys every menu, runs
// "Achievements.lua" and saves the profile and the settings. Gear the
// stage's end handed over (a bronze reached after the hunt's last
// announcement) is announced over the results as they open.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

class CTL3MODEL2;
class DS2SAMPLE;
class PLAYERSTATE;
class PROFILE;
class STAGEINFO;

class MENUROUNDOVER : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  static MENU3BASE *Open(ENTBASE *parent);
  // The turning medal view the final screen shares: height menu units
  // tall, of the screen's shape, centred on (x, y) from the screen's
  // centre, beside the figures; lit as the trophies are.
  static CTL3MODEL2 *AddMedalView(ENTBASE *menu, int x, int y, int height);
  // The medal model of the score on view; its string id (or 0 below bronze).
  static int ShowMedal(CTL3MODEL2 *view, int score, const STAGEINFO &stage);

  int Init(EntNode *node) override;
  int Start() override;    // the hand-over notice over it, when one is pending; 1
  int Destroy() override;  // the tick sample given back
  int OnInput(SLEVENT *ev) override;

  CTL3BASE *totalTicker, *hitTicker, *coinTicker;
  PROFILE *profile;
  PLAYERSTATE *state;
  bool highScore;
  DS2SAMPLE *tickSample = nullptr;
  CTL3MODEL2 *medalView;

private:
  void AddStatistics();
  void SpeakMedal(int medal);
};

intptr_t EcMenuRoundOver(EntNode *node, int kind, int a, void *p, int b);
