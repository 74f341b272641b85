/*
 * Places a sun on a sphere of SUN_RADIUS about center and drives everything else from that
 * position: the light, the lens flare, the disc and the glare over the screen. Update advances the
 * angle offsets and calls Refresh, which moves the sun and passes the result to the light and the
 * flare. DrawPost raises glare as the view turns to the sun, and Update lets it fade. The disc and
 * glare textures and the overlay shader are shared by all suns and belong to the class, while each
 * sun holds its own reference to the texture it draws.
 */
#include "world/EntSun.h"

#include <cmath>

#include "Graphics/I3dBillboard.h"
#include "Graphics/I3dQuads.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/Shader1.h"
#include "Src/Dx9KernelLights.h"
#include "Src/Dx9KernelView.h"
#include "Src/I3dViewport.h"
#include "Src/SlDataPath.h"
#include "entity/EntLive.h"
#include "entity/EntTree.h"
#include "world/EntLensFlare.h"
#include "world/WorldDraw.h"

const EntClassInfo ENTSUN::classInfo("ENTSUN", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTSUN::statics("Sun");
I3DTEXTURE2 *ENTSUN::discTexture = nullptr;
I3DTEXTURE2 *ENTSUN::glareTexture = nullptr;
SHADER1 *ENTSUN::overlay = nullptr;

namespace {

const float kHaloElevation = 0.087265f;  // 5 degrees: lower suns show no flare or glare
// About 14 degrees: the glare begins when the sun is within that angle of the view axis.
const float kGlareCosine = 0.97f;
const float kGlareFactor = 255 / (1 - kGlareCosine);
// With identity matrices the screen spans -1 to 1, so 1.5 carries the glare quad past its left and
// right edges.
const float kScreenHalf = 1.5f;
const float kOverlayDepth = 0.1f;

void SunDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddStringDefault("name", VAR2_OFFSET(ENTBASE, name), "", sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddStringDefault("sunFile", VAR2_OFFSET(ENTSUN, sunFile), "", sizeof(ENTSUN::sunFile), VF_DEFAULT);
  db.AddVector3Xyz("center", VAR2_OFFSET(ENTSUN, center), 0, 0, 0, VF_DEFAULT);
  db.AddAngle("azimuth", VAR2_OFFSET(ENTSUN, azimuth), 0, VF_DEFAULT);
  db.AddAngle("elevation", VAR2_OFFSET(ENTSUN, elevation), 0.4f, VF_DEFAULT);
  db.AddFloat("yawRate", VAR2_OFFSET(ENTSUN, yawRate), 0, VF_DEFAULT);
  db.AddFloat("pitchRate", VAR2_OFFSET(ENTSUN, pitchRate), 0, VF_DEFAULT);
  db.AddFloat("scale", VAR2_OFFSET(ENTSUN, scale), 0.2f, VF_DEFAULT);
  db.AddColor4bDefault("sunColor", VAR2_OFFSET(ENTSUN, sunColor), 0xFFFFFFFF, VF_DEFAULT);
  db.AddColor3Rgb("lightColor", VAR2_OFFSET(ENTSUN, lightColor), 1, 1, 1, VF_DEFAULT);
  db.AddBool("drawHalos", VAR2_OFFSET(ENTSUN, drawHalos), true, VF_DEFAULT);
  db.AddBool("drawGlare", VAR2_OFFSET(ENTSUN, drawGlare), true, VF_DEFAULT);
  db.AddFloat("glareDecayRate", VAR2_OFFSET(ENTSUN, glareDecayRate), 0.2f, VF_DEFAULT);
}

// Loads just what is still null, so the class declaration and every Init can call it without
// taking further references.
void SunLoadClassTextures() {
  if (!ENTSUN::discTexture)
    ENTSUN::discTexture = I3DTEXTURE2::CreateFromFile(gDp.MakePath("SunDisc"), nullptr, I3DTEX_REUSE);
  if (!ENTSUN::glareTexture)
    ENTSUN::glareTexture = I3DTEXTURE2::CreateFromFile(gDp.MakePath("Glare"), nullptr, I3DTEX_REUSE);
}

void SunReleaseTexture(I3DTEXTURE2 **texture) {
  if (*texture)
    (*texture)->Release();
  *texture = nullptr;
}

void SunReleaseClass() {
  SunReleaseTexture(&ENTSUN::discTexture);
  SunReleaseTexture(&ENTSUN::glareTexture);
  if (ENTSUN::overlay)
    ENTSUN::overlay->Release();
  ENTSUN::overlay = nullptr;
}

// Where the sun hangs its flare: after everything else that is drawn.
ENTBASE *SunFlareParent(ENTBASE *root) {
  if (!root)
    return nullptr;
  if (ENTBASE *last = root->FindName("VeryLast"))
    return last;
  if (ENTBASE *world = root->FindName("World"))
    return world;
  return root;
}

}  // namespace

// Maps the cosine between view and sun to a glare of 0 to 255. The factor is 255 / 0.03 = 8500, so
// d = 0.97 gives 0, 0.985 gives 127.5 and 1 gives 255.
float SunGlareTarget(float d) { return d > kGlareCosine ? (d - kGlareCosine) * kGlareFactor : 0; }

intptr_t EcSun(EntNode *node, int kind, int a, void *p, int b) {
  intptr_t result = EntTypicalClassProc(&ENTSUN::statics, EntMake<ENTSUN>, SunDeclare, node, kind,
                                        a, p, b);
  if (kind == ECM_DECLARE) {
    SunLoadClassTextures();  // after the class has set the data folder
    // The null test keeps the class to one shader reference, which SunReleaseClass gives back.
    if (!ENTSUN::overlay)
      ENTSUN::overlay = SHADER1::Find("DifTexOverlay");
  } else if (kind == ECM_RELEASE) {
    SunReleaseClass();
  }
  return result;
}

int ENTSUN::Init(EntNode *node) {
  // Fields the list below leaves alone keep the table's defaults, so an
  // entity a script makes has no unset property.
  if (varDb)
    varDb->ResetDefaults(this);
  ENTTYPICAL::Init(node);
  SunLoadClassTextures();
  // From here on the list overrides the table: scale starts at 1 rather than 0.2, and elevation
  // and glareDecayRate at 0. center and sunFile aren't touched by it.
  position.Set(1, 1, 1);
  drawGlare = true;
  sunColor = 0xFFFFFFFF;
  lightColor[0] = lightColor[1] = lightColor[2] = 1;
  yawRate = pitchRate = 0;
  headingOffset = elevationOffset = 0;
  azimuth = elevation = 0;
  scale = 1;
  texture = nullptr;
  lightEnable = true;
  drawHalos = true;
  glareDecayRate = 0;
  glare = 0;
  flare = nullptr;
  SetFlag(EF_PASSABLE);
  lightIndex = D3dLightCreate();
  // A negative index means that no light was to be had; Refresh and Destroy test for it too, and
  // the sun works on without one.
  if (lightIndex >= 0) {
    D3dLightSetType(lightIndex, 3);
    D3dLightSetAttenuationMode(lightIndex, 0);
  }
  return 0;
}

ENTLENSFLARE *ENTSUN::GetFlare() const {
  // The flare is an entity in the tree and can be destroyed apart from the sun, so the pointer is
  // checked for life and kind before the cast.
  ENTBASE *live = EntLiveFind(flare);
  return EntIsKindOf(&ENTLENSFLARE::classInfo, live) ? static_cast<ENTLENSFLARE *>(live) : nullptr;
}

int ENTSUN::Start() {
  ENTTYPICAL::Start();
  SunReleaseTexture(&texture);
  if (sunFile[0])
    texture = I3DTEXTURE2::CreateFromFile(gDp.MakePath(sunFile), nullptr, I3DTEX_REUSE | I3DTEX_NODEFAULT);
  // Falls back to the shared disc when there is no file or it gives no texture. The added
  // reference balances the release that Destroy or the next Start makes on texture.
  if (!texture && discTexture) {
    texture = discTexture;
    texture->AddRef();
  }
  // A flare that still lives is kept, so a repeated Start doesn't hang a second one in the tree.
  if (!GetFlare()) {
    flare = nullptr;
    if (ENTBASE *made = EntCreate("LensFlare", SunFlareParent(GetRoot()))) {
      if (made->IsKindOf(&ENTLENSFLARE::classInfo)) {
        auto *lens = static_cast<ENTLENSFLARE *>(made);
        lens->source = position;
        lens->masterScale = 2;
        lens->SetName("Lens halos");
        lens->masterAlpha = 0.4f;
        lens->Start();
        flare = lens;
      }
    }
  }
  Refresh();
  return 1;
}

int ENTSUN::Update(float dt) {
  headingOffset += yawRate * dt;
  elevationOffset += pitchRate * dt;
  Refresh();
  // glare runs from 0 to 255 and the rate is a share of that per second: 0.2 takes off 51 a
  // second, so full glare fades in 5 seconds. A rate of 0 clears it at each Update, leaving no
  // afterglow. The last step may go slightly below 0, which DrawPost treats as none.
  if (glareDecayRate <= 0)
    glare = 0;
  else if (glare > 0)
    glare -= glareDecayRate * dt * 255;
  return 0;
}

int ENTSUN::Refresh() {
  float h = HeadingNow(), e = ElevationNow();
  float cosE = std::cos(e);
  // The position comes first because the light and the flare below are derived from it. Heading 0
  // and elevation 0 put the sun at center plus SUN_RADIUS along x; an elevation of 90 degrees puts
  // it straight above.
  position.Set(center.x + SUN_RADIUS * std::cos(h) * cosE, center.y + SUN_RADIUS * std::sin(e),
               center.z + SUN_RADIUS * std::sin(h) * cosE);
  if (lightIndex >= 0) {
    VECTOR3 direction;
    // The light shines from the sun towards center, hence center minus position.
    Vec3Sub(&center, &position, &direction);
    Vec3Normalize(&direction);
    D3dLightSetDiffuse(lightIndex, lightColor[0], lightColor[1], lightColor[2]);
    D3dLightSetSpecular(lightIndex, lightColor[0], lightColor[1], lightColor[2]);
    D3dLightSetDirectionV(lightIndex, &direction);
    D3dLightEnable(lightIndex, lightEnable ? 1 : 0);
  }
  if (ENTLENSFLARE *lens = GetFlare()) {
    if (e > kHaloElevation && drawHalos) {
      lens->source = position;
      lens->SetFlag(EF_VISIBLE);
    } else {
      lens->ClearFlag(EF_VISIBLE);
    }
  }
  return 1;
}

int ENTSUN::Draw() {
  if (!(statics.classFlags & ECF_DRAW) || !overlay)
    return 1;
  uint32_t fog = gDx9.cache.fogEnable;
  MATRIX4 identity;
  I3dSetWorldTransform(Mat4Identity(&identity));
  I3dSetShaderTexture(0, texture);
  I3dSetShaderColorArgb(0, sunColor);
  overlay->BeginPass(0);
  WORLDDEPTHRANGE depth = WorldBeginSkyDepth();
  // The size grows with the radius, so scale alone sets how large the disc looks from center: 0.2
  // makes it 0.4 of SUN_RADIUS wide.
  I3dDrawBillboard(&position, 2 * SUN_RADIUS * scale);
  WorldEndSkyDepth(depth);
  overlay->EndPass(0);
  I3dSetFogEnable(fog);
  return 0;
}

int ENTSUN::DrawPost() {
  if (!(statics.classFlags & 16))
    return 1;
  if (!drawGlare || ElevationNow() < kHaloElevation || !overlay)
    return 0;
  MATRIX4 projection, identity;
  D3dGetProjectionMatrix(&projection);
  uint32_t projectionWord = gDx9.projectionWord;
  Mat4Identity(&identity);
  // With world and projection both identity, the combined matrix used below is the view alone, so
  // the sun's position comes out in view space and its normalised z is the cosine to the view
  // axis.
  I3dSetWorldTransform(&identity);
  I3dSetProjectionTransform(&identity, projectionWord);
  VECTOR3 seen;
  Mat4TransformPoint(&position, &gDx9.worldViewProjection, &seen);
  Vec3Normalize(&seen);
  // The view looks along +z: a sun straight ahead gives d = 1.
  float target = SunGlareTarget(seen.z);
  // Glare jumps up to the target at once but isn't lowered here; the fall is left to Update, so
  // the dazzle lingers after the view turns away.
  if (glare < target)
    glare = target;
  if (glare > 0) {
    MATRIX4 view;
    D3dGetViewMatrix(&view);
    // The view is made identity just for the quad, after the sun's direction has been worked out
    // from it, and is put back straight after.
    I3dSetViewTransform(&identity);
    float aspect = I3dGetAspect();
    I3dSetShaderTexture(0, glareTexture);
    I3dSetShaderColorArgb(0, LensFlareWithAlpha(sunColor, glare / 255));
    overlay->BeginPass(0);
    I3dDrawQuad(-kScreenHalf, -kScreenHalf * aspect, kScreenHalf, kScreenHalf * aspect, kOverlayDepth);
    overlay->EndPass(0);
    I3dSetViewTransform(&view);
  }
  // Restored whether or not the quad was drawn, since the projection was already replaced for the
  // measurement above.
  I3dSetProjectionTransform(&projection, projectionWord);
  return 0;
}

int ENTSUN::Destroy() {
  SunReleaseTexture(&texture);
  // The flare's own node is left dead for the tree to free: a walk that is
  // destroying this sun's siblings may already hold it as its next node.
  if (ENTLENSFLARE *lens = GetFlare()) {
    lens->DestroyChildren();
    lens->Destroy();
  }
  flare = nullptr;
  if (lightIndex >= 0)
    D3dLightFree(lightIndex);
  // Marks the light as gone, so a later Refresh can't write to an index that has been freed.
  lightIndex = -1;
  return ENTTYPICAL::Destroy();
}
