// The stat bar "Ctl3StatBar3Color": the kernel's three-colour bar (green,
// then yellow above 0.75, red above 0.9) at the control's rectangle, drawn
// every frame whatever its visible flag or fade. Shutdown leaves it; it
// goes with its parent. No code creates it; scripts and world files can.
#pragma once

#include "Graphics/StatBar3Color.h"
#include "gui/Ctl3Class.h"

class CTL3STATBAR3COLOR : public CTL3BASE {
public:
  CTL3_LEAF_SLOTS()

  int Init(EntNode *node) override;  // 0
  int Start() override;              // Refresh; 0
  int Shutdown() override { return 0; }
  int Update(float) override { return 1; }
  int Draw() override;     // 1
  int Refresh() override;  // rectangle by the alignment, unanchored; 0

  CTL3STATBAR3COLOR *SetValue(float v) { bar.value = v; return this; }

  STATBAR3COLOR bar;
};

intptr_t EcCtl3StatBar3Color(EntNode *node, int kind, int a, void *p, int b);
