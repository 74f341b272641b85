/*
 * Draws a lens flare: a row of quads on the line from a projected source point through the screen
 * centre, plus a large glow when the source is near that centre. Update only stores the frame
 * time; Draw uses it to raise the visibility, swaps in a flat screen projection for the quads and
 * puts the old transforms back. The textures, the overlay shader and the frame time are shared by
 * the whole class. The first two are fetched when the class is declared and given up when it is
 * released.
 */
#include "world/EntLensFlare.h"

#include <cstring>

#include "Graphics/EnvProjection.h"
#include "Graphics/I3dQuads.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/Shader1.h"
#include "Src/ColorByte.h"
#include "Src/Dx9KernelView.h"
#include "Src/I3dViewport.h"
#include "Src/SlDataPath.h"

const EntClassInfo ENTLENSFLARE::classInfo("ENTLENSFLARE", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTLENSFLARE::statics("LensFlare");
I3DTEXTURE2 *ENTLENSFLARE::flareTextures[2] = {nullptr, nullptr};
I3DTEXTURE2 *ENTLENSFLARE::glowTexture = nullptr;
SHADER1 *ENTLENSFLARE::overlay = nullptr;
float ENTLENSFLARE::frameTime = 0;

namespace {

const uint32_t kRed = 0xFF8F8FFF, kYellow = 0xFFFFC0FF;
// The last number is the place on the line: 1 is on the source, 0 the screen centre, and negative
// values lie on the far side of it.
const LENSFLAREELEMENT kElements[LENSFLARE_ELEMENTS] = {
    {0, kRed, 0.066825f, 1},           {1, kYellow, 0.0455625f, 0.48f},
    {0, kRed, 0.0799875f, 0.36f},      {0, kRed, 0.0455625f, -0.16f},
    {1, kYellow, 0.02f, -0.26f},       {0, kYellow, 0.0455625f, -0.32f},
    {0, kYellow, 0.0504225f, -0.65f},  {1, kYellow, 0.0848475f, -0.86f},
};
// Visibility gained per unit of frame time: steps of 0.1 add 0.278 each, so the fourth reaches the
// cap of 1.
const float kFadeInRate = 2.78f;
// Passing 0.9 means a squared distance under 0.1, or about 0.32 from the centre.
const float kGlowStart = 0.9f;       // 1 - squared distance from the centre
const float kGlowHalfSize = 1.5f;
const float kDepth = 0.1f;

void LensFlareDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddStringDefault("name", VAR2_OFFSET(ENTBASE, name), "", sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddColor4bDefault("color", VAR2_OFFSET(ENTLENSFLARE, color), 0xFFFFFFFF, VF_DEFAULT);
  if (VAR2 *v = db.AddFloat("masterAlpha", VAR2_OFFSET(ENTLENSFLARE, masterAlpha), 0.4f, VF_DEFAULT))
    v->SetFloatRange(0, 1, 0.1f);
  if (VAR2 *v = db.AddFloat("masterScale", VAR2_OFFSET(ENTLENSFLARE, masterScale), 1, VF_DEFAULT))
    v->SetFloatRange(0.1f, 10, 0.1f);
}

I3DTEXTURE2 *LensFlareLoad(const char *name) {
  return I3DTEXTURE2::CreateFromFile(gDp.MakePath(name), nullptr, I3DTEX_REUSE);
}

void LensFlareRelease(I3DTEXTURE2 **texture) {
  if (*texture)
    (*texture)->Release();
  *texture = nullptr;
}

// The null checks keep a repeated declare from taking second references, and let a load that
// failed be tried again.
void LensFlareDeclareClass() {
  if (!ENTLENSFLARE::flareTextures[0])
    ENTLENSFLARE::flareTextures[0] = LensFlareLoad("Lens Flare 1");
  if (!ENTLENSFLARE::flareTextures[1])
    ENTLENSFLARE::flareTextures[1] = LensFlareLoad("Lens Flare 2");
  if (!ENTLENSFLARE::glowTexture)
    ENTLENSFLARE::glowTexture = LensFlareLoad("SunGlare");
  if (!ENTLENSFLARE::overlay)
    ENTLENSFLARE::overlay = SHADER1::Find("DifTexOverlay");
}

void LensFlareReleaseClass() {
  LensFlareRelease(&ENTLENSFLARE::flareTextures[0]);
  LensFlareRelease(&ENTLENSFLARE::flareTextures[1]);
  LensFlareRelease(&ENTLENSFLARE::glowTexture);
  if (ENTLENSFLARE::overlay)
    ENTLENSFLARE::overlay->Release();
  ENTLENSFLARE::overlay = nullptr;
}

// Needs a non-null overlay, which Draw checks. `half` is half the side, so the quad is 2 x half
// wide and high.
void LensFlareQuad(I3DTEXTURE2 *texture, uint32_t argb, float cx, float cy, float half) {
  I3dSetShaderTexture(0, texture);
  I3dSetShaderColorArgb(0, argb);
  ENTLENSFLARE::overlay->BeginPass(0);
  I3dDrawQuad(cx - half, cy - half, cx + half, cy + half, kDepth);
}

}  // namespace

// Replaces the top byte and keeps the colour in the lower 24 bits.
uint32_t LensFlareWithAlpha(uint32_t argb, float alpha) {
  return (argb & 0x00FFFFFFu) | ColorFloatToByte(alpha) << 24;
}

intptr_t EcLensFlare(EntNode *node, int kind, int a, void *p, int b) {
  intptr_t result = EntTypicalClassProc(&ENTLENSFLARE::statics, EntMake<ENTLENSFLARE>,
                                        LensFlareDeclare, node, kind, a, p, b);
  if (kind == ECM_DECLARE)
    LensFlareDeclareClass();  // after the class has set the data folder
  else if (kind == ECM_RELEASE)
    LensFlareReleaseClass();
  return result;
}

int ENTLENSFLARE::Init(EntNode *node) {
  ENTTYPICAL::Init(node);
  color = 0xAFFFFFFF;
  masterScale = 1;
  masterAlpha = 0.4f;
  visibility = 0;
  source.Set(0, 0, 0);
  memcpy(elements, kElements, sizeof(elements));
  return 1;
}

int ENTLENSFLARE::Start() {
  ENTTYPICAL::Start();
  return 1;
}

// Draw gets no time step, so it is kept here for it.
int ENTLENSFLARE::Update(float dt) {
  frameTime = dt;
  return 0;
}

// x is multiplied by the aspect because the screen projection divides by it again. With x 0.5,
// position 0.48 and aspect 1.6, cx is 0.384, which lands at 0.24 = 0.5 x 0.48.
void ENTLENSFLARE::ElementCentre(const LENSFLAREELEMENT &e, float x, float y, float aspect,
                                 float *cx, float *cy) {
  *cx = x * e.position * aspect;
  *cy = y * e.position;
}

int ENTLENSFLARE::Draw() {
  if (!(statics.classFlags & ECF_DRAW) || !(flags & EF_VISIBLE) || EnvIsUnderwater())
    return 1;
  MATRIX4 view, projection, identity;
  D3dGetViewMatrix(&view);
  D3dGetProjectionMatrix(&projection);
  Mat4Identity(&identity);
  I3dSetWorldTransform(&identity);
  VECTOR3 s;
  // Must come after the world transform is set to identity and before view and projection are
  // replaced, since it uses their combined matrix.
  D3dProjectPoint(&source, &gDx9.worldViewProjection, &s);
  bool onScreen = s.x > -1 && s.x < 1 && s.y > -1 && s.y < 1 && s.z > 0;
  float aspect = I3dGetAspect();
  // Written this way round so that a NaN is caught as well as zero, before the division below.
  if (!(aspect > 0))
    aspect = 1;
  MATRIX4 screen = identity;
  screen.m[0][0] = 1 / aspect;
  // Read before the projection is replaced, as it is needed again to restore the old one.
  uint32_t projectionWord = gDx9.projectionWord;
  I3dSetViewTransform(&identity);
  I3dSetProjectionTransform(&screen, projectionWord);
  if (onScreen && overlay) {
    visibility += kFadeInRate * frameTime;
    if (visibility > 1)
      visibility = 1;
    uint32_t fog = gDx9.cache.fogEnable;
    // 1 at the centre and falling outwards: (0.5, 0.5) gives 0.5, which at full visibility and
    // masterAlpha 0.4 makes a strength of 0.2. Near the corners it turns negative, and the test
    // below then skips the elements.
    float centreness = 1 - (s.x * s.x + s.y * s.y);
    float strength = centreness * masterAlpha * visibility;
    if (strength > 1.1920929e-7f) {
      for (const LENSFLAREELEMENT &e : elements) {
        float cx, cy;
        ElementCentre(e, s.x, s.y, aspect, &cx, &cy);
        uint32_t argb = LensFlareWithAlpha(e.argb, static_cast<float>(e.argb >> 24) / 255 * strength);
        // The mask keeps the index within the two flare textures.
        LensFlareQuad(flareTextures[e.texture & 1], argb, cx, cy, e.size * masterScale);
      }
    }
    // The glow ignores masterAlpha and visibility. Its alpha climbs from 0 at a centreness of 0.9
    // to 1 at the exact centre, so 0.95 gives 0.5.
    if (centreness > kGlowStart)
      LensFlareQuad(glowTexture, LensFlareWithAlpha(0xFFFFFFFF, (centreness - kGlowStart) * 10),
                    s.x * aspect, s.y, kGlowHalfSize);
    I3dSetFogEnable(fog);
    overlay->EndPass(0);
  }
  // Whatever is drawn next relies on these, so they are restored even when no flare was drawn.
  I3dSetProjectionTransform(&projection, projectionWord);
  I3dSetViewTransform(&view);
  return 0;
}
