// The score blips "HudScoreBlip": a pool of six floating texts; each waits
// its delay, pops to pop factor x its size and back over the pop time while
// its sample plays, rises once the pop is over, stays for its show time in
// all, then fades out over its fade time while still rising. A seventh text
// while all six run restarts blip 0. Nothing in the game creates it (the
// hunt's own score texts are the rules'); scripts and world files may.
#pragma once

#include "gui/HudBase.h"

class DS2SAMPLE;

enum { HUDBLIP_IDLE = 0, HUDBLIP_DELAY = 1, HUDBLIP_SHOW = 2, HUDBLIP_FADE = 3, HUDSCOREBLIP_COUNT = 6 };

struct HUDBLIP {
  char16_t text[128];
  float timer;      // left in the current phase
  float phaseTime;  // spent in the show or fade phase
  float delay, showTime, fadeTime;
  float scale;
  float popFactor, baseScale, popTime;
  int32_t phase;
  uint32_t color;
  DS2SAMPLE *sample;  // not owned
  float x, y;         // relative to the element's anchored position
  float vx, vy;       // units per second

  HUDBLIP();
  void Update(float dt);
  // The colour drawn now: faded in the fade phase.
  uint32_t DrawColor() const;
};

class HUDSCOREBLIP : public CTL3BASE {
public:
  CTL3_LEAF_SLOTS()

  int Init(EntNode *node) override;  // spread 50, idle blips; 0
  int Start() override;              // 0
  int Update(float dt) override;     // 0
  int Draw() override;               // 1

  // A rising blip at a random x within the spread, one line lower per slot.
  void Add(const char16_t *text, float delay, float showTime, float fadeTime, uint32_t argb, DS2SAMPLE *sample,
           float baseScale);
  // A blip standing at the position, base scale 1.
  void AddPlain(const char16_t *text, float delay, float showTime, float fadeTime, uint32_t argb,
                DS2SAMPLE *sample);
  int FindFreeBlip() const;  // the first idle blip, else 0

  uint32_t blipColor;  // the table's "color"; each blip has its own
  float spread;
  HUDBLIP blips[HUDSCOREBLIP_COUNT];

private:
  HUDBLIP &Fill(const char16_t *text, float delay, float showTime, float fadeTime, uint32_t argb,
                DS2SAMPLE *sample);
};

intptr_t EcHudScoreBlip(EntNode *node, int kind, int a, void *p, int b);
