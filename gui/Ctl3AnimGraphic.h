// The animated graphic "AnimGraphic": a sprite animation whose frames lie
// one below the other in one texture of the kernel's texture table, drawn
// unanchored at the position and stepped at frameRate frames per second of
// game time. No code creates it; scripts and world files can.
#pragma once

#include "gui/Ctl3Class.h"

class CTL3ANIMGRAPHIC : public CTL3BASE {
public:
  CTL3_LEAF_SLOTS()

  int Init(EntNode *node) override;
  int Start() override;  // loads the texture into the table, Refresh; 0
  int Destroy() override;
  int Update(float dt) override;  // 1
  int Draw() override;            // 1
  int Refresh() override;         // frame rectangle at the position; 0

  void SetSpriteRect(int l, int t, int r, int b);
  CTL3ANIMGRAPHIC *SetTexture(const char *file);
  // Frames per second; 0 or less holds the frame.
  CTL3ANIMGRAPHIC *SetFrameRate(float fps) { frameRate = fps; return this; }
  CTL3ANIMGRAPHIC *SetFrames(int n) { frames = n; return this; }

  char textureName[CTL3_FILE_MAX];
  int32_t frames;
  float frameRate;
  int32_t top, left, bottom, right;
  int32_t textureHandle;
  float frameTimer;
  int32_t frame;
};

intptr_t EcAnimGraphic(EntNode *node, int kind, int a, void *p, int b);
