// The stage timer "HudTimer": whole seconds as m:ss (":ss" under a minute)
// in the control colour at the control's alignment; from the first update
// at which it holds 10 seconds or less it pulses in red at 1 Hz (scale 0.8
// to 1.2) for the rest of its life.
#pragma once

#include "gui/HudBase.h"

class HUDTIMER : public HUDBASE {
public:
  CTL3_LEAF_SLOTS()

  int Init(EntNode *node) override;  // text ":00"; 0
  int Start() override;              // 0
  int Update(float dt) override;     // 0
  int Draw() override;               // 1
  void SetPosXY(int x, int y) override;  // z kept

  // Nothing when equal to the value held; the text of 0 for seconds <= 0.
  void SetTime(int seconds);

  uint32_t pulseColor;
  float pulseFrequency;  // x pi radians per second
  float pulseAmplitude;
  char text[16];
  float time;
  int32_t value;
  bool pulse;
  char fontFile[CTL3_FILE_MAX];
};

intptr_t EcHudTimer(EntNode *node, int kind, int a, void *p, int b);
