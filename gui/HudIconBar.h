// The icon bar "HudIconBar": six equipment thumbnails side by side about
// its anchored position (slots 1-4, then the wide slots 0 and 5: 85 x 43,
// the others 43 x 43);
// an empty slot draws nothing, and SetShown (false) hides the whole bar.
#pragma once

#include "Graphics/I3dImage.h"
#include "gui/HudBase.h"

enum { HUDICONBAR_SLOTS = 6 };

class HUDICONBAR : public HUDBASE {
public:
  CTL3_LEAF_SLOTS()
  static SHADER1 *shaders[1];  // "Hud"

  int Init(EntNode *node) override;  // empty slots, shown; 0
  int Start() override;              // 0
  int Destroy() override;
  int Update(float) override { return 1; }
  int Draw() override;  // 1

  // Gives back the slot's thumbnail, then loads fileName (null: the slot
  // stays empty). Slots outside 0..5 are refused.
  void SetIcon(int slot, const char *fileName);
  void SetShown(bool on) { shown = on; }
  // Where a filled slot was drawn last (false for an empty slot).
  bool GetSlotRect(int slot, CTL3RECT *out) const;

  I3DTEXTURE2 *textures[HUDICONBAR_SLOTS];
  I3DIMAGE images[HUDICONBAR_SLOTS];
  int32_t offsetX[HUDICONBAR_SLOTS], offsetY[HUDICONBAR_SLOTS];
  bool shown;
};

intptr_t EcHudIconBar(EntNode *node, int kind, int a, void *p, int b);
