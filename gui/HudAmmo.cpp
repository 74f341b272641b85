/*
 * Draws a row of cartridge thumbnails and the loaded count behind it. Start loads a texture for
 * each calibre, and Draw begins its pass with the one for the current calibre, then repeats one
 * image along the row. SetAmmo keeps the number and its text in step, so cartridges should not be
 * written directly. Draw and GetExtent share TextOffset, which keeps the reported width in line
 * with the drawing.
 */
#include "gui/HudAmmo.h"

#include "gui/Ctl3Draw.h"
#include "gui/Ctl3GraphicButton.h"
#include "gui/Ctl3TickerText.h"
#include "gui/TexFont2.h"

const EntClassInfo HUDAMMO::classInfo("HUDAMMO", &HUDBASE::classInfo);
ENTCLASSSTATICS HUDAMMO::statics("HudAmmo");
SHADER1 *HUDAMMO::shaders[1];

static const char *const kAmmoShaders[] = {"Hud", nullptr};

const char *const kHudCartridgeFiles[HUDAMMO_CALIBRES] = {
    "Models\\Accessories\\ThumbShell300WinMag.dds", "Models\\Accessories\\ThumbShell50AE.dds",
    "Models\\Accessories\\ThumbShell20Gauge.dds", "Models\\Accessories\\ThumbArrow.dds"};

static void HudAmmoDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddSeparator("Position:");
  db.AddFloat("pos.x", VAR2_OFFSET(CTL3BASE, position.x), 0, VF_DEFAULT);
  db.AddFloat("pos.y", VAR2_OFFSET(CTL3BASE, position.y), 0, VF_DEFAULT);
  db.AddColor4bDefault("color", VAR2_OFFSET(HUDAMMO, textColor), 0xFFFFFFFF, VF_DEFAULT);
  db.AddInt("spacing", VAR2_OFFSET(HUDAMMO, spacing), 20, VF_DEFAULT);
  db.AddBool("showempty", VAR2_OFFSET(HUDAMMO, showEmpty), false, VF_DEFAULT);
}

intptr_t EcHudAmmo(EntNode *node, int kind, int a, void *p, int b) {
  static const CTL3CLASS cls = {&HUDAMMO::statics, EntMake<HUDAMMO>, HudAmmoDeclare, kAmmoShaders,
                                HUDAMMO::shaders};
  return Ctl3ClassProc(&cls, node, kind, a, p, b);
}

int HUDAMMO::Init(EntNode *entityNode) {
  CTL3BASE::Init(entityNode);
  textColor = 0xFFFFFFFF;
  // Destroy goes through all the slots even if Start never ran, so they must not hold stray
  // pointers.
  for (I3DTEXTURE2 *&t : textures)
    t = nullptr;
  image = I3DIMAGE{};
  calibre = 0;
  maxShown = 10;
  static const int32_t kSpacing[HUDAMMO_CALIBRES] = {6, 6, 6, 32};
  for (int i = 0; i < HUDAMMO_CALIBRES; ++i)
    spacing[i] = kSpacing[i];
  showEmpty = false;
  // Goes through the setter so that countText is valid from the start.
  SetAmmo(6);
  return 0;
}

int HUDAMMO::Start() {
  CTL3BASE::Start();
  for (int i = 0; i < HUDAMMO_CALIBRES; ++i)
    HudLoadTexture(&textures[i], kHudCartridgeFiles[i]);
  HudSetImage(&image, textures[0], 0, 0, 32, 32);
  Refresh();
  return 0;
}

int HUDAMMO::Destroy() {
  for (I3DTEXTURE2 *&t : textures)
    Ctl3ReleaseTexture(&t);
  return CTL3BASE::Destroy();
}

void HUDAMMO::SetPosXY(int x, int y) {
  position.x = static_cast<float>(x);
  position.y = static_cast<float>(y);
}

void HUDAMMO::SetAmmo(int count) {
  cartridges = count < 0 ? 0 : count;
  countText[0] = u'x';
  // Ungrouped and never negative, the number takes at most 10 digits and a zero, which fits the 15
  // places left after the "x".
  Ctl3FormatNumber(countText + 1, cartridges, false);
}

void HUDAMMO::SetCalibre(int c) {
  // calibre indexes the textures, spacings and widths without further checks, so a bad value must
  // stop here.
  if (c >= 0 && c < HUDAMMO_CALIBRES)
    calibre = c;
}

int HUDAMMO::Draw() {
  if (!TestFlag(EF_VISIBLE))
    return 1;
  HudSetFrame();
  const VECTOR3 at = HudAnchoredPos(this);
  if (Ctl3BeginPass(shaders[0], textures[calibre], 0xFFFFFFFF)) {
    const int n = maxShown < cartridges ? maxShown : cartridges;
    if (image.width > 0)
      for (int i = 0; i < n; ++i)
        image.Draw(at.x + static_cast<float>(i * spacing[calibre]), at.y);
    Ctl3EndPass(shaders[0]);
  }
  // Outside the pass, so the count still appears when the pass cannot begin.
  if (font && cartridges > 0) {
    HudSetFont(font, 1, CTL3AL_NEAR, CTL3AL_NEAR, textColor);
    font->DrawText(at.x + TextOffset(), at.y + 3, countText);
  }
  return 1;
}

// The count stands after the last thumbnail drawn, not over the row.
float HUDAMMO::TextOffset() const {
  static const int kRoundWidth[HUDAMMO_CALIBRES] = {8, 9, 9, 34};  // visible width of one thumbnail
  const int n = maxShown < cartridges ? maxShown : cartridges;
  // The last thumbnail counts with its visible width instead of its spacing, then 4 units of gap
  // follow. Six rounds of calibre 0 give 5 * 6 + 8 + 4 = 42; twelve are cut to ten and give 66.
  return static_cast<float>((n > 0 ? n - 1 : 0) * spacing[calibre] + kRoundWidth[calibre] + 4);
}

void HUDAMMO::GetExtent(CTL3RECT *out) {
  const VECTOR3 at = HudAnchoredPos(this);
  float textWidth = 0;
  if (font && cartridges > 0) {
    // Set as in Draw before measuring, so the width is that of the text as drawn.
    HudSetFont(font, 1, CTL3AL_NEAR, CTL3AL_NEAR, textColor);
    textWidth = font->GetTextWidth(countText);
  }
  const float height = static_cast<float>(image.height > 0 ? image.height : 0);
  *out = CTL3RECT{at.x, at.y, at.x + TextOffset() + textWidth, at.y + height};
}
