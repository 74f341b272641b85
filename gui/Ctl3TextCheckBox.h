// The text check box "TextCheckBox": a text button drawn with the prefix
// "X " when checked and "O " when not, in the default state colours at its
// unanchored position. No code creates it; scripts and world files can.
#pragma once

#include "gui/Ctl3ButtonBase.h"
#include "gui/Ctl3Class.h"

class CTL3TEXTCHECKBOX : public CTL3BUTTONBASE {
public:
  CTL3_LEAF_SLOTS()

  int Init(EntNode *node) override;
  int Start() override;  // sounds, Refresh; 0
  int Draw() override;
  int Refresh() override;  // the width of "X " and the text by one line; 1

  const char16_t *checkedPrefix;
  const char16_t *uncheckedPrefix;
};

intptr_t EcTextCheckBox(EntNode *node, int kind, int a, void *p, int b);
