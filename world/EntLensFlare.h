// The lens flare "LensFlare": eight sprites drawn in screen space along the
// line from its source point through the screen centre, fading in as the
// source stays on screen, plus a bright glow while the source is near the
// centre. Hidden under water. A sun makes one and moves its source point;
// one placed by a world file stays at the origin. The textures and the
// "DifTexOverlay" shader belong to the class.
#pragma once

#include <cstdint>

#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"

class I3DTEXTURE2;
class SHADER1;

enum { LENSFLARE_ELEMENTS = 8 };

struct LENSFLAREELEMENT {
  int texture;     // 0 "Lens Flare 1", 1 "Lens Flare 2"
  uint32_t argb;   // alpha scaled by the flare's strength
  float size;      // half size in screen units, times masterScale
  float position;  // along the flare line: 1 the source, 0 the screen centre
};

class ENTLENSFLARE : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  static I3DTEXTURE2 *flareTextures[2];  // "Lens Flare 1", "Lens Flare 2"
  static I3DTEXTURE2 *glowTexture;       // "SunGlare"
  static SHADER1 *overlay;               // "DifTexOverlay"
  static float frameTime;                // dt of the last Update of any flare

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // 1
  int Start() override;              // 1
  int Update(float dt) override;     // 0
  int Draw() override;               // 0 when it drew, 1 when hidden

  // Where the sprites of element i are centred for a source projected to
  // (x, y) in -1..1 and a screen aspect: along the line through the centre.
  static void ElementCentre(const LENSFLAREELEMENT &e, float x, float y, float aspect,
                            float *cx, float *cy);

  uint32_t color;  // stored only
  float masterAlpha;
  float masterScale;
  VECTOR3 source;
  float visibility;  // 0..1, grows while on screen, never shrinks
  LENSFLAREELEMENT elements[LENSFLARE_ELEMENTS];
};

// argb with its alpha byte replaced by alpha (0..1) as the colour bytes
// are made: held to the range, so a large factor saturates, never wraps.
uint32_t LensFlareWithAlpha(uint32_t argb, float alpha);

intptr_t EcLensFlare(EntNode *node, int kind, int a, void *p, int b);
