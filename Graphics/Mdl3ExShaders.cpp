#include "Graphics/Mdl3ExShaders.h"

#include <cstdio>
#include <mutex>

#include "Graphics/I3dParticleGroup.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dShaders.h"
#include "Graphics/I3dStages.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/Shader1.h"
#include "Src/D3dTex.h"
#include "Src/Dx9KernelTarget.h"
#include "Src/SlSys.h"

namespace {

std::mutex g_mdl3ExSharedLock;
int g_mdl3ExSharedUses;
SHADER1 *g_mdl3ExShaders[MDL3EXSHADE_DIF + 1];
SHADER1 *g_mdl3ExNull, *g_mdl3ExSolidTexture, *g_mdl3ExClrEnv, *g_mdl3ExTexShad;
I3DPARTICLEGROUP *g_mdl3ExFlares;
char g_mdl3ExFlareTexture[SL_MAX_PATH] = "Particles.dds";

void Mdl3ExMaterialFromSlots() {
  COLOR4F *c;
  c = I3dGetShaderColor(1);
  const float diffuse[4] = {c->r, c->g, c->b, c->a};
  I3dSetMaterialDiffuse(diffuse);
  c = I3dGetShaderColor(0);
  const float ambient[3] = {c->r, c->g, c->b};
  I3dSetMaterialAmbient(ambient);
  c = I3dGetShaderColor(2);
  const float specular[3] = {c->r, c->g, c->b};
  I3dSetMaterialSpecular(specular);
  c = I3dGetShaderColor(3);
  const float emissive[3] = {c->r, c->g, c->b};
  I3dSetMaterialEmissive(emissive);
  I3dSetMaterialPower(10);
}

void Mdl3ExLit() {
  I3dSetAlphaTestEnable(1);
  I3dSetAlphaFunc(D3DCMP_GREATER);
  I3dSetAlphaRef(2);
  I3dSetZWriteEnable(1);
  I3dSetZFunc(D3DCMP_LESSEQUAL);
  I3dSetCullMode(D3DCULL_CCW);
  I3dSetFillMode(D3DFILL_SOLID);
  I3dSetLighting(1);
  I3dSetSpecularEnable(1);
  I3dSetAlphaBlendEnable(1);
  I3dSetSrcBlend(D3DBLEND_SRCALPHA);
  I3dSetDestBlend(D3DBLEND_INVSRCALPHA);
  I3dSetAmbientMaterialSource(D3DMCS_MATERIAL);
  I3dSetDiffuseMaterialSource(D3DMCS_MATERIAL);
  I3dSetEmissiveMaterialSource(D3DMCS_MATERIAL);
  Mdl3ExMaterialFromSlots();
}

void Mdl3ExSampled(int stage, int textureSlot) {
  I3dSetTexture(stage, I3dGetShaderTexture(textureSlot));
  I3dSetStagePlainCoords(stage);
  I3dSetStageWrapSampling(stage, D3DTEXF_LINEAR);
}

void Mdl3ExNullPass() { I3dSetTexture(0, I3dGetShaderTexture(0)); }

void Mdl3ExSolidTexturePass() {
  Mdl3ExLit();
  Mdl3ExSampled(0, 0);
  I3dSetColorStage(0, D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTA_TEXTURE);
  I3dSetAlphaStage(0, D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTA_TFACTOR);
  I3dDisableStage(1);
  I3dSetTextureFactor(I3dGetShaderColorArgb(0));
}

// The cube map added over the first pass, reflected in camera space.
void Mdl3ExReflectionStage() {
  I3dSetSpecularEnable(1);
  I3dSetSrcBlend(D3DBLEND_SRCALPHA);
  I3dSetDestBlend(D3DBLEND_ONE);
  D3dTexSet(0, I3dGetShaderTexHandle(2));
  I3dSetTexCoordIndex(0, D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR);
  I3dSetTextureTransformFlags(0, D3DTTFF_COUNT3);
  I3dSetTextureTransform(0, I3dGetShaderMatrix(0));
  I3dSetStageWrapSampling(0, D3DTEXF_LINEAR);
  I3dSetColorStage(0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_CURRENT);
  I3dSetAlphaOp(0, D3DTOP_DISABLE);
}

void Mdl3ExTexEnvPass0() {
  Mdl3ExSolidTexturePass();
  I3dSetAlphaTestEnable(0);
  I3dSetZEnable(D3DZB_TRUE);
  I3dSetAlphaStage(0, D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTA_TEXTURE);
}

void Mdl3ExTexEnvPass1() {
  Mdl3ExReflectionStage();
  Mdl3ExSampled(1, 1);
  I3dSetColorStage(1, D3DTOP_SELECTARG1, D3DTA_CURRENT, D3DTA_TEXTURE);
  I3dSetAlphaStage(1, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_CURRENT);
  I3dDisableStage(2);
  I3dSetTextureFactor(0x8F000000u);
}

void Mdl3ExClrEnvPass0() {
  Mdl3ExLit();
  Mdl3ExSampled(0, 0);
  I3dSetAlphaTestEnable(0);
  I3dSetSpecularEnable(0);
  I3dSetColorStage(0, D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTA_TFACTOR);
  I3dSetAlphaStage(0, D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTA_TFACTOR);
  I3dDisableStage(1);
  I3dSetTextureFactor(I3dGetShaderColorArgb(0));
}

void Mdl3ExClrEnvPass1() {
  Mdl3ExReflectionStage();
  I3dSetAlphaStage(0, D3DTOP_SELECTARG1, D3DTA_TFACTOR, D3DTA_CURRENT);
  I3dDisableStage(1);
  I3dSetTextureFactor(0x4F000000u);
}

void Mdl3ExDifEmiPass() {
  Mdl3ExLit();
  Mdl3ExSampled(0, 0);
  I3dSetColorStage(0, D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTA_TEXTURE);
  I3dSetAlphaStage(0, D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTA_TEXTURE);
  Mdl3ExSampled(1, 3);
  I3dSetColorStage(1, D3DTOP_ADD, D3DTA_TEXTURE, D3DTA_CURRENT);
  I3dSetAlphaOp(1, D3DTOP_DISABLE);
  I3dDisableStage(2);
  I3dSetTextureFactor(I3dGetShaderColorArgb(4));
}

void Mdl3ExClrPass() {
  Mdl3ExLit();
  I3dSetColorStage(0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT);
  I3dSetAlphaStage(0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT);
  I3dDisableStage(1);
}

// The shadow map's depths laid over the diffuse texture, projected from
// the camera.
void Mdl3ExTexShadPass() {
  Mdl3ExLit();
  I3dSetSpecularMaterialSource(D3DMCS_MATERIAL);
  D3dSetShadowMapTexture(0);
  I3dSetColorStage(0, D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTA_TEXTURE);
  I3dSetAlphaStage(0, D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTA_TEXTURE);
  I3dSetAddressU(0, D3DTADDRESS_CLAMP);
  I3dSetAddressV(0, D3DTADDRESS_CLAMP);
  I3dSetTexCoordIndex(0, D3DTSS_TCI_CAMERASPACEPOSITION);
  I3dSetTextureTransformFlags(0, D3DTTFF_COUNT3 | D3DTTFF_PROJECTED);
  MATRIX4 projection;
  if (Mdl3ExShadowProjection(&projection) == 0)
    I3dSetTextureTransform(0, &projection);
  Mdl3ExSampled(1, 0);
  I3dSetColorStage(1, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_CURRENT);
  I3dSetAlphaOp(1, D3DTOP_DISABLE);
  I3dDisableStage(2);
}

SHADER1 *Mdl3ExMakeShader(const char *name, SHADERPASSFN pass0, SHADERPASSFN pass1 = nullptr) {
  SHADER1 *shader = new SHADER1;
  shader->SetName(name);
  shader->SetPass(0, pass0);
  if (pass1)
    shader->SetPass(1, pass1);
  return shader;
}

void Mdl3ExDropShader(SHADER1 **shader) {
  if (*shader)
    (*shader)->Release();
  *shader = nullptr;
}

}  // namespace

