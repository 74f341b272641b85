// The flash message "HudFlashMessage": its name (up to 31 characters, set by
// SetText) popped up in white for two seconds after each Flash: swelling to
// 1.75 times its size and back in the first half second, fading out in the
// last quarter second. Invisible until the first flash.
#pragma once

#include "gui/HudBase.h"

class HUDFLASHMESSAGE : public CTL3BASE {
public:
  CTL3_LEAF_SLOTS()

  int Init(EntNode *node) override;  // timer -1; 0
  int Start() override;              // 0
  int Update(float dt) override;     // 0
  int Draw() override;               // 1

  void Flash();

  uint32_t flashColor;  // the table's "color"; the text is drawn white
  float flashTimer;     // seconds left to show
  float popTime;        // since the last flash
  float startScale, popScale, popPeriod;
  float scale;
};

intptr_t EcHudFlashMessage(EntNode *node, int kind, int a, void *p, int b);
