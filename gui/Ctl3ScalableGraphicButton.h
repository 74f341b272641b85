// The scalable graphic button "ScalableGraphicButton": a button of any width
// cut from one texture. Row n of the texture is the look of state n
// (normal, highlighted, pressed, disabled), drawn in three pieces: two end
// caps of frameWidth texels and a middle stretched to btnWidth, with the
// text centred on top. The focus swell grows the caps outwards and moves
// the joins with the middle. A missing texture file shows the default
// texture.
#pragma once

#include "Src/Color4f.h"
#include "gui/Ctl3ButtonBase.h"
#include "gui/Ctl3Class.h"

class I3DTEXTURE2;
class SHADER1;

class CTL3SCALABLEGRAPHICBUTTON : public CTL3BUTTONBASE {
public:
  CTL3_LEAF_SLOTS()
  static SHADER1 *shaders[2];  // "ColorUnlit", "Hud"

  int Init(EntNode *node) override;  // 1
  int Start() override;              // sounds, texture, row UVs; 1
  int Destroy() override;
  int Update(float dt) override;  // the button update on real time; 1
  int Draw() override;            // 1
  int Refresh() override { return 1; }

  CTL3SCALABLEGRAPHICBUTTON *SetTexture(const char *file);
  CTL3SCALABLEGRAPHICBUTTON *SetButtonWidth(int w) { btnWidth = w; return this; }
  void SetSpriteRect(int left, int top, int right, int bottom, int frame, int gap);
  // The three pieces (middle, left cap, right cap) before anchoring, swollen
  // by the running pulse.
  void GetPieces(CTL3RECT out[3]) const;
  int GetRow() const;  // the row drawn now

  char textureName[CTL3_FILE_MAX];
  I3DTEXTURE2 *texture;
  int32_t spriteTop, spriteLeft, spriteBottom, spriteRight;
  int32_t frameWidth;
  int32_t btnWidth;
  COLOR4F rowUv[4][3];
  bool drawText;
  int32_t rowGap;
  int32_t pixelHeight;
};

intptr_t EcScalableGraphicButton(EntNode *node, int kind, int a, void *p, int b);