void Mdl3ExInitShared() {
  std::lock_guard<std::mutex> hold(g_mdl3ExSharedLock);
  if (g_mdl3ExSharedUses++ > 0)
    return;
  g_mdl3ExNull = Mdl3ExMakeShader("Null", Mdl3ExNullPass);
  g_mdl3ExSolidTexture = Mdl3ExMakeShader("SolidTexture", Mdl3ExSolidTexturePass);
  g_mdl3ExClrEnv = Mdl3ExMakeShader("ClrEnv", Mdl3ExClrEnvPass0, Mdl3ExClrEnvPass1);
  g_mdl3ExShaders[MDL3EXSHADE_TEXENV] = Mdl3ExMakeShader("TexEnv", Mdl3ExTexEnvPass0, Mdl3ExTexEnvPass1);
  g_mdl3ExShaders[MDL3EXSHADE_DIFEMI] = Mdl3ExMakeShader("DifEmi", Mdl3ExDifEmiPass);
  g_mdl3ExShaders[MDL3EXSHADE_CLR] = Mdl3ExMakeShader("Clr", Mdl3ExClrPass);
  g_mdl3ExShaders[MDL3EXSHADE_DIF] = Mdl3ExMakeShader("Dif", I3dDifPass);
  g_mdl3ExTexShad = Mdl3ExMakeShader("TexShad", Mdl3ExTexShadPass);
  g_mdl3ExShaders[MDL3EXSHADE_DIFTEXTRANS] = SHADER1::Find("DifTexTrans");
  g_mdl3ExShaders[MDL3EXSHADE_DIFCLOUD] = SHADER1::Find("DifCloud");
  g_mdl3ExFlares = I3DPARTICLEGROUP::Create(g_mdl3ExFlareTexture, MDL3EX_MAX_FLARES);
}

