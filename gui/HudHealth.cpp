/*
 * Draws a health value as a row of hearts and animates changes to it. SetHealth moves the value at
 * once and marks the affected pips as growing or collapsing; Update then advances their scale, and
 * Draw paints the pips that are not hidden, scaled about their middle. Init and Start instead
 * place the pips at rest through ShowPipsOfHealth, so the first health appears without animation.
 * Pips below the health value are shown or growing, the rest hidden or collapsing.
 */
#include "gui/HudHealth.h"

#include "Graphics/I3dScene.h"
#include "gui/Ctl3Draw.h"
#include "gui/Ctl3GraphicButton.h"

const EntClassInfo HUDHEALTH::classInfo("HUDHEALTH", &HUDBASE::classInfo);
ENTCLASSSTATICS HUDHEALTH::statics("HudHealth");
SHADER1 *HUDHEALTH::shaders[1];

static const char *const kHealthShaders[] = {"Hud", nullptr};

static void HudHealthDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddSeparator("Position:");
  db.AddFloat("pos.x", VAR2_OFFSET(CTL3BASE, position.x), 0, VF_DEFAULT);
  db.AddFloat("pos.y", VAR2_OFFSET(CTL3BASE, position.y), 0, VF_DEFAULT);
  db.AddColor4bDefault("color", VAR2_OFFSET(CTL3BASE, color), 0xFFFFFFFF, VF_DEFAULT);
  db.AddInt("spacing", VAR2_OFFSET(HUDHEALTH, spacing), 0, VF_DEFAULT);
  db.AddInt("health", VAR2_OFFSET(HUDHEALTH, health), 4, VF_DEFAULT);
}

intptr_t EcHudHealth(EntNode *node, int kind, int a, void *p, int b) {
  static const CTL3CLASS cls = {&HUDHEALTH::statics, EntMake<HUDHEALTH>, HudHealthDeclare, kHealthShaders,
                                HUDHEALTH::shaders};
  return Ctl3ClassProc(&cls, node, kind, a, p, b);
}

void HUDPIP::SetState(int s) {
  state = s;
  // A collapse starts from full size even if the pip was still growing; hiding leaves the scale
  // alone, since Draw skips hidden pips.
  if (s == HUDPIP_SHOWN || s == HUDPIP_COLLAPSING)
    scale = 1;
  else if (s == HUDPIP_GROWING)
    scale = 0;
}

void HUDPIP::Update(float dt) {
  if (state == HUDPIP_COLLAPSING) {
    scale -= dt;
    if (scale <= 0)
      state = HUDPIP_HIDDEN;
  } else if (state == HUDPIP_GROWING) {
    scale += dt;
    // Going through SetState puts the scale at exactly 1, removing the overshoot of the last step.
    if (scale >= 1)
      SetState(HUDPIP_SHOWN);
  }
}

void HUDHEALTH::ShowPipsOfHealth() {
  // A world file may give any "health": the pips hold 0..10.
  health = health < 0 ? 0 : health > HUDHEALTH_PIPS ? HUDHEALTH_PIPS : health;
  for (int i = 0; i < HUDHEALTH_PIPS; ++i) {
    pips[i].scale = 1;
    pips[i].state = i < health ? HUDPIP_SHOWN : HUDPIP_HIDDEN;
  }
}

int HUDHEALTH::Init(EntNode *entityNode) {
  CTL3BASE::Init(entityNode);
  statics.varDb.ResetDefaults(this);
  texture = nullptr;
  image = I3DIMAGE{};
  ShowPipsOfHealth();
  return 0;
}

int HUDHEALTH::Start() {
  CTL3BASE::Start();
  // The pips follow a "health" that the world file set after Init.
  ShowPipsOfHealth();
  HudLoadTexture(&texture, "TMB1HudParts.dds");
  HudSetImage(&image, texture, 78, 2, 101, 22);
  width = static_cast<float>(image.width);
  height = static_cast<float>(image.height);
  Refresh();
  return 0;
}

int HUDHEALTH::Destroy() {
  Ctl3ReleaseTexture(&texture);
  return CTL3BASE::Destroy();
}

void HUDHEALTH::SetPosXY(int x, int y) {
  position.x = static_cast<float>(x);
  position.y = static_cast<float>(y);
}

void HUDHEALTH::SetHealth(int h) {
  if (h < 0 || h > HUDHEALTH_PIPS || h == health)
    return;
  if (h > health) {
    // Going from 4 to 6 grows pips 4 and 5, the first ones past the old health.
    for (int i = health; i < h; ++i)
      pips[i].SetState(HUDPIP_GROWING);
    health = h;
    return;
  }
  // Health drops before it is used as an index, so a fall from 6 to 4 collapses pip 5, then pip 4.
  while (health > h)
    pips[--health].SetState(HUDPIP_COLLAPSING);
}

int HUDHEALTH::Update(float dt) {
  for (HUDPIP &pip : pips)
    pip.Update(dt);
  return 0;
}

int HUDHEALTH::Draw() {
  if (!TestFlag(EF_VISIBLE))
    return 1;
  if (!Ctl3BeginPass(shaders[0], texture, 0xFFFFFFFF))
    return 1;
  HudSetFrame();
  for (int i = 0; i < HUDHEALTH_PIPS; ++i) {
    const HUDPIP &pip = pips[i];
    if (pip.state != HUDPIP_HIDDEN && image.width > 0) {
      CTL3RECT r;
      GetPipRect(i, &r);
      MATRIX4 m;
      Mat4Identity(&m);
      m.m[0][0] = m.m[1][1] = pip.scale;
      // The translation keeps the point 11 right of and below the corner fixed while scaling: with
      // left 100 and scale 0.5 it is 55.5, so x 111 stays at 111 and x 100 moves to 105.5.
      m.m[3][0] = (r.left + 11) * (1 - pip.scale);
      m.m[3][1] = (r.top + 11) * (1 - pip.scale);
      I3dSetWorldTransform(&m);
      image.Draw(r.left, r.top);
      HudResetWorld();
    }
  }
  Ctl3EndPass(shaders[0]);
  return 1;
}

// Pip 0 is the rightmost; each next one steps left by 28 + spacing.
void HUDHEALTH::GetPipRect(int pip, CTL3RECT *out) const {
  const VECTOR3 at = HudAnchoredPos(this);
  const float left = at.x - static_cast<float>(pip * (spacing + 28));
  *out = CTL3RECT{left, at.y, left + static_cast<float>(image.width), at.y + static_cast<float>(image.height)};
}
