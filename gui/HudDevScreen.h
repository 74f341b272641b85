// The developer screen of the hunt HUD "DevHud": a plain node whose Start
// builds every HUD element as its children, placed as the in-hunt screen
// places them, and whose Update pushes a looping demonstration into them
// (score and chain, coins, stage time, ammunition and calibre, health,
// the vision meter and hunter vision, scope, strikes, captions, flashes).
// It stands in for the in-hunt screen and the rules; the game loads it
// from "DevControls.ini" when Config.ini's developer switch is on.
#pragma once

#include "entity/EntClassModule.h"

class HUDAMMO;
class HUDCAPTION;
class HUDCOINS;
class HUDFLASH;
class HUDFLASHMESSAGE;
class HUDHEALTH;
class HUDMESSAGEBURST;
class HUDSCORE;
class HUDSCOREBLIP;
class HUDSTRIKE;
class HUDTIMER;
class HUDVISION;
class HUDWARN;
class HUDZOOM;

class ENTDEVHUD : public ENTBASE {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  ENT_CLASS_SLOTS(classInfo, statics)

  int Start() override;           // builds the elements once; 0
  int Update(float dt) override;  // pushes the demonstration's values; 1

  // The demonstration's loop, in seconds.
  static constexpr float kLoop = 30;

  bool built = false;
  float elapsed = 0;
  int score = 0, chain = 0, coins = 0, ammo = 6, calibre = 0, health = 4;
  HUDSCORE *scoreHud = nullptr;
  HUDCOINS *coinsHud = nullptr;
  HUDTIMER *timerHud = nullptr;
  HUDCAPTION *caption = nullptr;
  HUDFLASHMESSAGE *flashMessage = nullptr;
  HUDSCOREBLIP *blips = nullptr;
  HUDMESSAGEBURST *burst = nullptr;
  HUDAMMO *ammoHud = nullptr;
  HUDHEALTH *healthHud = nullptr;
  HUDVISION *vision = nullptr;
  HUDWARN *warn = nullptr;
  HUDZOOM *zoom = nullptr;
  HUDSTRIKE *strike = nullptr;
  HUDFLASH *glare = nullptr;

private:
  void Build();
  // The loop's events between the last update's time and now.
  void Play(float from, float to);
};

intptr_t EcDevHud(EntNode *node, int kind, int a, void *p, int b);
