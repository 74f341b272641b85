/*
 * Animates a flat textured quad that grows and fades in repeated cycles. The class procedure loads
 * two textures and one vertex buffer when the class is declared and drops them on release; the
 * entities share them. Start derives the cycle's values from the size fields, Update advances the
 * half size, and Draw turns that half size into both the quad's scale and, through Fade, its
 * opacity.
 */
#include "world/SplashRipple.h"

#include "Graphics/I3dDraw.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dStages.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/I3dVertexBuffer.h"
#include "Src/ColorByte.h"
#include "Src/Dx9KernelView.h"
#include "Src/SlDataPath.h"

const EntClassInfo SPLASHRIPPLE::classInfo("SPLASHRIPPLE", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS SPLASHRIPPLE::statics("SplashRipple");
I3DTEXTURE2 *SPLASHRIPPLE::ripple = nullptr;
I3DTEXTURE2 *SPLASHRIPPLE::wake = nullptr;
I3DVERTEXBUFFER *SPLASHRIPPLE::quad = nullptr;

namespace {

void SplashDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddStringDefault("name", VAR2_OFFSET(ENTBASE, name), "", sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddSeparator("Position:");
  db.AddVector3Xyz("pos", VAR2_OFFSET(ENTTYPICAL, position), 0, 0, 0, VF_DEFAULT);
  db.AddFloat("scaleMin", VAR2_OFFSET(SPLASHRIPPLE, scaleMin), 0, VF_DEFAULT);
  db.AddFloat("scaleMax", VAR2_OFFSET(SPLASHRIPPLE, scaleMax), 5, VF_DEFAULT);
  db.AddFloat("rate", VAR2_OFFSET(SPLASHRIPPLE, rate), 5, VF_DEFAULT);
  db.AddInt("repeatCount", VAR2_OFFSET(SPLASHRIPPLE, repeatCount), 10, VF_DEFAULT);
  db.AddInt("type", VAR2_OFFSET(SPLASHRIPPLE, type), 0, VF_DEFAULT);
}

// One horizontal quad from -1 to 1 facing up, drawn as a fan.
bool SplashMakeQuad() {
  // A reference to the class's own pointer, so a buffer made here is the one Draw binds. Draw
  // calls this each time it is about to draw, which rebuilds the quad if its buffer has gone.
  I3DVERTEXBUFFER *&vb = SPLASHRIPPLE::quad;
  if (vb && vb->buffer)
    return true;
  if (!vb)
    vb = new I3DVERTEXBUFFER();
  if (!vb->Create(false, VF_POSITION | VF_NORMAL | VF_TEX1, 4) || !vb->LockAll())
    return false;
  // Each row is x, z, u, v. The corners run round the edge in order, as a four-vertex fan needs to
  // cover the square with two triangles.
  const float corners[4][4] = {{-1, -1, 0, 0}, {-1, 1, 0, 1}, {1, 1, 1, 1}, {1, -1, 1, 0}};
  for (const auto &c : corners) {
    vb->SetPosition(c[0], 0, c[1]);
    vb->SetNormal(0, 1, 0);
    vb->SetTexCoord(c[2], c[3]);
    vb->NextVertex();
  }
  vb->Unlock();
  return true;
}

void SplashDeclareClass() {
  if (!SPLASHRIPPLE::ripple)
    SPLASHRIPPLE::ripple = I3DTEXTURE2::CreateFromFile(gDp.MakePath("SplashRipple"), nullptr, I3DTEX_REUSE);
  if (!SPLASHRIPPLE::wake)
    SPLASHRIPPLE::wake = I3DTEXTURE2::CreateFromFile(gDp.MakePath("SplashWake"), nullptr, I3DTEX_REUSE);
  SplashMakeQuad();
}

void SplashReleaseClass() {
  // Clearing the pointers matters as much as releasing: SplashDeclareClass loads only what is
  // null.
  for (I3DTEXTURE2 **t : {&SPLASHRIPPLE::ripple, &SPLASHRIPPLE::wake}) {
    if (*t)
      (*t)->Release();
    *t = nullptr;
  }
  if (SPLASHRIPPLE::quad) {
    SPLASHRIPPLE::quad->Release();
    delete SPLASHRIPPLE::quad;
  }
  SPLASHRIPPLE::quad = nullptr;
}

void SplashStates() {
  I3dSetFogEnable(1);
  I3dSetLighting(1);
  I3dSetSpecularEnable(0);
  I3dSetAlphaBlendEnable(1);
  I3dSetSrcBlend(D3DBLEND_SRCALPHA);
  I3dSetDestBlend(D3DBLEND_INVSRCALPHA);
  I3dSetZFunc(D3DCMP_LESSEQUAL);
  // Depth is tested but not written, so the clear parts of the quad do not hide what is drawn
  // behind it later.
  I3dSetZWriteEnable(0);
  I3dSetCullMode(D3DCULL_NONE);
  I3dSetAlphaTestEnable(1);
  I3dSetAlphaFunc(D3DCMP_GREATER);
  I3dSetAlphaRef(2);
}

}  // namespace

intptr_t EcSplashRipple(EntNode *node, int kind, int a, void *p, int b) {
  intptr_t result = EntTypicalClassProc(&SPLASHRIPPLE::statics, EntMake<SPLASHRIPPLE>, SplashDeclare,
                                        node, kind, a, p, b);
  if (kind == ECM_DECLARE)
    SplashDeclareClass();  // after the class has set the data folder
  else if (kind == ECM_RELEASE)
    SplashReleaseClass();
  return result;
}

int SPLASHRIPPLE::Init(EntNode *node) {
  ENTTYPICAL::Init(node);
  position.Set(0, 0, 0);
  repeatCount = 1;
  scaleMin = scaleMax = 0;
  rate = 1;
  type = 0;
  fadeFactor = 1;
  return 0;
}

int SPLASHRIPPLE::Start() {
  ENTTYPICAL::Start();
  // Both values are copies taken from the scale fields, so a later change to scaleMin or scaleMax
  // needs another Start to keep Fade in step.
  halfSize = scaleMin;
  sizeRange = scaleMax - scaleMin;
  Refresh();
  return 1;
}

int SPLASHRIPPLE::Refresh() {
  // The box uses scaleMax, not the current half size, so it need not be rebuilt as the quad grows.
  // The 0.01 above and below gives the flat quad some thickness.
  VECTOR3 lo(position.x - scaleMax, position.y - 0.01f, position.z - scaleMax);
  VECTOR3 hi(position.x + scaleMax, position.y + 0.01f, position.z + scaleMax);
  Box3Set(&worldBox, &lo, &hi);
  return 1;
}

int SPLASHRIPPLE::SetRepeatCount(int count) {
  repeatCount = count;
  return 1;
}

int SPLASHRIPPLE::Update(float dt) {
  halfSize += rate * dt;
  if (!(halfSize > scaleMax))
    return 1;
  // Any overshoot is dropped, so each cycle begins at exactly scaleMin. With sizes 0 to 5 and rate
  // 5 a cycle lasts about a second, and a count of 10 about ten.
  halfSize = scaleMin;
  // A negative count, like 0, never runs out (and never counts past INT_MIN).
  if (repeatCount > 0 && --repeatCount == 0) {
    Destroy();
    return 0;
  }
  return 1;
}

float SPLASHRIPPLE::Fade() const {
  // Also keeps the division below from meeting a zero range. With sizes 0 to 5, a half size of 2
  // gives 1 - 2/5 = 0.6 of fadeFactor.
  if (!(sizeRange > 0))
    return fadeFactor;
  return (1 - (halfSize - scaleMin) / sizeRange) * fadeFactor;
}

int SPLASHRIPPLE::Draw() {
  if (!(statics.classFlags & ECF_DRAW))
    return 1;
  if (!D3dBoxVisibleView(&worldBox.min.x))
    return 0;
  if (!SplashMakeQuad())
    return 1;
  MATRIX4 world;
  Mat4Identity(&world);
  // The quad spans -1 to 1, so the half size is directly its scale; y needs none because the
  // quad's own y is 0.
  world.m[0][0] = world.m[2][2] = halfSize;
  if (type == 1)
    Mat4RotateY(&world, yaw);
  // Written after the turn, so the position is exact whatever the turn did to this row.
  world.m[3][0] = position.x;
  world.m[3][1] = position.y;
  world.m[3][2] = position.z;
  I3dSetWorldTransform(&world);
  SplashStates();
  // The fade goes into the alpha byte over white, so modulating by it thins the texture without
  // tinting it.
  I3dSetTextureFactor(ColorFloatToByte(Fade()) << 24 | 0x00FFFFFFu);
  I3dSetTexture(0, type == 0 ? ripple : wake);
  I3dSetTexCoordIndex(0, 0);
  I3dSetTextureTransformFlags(0, D3DTTFF_DISABLE);
  I3dSetStageOp(0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_TFACTOR);
  I3dSetAddressU(0, D3DTADDRESS_CLAMP);
  I3dSetAddressV(0, D3DTADDRESS_CLAMP);
  I3dDisableStage(1);
  I3dBindBuffers(quad, nullptr);
  I3dDrawPrimitive(D3DPT_TRIANGLEFAN, 2, 0);
  return 1;
}
