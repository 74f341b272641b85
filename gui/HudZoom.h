// The scope mask "HudZoom": the mask texture centred on player one's aim
// point with black over the rest of the screen, faded in and out over half a
// second (at most 85 % opaque).
#pragma once

#include "gui/HudBase.h"

enum { HUDZOOM_STEADY = 0, HUDZOOM_FADEIN = 1, HUDZOOM_FADEOUT = 2 };

class HUDZOOM : public HUDBASE {
public:
  CTL3_LEAF_SLOTS()
  static SHADER1 *shaders[2];  // "Hud", "Color"

  int Init(EntNode *node) override;  // 0
  int Start() override;              // mask texture, steady; 0
  int Destroy() override;
  int Update(float dt) override;  // 0
  int Draw() override;            // 1

  void Show();       // fades in from nothing
  void StartHide();  // fades out, then hidden
  void Hide();       // hidden at once
  float Alpha() const;
  // The mask rectangle for the aim point now, in the HUD frame.
  CTL3RECT MaskRect() const;

  I3DTEXTURE2 *texture;
  float period;
  float fadeTimer;
  int32_t mode;
};

intptr_t EcHudZoom(EntNode *node, int kind, int a, void *p, int b);
