// The score counter "HudScore": one player's score counting toward the value
// pushed last (pulsing at 2 Hz while it counts) with the chain line 40 below
// it ("Chain" and the number, half size, pulsing for a second after each
// change) while the chain is above 1. The text ends at the anchored
// position. Its class procedure is published to Lua as "HudScore".
#pragma once

#include "gui/HudBase.h"
#include "gui/HudCounter.h"

enum { HUD_SHORT_TEXT = 16 };

class HUDSCORE : public HUDBASE {
public:
  CTL3_LEAF_SLOTS()

  int Init(EntNode *node) override;  // property defaults; 0
  int Start() override;              // counter reset, font from "fontFile"; 0
  int Update(float dt) override;     // 0
  int Draw() override;               // 1
  int Refresh() override;            // reloads the font from "fontFile"; 0
  TEXFONT2 *SetFont(const char *fileName) override;  // also keeps the name

  void SetScore(int score);
  void SetChain(int chain);
  // Where the score and its chain line are drawn now, at rest (the
  // screen's units); empty without a font.
  void GetExtent(CTL3RECT *out);

  HUDCOUNTER count;
  int32_t chain;
  float chainPulse;  // 1 after a change, down to 0
  char fontFile[CTL3_FILE_MAX];
  char16_t scoreText[HUD_SHORT_TEXT];
  char16_t chainText[HUD_SHORT_TEXT];
  int32_t chainOffset;  // kept in the table; the chain line sits a fixed 40 below

private:
  void WriteScore();
};

intptr_t EcHudScore(EntNode *node, int kind, int a, void *p, int b);
