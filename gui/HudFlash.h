// The glare flash "HudFlash": a glare quad over the screen centre in clip
// space (half size 1 covers the width) whose colour fades out over the
// period given to Flash. A world entity; nothing in the game creates it.
#pragma once

#include <cstdint>

#include "entity/EntTypical.h"

class I3DTEXTURE2;
class SHADER1;

class HUDFLASH : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }
  static SHADER1 *shader;  // "DifTexOverlay"

  int Init(EntNode *node) override;  // 0
  int Start() override;              // the glare texture; 0
  int Destroy() override;
  int Update(float dt) override;  // 0
  int Draw() override;            // 1

  // Shows the glare in argb fading out over period (0: nothing shows).
  void Flash(float period, uint32_t argb);

  uint32_t flashColor;
  I3DTEXTURE2 *texture;
  float period;
  float flashTimer;
  float halfSize;
};

intptr_t EcHudFlash(EntNode *node, int kind, int a, void *p, int b);
