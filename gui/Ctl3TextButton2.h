// The simple text button "TextButton2": drawn in the control base's default
// state colours (disabled whenever not enabled, always faded with its
// parent) at its unanchored position; its hit rectangle is its text's width
// by one line. No code creates it; scripts and world files can.
#pragma once

#include "gui/Ctl3ButtonBase.h"
#include "gui/Ctl3Class.h"

class CTL3TEXTBUTTON2 : public CTL3BUTTONBASE {
public:
  CTL3_LEAF_SLOTS()

  int Init(EntNode *node) override;
  int Start() override;  // sounds, Refresh; 0
  int Draw() override;
  int Refresh() override;  // 1
};

intptr_t EcTextButton2(EntNode *node, int kind, int a, void *p, int b);

// Shared with the text check box: the default state colour of a control
// (no radio substitution), faded by its parent whatever inheritFade says.
uint32_t Ctl3DefaultStateColor(const CTL3BASE *c);
// Draws prefix (may be null) and the text at the unanchored position.
int Ctl3DrawPlainButtonText(CTL3BASE *c, const char16_t *prefix);
// The unanchored hit rectangle: the width of prefix + text by one line.
void Ctl3PlainButtonRect(CTL3BASE *c, const char16_t *prefix);
