/*
 * Runs a fixed pool of floating texts, each stepped through delay, fade-in, hold and fade-out
 * until its slot is free again. Declaring the class loads one font for every pool and releasing
 * the class drops it, so drawing and measuring first test that it is there. The Add methods claim
 * free slots, Update advances the slots, and Draw switches to a 2D projection, shrinks what would
 * leave the frame and puts the old transforms back. Place is for callers that want a text wrapped
 * and moved into the frame before they add it. Since the font is shared, its look is set again
 * before each measurement or drawing.
 */
#include "game/EntScoreBlip.h"

#include <algorithm>

#include "Graphics/I3dScene.h"
#include "Src/Dx9Kernel.h"
#include "Src/Dx9KernelView.h"
#include "Src/I3dWideScale.h"
#include "entity/GameEvents.h"
#include "gui/HudBase.h"
#include "gui/TexFont2.h"

const EntClassInfo ENTSCOREBLIP::classInfo("ENTSCOREBLIP", &CTL3BASE::classInfo);
ENTCLASSSTATICS ENTSCOREBLIP::statics("EntScoreBlip");

namespace {

TEXFONT2 *gBlipFont;  // "Fonts\Hard Compound_20", held while the class is declared

int ScoreBlipReleaseClass() {
  if (gBlipFont)
    gBlipFont->Release();
  gBlipFont = nullptr;
  return 0;
}

// Keeps at most SCOREBLIP_TEXT_MAX - 1 characters and ends the copy with a zero; a null source
// gives an empty text.
void ScoreBlipCopyText(char16_t *out, const char16_t *text) {
  int n = 0;
  for (; text && text[n] && n < SCOREBLIP_TEXT_MAX - 1; ++n)
    out[n] = text[n];
  out[n] = 0;
}

// The pool's own look: the font is shared with controls that leave their
// spacing and slant on it.
void ScoreBlipSetFont(float scale) {
  gBlipFont->SetScale(scale, scale);
  gBlipFont->SetCharSpacing(0);
  gBlipFont->SetSpacing(0);
  // Place and FittedScale count on these alignments: each line spreads evenly about x, and the
  // first line's middle lies on y.
  gBlipFont->SetHAlign(1);
  gBlipFont->SetVAlign(1);
}

// Counts line breaks plus one, so an empty text is still one line.
int ScoreBlipLines(const char16_t *text) {
  int lines = 1;
  for (; *text; ++text)
    lines += *text == u'\n';
  return lines;
}

}  // namespace

intptr_t EcEntScoreBlip(EntNode *node, int kind, int a, void *p, int b) {
  switch (kind) {
  case ECM_DECLARE: {
    CTL3BASE::SetDataPath(static_cast<const char *>(p));
    VARDB2 &db = ENTSCOREBLIP::statics.varDb;
    db.SetName(ENTSCOREBLIP::statics.name);
    db.AddSeparator("Position:");
    db.AddFloat("pos.x", VAR2_OFFSET(CTL3BASE, position.x), 0.0f, VF_DEFAULT);
    db.AddFloat("pos.y", VAR2_OFFSET(CTL3BASE, position.y), 0.0f, VF_DEFAULT);
    ScoreBlipReleaseClass();  // a second declaration does not leak the first's
    gBlipFont = TexFont2Load(CTL3BASE::MakePath("Fonts\\Hard Compound_20.abc"));
    return 0;
  }
  case ECM_RELEASE:
    return ScoreBlipReleaseClass();
  default:
    return EntClassProcCommon(&ENTSCOREBLIP::statics, EntMake<ENTSCOREBLIP>, node, kind, a, p, b);
  }
}

// The whole slot is reset before anything is stored, so the kind goes back to plain and the scale
// to 1. The source must therefore not point into this slot's own text. The slot counts as taken
// from here on, even with a delay of 0.
void SCOREBLIPTEXT::Start(const char16_t *source, float delayTime, float fadeInTime, float holdTime,
                          float fadeOutTime, uint32_t argb, float fontScale, float rise, float growth, float x,
                          float y, int horizontal, int vertical) {
  *this = SCOREBLIPTEXT{};
  ScoreBlipCopyText(text, source);
  position = VECTOR3{x, y, 0};
  phase = BLIP_DELAY;
  color = argb;
  delay = delayTime;
  fadeIn = fadeInTime;
  hold = holdTime;
  fadeOut = fadeOutTime;
  riseSpeed = rise;
  fontScaleX = fontScaleY = fontScale;
  horizAnchor = horizontal;
  vertAnchor = vertical;
  scaleRate = growth;
}

// The range is cut before the cast because converting a negative or too large float to an integer
// is undefined; 127.5 becomes 127.
void SCOREBLIPTEXT::SetAlpha(float alpha) {
  const uint32_t a = alpha <= 0 ? 0u : alpha >= 255 ? 255u : static_cast<uint32_t>(alpha);
  color = (color & 0x00FFFFFFu) | a << 24;
}

