// The ammunition row "HudAmmo": up to ten cartridge thumbnails of the
// weapon's calibre, spaced per calibre, with "x" and the loaded count after
// the last of them while the count is above 0.
#pragma once

#include "Graphics/I3dImage.h"
#include "gui/HudBase.h"

enum { HUDAMMO_CALIBRES = 4 };

class HUDAMMO : public HUDBASE {
public:
  CTL3_LEAF_SLOTS()
  static SHADER1 *shaders[1];  // "Hud"

  int Init(EntNode *node) override;  // six rounds of calibre 0; 0
  int Start() override;              // the four thumbnails; 0
  int Destroy() override;
  int Update(float) override { return 1; }
  int Draw() override;                   // 1
  void SetPosXY(int x, int y) override;  // z kept

  void SetAmmo(int count);      // negative counts as 0
  void SetCalibre(int calibre);  // 0..3; other values are refused
  void SetTextColor(uint32_t argb) { textColor = argb; }
  // Where the row and its count are drawn now (the screen's units).
  void GetExtent(CTL3RECT *out);

  uint32_t textColor;
  I3DTEXTURE2 *textures[HUDAMMO_CALIBRES];
  I3DIMAGE image;
  int32_t calibre;
  int32_t maxShown;
  int32_t cartridges;
  int32_t spacing[HUDAMMO_CALIBRES];
  bool showEmpty;
  char16_t countText[16];

private:
  float TextOffset() const;  // from the row's start to the count
};

intptr_t EcHudAmmo(EntNode *node, int kind, int a, void *p, int b);

// The thumbnail files by calibre.
extern const char *const kHudCartridgeFiles[HUDAMMO_CALIBRES];
