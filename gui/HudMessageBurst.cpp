/*
 * Shows a title and subtitle over moving icons in a timed sequence. Show copies the texts,
 * scatters the icons, plays the sample and starts the fade-in; Update steps alpha and the state
 * through hold and fade-out back to idle, moving the icons meanwhile; Draw turns alpha into the
 * colours of icons and texts. Start loads the icon texture and the sample from the file names held
 * at that moment, so a changed name takes effect at the next Start. The control holds references
 * to the title font, the texture and the sample, which Destroy gives back.
 */
#include "gui/HudMessageBurst.h"

#include <cmath>

#include "Graphics/I3dScene.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Src/Ds2Sample.h"
#include "Src/I3dViewport.h"
#include "Src/MathMat4.h"
#include "Src/SlSys.h"
#include "gui/Ctl3Draw.h"
#include "gui/Ctl3GraphicButton.h"
#include "gui/TexFont2.h"

const EntClassInfo HUDMESSAGEBURST::classInfo("HUDMESSAGEBURST", &CTL3BASE::classInfo);
ENTCLASSSTATICS HUDMESSAGEBURST::statics("HudMessageBurst");
SHADER1 *HUDMESSAGEBURST::shaders[1];

static const char *const kBurstShaders[] = {"Hud", nullptr};
// The paw of the HUD parts sheet (128 x 32 texels, the paw in its first 32).
static const char kDefaultIconFile[] = "TMB1HudParts.dds";
static const float kDefaultIconUv[4] = {0, 0, 0.25f, 1};
static const char kDefaultSoundFile[] = "Sound\\Hud\\MessageBurst.wav";

static void HudMessageBurstDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddSeparator("Position:");
  db.AddFloat("pos.x", VAR2_OFFSET(CTL3BASE, position.x), 0, VF_DEFAULT);
  db.AddFloat("pos.y", VAR2_OFFSET(CTL3BASE, position.y), 0, VF_DEFAULT);
  db.AddColor4bDefault("color", VAR2_OFFSET(HUDMESSAGEBURST, burstColor), 0xFFFFFFFF, VF_DEFAULT);
  static const char *const kUvKeys[4] = {"iconUV.l", "iconUV.t", "iconUV.r", "iconUV.b"};
  // The four floats lie one after another, so key i is 4 bytes times i past the start of iconUv.
  for (int i = 0; i < 4; ++i)
    db.AddFloat(kUvKeys[i], VAR2_OFFSET(HUDMESSAGEBURST, iconUv) + i * 4, kDefaultIconUv[i], VF_DEFAULT);
  db.AddStringDefault("iconFile", VAR2_OFFSET(HUDMESSAGEBURST, iconFile), kDefaultIconFile, CTL3_FILE_MAX,
                      VF_DEFAULT);
  db.AddStringDefault("soundFile", VAR2_OFFSET(HUDMESSAGEBURST, soundFile), kDefaultSoundFile, CTL3_FILE_MAX,
                      VF_DEFAULT);
}

intptr_t EcHudMessageBurst(EntNode *node, int kind, int a, void *p, int b) {
  static const CTL3CLASS cls = {&HUDMESSAGEBURST::statics, EntMake<HUDMESSAGEBURST>, HudMessageBurstDeclare,
                                kBurstShaders, HUDMESSAGEBURST::shaders};
  return Ctl3ClassProc(&cls, node, kind, a, p, b);
}

int HUDMESSAGEBURST::Init(EntNode *entityNode) {
  CTL3BASE::Init(entityNode);
  // A script can create one by name: the icon, its rectangle and the sound
  // get usable values here (the table's defaults), not empty ones.
  statics.varDb.ResetDefaults(this);
  iconCount = HUDBURST_ICONS;
  iconTexture = nullptr;
  iconRect[0] = iconRect[1] = iconRect[2] = iconRect[3] = 0;
  iconImage = I3DIMAGE{};
  for (HUDBURSTICON &icon : icons)
    icon = HUDBURSTICON{0, 0, 0};
  titleFont = nullptr;
  sample = nullptr;
  timer = 0;
  title[0] = subtitle[0] = 0;
  alpha = 1;
  iconColor = subtitleColor = 0xFFFFFFFF;
  textOffset = 0;
  burstState = HUDBURST_IDLE;
  return 0;
}

