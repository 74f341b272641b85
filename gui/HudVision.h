// The hunter-vision meter "HudVision": a dashboard strip (width x height)
// whose red fill follows the meter value on a spring (smooth time 0.25 s),
// from the left inset at 0 to the width less the right inset at capacity.
// From the threshold up a glow pulses over it and the prompt below it
// throbs; the prompt is a text of the menus' body-text look (gCtl3AddText)
// under the meter's parent, hidden until ShowPrompt; none without the menus.
#pragma once

#include "Graphics/I3dImage.h"
#include "Src/FltSpring.h"
#include "gui/HudBase.h"

class HUDVISION : public HUDBASE {
public:
  CTL3_LEAF_SLOTS()
  static SHADER1 *shaders[1];  // "Hud"

  int Init(EntNode *node) override;  // textures, the prompt; 0
  int Start() override;              // empty meter, images; 0
  int Destroy() override;
  int Update(float dt) override;  // 0
  int Draw() override;            // 1

  void SetValue(int v);
  void ShowPrompt();
  void HidePrompt();
  void SetGlowOffset(int x, int y) { glowX = x; glowY = y; }
  void SetLeftInset(int n) { leftInset = n; }
  void SetRightInset(int n) { rightInset = n; }
  // The fill's width in texels for the spring's level now.
  int FillWidth() const;
  CTL3BASE *GetPrompt() const;  // null once the prompt is gone

  int32_t threshold;
  int32_t capacity;
  CTL3BASE *prompt;  // owned by the parent
  I3DTEXTURE2 *backdropTexture, *fillTexture, *glowTexture;
  I3DIMAGE backdropImage, fillImage, glowImage;
  int32_t glowX, glowY;
  int32_t value;
  FLTSPRING level;
  float glowAlpha;
  int32_t leftInset, rightInset;
};

intptr_t EcHudVision(EntNode *node, int kind, int a, void *p, int b);
