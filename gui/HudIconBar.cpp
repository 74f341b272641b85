/*
 * Keeps six icon textures and draws them in a row placed from one anchored point. SetIcon swaps a
 * slot's texture and image, Draw works out the anchored point into screenRect and paints the
 * filled slots, and GetSlotRect adds the slot's offsets to that same screenRect. Its answer
 * therefore follows the last Draw that got past its early returns, not a position changed since.
 */
#include "gui/HudIconBar.h"

#include "gui/Ctl3Draw.h"
#include "gui/Ctl3GraphicButton.h"

const EntClassInfo HUDICONBAR::classInfo("HUDICONBAR", &HUDBASE::classInfo);
ENTCLASSSTATICS HUDICONBAR::statics("HudIconBar");
SHADER1 *HUDICONBAR::shaders[1];

static const char *const kIconBarShaders[] = {"Hud", nullptr};

static void HudIconBarDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddFloat("pos.x", VAR2_OFFSET(CTL3BASE, position.x), 0, VF_DEFAULT);
  db.AddFloat("pos.y", VAR2_OFFSET(CTL3BASE, position.y), 0, VF_DEFAULT);
}

intptr_t EcHudIconBar(EntNode *node, int kind, int a, void *p, int b) {
  static const CTL3CLASS cls = {&HUDICONBAR::statics, EntMake<HUDICONBAR>, HudIconBarDeclare, kIconBarShaders,
                                HUDICONBAR::shaders};
  return Ctl3ClassProc(&cls, node, kind, a, p, b);
}

int HUDICONBAR::Init(EntNode *entityNode) {
  CTL3BASE::Init(entityNode);
  statics.varDb.ResetDefaults(this);
  // Side by side about the position, 4 apart: the four small slots, then
  // the two wide ones (0 and 5).
  static const int32_t kOffsetX[HUDICONBAR_SLOTS] = {7, -181, -134, -87, -40, 96};
  for (int i = 0; i < HUDICONBAR_SLOTS; ++i) {
    textures[i] = nullptr;
    images[i] = I3DIMAGE{};
    // The offsets leave 4 units between neighbours: slot 1 covers -181 to -138 and slot 2 starts
    // at -134; the wide slot 0 covers 7 to 92 and slot 5 starts at 96.
    offsetX[i] = kOffsetX[i];
    offsetY[i] = 8;
  }
  shown = true;
  return 0;
}

int HUDICONBAR::Start() {
  CTL3BASE::Start();
  Refresh();
  return 0;
}

int HUDICONBAR::Destroy() {
  for (I3DTEXTURE2 *&t : textures)
    Ctl3ReleaseTexture(&t);
  return CTL3BASE::Destroy();
}

void HUDICONBAR::SetIcon(int slot, const char *fileName) {
  if (slot < 0 || slot >= HUDICONBAR_SLOTS)
    return;
  Ctl3ReleaseTexture(&textures[slot]);
  images[slot] = I3DIMAGE{};
  if (!fileName)
    return;
  HudLoadTexture(&textures[slot], fileName);
  // The right and bottom texels are included, so 84 gives a width of 85 and 42 gives 43.
  const int right = slot == 0 || slot == 5 ? 84 : 42;
  HudSetImage(&images[slot], textures[slot], 0, 0, right, 42);
}

int HUDICONBAR::Draw() {
  if (!TestFlag(EF_VISIBLE))
    return 1;
  // No texture is given here because the loop binds one per slot.
  if (!Ctl3BeginPass(shaders[0], nullptr, 0xFFFFFFFF))
    return 1;
  HudSetFrame();
  const CTL3RECT point = {position.x, position.y, position.x, position.y};
  // Anchored even when the bar is not shown, so that GetSlotRect stays current.
  AnchorRect(&screenRect, &point);
  if (shown)
    for (int i = 0; i < HUDICONBAR_SLOTS; ++i) {
      CTL3RECT slot;
      if (!GetSlotRect(i, &slot))
        continue;
      HudBindTexture(textures[i]);
      images[i].Draw(slot.left, slot.top);
    }
  Ctl3EndPass(shaders[0]);
  return 1;
}

bool HUDICONBAR::GetSlotRect(int slot, CTL3RECT *out) const {
  if (slot < 0 || slot >= HUDICONBAR_SLOTS || !textures[slot])
    return false;
  const float left = screenRect.left + static_cast<float>(offsetX[slot]);
  const float top = screenRect.top + static_cast<float>(offsetY[slot]);
  *out = CTL3RECT{left, top, left + static_cast<float>(images[slot].width), top + static_cast<float>(images[slot].height)};
  return true;
}
