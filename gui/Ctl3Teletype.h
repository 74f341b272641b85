// The teletype "Teletype": a one-line text (or text source) revealed one
// character at a time, charDelay seconds of game time apart, after a first
// delay of preDelay; at most one character shows up per frame. It never
// writes into the text it shows. No screen creates it; scripts can.
#pragma once

#include "gui/Ctl3Class.h"

class CTL3TELETYPE : public CTL3BASE {
public:
  CTL3_LEAF_SLOTS()

  int Init(EntNode *node) override;  // 0
  int Start() override;              // timers and the reveal from the start; 0
  int Shutdown() override;           // Destroy; 0
  int Update(float dt) override;     // 1
  int Draw() override;               // 1

  CTL3TELETYPE *SetPreDelay(float s) { preDelay = s; return this; }
  CTL3TELETYPE *SetCharDelay(int seconds) { charDelay = static_cast<float>(seconds); return this; }
  CTL3TELETYPE *SetCharSpacing(int n) { charSpacing = n; return this; }
  const char16_t *GetShownText() const { return textSource ? textSource : text; }
  // Moves the reveal on by one when its timer ran out; the visible count.
  int Step();

  int32_t charSpacing;
  float preDelay, charDelay;
  float preTimer, charTimer;
  int32_t revealPos;
};

intptr_t EcTeletype(EntNode *node, int kind, int a, void *p, int b);
