// The text button "TextButton": the menus' button of text alone, coloured by
// its state colours (a checked radio button draws as pressed), its text
// nudged right and down by 0.08 line heights while pressed. Its hit
// rectangle is its text's width by one line, placed by the horizontal
// alignment and hanging down from the position.
#pragma once

#include "gui/Ctl3ButtonBase.h"
#include "gui/Ctl3Class.h"

class CTL3TEXTBUTTON : public CTL3BUTTONBASE {
public:
  CTL3_LEAF_SLOTS()

  int Init(EntNode *node) override;
  int Start() override;     // sounds, Refresh; 0
  int Shutdown() override;  // Destroy; 0
  int Destroy() override;   // a pressed button gives a short pad pulse first
  int Draw() override;      // 0 without visible or font
  int Refresh() override;   // the hit rectangle; 1

  CTL3TEXTBUTTON *SetCharSpacing(int n) { charSpacing = n; return this; }

  CTL3RECT localRect;
  int32_t charSpacing;
};

intptr_t EcTextButton(EntNode *node, int kind, int a, void *p, int b);
