// The graphic button "GraphicButton": a button drawn from one cell of a
// texture per state (cells 0-3: normal, highlighted, pressed, disabled, each
// one cell height below the last), with its text centred on top. With
// tintByState it draws cell 0 always, tinted by the state. A checked radio
// button draws as pressed. Without a texture it is a plain rectangle of
// width x height in its colour.
#pragma once

#include "Src/Color4f.h"
#include "gui/Ctl3ButtonBase.h"
#include "gui/Ctl3Class.h"

class I3DTEXTURE2;
class SHADER1;

class CTL3GRAPHICBUTTON : public CTL3BUTTONBASE {
public:
  CTL3_LEAF_SLOTS()
  static SHADER1 *shaders[2];  // "ColorUnlit", "Hud"

  int Init(EntNode *node) override;
  int Start() override;  // sounds, texture, cells, size; 0
  int Destroy() override;
  int Update(float dt) override;  // button update, then the layout; 1
  int Draw() override;            // 1

  CTL3GRAPHICBUTTON *SetTexture(const char *file);
  CTL3GRAPHICBUTTON *SetTintByState(bool on) { tintByState = on; return this; }
  void SetSpriteRect(int l, int t, int r, int b);
  void Layout(CTL3RECT *out, float grow) const;  // anchored rectangle
  int GetCell() const;                            // the cell drawn now

  char textureName[CTL3_FILE_MAX];
  I3DTEXTURE2 *texture;
  int32_t top, left, bottom, right;
  COLOR4F cells[6];
  bool showText;
  bool tintByState;
  float cellWidth, cellHeight;
};

intptr_t EcGraphicButton(EntNode *node, int kind, int a, void *p, int b);

// Shared by the texture-cell controls:
// Gives back *texture and loads the file of the control data path (reuse
// flag plus extraFlags); an empty name leaves none.
void Ctl3LoadTexture(I3DTEXTURE2 **texture, const char *fileName, int extraFlags);
void Ctl3ReleaseTexture(I3DTEXTURE2 **texture);
