// The health pips "HudHealth": up to ten hearts from right to left (pip 0 the
// rightmost, 28 + spacing apart) that grow in over a second when health is
// gained and collapse over a second when it is lost.
#pragma once

#include "Graphics/I3dImage.h"
#include "gui/HudBase.h"

enum { HUDPIP_HIDDEN = 0, HUDPIP_SHOWN = 1, HUDPIP_COLLAPSING = 2, HUDPIP_GROWING = 3, HUDHEALTH_PIPS = 10 };

struct HUDPIP {
  int32_t state;
  float scale;

  // Scale 1 for shown and collapsing, 0 for growing, kept for hidden.
  void SetState(int s);
  void Show() { state = HUDPIP_SHOWN; }
  void Update(float dt);
};

class HUDHEALTH : public HUDBASE {
public:
  CTL3_LEAF_SLOTS()
  static SHADER1 *shaders[1];  // "Hud"

  int Init(EntNode *node) override;  // property defaults, pips as "health"; 0
  int Start() override;              // pip texture and image; 0
  int Destroy() override;
  int Update(float dt) override;  // 0
  int Draw() override;            // 1
  void SetPosXY(int x, int y) override;  // z kept

  // 0..10; other values, and the health held, change nothing.
  void SetHealth(int health);
  void SetSpacing(int n) { spacing = n; }
  // Where pip 0..9 stands at its full size (the screen's units).
  void GetPipRect(int pip, CTL3RECT *out) const;

  HUDPIP pips[HUDHEALTH_PIPS];
  int32_t spacing;
  I3DTEXTURE2 *texture;
  I3DIMAGE image;
  int32_t health;

private:
  void ShowPipsOfHealth();
};

intptr_t EcHudHealth(EntNode *node, int kind, int a, void *p, int b);
