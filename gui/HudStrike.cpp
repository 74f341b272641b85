/*
 * Shows a brief hit mark on the HUD. Trigger picks random offsets and an angle, loads the
 * countdown and sets the visible flag; Update runs the countdown down and clears the flag at zero;
 * Draw turns the time left into opacity through Alpha. Start has to load the slash texture first,
 * because its size gives both the image and the pivot of the rotation.
 */
#include "gui/HudStrike.h"

#include "Graphics/I3dTexture2.h"
#include "Src/SlSys.h"
#include "gui/Ctl3Draw.h"
#include "gui/Ctl3GraphicButton.h"
#include "gui/Ctl3StaticGraphic.h"

const EntClassInfo HUDSTRIKE::classInfo("HUDSTRIKE", &HUDBASE::classInfo);
ENTCLASSSTATICS HUDSTRIKE::statics("HudStrike");
SHADER1 *HUDSTRIKE::shaders[1];

static const char *const kStrikeShaders[] = {"Hud", nullptr};

static void HudStrikeDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddFloat("period", VAR2_OFFSET(HUDSTRIKE, period), 2.0f, VF_DEFAULT);
  db.AddColor3Rgb("color", VAR2_OFFSET(HUDSTRIKE, rgb), 0.6f, 0, 0, VF_DEFAULT);
}

intptr_t EcHudStrike(EntNode *node, int kind, int a, void *p, int b) {
  static const CTL3CLASS cls = {&HUDSTRIKE::statics, EntMake<HUDSTRIKE>, HudStrikeDeclare, kStrikeShaders,
                                HUDSTRIKE::shaders};
  return Ctl3ClassProc(&cls, node, kind, a, p, b);
}

int HUDSTRIKE::Init(EntNode *entityNode) {
  CTL3BASE::Init(entityNode);
  statics.varDb.ResetDefaults(this);
  strikeTimer = 0;
  angle = 0;
  halfWidth = halfHeight = 0;
  slashImage = I3DIMAGE{};
  slashTexture = spatterTexture = nullptr;
  for (int i = 0; i < HUDSTRIKE_SPATTERS; ++i)
    spatterX[i] = spatterY[i] = 0;
  return 0;
}

int HUDSTRIKE::Start() {
  CTL3BASE::Start();
  HudLoadTexture(&slashTexture, "Tmb1HudDamageSlash.dds");
  HudLoadTexture(&spatterTexture, "Tmb1HudDamageSpatter.dds");
  if (slashTexture)
    HudSetImage(&slashImage, slashTexture, 0, 0, slashTexture->width, slashTexture->height);
  Refresh();
  strikeTimer = 0;
  // Half the texture size is the slash's centre relative to its top left corner, which Draw uses
  // as the pivot. Without a texture it is 0 and the image stays empty.
  halfWidth = slashTexture ? static_cast<float>(slashTexture->width) / 2 : 0;
  halfHeight = slashTexture ? static_cast<float>(slashTexture->height) / 2 : 0;
  return 0;
}

int HUDSTRIKE::Destroy() {
  Ctl3ReleaseTexture(&slashTexture);
  Ctl3ReleaseTexture(&spatterTexture);
  return CTL3BASE::Destroy();
}

static int32_t SpatterOffset() {
  const int32_t v = SlRand(512);
  // Draws above 50 move down by 256 and the rest stay: 51 becomes -205, 300 becomes 44 and 50
  // remains 50.
  return v > 50 ? v - 256 : v;
}

void HUDSTRIKE::Trigger() {
  for (int i = 0; i < HUDSTRIKE_SPATTERS; ++i) {
    spatterX[i] = SpatterOffset();
    spatterY[i] = SpatterOffset();
  }
  angle = SlRandFloatRange(0, 1) * HUD_PI;
  strikeTimer = period;
  SetFlag(EF_VISIBLE);
}

int HUDSTRIKE::Update(float dt) {
  if (strikeTimer > 0)
    strikeTimer -= dt;
  // This also holds when no strike is running, so an element made visible without Trigger is
  // hidden again at the next update.
  if (strikeTimer <= 0) {
    strikeTimer = 0;
    ClearFlag(EF_VISIBLE);
  }
  return 0;
}

int HUDSTRIKE::Alpha() const {
  // Opaque for the first half second, then a linear fade; a period of half
  // a second or less fades over the whole period instead of dividing by 0.
  const float span = period > 0.5f ? period - 0.5f : period;
  if (span <= 0)
    return 0;
  // With period 2 the span is 1.5: a timer of 1.8 is held at 1.5 and gives 255, while 0.75 gives
  // 127.
  const float held = strikeTimer < span ? strikeTimer : span;
  const float a = held / span * 255;
  return a <= 0 ? 0 : static_cast<int>(a);
}

// The clamp keeps a channel within one byte, so it cannot spill into its neighbour in the packed
// colour; 0.6 gives 153.
static uint32_t Channel(float v) { return static_cast<uint32_t>((v < 0 ? 0 : v > 1 ? 1 : v) * 255); }

int HUDSTRIKE::Draw() {
  if (!TestFlag(EF_VISIBLE))
    return 1;
  const uint32_t argb = static_cast<uint32_t>(Alpha()) << 24 | Channel(rgb[0]) << 16 | Channel(rgb[1]) << 8 |
                        Channel(rgb[2]);
  HudSetFrame();
  if (!Ctl3BeginPass(shaders[0], slashTexture, argb))
    return 1;
  const VECTOR3 at = HudAnchoredPos(this);
  if (slashImage.width > 0) {
    Ctl3SetRotationAbout(at.x + halfWidth, at.y + halfHeight, angle);
    slashImage.Draw(at.x, at.y);
    // The rotation is for the slash alone; without this reset the spatters would swing about its
    // centre too.
    HudResetWorld();
    HudBindTexture(spatterTexture);
    for (int i = 0; i < HUDSTRIKE_SPATTERS; ++i)
      slashImage.Draw(at.x + static_cast<float>(spatterX[i]), at.y + static_cast<float>(spatterY[i]));
  }
  Ctl3EndPass(shaders[0]);
  HudResetWorld();
  return 1;
}
