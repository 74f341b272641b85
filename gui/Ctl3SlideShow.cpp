/*
 * Shows a numbered series of images in turn, cross-fading from one to the next. Refresh works out
 * the screen rectangle and counts the files; Start then loads the first two into current and next.
 * Update runs one timer through holding and fading in turn and sets blend, and MoveOn shifts next
 * into current and loads the following image. Draw passes blend as the alpha of the shader colour,
 * which SlideShowPass uses to mix the two textures. The control holds one reference on each of the
 * two textures and gives both back in Destroy.
 */
#include "gui/Ctl3SlideShow.h"

#include <cstdio>

#include "Graphics/I3dQuads.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dStages.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/Shader1.h"
#include "Src/SlFile.h"
#include "gui/Ctl3Draw.h"
#include "gui/Ctl3GraphicButton.h"

const EntClassInfo CTL3SLIDESHOW::classInfo("CTL3SLIDESHOW", &CTL3BASE::classInfo);
ENTCLASSSTATICS CTL3SLIDESHOW::statics("Ctl3SlideShow");
SHADER1 *CTL3SLIDESHOW::shader;

static void SlideShowDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  CTL3_KEY_NAME(db);
  CTL3_KEY_POS(db, "pos");
  db.AddFloat("height", VAR2_OFFSET(CTL3BASE, height), 0, VF_DEFAULT);
  db.AddFloat("width", VAR2_OFFSET(CTL3BASE, width), 0, VF_DEFAULT);
  db.AddString("textureName", VAR2_OFFSET(CTL3SLIDESHOW, textureName), CTL3_FILE_MAX, VF_DEFAULT);
  db.AddFloat("uv.left", VAR2_OFFSET(CTL3SLIDESHOW, uv.r), 0, VF_DEFAULT);
  db.AddFloat("uv.right", VAR2_OFFSET(CTL3SLIDESHOW, uv.b), 0, VF_DEFAULT);
  db.AddFloat("uv.top", VAR2_OFFSET(CTL3SLIDESHOW, uv.g), 0, VF_DEFAULT);
  db.AddFloat("uv.bottom", VAR2_OFFSET(CTL3SLIDESHOW, uv.a), 0, VF_DEFAULT);
  db.AddFloat("fadeTime", VAR2_OFFSET(CTL3SLIDESHOW, fadeTime), 0, VF_DEFAULT);
  db.AddFloat("holdTime", VAR2_OFFSET(CTL3SLIDESHOW, holdTime), 0, VF_DEFAULT);
  if (VAR2 *align = db.AddInt("hAlign", VAR2_OFFSET(CTL3BASE, horizAlign), 0, VF_DEFAULT))
    align->SetIntRange(0, 4, 1);
}

intptr_t EcCtl3Slideshow(EntNode *node, int kind, int a, void *p, int b) {
  // The class builds its shader itself, with SlideShowPass as the only pass, and so hands
  // Ctl3ClassProc no shader names. The null tests keep a repeated declare from making a second
  // shader and a repeated release from freeing it twice.
  if (kind == ECM_DECLARE && !CTL3SLIDESHOW::shader) {
    CTL3SLIDESHOW::shader = new SHADER1;
    CTL3SLIDESHOW::shader->SetName("SlideShow");
    CTL3SLIDESHOW::shader->SetPass(0, SlideShowPass);
    CTL3SLIDESHOW::shader->Validate();
  } else if (kind == ECM_RELEASE && CTL3SLIDESHOW::shader) {
    CTL3SLIDESHOW::shader->Release();
    CTL3SLIDESHOW::shader = nullptr;
  }
  static const CTL3CLASS cls = {&CTL3SLIDESHOW::statics, EntMake<CTL3SLIDESHOW>, SlideShowDeclare, nullptr,
                                nullptr};
  return Ctl3ClassProc(&cls, node, kind, a, p, b);
}

void SlideShowPass() {
  I3dSetFogEnable(0);
  I3dSetLighting(0);
  I3dSetAlphaBlendEnable(1);
  I3dSetSrcBlend(D3DBLEND_SRCALPHA);
  I3dSetDestBlend(D3DBLEND_INVSRCALPHA);
  I3dSetZEnable(0);
  I3dSetZFunc(D3DCMP_ALWAYS);
  I3dSetZWriteEnable(0);
  I3dSetCullMode(D3DCULL_NONE);
  I3dSetAlphaTestEnable(1);
  // Pixels with an alpha of 2 or less are not drawn.
  I3dSetAlphaRef(2);
  I3dSetAlphaFunc(D3DCMP_GREATER);
  for (int stage = 0; stage < 2; ++stage) {
    I3dSetStagePlainCoords(stage);
    I3dSetAddressU(stage, D3DTADDRESS_CLAMP);
    I3dSetAddressV(stage, D3DTADDRESS_CLAMP);
    I3dSetMinFilter(stage, D3DTEXF_POINT);
    I3dSetMagFilter(stage, D3DTEXF_LINEAR);
    I3dSetTexture(stage, I3dGetShaderTexture(stage));
  }
  // Stage 0 passes on the current image; stage 1 mixes in the next one by the alpha of the texture
  // factor: 0 shows current alone, 255 next alone. The red, green and blue of the factor play no
  // part.
  I3dSetStageOp(0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_CURRENT);
  I3dSetColorStage(1, D3DTOP_BLENDFACTORALPHA, D3DTA_TEXTURE, D3DTA_CURRENT);
  // Stage 1 leaves the alpha as stage 0 made it: the current image's.
  I3dSetAlphaOp(1, D3DTOP_DISABLE);
  I3dDisableStage(2);
  // Reads the colour Draw has stored, which is why Draw sets it before BeginPass.
  I3dSetTextureFactor(I3dGetShaderColorArgb(0));
}

