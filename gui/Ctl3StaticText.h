// The static text "StaticText": the label of every menu, one wide text (or
// an external text source) drawn with the control font at an anchored point
// with its own scale, slant, alignment, colour and character spacing.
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

  int32_t charSpacing;
};

intptr_t EcStaticText(EntNode *node, int kind, int a, void *p, int b);

// The keys StaticText and its kin declare: name, pos, then the text look.
void Ctl3DeclareTextKeys(VARDB2 *table);
// The text look: height, scales, italic and the two alignments.
void Ctl3DeclareTextLookKeys(VARDB2 *table);
