/*
 * Lays out a text on a box, shows it for a set time, then fades text and box out together. Start
 * and ShowText fill captionText, Refresh turns it into shownText and the box edges, and Draw uses
 * those, calling Refresh again when the frame width no longer matches laidOutWidth. Update moves
 * the state from showing to fading to hidden, one timer serving both timed states.
 */
#include "gui/HudCaption.h"

#include "Graphics/I3dQuads.h"
#include "Graphics/I3dState.h"
#include "Src/StrTable.h"
#include "gui/Ctl3Draw.h"
#include "gui/TexFont2.h"

const EntClassInfo HUDCAPTION::classInfo("HUDCAPTION", &HUDBASE::classInfo);
ENTCLASSSTATICS HUDCAPTION::statics("HudCaption");
SHADER1 *HUDCAPTION::shaders[1];

static const char *const kCaptionShaders[] = {"Color", nullptr};

static void HudCaptionDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddFloat("pos.x", VAR2_OFFSET(CTL3BASE, position.x), 0, VF_DEFAULT);
  db.AddFloat("pos.y", VAR2_OFFSET(CTL3BASE, position.y), 0, VF_DEFAULT);
  db.AddFloat("fadePeriod", VAR2_OFFSET(HUDCAPTION, fadePeriod), 1.0f, VF_DEFAULT);
  db.AddColor4bDefault("textColor", VAR2_OFFSET(HUDCAPTION, textColor), 0xFFFFFFFF, VF_DEFAULT);
  db.AddColor4bDefault("frameColor", VAR2_OFFSET(HUDCAPTION, frameColor), 0x2F000000, VF_DEFAULT);
}

intptr_t EcHudCaption(EntNode *node, int kind, int a, void *p, int b) {
  static const CTL3CLASS cls = {&HUDCAPTION::statics, EntMake<HUDCAPTION>, HudCaptionDeclare, kCaptionShaders,
                                HUDCAPTION::shaders};
  return Ctl3ClassProc(&cls, node, kind, a, p, b);
}

int HUDCAPTION::Init(EntNode *entityNode) {
  CTL3BASE::Init(entityNode);
  statics.varDb.ResetDefaults(this);
  captionState = HUDCAPTION_HIDDEN;
  captionText[0] = shownText[0] = 0;
  // Zero marks that no layout was made yet. Refresh leaves it alone while there is no font, so
  // Draw keeps asking for a layout until one arrives.
  laidOutWidth = 0;
  fadeFactor = 1;
  boxLeft = boxTop = boxRight = boxBottom = boxHeight = 0;
  return 0;
}

int HUDCAPTION::Start() {
  CTL3BASE::Start();
  captionState = HUDCAPTION_HIDDEN;
  fadeFactor = 1;
  HudCopyText(captionText, LocGetString(HUD_STR_CAPTION), 256);
  Refresh();
  return 0;
}

void HUDCAPTION::ShowText(const char16_t *newText, float seconds) {
  HudCopyText(captionText, newText, 256);
  captionState = HUDCAPTION_SHOWING;
  timer = seconds;
  fadeFactor = 1;
  Refresh();
}

int HUDCAPTION::Refresh() {
  if (!font)
    return 0;
  const float kPad = 6;  // between the text and the box's sides
  float frameWidth, frameHeight;
  HudGetFrameSize(&frameWidth, &frameHeight);
  HudSetFont(font, 1, CTL3AL_CENTER, CTL3AL_NEAR, textColor);
  // The room for wrapping depends on where the text stands on the screen, so the anchor is added
  // here. The box edges below stay relative to the position, because Draw anchors them.
  const float x = position.x + Ctl3AnchorFraction(horizAnchor) * frameWidth;
  const float room = TexFont2LineRoom(x, CTL3AL_CENTER, frameWidth, kPad + HUDCAPTION_EDGE);
  TexFont2WrapEven(font, captionText, room, shownText, HUDCAPTION_SHOWN_CHARS);
  laidOutWidth = frameWidth;
  float w = 0, h = 0;
  font->MeasureText(shownText, &w, &h, 0);
  const float half = 0.5f * w + kPad;
  boxLeft = position.x - half;
  boxRight = position.x + half;
  boxTop = position.y - 2;
  boxBottom = position.y + h + 2;
  boxHeight = boxBottom - boxTop;
  return 0;
}

int HUDCAPTION::Update(float dt) {
  if (captionState == HUDCAPTION_SHOWING) {
    timer -= dt;
    if (timer <= 0) {
      captionState = HUDCAPTION_FADING;
      // The fade gets its full period; time overshot while showing is not taken from it.
      timer = fadePeriod;
    }
  } else if (captionState == HUDCAPTION_FADING) {
    timer -= dt;
    // A fade period of 0 or less ends the fade at once (no division by it).
    fadeFactor = fadePeriod > 0 ? timer / fadePeriod : 0;
    if (timer <= 0) {
      captionState = HUDCAPTION_HIDDEN;
      fadeFactor = 0;
    }
  }
  return 1;
}

int HUDCAPTION::Draw() {
  if (!TestFlag(EF_VISIBLE) || captionState == HUDCAPTION_HIDDEN)
    return 1;
  float frameWidth, frameHeight;
  HudGetFrameSize(&frameWidth, &frameHeight);
  if (frameWidth != laidOutWidth)
    Refresh();
  HudSetFrame();
  const CTL3RECT box = {boxLeft, boxTop, boxRight, boxBottom};
  CTL3RECT at;
  AnchorRect(&at, &box);
  // Refresh puts the box below the position, and this lifts it by its own height. With a text 20
  // high and an anchored y of 600, the box 598..622 moves to 574..598 and the text starts at 576.
  at.top -= boxHeight;
  at.bottom -= boxHeight;
  const bool fading = captionState == HUDCAPTION_FADING;
  // Halfway through the fade the default frame alpha 0x2F (47) becomes 23.
  const uint32_t boxColor = fading ? HudScaleAlpha(frameColor, fadeFactor) : frameColor;
  if (Ctl3BeginPass(shaders[0], nullptr, boxColor)) {
    I3dSetMinFilter(0, D3DTEXF_POINT);
    I3dSetMagFilter(0, D3DTEXF_POINT);
    I3dSetFogEnable(0);
    I3dDrawQuad(at.left, at.top, at.right, at.bottom, 0.1f);
    Ctl3EndPass(shaders[0]);
  }
  if (font) {
    const VECTOR3 p = HudAnchoredPos(this);
    HudSetFont(font, 1, CTL3AL_CENTER, CTL3AL_NEAR, fading ? HudScaleAlpha(textColor, fadeFactor) : textColor);
    font->DrawText(p.x, p.y - boxHeight, shownText);
  }
  return 1;
}
