// The zone button "ZoneButton": an invisible clickable zone given in
// normalised screen coordinates (-1 left or top, +1 right or bottom): pos x
// and y with width and height. It ignores Shutdown and lives until it is
// destroyed with its menu. No code creates it; scripts and world files can.
#pragma once

#include "gui/Ctl3ButtonBase.h"
#include "gui/Ctl3Class.h"

class CTL3ZONEBUTTON : public CTL3BUTTONBASE {
public:
  CTL3_LEAF_SLOTS()

  int Init(EntNode *node) override;
  int Start() override;  // Refresh, then the sounds; 0
  int Shutdown() override { return 0; }
  int Update(float dt) override;  // Refresh with autoLayout; 1
  int Draw() override { return 1; }
  int Refresh() override;  // the zone in back-buffer pixels; 1

  CTL3ZONEBUTTON *SetAutoLayout(bool on) { autoLayout = on; return this; }

  bool autoLayout;
};

intptr_t EcZoneButton(EntNode *node, int kind, int a, void *p, int b);
