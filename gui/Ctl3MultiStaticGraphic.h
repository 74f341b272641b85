// The multi static graphic "MultiStaticGraphic": up to 16 textured pieces
// of one texture drawn in one call (the nine-piece frames of dialogs and
// buttons), each a screen rectangle relative to the position and a texel
// rectangle turned into UV at Start. Pieces beyond 16 are dropped. With
// rotFlag the pieces turn by rotAngle about the position. Shutdown with a
// fade-out period fades it over that much game time and then destroys it.
// A missing texture draws the pieces untextured in its colour.
#pragma once

#include "Src/Color4f.h"
#include "gui/Ctl3Class.h"

class I3DTEXTURE2;
class SHADER1;

enum { CTL3_MAX_PIECES = 16 };

class CTL3MULTISTATICGRAPHIC : public CTL3BASE {
public:
  CTL3_LEAF_SLOTS()
  static SHADER1 *shaders[2];  // "Color", "DifTex"

  int Init(EntNode *node) override;
  int Start() override;     // texture, piece UVs, Refresh; 0
  int Shutdown() override;  // starts the fade-out, or Destroy; 0
  int Destroy() override;
  int Update(float dt) override;  // 0 once the fade-out ended it
  int Draw() override;            // 0 (nothing below draws) when invisible
  int Refresh() override { return 0; }
  void SetPosXY(int x, int y) override;
  void SetPosXYF(float x, float y) override;
  void SetPosVec(const VECTOR3 *v) override;

  CTL3MULTISTATICGRAPHIC *SetTexture(const char *file);
  // Screen rectangles (relative to the position) and texel rectangles, each
  // four per piece (left, top, right, bottom); count clamped to 0..16.
  CTL3MULTISTATICGRAPHIC *SetPieces(const float *rects, const int *texels, int count);
  void SetRects(const float *rects, int count);
  void SetUvRects(const int *texels, int count);
  void StartPulse() { pulseTimer = 0.25f; }

  char textureName[CTL3_FILE_MAX];
  float fadeOutPeriod;
  I3DTEXTURE2 *texture;
  COLOR4F uv;
  float fadeLeft;
  float pulseTimer, pulseSize;
  float rotAngle;
  bool rotFlag;
  COLOR4F pieceUv[CTL3_MAX_PIECES];
  COLOR4F pieceRect[CTL3_MAX_PIECES];
  int32_t pieceCount;
};

intptr_t EcMultiStaticGraphic(EntNode *node, int kind, int a, void *p, int b);
