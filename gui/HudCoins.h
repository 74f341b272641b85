// The coin counter "HudCoins": "$" and a total counting toward the value
// pushed last, pulsing while it counts, at the control's alignment. Nothing
// in the game creates it; scripts and world files may.
#pragma once

#include "gui/HudBase.h"
#include "gui/HudCounter.h"

class HUDCOINS : public HUDBASE {
public:
  CTL3_LEAF_SLOTS()

  int Init(EntNode *node) override;  // property defaults; 0
  int Start() override;              // 0
  int Update(float dt) override;     // 0
  int Draw() override;               // 1
  int Refresh() override;            // reloads the font from "fontFile"; 0
  TEXFONT2 *SetFont(const char *fileName) override;

  void SetValue(int coins);  // cut at HUD_COUNT_MAX

  HUDCOUNTER count;
  char fontFile[CTL3_FILE_MAX];
  char16_t text[16];

private:
  void WriteText();
};

intptr_t EcHudCoins(EntNode *node, int kind, int a, void *p, int b);