void Mdl3ExSetFlareTexture(const char *path) {
  std::lock_guard<std::mutex> hold(g_mdl3ExSharedLock);
  snprintf(g_mdl3ExFlareTexture, sizeof g_mdl3ExFlareTexture, "%s", path ? path : "");
}

void Mdl3ExReleaseShared() {
  std::lock_guard<std::mutex> hold(g_mdl3ExSharedLock);
  if (g_mdl3ExSharedUses <= 0 || --g_mdl3ExSharedUses > 0)
    return;
  for (SHADER1 *&shader : g_mdl3ExShaders)
    Mdl3ExDropShader(&shader);
  Mdl3ExDropShader(&g_mdl3ExNull);
  Mdl3ExDropShader(&g_mdl3ExSolidTexture);
  Mdl3ExDropShader(&g_mdl3ExClrEnv);
  Mdl3ExDropShader(&g_mdl3ExTexShad);
  g_mdl3ExFlares->Release();
  g_mdl3ExFlares = nullptr;
}

int Mdl3ExSharedUses() {
  std::lock_guard<std::mutex> hold(g_mdl3ExSharedLock);
  return g_mdl3ExSharedUses;
}

int Mdl3ExShadowProjection(MATRIX4 *out) {
  float width = static_cast<float>(gDx9.screenWidth);
  return I3dPerspectiveOffCentre(out, 0.785398f, 1, 1, 100, 0, 0, width, width);
}

SHADER1 *Mdl3ExGetShader(MDL3EXSHADE shade) { return g_mdl3ExShaders[shade]; }

I3DPARTICLEGROUP *Mdl3ExGetFlares() { return g_mdl3ExFlares; }

void Mdl3ExDrawFlares() {
  if (!g_mdl3ExFlares)
    return;
  I3DPARTICLEGROUP::Draw(g_mdl3ExFlares);
  g_mdl3ExFlares->inUse = 0;
}
