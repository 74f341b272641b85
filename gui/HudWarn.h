// The warning glow "HudWarn": a tinted glow strip along the four screen
// edges, pulsing between 20 % and full opacity on real time (so at the same
// pace while the game is paused or slowed). StartGlow shows it from phase 0,
// Stop hides it; the phase runs on while hidden.
#pragma once

#include "gui/HudBase.h"

class I3DMESH;

class HUDWARN : public HUDBASE {
public:
  CTL3_LEAF_SLOTS()
  static SHADER1 *shaders[1];  // "Hud"

  int Init(EntNode *node) override;  // property defaults; 0
  int Start() override;              // glow texture and edge mesh; 0
  int Destroy() override;
  int Update(float dt) override;  // 0
  int Draw() override;            // 1

  void StartGlow();
  void Stop();
  // Red, green and blue on a 0..255 scale.
  void SetColor(float red, float green, float blue);
  uint32_t GlowColor() const;  // the colour drawn now

  float red, green, blue;
  I3DMESH *mesh;
  float phase;
  float rate;
  I3DTEXTURE2 *texture;
};

intptr_t EcHudWarn(EntNode *node, int kind, int a, void *p, int b);
