// The caption "HudCaption": a text on a translucent box whose bottom edge
// lies 2 above the anchored position, shown for the time given, then faded
// out over the fade period. A new text restarts it at full alpha. A text
// wider than the screen leaves round the box's centre is wrapped into even
// lines, the box growing upward over them; laid out again when the
// screen's width changes.
#pragma once

#include "gui/HudBase.h"

enum { HUDCAPTION_SHOWING = 0, HUDCAPTION_FADING = 1, HUDCAPTION_HIDDEN = 2 };
// The wrapped text: each break adds at most one line feed to the 255 characters.
enum { HUDCAPTION_SHOWN_CHARS = 512 };
// The box keeps this far from the screen's sides.
constexpr float HUDCAPTION_EDGE = 10;

class HUDCAPTION : public HUDBASE {
public:
  CTL3_LEAF_SLOTS()
  static SHADER1 *shaders[1];  // "Color"

  int Init(EntNode *node) override;  // property defaults, hidden; 0
  int Start() override;              // hidden, the caption string; 0
  int Update(float dt) override;     // 1
  int Draw() override;               // 1
  int Refresh() override;            // wraps the text, box around it at the position; 0

  // At most 255 characters, shown for seconds, then faded.
  void ShowText(const char16_t *text, float seconds);

  int32_t captionState;
  char16_t captionText[256];
  char16_t shownText[HUDCAPTION_SHOWN_CHARS];  // captionText wrapped to the screen
  float laidOutWidth;  // the frame width shownText was wrapped for
  uint32_t textColor;
  uint32_t frameColor;
  float fadeFactor;
  float fadePeriod;
  float boxLeft, boxTop, boxRight, boxBottom, boxHeight;
};

intptr_t EcHudCaption(EntNode *node, int kind, int a, void *p, int b);