// The texel rectangle of the "iconUV" fractions; the whole texture when
// they enclose nothing.
static void IconRect(const float uv[4], const I3DTEXTURE2 *texture, int32_t out[4]) {
  const float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
  // Written as a negated test so that NaN fractions also fall back to the whole texture.
  if (!(uv[2] > uv[0] && uv[3] > uv[1])) {
    out[0] = out[1] = 0;
    out[2] = texture->width - 1;
    out[3] = texture->height - 1;
    return;
  }
  out[0] = static_cast<int32_t>(std::lround(uv[0] * w));
  out[1] = static_cast<int32_t>(std::lround(uv[1] * h));
  // Right and bottom are the last texel inside, hence the -1: on a 128 wide texture 0.25 gives 32
  // and so texel 31.
  out[2] = static_cast<int32_t>(std::lround(uv[2] * w)) - 1;
  out[3] = static_cast<int32_t>(std::lround(uv[3] * h)) - 1;
}

int HUDMESSAGEBURST::Start() {
  CTL3BASE::Start();
  textOffset = 0;
  // Releasing first lets Start run again without keeping the old texture; the sample below is
  // treated the same way.
  Ctl3ReleaseTexture(&iconTexture);
  iconTexture = I3DTEXTURE2::CreateFromFile(MakePath(iconFile), nullptr, I3DTEX_REUSE);
  iconImage = I3DIMAGE{};
  if (iconTexture) {
    IconRect(iconUv, iconTexture, iconRect);
    iconImage.Set(iconTexture, iconRect[0], iconRect[1], iconRect[2], iconRect[3]);
  }
  if (sample)
    sample->Release();
  sample = soundFile[0] ? Ds2LoadSample(MakePath(soundFile)) : nullptr;
  burstState = HUDBURST_IDLE;
  Refresh();
  return 0;
}

int HUDMESSAGEBURST::Destroy() {
  Ctl3ReleaseTexture(&iconTexture);
  if (sample)
    sample->Release();
  sample = nullptr;
  SetTitleFontRes(nullptr);
  return CTL3BASE::Destroy();
}

void HUDMESSAGEBURST::SetPosXY(int x, int y) {
  position.x = static_cast<float>(x);
  position.y = static_cast<float>(y);
}

void HUDMESSAGEBURST::SetFontRes(TEXFONT2 *f) {
  CTL3BASE::SetFontRes(f);
  Refresh();
}

TEXFONT2 *HUDMESSAGEBURST::SetFont(const char *fileName) {
  TEXFONT2 *f = CTL3BASE::SetFont(fileName);
  Refresh();
  return f;
}

void HUDMESSAGEBURST::SetTitleFontRes(TEXFONT2 *f) {
  // The new reference is taken before the old one is dropped, so setting the font already held
  // cannot free it in between.
  if (f)
    f->AddRef();
  if (titleFont)
    titleFont->Release();
  titleFont = f;
  Refresh();
}

// The load's reference is the control's before anything else may fail: a
// refusal in Refresh leaves the font held once, by the control.
TEXFONT2 *HUDMESSAGEBURST::SetTitleFont(const char *fileName) {
  TEXFONT2 *f = fileName && fileName[0] ? TexFont2Load(MakePath(fileName)) : nullptr;
  if (titleFont)
    titleFont->Release();
  titleFont = f;
  Refresh();
  return titleFont;
}

// A call while a burst is running restarts it from alpha 0 with new texts and icon places.
void HUDMESSAGEBURST::Show(const char16_t *newTitle, const char16_t *newSubtitle) {
  HudCopyText(title, newTitle, 128);
  HudCopyText(subtitle, newSubtitle, 128);
  ScatterIcons();
  burstState = HUDBURST_FADEIN;
  alpha = 0;
  HudPlaySample(sample);
}

// Fades from the alpha reached so far: at 0.5 the fade-out takes a quarter second.
void HUDMESSAGEBURST::Hide() { burstState = HUDBURST_FADEOUT; }

static float NewIconY() { return static_cast<float>(SlRandRange(-25, 25)); }

void HUDMESSAGEBURST::ScatterIcons() {
  const float w = static_cast<float>(iconImage.width);
  for (HUDBURSTICON &icon : icons) {
    icon.x = static_cast<float>(SlRandRange(-400, 400)) - w;
    icon.y = NewIconY();
    icon.speed = static_cast<float>((SlRand(3) + 1) * 600);
  }
}

