// The slide show "Ctl3SlideShow": a numbered series of images
// ("%s%02i.dds" of its base name, 00 to 15, counted up to the first missing
// file) shown one after another in a rectangle: each held for holdTime,
// then the next faded over it in fadeTime (0 cuts), all on game time; a
// frame step above 1 s (a stall) counts as 0. Its own "SlideShow" shader
// blends the next image over the current one by the texture factor's alpha.
// With no image file both textures are the default texture.
#pragma once

#include "Src/Color4f.h"
#include "gui/Ctl3Class.h"

class I3DTEXTURE2;
class SHADER1;

enum { CTL3SLIDES_MAX = 16 };

class CTL3SLIDESHOW : public CTL3BASE {
public:
  CTL3_LEAF_SLOTS()
  static SHADER1 *shader;  // "SlideShow", made by the class

  int Init(EntNode *node) override;  // 0
  int Start() override;              // the first two images, hold phase; 0
  int Destroy() override;
  int Update(float dt) override;  // 1
  int Draw() override;            // 0 without visible or images
  int Refresh() override;         // rectangle and image count; 0

  CTL3SLIDESHOW *SetTexture(const char *baseName);
  CTL3SLIDESHOW *SetTimes(float hold, float fade) { holdTime = hold; fadeTime = fade; return this; }

  char textureName[CTL3_FILE_MAX];
  float fadeTime, holdTime;
  COLOR4F uv;
  I3DTEXTURE2 *current, *next;
  float timer;
  float blend;
  bool fading;
  int32_t imageCount;
  int32_t nextIndex;

private:
  I3DTEXTURE2 *LoadNext();
  void MoveOn();
};

intptr_t EcCtl3Slideshow(EntNode *node, int kind, int a, void *p, int b);

// The single pass of "SlideShow": slot 0's texture, slot 1's blended over it
// by the alpha of slot 0's colour (the texture factor), alpha from slot 0's
// texture.
void SlideShowPass();
