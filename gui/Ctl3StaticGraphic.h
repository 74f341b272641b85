// The static graphic "StaticGraphic": one quad, textured through a UV
// rectangle or filled with its colour: backgrounds, dimmers, frames,
// thumbnails, icons. Its size comes from width x height, or from the
// texture and the UV rectangle when either is 0. fitToScreen covers the
// screen whatever its aspect (cutting the overflow equally on both sides);
// the texture scrolls horizontally on real time; rotFlag turns it about its
// position; Shutdown with a fade-out period fades it out over that much game
// time and then destroys it. A missing texture file leaves a plain quad.
#pragma once

#include "Src/Color4f.h"
#include "gui/Ctl3Class.h"

class I3DTEXTURE2;
class SHADER1;

class CTL3STATICGRAPHIC : public CTL3BASE {
public:
  CTL3_LEAF_SLOTS()
  static SHADER1 *shaders[2];  // "Color", "HudTexMat"

  int Init(EntNode *node) override;
  int Start() override;     // texture, then Refresh; 0
  int Shutdown() override;  // starts the fade-out, or Destroy; 0
  int Destroy() override;
  int Update(float dt) override;  // 0 once the fade-out ended it
  int Draw() override;            // 0 when invisible
  int Refresh() override;         // size and screen rectangle; 0
  void SetPosXY(int x, int y) override;
  void SetPosXYF(float x, float y) override;
  void SetPosVec(const VECTOR3 *v) override;

  CTL3STATICGRAPHIC *SetTexture(const char *file);
  CTL3STATICGRAPHIC *SetUv(float left, float top, float right, float bottom);
  CTL3STATICGRAPHIC *SetScrollOffset(float u) { scrollOffset = u; return this; }
  CTL3STATICGRAPHIC *SetScrollRate(float perSecond) { scrollRate = perSecond; return this; }
  CTL3STATICGRAPHIC *SetFitToScreen(bool on) { fitToScreen = on; return this; }
  void StartPulse() { pulseTimer = 0.25f; }
  // The rectangle drawn now: the screen rectangle, or the screen cover.
  CTL3RECT GetDrawRect() const;

  char textureName[CTL3_FILE_MAX];
  float fadeOutPeriod;
  bool fitToScreen;
  float scrollOffset, scrollRate;
  I3DTEXTURE2 *texture;
  COLOR4F uv;
  float fadeTimer;
  float pulseTimer, pulseSize;
  float rotAngle;
  bool rotFlag;
  float size[2];
  float depth;
  CTL3RECT localRect;
};

intptr_t EcStaticGraphic(EntNode *node, int kind, int a, void *p, int b);

// World transform turning by angle about (x, y), or identity after it.
void Ctl3SetRotationAbout(float x, float y, float angle);
void Ctl3ResetWorld();
// Back-buffer size in pixels (the visible drawing area).
void Ctl3GetBackBuffer(float *width, float *height);