int CTL3SLIDESHOW::Init(EntNode *entityNode) {
  CTL3BASE::Init(entityNode);
  width = 0.1f;
  current = next = nullptr;
  color = 0xFFFFFFFF;
  timer = 0;
  blend = 0;
  fading = false;
  textureName[0] = 0;
  nextIndex = 0;
  imageCount = 0;
  fadeTime = holdTime = 0;
  uv = COLOR4F{0, 0, 1, 1};
  return 0;
}

CTL3SLIDESHOW *CTL3SLIDESHOW::SetTexture(const char *baseName) {
  Ctl3CopyFileName(textureName, baseName);
  return this;
}

// index is 0..15, and out holds the base name and 8 more characters.
static void SlideFileName(char *out, size_t size, const char *base, int index) {
  // The mask keeps the number to two digits, so index 3 gives "03.dds" and at most six characters
  // plus the terminator follow the base name.
  snprintf(out, size, "%s%02i.dds", base, index & 15);
}

int CTL3SLIDESHOW::Refresh() {
  // Centred, a width of 100 at x = 200 covers 150 to 249; otherwise the position is the top left
  // corner. Draw uses the stored rectangle, so a new position or size shows only after a Refresh.
  if (horizAlign == CTL3AL_CENTER)
    screenRect = CTL3RECT{position.x - width / 2, position.y - height / 2, position.x + width / 2 - 1,
                          position.y + height / 2 - 1};
  else
    screenRect = CTL3RECT{position.x, position.y, position.x + width, position.y + height};
  char file[CTL3_FILE_MAX + 8];
  // Counting stops at the first missing number: with 00, 01 and 03 present the show has two
  // images.
  for (imageCount = 0; imageCount < CTL3SLIDES_MAX; ++imageCount) {
    SlideFileName(file, sizeof file, textureName, imageCount);
    if (!SlFileExists(MakePath(file)))
      break;
  }
  return 0;
}

I3DTEXTURE2 *CTL3SLIDESHOW::LoadNext() {
  char file[CTL3_FILE_MAX + 8];
  SlideFileName(file, sizeof file, textureName, nextIndex);
  I3DTEXTURE2 *texture = I3DTEXTURE2::CreateFromFile(MakePath(file), nullptr, I3DTEX_REUSE);
  // Wraps to 0 after the last image. With a single image current and next both come from file 00.
  if (++nextIndex >= imageCount)
    nextIndex = 0;
  return texture;
}

int CTL3SLIDESHOW::Start() {
  // Has to come before the loads, because LoadNext wraps at the imageCount counted here.
  Refresh();
  nextIndex = 0;
  // Releases what an earlier Start loaded, so the show can be started again without losing
  // references.
  Ctl3ReleaseTexture(&current);
  Ctl3ReleaseTexture(&next);
  current = LoadNext();
  next = LoadNext();
  fading = false;
  timer = holdTime;
  blend = 0;
  return 0;
}

int CTL3SLIDESHOW::Destroy() {
  Ctl3ReleaseTexture(&current);
  Ctl3ReleaseTexture(&next);
  return CTL3BASE::Destroy();
}

void CTL3SLIDESHOW::MoveOn() {
  blend = 0;
  Ctl3ReleaseTexture(&current);
  // The reference moves from next to current, so next is overwritten without a release. With blend
  // back at 0 the image that had just faded in stays on screen, and no jump is seen.
  current = next;
  next = LoadNext();
}

int CTL3SLIDESHOW::Update(float dt) {
  CTL3BASE::Update(dt);
  // A step longer than a second counts as none, so a long stall doesn't use up a hold or a fade.
  timer -= dt > 1 ? 0 : dt;
  if (fading) {
    if (timer > 0) {
      // With fadeTime 2 and 0.5 left, blend is 0.75. The division is by a positive number as long
      // as fadeTime isn't changed during a fade, since a fade starts only when it is above zero.
      blend = 1 - timer / fadeTime;
      return 1;
    }
    timer = holdTime;
    fading = false;
    MoveOn();
  } else if (timer <= 0) {
    // Without a fade time the images change in a hard cut each time holdTime runs out.
    if (fadeTime > 0) {
      timer = fadeTime;
      fading = true;
      blend = 0;
    } else {
      timer = holdTime;
      MoveOn();
    }
  }
  return 1;
}

int CTL3SLIDESHOW::Draw() {
  // Both images are needed even while holding, since the pass samples the two stages together.
  if (!visible || !current || !next || !shader)
    return 0;
  I3dSetShaderColorArgb(0, Ctl3ScaleAlpha(color, blend));
  I3dSetShaderTexture(0, current);
  I3dSetShaderTexture(1, next);
  shader->BeginPass(0);
  // Half a texel lines texel centres up with pixel centres, as Direct3D 9 needs: 0.5 / 256 =
  // 0.00195 for a width of 256. The size comes from current but the same UV rectangle serves both
  // images.
  const float du = current->width > 0 ? 0.5f / static_cast<float>(current->width) : 0;
  const float dv = current->height > 0 ? 0.5f / static_cast<float>(current->height) : 0;
  const COLOR4F texels{uv.r + du, uv.g + dv, uv.b + du, uv.a + dv};
  const COLOR4F rect = Ctl3RectToColor4f(screenRect);
  I3dDrawQuadUv(&rect, &texels, 0);
  shader->EndPass(0);
  return 1;
}