// Each phase lasts at least one update; the delay moves nothing, every
// later phase rises and grows.
void SCOREBLIPTEXT::Update(float dt) {
  float alpha = 255;
  switch (phase) {
  case BLIP_DELAY:
    delay -= dt;
    if (delay <= 0) {
      delay = 0;
      phase = BLIP_FADEIN;
      // The full length is noted before the countdown starts, since fadeIn itself is used up and
      // the alpha needs the ratio of the two.
      phaseLength = fadeIn;
      // Draw shows a text from this phase on, so without this it would flash at its starting alpha
      // for one frame.
      SetAlpha(0);
    }
    return;
  case BLIP_FADEIN:
    fadeIn -= dt;
    if (fadeIn <= 0) {
      fadeIn = 0;
      phase = BLIP_HOLD;
      phaseLength = hold;
    }
    // With a fade of 0.5 s and 0.4 s left the alpha is 255 - 0.8 * 255 = 51. On the update that
    // ends the fade, phaseLength already holds the hold time, but fadeIn is 0 and the result is
    // 255 all the same.
    alpha = phaseLength > 0 ? 255 - fadeIn / phaseLength * 255 : 255;
    break;
  case BLIP_HOLD:
    hold -= dt;
    if (hold <= 0) {
      hold = 0;
      phase = BLIP_FADEOUT;
      phaseLength = fadeOut;
    }
    break;
  case BLIP_FADEOUT:
    fadeOut -= dt;
    if (fadeOut <= 0) {
      fadeOut = 0;
      phase = BLIP_FREE;
    }
    // Runs the other way: 0.1 s left of 0.5 s gives 51. A fade of length 0 goes straight to 0
    // instead of dividing by it.
    alpha = phaseLength > 0 ? fadeOut / phaseLength * 255 : 0;
    break;
  default:
    return;
  }
  scale += dt * scaleRate;
  position.y += dt * riseSpeed;
  SetAlpha(alpha);
}

uint32_t SCOREBLIPTEXT::DrawnColor() const {
  if (kind != BLIP_BURST)
    return color;
  // Only the returned value is dimmed, so the stored alpha stays the phases' own: 0xFFFFCC00 is
  // drawn as 0x3FFFCC00.
  return (color >> 24) / 4 << 24 | (color & 0x00FFFFFFu);
}

int ENTSCOREBLIP::Start() {
  CTL3BASE::Start();
  Refresh();
  return 0;
}

// Searches only the slots past `after`, so a second search cannot return the slot just found,
// which still reads as free.
SCOREBLIPTEXT *ENTSCOREBLIP::FindFree(SCOREBLIPTEXT *after) {
  for (SCOREBLIPTEXT *t = after ? after + 1 : texts; t < texts + SCOREBLIP_POOL; ++t)
    if (t->phase == BLIP_FREE)
      return t;
  return nullptr;
}

int ENTSCOREBLIP::CountFree() const {
  int n = 0;
  for (const SCOREBLIPTEXT &t : texts)
    n += t.phase == BLIP_FREE;
  return n;
}

void ENTSCOREBLIP::AddScoreBlip(const char16_t *text, float delay, float fadeIn, float hold, float fadeOut,
                                uint32_t color, uint32_t burstColor, float fontScale, float riseSpeed,
                                float burstRate, float x, float y, int horizAnchor, int vertAnchor) {
  // Both slots are found before either is written; with one slot free nothing changes and it stays
  // free.
  SCOREBLIPTEXT *burst = FindFree(nullptr);
  SCOREBLIPTEXT *plain = burst ? FindFree(burst) : nullptr;
  if (!plain)
    return;
  plain->Start(text, delay, fadeIn, hold, fadeOut, color, fontScale, riseSpeed, 0, x, y, horizAnchor, vertAnchor);
  *burst = *plain;
  // The copy shares the plain text's delay, position and rise, so both appear together. A hold of
  // 1 s and a fade-out of 0.5 s become 0.5 s and 0.25 s here.
  burst->kind = BLIP_BURST;
  burst->fadeIn = 0;
  burst->hold = hold / 2;
  burst->fadeOut = fadeOut / 2;
  burst->color = burstColor;
  burst->scaleRate = burstRate;
}

void ENTSCOREBLIP::AddTextBlip(const char16_t *text, float delay, float fadeIn, float hold, float fadeOut,
                               uint32_t color, float fontScale, float riseSpeed, float scaleRate, float x, float y,
                               int horizAnchor, int vertAnchor) {
  if (SCOREBLIPTEXT *t = FindFree(nullptr))
    t->Start(text, delay, fadeIn, hold, fadeOut, color, fontScale, riseSpeed, scaleRate, x, y, horizAnchor,
             vertAnchor);
}

