// The strike overlay "HudStrike": a claw slash turned by a random angle about
// its own centre, with five spatters at random offsets, in its colour; fully
// opaque for the first half second after Trigger, then fading out linearly
// until the period ends.
#pragma once

#include "Graphics/I3dImage.h"
#include "gui/HudBase.h"

enum { HUDSTRIKE_SPATTERS = 5 };

class HUDSTRIKE : public HUDBASE {
public:
  CTL3_LEAF_SLOTS()
  static SHADER1 *shaders[1];  // "Hud"

  int Init(EntNode *node) override;  // period 2; 0
  int Start() override;              // slash and spatter textures; 0
  int Destroy() override;
  int Update(float dt) override;  // 0
  int Draw() override;            // 1

  void Trigger();  // new offsets and angle, shown for the period
  int Alpha() const;  // 0..255 now

  float strikeTimer;
  float period;
  float angle;
  float halfWidth, halfHeight;
  float rgb[3];  // 0..1
  I3DIMAGE slashImage;
  I3DTEXTURE2 *slashTexture, *spatterTexture;
  int32_t spatterX[HUDSTRIKE_SPATTERS], spatterY[HUDSTRIKE_SPATTERS];
};

intptr_t EcHudStrike(EntNode *node, int kind, int a, void *p, int b);