void HUDMESSAGEBURST::MoveIcons(float step) {
  int vx, vy, vw, vh;
  float minZ, maxZ;
  I3dGetViewport(&vx, &vy, &vw, &vh, &minZ, &maxZ);
  const float viewWidth = static_cast<float>(vw), w = static_cast<float>(iconImage.width);
  for (int i = 0; i < HUDBURST_ICONS; ++i) {
    HUDBURSTICON &icon = icons[i];
    // Odd icons run left and even ones right. With an image 32 wide and a viewport of 640, a
    // left-runner past -32 restarts at 650 and a right-runner past 640 restarts at -42, each at a
    // new height.
    if (i & 1) {
      icon.x -= step * icon.speed;
      if (w + icon.x < 0) {
        icon.x = viewWidth + 10;
        icon.y = NewIconY();
      }
    } else {
      icon.x += step * icon.speed;
      if (icon.x > viewWidth) {
        icon.x = -w - 10;
        icon.y = NewIconY();
      }
    }
  }
}

int HUDMESSAGEBURST::Update(float dt) {
  if (burstState == HUDBURST_IDLE)
    return 1;
  switch (burstState) {
  case HUDBURST_FADEIN:
    alpha += 4 * dt;
    if (alpha >= 1) {
      alpha = 1;
      burstState = HUDBURST_HOLD;
      // The hold time is set here, once alpha has reached 1, so the fade-in does not use up any of
      // it.
      timer = 16;
    }
    break;
  case HUDBURST_HOLD:
    timer -= dt;
    if (timer <= 0)
      burstState = HUDBURST_FADEOUT;
    break;
  default:
    alpha -= 2 * dt;
    if (alpha <= 0) {
      alpha = 0;
      burstState = HUDBURST_IDLE;
    }
    break;
  }
  MoveIcons(dt);
  return 0;
}

int HUDMESSAGEBURST::Draw() {
  if (!TestFlag(EF_VISIBLE) || burstState == HUDBURST_IDLE)
    return 1;
  HudSetFrame();
  const VECTOR3 at = HudAnchoredPos(this);
  MATRIX4 wide;
  Mat4Identity(&wide);
  // Doubles x for the icons, positions as well as widths, until HudResetWorld.
  wide.m[0][0] = 2;
  I3dSetWorldTransform(&wide);
  // The constant's top byte is masked off and replaced by alpha times 128, so a full alpha gives
  // 0x80FBB42A, about half strength.
  iconColor = (0x2FFBB42Au & 0x00FFFFFFu) | static_cast<uint32_t>(alpha * 128) << 24;
  subtitleColor = 0xFFFFD016;
  if (Ctl3BeginPass(shaders[0], iconTexture, iconColor)) {
    // Source alpha with a destination factor of one adds the icons to the picture behind them, so
    // overlapping icons brighten.
    I3dSetAlphaBlendEnable(1);
    I3dSetSrcBlend(D3DBLEND_SRCALPHA);
    I3dSetDestBlend(D3DBLEND_ONE);
    if (iconTexture)
      for (const HUDBURSTICON &icon : icons)
        iconImage.Draw(at.x + icon.x, at.y + icon.y);
    Ctl3EndPass(shaders[0]);
  }
  // Outside the pass test, so the doubling is undone before the texts even when the pass did not
  // begin.
  HudResetWorld();
  if (titleFont) {
    HudSetFont(titleFont, 1, CTL3AL_CENTER, CTL3AL_NEAR, HudWithAlpha(0xFFFFFFFF, alpha));
    // Each text is placed by its own font's line height: with 20 for both, the title starts 30
    // above the anchor and the subtitle 10 above, then 8 down, at -2.
    textOffset = static_cast<int32_t>(-(titleFont->GetLineHeight() * 1.5f));
    titleFont->DrawText(at.x, at.y + static_cast<float>(textOffset), title);
  }
  if (font) {
    HudSetFont(font, 1, CTL3AL_CENTER, CTL3AL_NEAR, HudWithAlpha(subtitleColor, alpha));
    textOffset = static_cast<int32_t>(-(font->GetLineHeight() * 0.5f));
    font->DrawText(at.x, at.y + static_cast<float>(textOffset) + 8, subtitle);
  }
  return 1;
}
