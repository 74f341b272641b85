// The graphic check box "GraphicCheckBox": a tick box drawn from one of
// eight texture cells (cell = state, plus 4 when checked) with its label
// (the entity name) beside it: the tick at the right end of the area for
// textAlign 0 (or 1 when right-aligned), else at the left end with the label
// one space to its right. Shutdown keeps it alive; Destroy removes it. The
// box texture is loaded and given back but not drawn.
#pragma once

#include "Src/Color4f.h"
#include "gui/Ctl3ButtonBase.h"
#include "gui/Ctl3Class.h"

class I3DTEXTURE2;
class SHADER1;

class CTL3GRAPHICCHECKBOX : public CTL3BUTTONBASE {
public:
  CTL3_LEAF_SLOTS()
  static SHADER1 *shaders[2];  // "ColorUnlit", "Hud"

  int Init(EntNode *node) override;
  int Start() override;  // sounds, both textures, tick cells, Refresh; 0
  int Shutdown() override { return 0; }
  int Destroy() override;
  int Draw() override;     // 1
  int Refresh() override;  // measures the label; 1

  CTL3GRAPHICCHECKBOX *SetCheckTexture(const char *file);
  CTL3GRAPHICCHECKBOX *SetTextAlign(int align) { textAlign = align; return this; }
  CTL3GRAPHICCHECKBOX *SetBoxTexture(const char *file);
  void SetCheckRect(int l, int t, int r, int b);
  bool TickAtRight() const;
  CTL3RECT TickRect() const;  // from the anchored area, before the pulse

  char textureName[CTL3_FILE_MAX];
  char textureCkBox[CTL3_FILE_MAX];
  int32_t textAlign;
  I3DTEXTURE2 *boxTexture, *tickTexture;
  int32_t top, left, bottom, right;
  COLOR4F tickCells[8];
  float labelWidth, lineHeight, spaceWidth;
  int32_t totalWidth;
};

intptr_t EcGraphicCheckBox(EntNode *node, int kind, int a, void *p, int b);
