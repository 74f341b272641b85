/*
 * Draws a meter from three layers: backdrop, fill and glow. SetValue stores the value and gives it
 * to a spring as target; Update moves the spring and recuts the fill to FillWidth, and Draw puts
 * the layers on screen. The threshold is compared with the stored value and not with the spring,
 * so glow and prompt can react before the fill has caught up. Start empties the meter, so values
 * have to be set after it.
 */
#include "gui/HudVision.h"

#include <cmath>

#include "entity/EntLive.h"
#include "gui/Ctl3Draw.h"
#include "gui/Ctl3GraphicButton.h"

const EntClassInfo HUDVISION::classInfo("HUDVISION", &HUDBASE::classInfo);
ENTCLASSSTATICS HUDVISION::statics("HudVision");
SHADER1 *HUDVISION::shaders[1];

static const char *const kVisionShaders[] = {"Hud", nullptr};

static void HudVisionDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddFloat("pos.x", VAR2_OFFSET(CTL3BASE, position.x), 0, VF_DEFAULT);
  db.AddFloat("pos.y", VAR2_OFFSET(CTL3BASE, position.y), 0, VF_DEFAULT);
  db.AddInt("value", VAR2_OFFSET(HUDVISION, value), 0, VF_DEFAULT);
  db.AddInt("threshold", VAR2_OFFSET(HUDVISION, threshold), 100, VF_DEFAULT);
  db.AddInt("capacity", VAR2_OFFSET(HUDVISION, capacity), 100, VF_DEFAULT);
}

intptr_t EcHudVision(EntNode *node, int kind, int a, void *p, int b) {
  static const CTL3CLASS cls = {&HUDVISION::statics, EntMake<HUDVISION>, HudVisionDeclare, kVisionShaders,
                                HUDVISION::shaders};
  return Ctl3ClassProc(&cls, node, kind, a, p, b);
}

int HUDVISION::Init(EntNode *entityNode) {
  CTL3BASE::Init(entityNode);
  statics.varDb.ResetDefaults(this);
  backdropTexture = fillTexture = glowTexture = nullptr;
  HudLoadTexture(&backdropTexture, "TMB1HudDashboardBlack.dds");
  HudLoadTexture(&fillTexture, "TMB1HudDashboardRed.dds");
  HudLoadTexture(&glowTexture, "TMB1HudDashboardGlow.dds");
  backdropImage = fillImage = glowImage = I3DIMAGE{};
  glowX = glowY = 0;
  glowAlpha = 1;
  leftInset = rightInset = 0;
  level = FLTSPRING();
  level.SetSmoothTime(0.25f);
  prompt = nullptr;
  ENTBASE *parent = GetParent();
  // Both are needed: the parent to hold the text and the hook to create it. Otherwise prompt stays
  // null, which ShowPrompt, HidePrompt and Draw accept through GetPrompt.
  if (parent && gCtl3AddText) {
    prompt = gCtl3AddText(u"Press [SPACEBAR] for Tarvo Vision", 0, -100, CTL3AL_CENTER, parent);
    if (prompt) {
      prompt->SetAnchor(CTL3A_CENTER, CTL3A_END);
      prompt->SetVisible(false);
    }
  }
  return 0;
}

int HUDVISION::Start() {
  CTL3BASE::Start();
  value = 0;
  glowAlpha = 1;
  // Reset puts the spring itself at 0, where SetTarget would let the fill glide down from its old
  // level.
  level.Reset(0);
  level.SetSmoothTime(0.25f);
  const int w = static_cast<int>(width), h = static_cast<int>(height);
  HudSetImage(&backdropImage, backdropTexture, 0, 0, w, h);
  // The fill has its full width only until the first Update recuts it.
  HudSetImage(&fillImage, fillTexture, 0, 0, w, h);
  HudSetImage(&glowImage, glowTexture, 0, 0, w, h);
  Refresh();
  return 0;
}

// Only the textures are released here; the prompt is left to the parent that owns it.
int HUDVISION::Destroy() {
  Ctl3ReleaseTexture(&backdropTexture);
  Ctl3ReleaseTexture(&fillTexture);
  Ctl3ReleaseTexture(&glowTexture);
  return CTL3BASE::Destroy();
}

CTL3BASE *HUDVISION::GetPrompt() const {
  // The parent owns the prompt: a script may have destroyed it.
  return prompt && EntLiveFind(prompt) ? prompt : nullptr;
}

void HUDVISION::SetValue(int v) {
  value = v;
  level.SetTarget(static_cast<float>(v));
}

void HUDVISION::ShowPrompt() {
  if (CTL3BASE *p = GetPrompt())
    p->SetVisible(true);
}

void HUDVISION::HidePrompt() {
  if (CTL3BASE *p = GetPrompt())
    p->SetVisible(false);
}

int HUDVISION::FillWidth() const {
  // Guards the division below; a meter without capacity shows just the left inset.
  if (capacity <= 0)
    return leftInset;
  const float inner = width - static_cast<float>(rightInset) - static_cast<float>(leftInset);
  // With width 200, both insets 10, capacity 100 and level 50 this is 0.5 * 180 + 10 = 100.
  const int fill =
      static_cast<int>(level.GetValue() / static_cast<float>(capacity) * inner + static_cast<float>(leftInset));
  // A level far enough below 0 would make the width negative, so it stops at 0.
  return fill > 0 ? fill : 0;
}

int HUDVISION::Update(float dt) {
  level.Update(dt);
  HudSetImage(&fillImage, fillTexture, 0, 0, FillWidth(), static_cast<int>(height));
  // The timer drives the prompt's throb and stands still below the threshold, so the throb resumes
  // where it stopped.
  if (value >= threshold)
    timer += dt;
  return 0;
}

int HUDVISION::Draw() {
  if (!TestFlag(EF_VISIBLE))
    return 1;
  if (!Ctl3BeginPass(shaders[0], backdropTexture, 0xFFFFFFFF))
    return 1;
  HudSetFrame();
  const CTL3RECT r = {position.x, position.y, position.x + width, position.y + height};
  AnchorRect(&screenRect, &r);
  const float l = screenRect.left, t = screenRect.top;
  if (backdropTexture)
    backdropImage.Draw(l, t);
  if (fillTexture) {
    HudBindTexture(fillTexture);
    fillImage.Draw(l, t);
  }
  if (value >= threshold) {
    glowAlpha = static_cast<float>(GetPulseAlpha()) / 255;
    if (glowTexture) {
      HudBindTexture(glowTexture);
      // This changes the colour for whatever follows in the pass, so the glow comes after the
      // backdrop and the fill, which need plain white.
      HudSetPassColor(HudWithAlpha(0xFFFFFFFF, glowAlpha));
      glowImage.Draw(l + static_cast<float>(glowX), t + static_cast<float>(glowY));
    }
    // The prompt's opacity runs from 0.1 at timer 0 to 1 at about 0.79 s and back, one throb in
    // about 1.57 s. Setting the colour does not show a hidden prompt.
    if (CTL3BASE *p = GetPrompt())
      p->SetColor(HudWithAlpha(0xFFFFFFFF, 0.1f + 0.9f * std::fabs(std::sin(2 * timer))));
  }
  Ctl3EndPass(shaders[0]);
  return 1;
}
