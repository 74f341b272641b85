/*
 * Shows the control's name as a message that swells briefly and fades at the end. Flash starts two
 * clocks: flashTimer runs down and decides visibility and alpha, while popTime runs up and gives
 * Update the text scale for Draw.
 */
#include "gui/HudFlashMessage.h"

#include "gui/TexFont2.h"

const EntClassInfo HUDFLASHMESSAGE::classInfo("HUDFLASHMESSAGE", &CTL3BASE::classInfo);
ENTCLASSSTATICS HUDFLASHMESSAGE::statics("HudFlashMessage");

static void HudFlashMessageDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddSeparator("Position:");
  db.AddFloat("pos.x", VAR2_OFFSET(CTL3BASE, position.x), 0, VF_DEFAULT);
  db.AddFloat("pos.y", VAR2_OFFSET(CTL3BASE, position.y), 0, VF_DEFAULT);
  db.AddColor4bDefault("color", VAR2_OFFSET(HUDFLASHMESSAGE, flashColor), 0xFFFFFFFF, VF_DEFAULT);
}

intptr_t EcHudFlashMessage(EntNode *node, int kind, int a, void *p, int b) {
  static const CTL3CLASS cls = {&HUDFLASHMESSAGE::statics, EntMake<HUDFLASHMESSAGE>, HudFlashMessageDeclare,
                                nullptr, nullptr};
  return Ctl3ClassProc(&cls, node, kind, a, p, b);
}

int HUDFLASHMESSAGE::Init(EntNode *entityNode) {
  CTL3BASE::Init(entityNode);
  flashColor = 0xFFFFFFFF;
  // Not above 0, so nothing is drawn until Flash is called.
  flashTimer = -1;
  popTime = 0;
  startScale = scale = 1.0f;
  popScale = 1.75f;
  popPeriod = 0.5f;
  return 0;
}

int HUDFLASHMESSAGE::Start() {
  CTL3BASE::Start();
  startScale = 1.0f;
  popScale = 1.75f;
  popPeriod = 0.5f;
  popTime = 0;
  scale = 1.0f;
  Refresh();
  return 0;
}

void HUDFLASHMESSAGE::Flash() {
  flashTimer = 2.0f;
  popTime = 0;
}

int HUDFLASHMESSAGE::Update(float dt) {
  popTime += dt;
  // The scale rises from 1 to 1.75 at 0.25 s and is back at 1 from 0.5 s on.
  scale = HudPopScale(startScale, popScale, popTime, popPeriod);
  if (flashTimer > 0)
    flashTimer -= dt;
  return 0;
}

int HUDFLASHMESSAGE::Draw() {
  if (flashTimer <= 0 || !TestFlag(EF_VISIBLE))
    return 1;
  VECTOR3 at;
  if (!HudBeginText(this, &at))
    return 1;
  // Opaque until the last quarter second, then fading: with 0.125 s left the alpha is 127.
  const uint32_t white = flashTimer < 0.25f ? HudWithAlpha(0xFFFFFFFF, flashTimer / 0.25f) : 0xFFFFFFFFu;
  HudSetFont(font, scale, CTL3AL_CENTER, CTL3AL_NEAR, white);
  font->DrawTextA(at.x, at.y, name);
  return 1;
}
