// The score-blip pool "EntScoreBlip": ten floating texts drawn in 2D over
// the hunt, the "+points" of a hit with their growing echo (a burst) and the
// short lines for head shots, long shots and chains. The rules entity keeps
// one pool under "Blips" and fills it through AddScoreBlip and AddTextBlip;
// each text waits its delay, fades in, holds, fades out while it rises (and
// grows), then its slot is free again. A full pool drops new texts. Texts
// run on the game frame time (GameGetDelta), so they stand still while the
// game is paused. Every text is drawn whole inside the pool's frame (the
// HUD's): one that would grow past its sides is drawn no larger than fits.
// Window thread only.
#pragma once

#include <cstdint>

#include "Src/MathVec3.h"
#include "entity/EntClassModule.h"
#include "gui/Ctl3Base.h"

enum {
  SCOREBLIP_POOL = 10,
  SCOREBLIP_TEXT_MAX = 256,
};

enum { BLIP_FREE, BLIP_DELAY, BLIP_FADEIN, BLIP_HOLD, BLIP_FADEOUT };
enum { BLIP_PLAIN, BLIP_BURST };

struct SCOREBLIPTEXT {
  VECTOR3 position{0, 0, 0};  // anchored 2D coordinates of the pool
  char16_t text[SCOREBLIP_TEXT_MAX] = {};
  int32_t phase = BLIP_FREE;
  int32_t kind = BLIP_PLAIN;
  uint32_t color = 0;  // the phases rewrite the alpha byte
  float delay = 0, fadeIn = 0, hold = 0, fadeOut = 0;  // time left of each phase
  float phaseLength = 0;  // full length of the current fading phase
  float riseSpeed = 50;   // added to y per second while shown
  float fontScaleX = 1, fontScaleY = 1;
  int32_t horizAnchor = CTL3A_START, vertAnchor = CTL3A_START;
  float scaleRate = 0;  // growth of the scale per second
  float scale = 1;

  // A plain text in its delay phase with these values, scale 1.
  void Start(const char16_t *source, float delayTime, float fadeInTime, float holdTime, float fadeOutTime,
             uint32_t argb, float fontScale, float rise, float growth, float x, float y, int horizontal,
             int vertical);
  void Update(float dt);
  void SetAlpha(float alpha);  // truncated, into the colour's alpha byte
  // The colour it is drawn in: a burst is a faint echo behind its text, a
  // quarter as opaque (at full strength the text read as drawn twice).
  uint32_t DrawnColor() const;
};

class ENTSCOREBLIP : public CTL3BASE {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Start() override;  // the control's Start, then Refresh; 0
  int Refresh() override { return 0; }
  int Update(float dt) override;  // every text on GameGetDelta; 1
  int Draw() override;            // the shown texts while visible; 1

  // A plain text and its burst in the first two free slots (the burst
  // first, so the plain text draws over it); nothing when fewer than two
  // are free. The burst has no fade-in, half the hold and fade-out, its own
  // colour and grows at burstRate.
  void AddScoreBlip(const char16_t *text, float delay, float fadeIn, float hold, float fadeOut, uint32_t color,
                    uint32_t burstColor, float fontScale, float riseSpeed, float burstRate, float x, float y,
                    int horizAnchor, int vertAnchor);
  // One plain text in the first free slot; nothing when none is free.
  void AddTextBlip(const char16_t *text, float delay, float fadeIn, float hold, float fadeOut, uint32_t color,
                   float fontScale, float riseSpeed, float scaleRate, float x, float y, int horizAnchor,
                   int vertAnchor);
  int CountFree() const;
  // Where a text to be shown at (x, y), its centre from the frame's top
  // left corner, stays whole inside the frame: wrapped into even lines, as
  // the HUD's captions are, when wider than the frame less its edges (the
  // lines to out, SCOREBLIP_TEXT_MAX characters at most); its middle at
  // least `side` from the frame's sides (when it is that narrow) and from
  // its bottom; its top not above `top` once it has risen `rise`. In a
  // frame too low for both the bottom wins. Without the font the text is
  // copied as it is.
  void Place(const char16_t *text, float rise, float top, float side, float *x, float *y, char16_t *out) const;

  SCOREBLIPTEXT texts[SCOREBLIP_POOL];

private:
  SCOREBLIPTEXT *FindFree(SCOREBLIPTEXT *after);
  // The largest scale at most t's own at which t drawn at `at` stays
  // inside the frame.
  float FittedScale(const SCOREBLIPTEXT &t, const VECTOR3 &at) const;
};

intptr_t EcEntScoreBlip(EntNode *node, int kind, int a, void *p, int b);
