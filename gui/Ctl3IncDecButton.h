// The increment and decrement button "IncDecButton": an integer value drawn
// right-aligned beside a column of two arrows over a background graphic. A
// click on the upper arrow (at or above the column's middle) adds a step,
// on the lower one subtracts it, within minValue..maxValue; the value
// changes on button down and the menu reads it after CTL3N_PRESSED or
// CTL3N_ACTIVATED. It handles its pointer input itself: no hot key and no
// navigation. Only three cells per graphic exist: a disabled control shows
// the normal cell.
#pragma once

#include "Src/Color4f.h"
#include "gui/Ctl3ButtonBase.h"
#include "gui/Ctl3Class.h"

class I3DTEXTURE2;
class SHADER1;

class CTL3INCDECBUTTON : public CTL3BUTTONBASE {
public:
  CTL3_LEAF_SLOTS()
  static SHADER1 *shaders[2];  // "ColorUnlit", "Hud"

  int Init(EntNode *node) override;
  int Start() override;  // textures, cells and the unanchored layout; 0
  int Destroy() override;
  int Draw() override;
  int DrawDev() override;
  int Refresh() override { return 1; }
  int OnInput(SLEVENT *ev) override;  // 1

  void SetSpriteRect(int l, int t, int r, int b);  // the background's first cell
  void SetArrowRect(int l, int t, int r, int b);   // each arrow's first cell
  void SetSuffixW(const char16_t *s);
  void SetSuffix(const char *s);
  void Increment();
  void Decrement();
  // Value, step and bounds in one call (the menus have no other setter).
  CTL3INCDECBUTTON *SetRange(int value, int step, int minValue, int maxValue);
  CTL3INCDECBUTTON *SetTextures(const char *back, const char *incr, const char *decr);

  char textureName[CTL3_FILE_MAX], textureIncr[CTL3_FILE_MAX], textureDecr[CTL3_FILE_MAX];
  I3DTEXTURE2 *textures[3];
  int32_t backRect[4];   // left, top, right, bottom
  int32_t arrowRect[4];
  COLOR4F backCells[3], incrCells[3], decrCells[3];
  float midY;
  int32_t direction;
  int32_t value, step, minValue, maxValue;
  char16_t suffix[CTL3_TEXT_MAX + 1];

private:
  int CellOfState() const;
  float BackWidth() const { return static_cast<float>(backRect[2] - backRect[0] + 1); }
  float BackHeight() const { return static_cast<float>(backRect[3] - backRect[1] + 1); }
};

intptr_t EcIncDecButton(EntNode *node, int kind, int a, void *p, int b);