void ENTSCOREBLIP::Place(const char16_t *text, float rise, float top, float side, float *x, float *y,
                         char16_t *out) const {
  float frameWidth, frameHeight;
  HudGetFrameSize(&frameWidth, &frameHeight);
  float width = 0, height = 0, half = 0;
  if (gBlipFont) {
    ScoreBlipSetFont(1);
    TexFont2WrapEven(gBlipFont, text, frameWidth - 2 * TEXFONT2_EDGE, out, SCOREBLIP_TEXT_MAX);
    gBlipFont->MeasureText(out, &width, &height, 0);
    half = gBlipFont->fontHeight / 2;  // drawn centred, the first line's top lies that far above y
  } else {
    ScoreBlipCopyText(out, text);
  }
  // Half the text plus the edge must fit on either side of x. If twice that exceeds the frame, x
  // is centred, because std::clamp needs its lower bound not to exceed its upper one.
  const float xMin = std::max(side, width / 2 + TEXFONT2_EDGE);
  *x = 2 * xMin > frameWidth ? frameWidth / 2 : std::clamp(*x, xMin, frameWidth - xMin);
  // The text's bottom lies at y - half + height, which gives this bound. It is applied after the
  // top bound, so it wins when the two cross.
  const float yMax = std::min(frameHeight - side, frameHeight - TEXFONT2_EDGE - height + half);
  *y = std::min(std::max(*y, top + TEXFONT2_EDGE + rise + half), yMax);
}

// A text is drawn from half the font's height above its point (the burst
// that much higher for each of its growth's lines), its lines a line apart
// whatever its scale, each glyph as high as the scaled font.
float ENTSCOREBLIP::FittedScale(const SCOREBLIPTEXT &t, const VECTOR3 &at) const {
  float frameWidth, frameHeight;
  HudGetFrameSize(&frameWidth, &frameHeight);
  ScoreBlipSetFont(1);
  float width = 0, height = 0;
  gBlipFont->MeasureText(t.text, &width, &height, 0);
  const float lineHeight = gBlipFont->GetLineHeight(), fontHeight = gBlipFont->fontHeight;
  const float grow = t.kind == BLIP_BURST ? lineHeight / 2 : 0;  // how much higher per unit of scale
  // `top` is where the glyphs would start at scale 0; a burst's real top is top - grow * scale.
  // With a line height of 24, a font height of 20, an edge of 2 and at.y 30, top is 32 and the
  // scale may reach (32 - 2) / 12 = 2.5.
  const float top = at.y + grow - fontHeight / 2, lowerLines = lineHeight * (ScoreBlipLines(t.text) - 1);
  float scale = t.scale;
  if (width > 0)
    scale = std::min(scale, TexFont2LineRoom(at.x, 1, frameWidth, TEXFONT2_EDGE) / width);
  if (grow > 0)
    scale = std::min(scale, (top - TEXFONT2_EDGE) / grow);
  // The bottom moves down by fontHeight - grow per unit of scale. If that is not positive, growth
  // never lowers it and the division would be meaningless.
  if (fontHeight > grow)
    scale = std::min(scale, (frameHeight - TEXFONT2_EDGE - top - lowerLines) / (fontHeight - grow));
  return scale;
}

int ENTSCOREBLIP::Update(float) {
  // One delta serves all slots, so a burst and its plain text leave their equal delays on the same
  // update.
  const float dt = GameGetDelta();
  for (SCOREBLIPTEXT &t : texts)
    t.Update(dt);
  return 1;
}

int ENTSCOREBLIP::Draw() {
  if (!(flags & EF_VISIBLE) || !gBlipFont)
    return 1;
  MATRIX4 view, projection, world, ortho, identity;
  D3dGetViewMatrix(&view);
  D3dGetProjectionMatrix(&projection);
  D3dGetWorldMatrix(&world);
  Mat4Identity(&identity);
  I3dSetProjectionTransform(
      I3dOrthoMatrix(&ortho, gDx9.screenWidth * I3dGetWideScale(), static_cast<float>(gDx9.screenHeight), 0, 200),
      0);
  I3dSetViewTransform(&identity);
  I3dSetWorldTransform(&identity);
  const float lineHeight = gBlipFont->GetLineHeight();
  for (const SCOREBLIPTEXT &t : texts) {
    // Relies on the enum order: free and delayed slots are the two values below BLIP_FADEIN.
    if (t.phase < BLIP_FADEIN)
      continue;
    // AnchorPoint takes no anchors of its own, so each text's are set on the pool just before it.
    SetAnchor(t.horizAnchor, t.vertAnchor);
    VECTOR3 at;
    AnchorPoint(&at, &t.position);
    const float scale = FittedScale(t, at);
    if (scale <= 0)
      continue;  // its point lies off the frame
    // Has to follow FittedScale, which leaves the font at scale 1.
    ScoreBlipSetFont(scale);
    gBlipFont->SetColor(t.DrawnColor());
    // The echo grows about the plain text's middle line.
    const float y = t.kind == BLIP_BURST ? at.y - (lineHeight * scale / 2 - lineHeight / 2) : at.y;
    gBlipFont->DrawText(at.x, y, t.text);
  }
  gBlipFont->SetScale(1, 1);
  I3dSetWorldTransform(&world);
  I3dSetViewTransform(&view);
  I3dSetProjectionTransform(&projection, 0);
  return 1;
}
