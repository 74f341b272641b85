// The message burst "HudMessageBurst": a title and a subtitle that fade in
// over a quarter second above a stream of twenty icons racing across the
// screen (drawn additively, twice as wide), hold 16 seconds and fade out
// over half a second. The icons are cut from "iconFile" by the "iconUV"
// rectangle (fractions of the texture; by default a paw from the HUD parts
// sheet); "soundFile" plays when it is shown. Nothing in the game creates
// it; scripts and world files may.
#pragma once

#include "Graphics/I3dImage.h"
#include "gui/HudBase.h"

class DS2SAMPLE;

enum { HUDBURST_IDLE = 0, HUDBURST_FADEIN = 1, HUDBURST_HOLD = 2, HUDBURST_FADEOUT = 3, HUDBURST_ICONS = 20 };

struct HUDBURSTICON {
  float x, y;  // relative to the anchored position
  float speed;
};

class HUDMESSAGEBURST : public CTL3BASE {
public:
  CTL3_LEAF_SLOTS()
  static SHADER1 *shaders[1];  // "Hud"

  int Init(EntNode *node) override;  // default icon and sound; 0
  int Start() override;              // icon texture and sample; 0
  int Destroy() override;
  int Update(float dt) override;  // 1 while idle, else 0
  int Draw() override;            // 1
  void SetPosXY(int x, int y) override;  // z kept
  void SetFontRes(TEXFONT2 *f) override;  // the subtitle's font
  TEXFONT2 *SetFont(const char *fileName) override;

  void Show(const char16_t *title, const char16_t *subtitle);
  void Hide();
  void SetTitleFontRes(TEXFONT2 *f);
  TEXFONT2 *SetTitleFont(const char *fileName);
  void ScatterIcons();
  void MoveIcons(float step);

  uint32_t burstColor;  // the table's "color"; not drawn
  float iconUv[4];      // left, top, right, bottom
  char soundFile[CTL3_FILE_MAX];
  int32_t iconCount;
  char iconFile[CTL3_FILE_MAX];
  I3DTEXTURE2 *iconTexture;
  int32_t iconRect[4];  // x0, y0, x1, y1 in texels
  I3DIMAGE iconImage;
  HUDBURSTICON icons[HUDBURST_ICONS];
  uint32_t iconColor;
  char16_t title[128];
  char16_t subtitle[128];
  TEXFONT2 *titleFont;
  float alpha;
  uint32_t subtitleColor;
  int32_t textOffset;
  DS2SAMPLE *sample = nullptr;
  int32_t burstState;
};

intptr_t EcHudMessageBurst(EntNode *node, int kind, int a, void *p, int b);
