// The static text "StaticText": the label of every menu, one wide text (or
// an external text source) drawn with the control font at an anchored point
// with its own scale, slant, alignment, colour and character spacing. A
// text whose widest line would come nearer than TEXFONT2_EDGE to a side of
// the screen is drawn smaller, just as wide as the room (a point off the
// screen, as while a menu slides in, leaves it as it is).
#pragma once

#include "gui/Ctl3Class.h"

class CTL3STATICTEXT : public CTL3BASE {
public:
  CTL3_LEAF_SLOTS()

  int Init(EntNode *node) override;  // text colour, no spacing; 0
  int Start() override { return 0; }
  int Shutdown() override;  // Destroy; 0
  int Destroy() override;   // 0
  int Draw() override;      // 1

  CTL3STATICTEXT *SetCharSpacing(int n) { charSpacing = n; return this; }
  const char16_t *GetShownText() const { return textSource ? textSource : text; }
  // The factor (at most 1) the shown text is drawn at, on its scale, to fit
  // between its anchored point and the edges of the current 2-D frame;
  // leaves the font set to the control's look at scale. 1 without a font.
  float FitFactor() const;

  int32_t charSpacing;
};

intptr_t EcStaticText(EntNode *node, int kind, int a, void *p, int b);

// The keys StaticText and its kin declare: name, pos, then the text look.
void Ctl3DeclareTextKeys(VARDB2 *table);
// The text look: height, scales, italic and the two alignments.
void Ctl3DeclareTextLookKeys(VARDB2 *table);
