#include "Graphics/TerrainShaders.h"

#include <initializer_list>

#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/Shader1.h"
#include "platform/d3d9/Dx9Types.h"
#include "Src/D3dTex.h"
#include "Src/Dx9Kernel.h"
#include "platform/d3d9/Dx9State.h"

namespace {

const char *const kTerShaderNames[TER_SHADER_COUNT] = {
    "TerWire", "TerDiffuse", "TerDiffuseCloud", "TerDiffuseDetail", "TerDiffuseDetailCloud",
    "TerDiffuseDetailRef", "Ter4Layer"};

// The built-in shader the terrain keeps a reference to beside its own.
const char *const kTerBuiltInName = "DifTex";

int gTerUsers = 0;
// Samplers whose mip filter or bias a terrain stage changed, and what
// they held before (given back by TerRestoreSamplers).
struct TERSAMPLERSAVE {
  bool changed;
  uint32_t mipFilter, bias;
};
constexpr uint32_t kTerSamplers = 3;  // the stages that sample textures: 0-2
TERSAMPLERSAVE gTerSaved[kTerSamplers];
SHADER1 *gTerCreated[TER_SHADER_COUNT];   // the list's references
SHADER1 *gTerFound[TER_SHADER_COUNT + 1];  // the terrains' references, the built-in last

// States every first pass sets; lit passes also take a white material.
void TerPassBase(bool lit, uint32_t fill) {
  I3dSetAlphaTestEnable(0);
  I3dSetZEnable(1);
  I3dSetZFunc(D3DCMP_LESSEQUAL);
  I3dSetZWriteEnable(1);
  I3dSetCullMode(D3DCULL_CCW);
  I3dSetSpecularEnable(0);
  I3dSetAlphaBlendEnable(0);
  I3dSetFillMode(fill);
  I3dSetLighting(lit ? 1 : 0);
  if (!lit) return;
  static const float black[4] = {0, 0, 0, 0}, white[4] = {1, 1, 1, 1};
  I3dSetAmbientMaterialSource(D3DMCS_MATERIAL);
  I3dSetDiffuseMaterialSource(D3DMCS_MATERIAL);
  I3dSetSpecularMaterialSource(D3DMCS_MATERIAL);
  I3dSetEmissiveMaterialSource(D3DMCS_MATERIAL);
  I3dSetMaterialEmissive(black);
  I3dSetMaterialAmbient(white);
  I3dSetMaterialDiffuse(white);
  I3dSetMaterialSpecular(white);
}

void TerStageOp(int stage, uint32_t op, uint32_t arg1, uint32_t arg2) {
  I3dSetColorOp(stage, op);
  I3dSetColorArg1(stage, arg1);
  I3dSetColorArg2(stage, arg2);
}

void TerStageDisable(int stage) {
  I3dSetColorOp(stage, D3DTOP_DISABLE);
  I3dSetAlphaOp(stage, D3DTOP_DISABLE);
}

// The stage's mip filter and bias, the sampler's own kept for TerRestoreSamplers.
void TerStageMip(int stage, uint32_t mipFilter, float bias) {
  if (!gDx9.device) return;
  TERSAMPLERSAVE &saved = gTerSaved[stage];
  if (!saved.changed) {
    gDx9.device->GetSamplerState((uint32_t)stage, D3DSAMP_MIPFILTER, &saved.mipFilter);
    gDx9.device->GetSamplerState((uint32_t)stage, D3DSAMP_MIPMAPLODBIAS, &saved.bias);
    saved.changed = true;
  }
  gDx9.device->SetSamplerState((uint32_t)stage, D3DSAMP_MIPFILTER, mipFilter);
  gDx9.device->SetSamplerState((uint32_t)stage, D3DSAMP_MIPMAPLODBIAS, Dx9FloatBits(bias));
}

// The stage's addressing and texel filter; D3DTEXF_NONE keeps the filter it has.
void TerStageSampling(int stage, uint32_t address, uint32_t filter) {
  I3dSetAddressU(stage, address);
  I3dSetAddressV(stage, address);
  if (filter == D3DTEXF_NONE) return;
  I3dSetMinFilter(stage, filter);
  I3dSetMagFilter(stage, filter);
}

// Shader texture slot `slot` on the stage, its coordinates through matrix slot `matrix`.
void TerStageTexture(int stage, int slot, uint32_t coordinates, int matrix, uint32_t count) {
  I3dSetTexture(stage, I3dGetShaderTexture(slot));
  I3dSetTexCoordIndex(stage, coordinates);
  I3dSetTextureTransformFlags(stage, count);
  I3dSetTextureTransform(stage, I3dGetShaderMatrix(matrix));
}

// Stage 0: the tile or base texture, clamped. Near the eye it is magnified;
// where it is minified the ground's colours change slowly, so the nearest
// mip level shows the same picture as a blend of two for half the reads.
void TerStageTile(bool linear) {
  TerStageTexture(0, 0, 0, 0, D3DTTFF_COUNT2);
  TerStageSampling(0, D3DTADDRESS_CLAMP, linear ? D3DTEXF_LINEAR : D3DTEXF_NONE);
  TerStageMip(0, D3DTEXF_POINT, D3DK_SAMPLER_LOD_BIAS);
}

// The projected texture, blended over what is there by its alpha. The
// clouds' shadows span hundreds of cells, magnified over nearly all the
// ground and soft where not: sampled from the full image alone, which
// spares the level choice at every pixel, and its nearest texel, which
// differs from a blend of four by less than the shadow's own steps.
void TerStageClouds(int stage) {
  TerStageTexture(stage, 2, D3DTSS_TCI_CAMERASPACEPOSITION | 1, 2, D3DTTFF_COUNT2);
  TerStageSampling(stage, D3DTADDRESS_WRAP, D3DTEXF_POINT);
  TerStageOp(stage, D3DTOP_BLENDTEXTUREALPHA, D3DTA_TEXTURE, D3DTA_CURRENT);
  TerStageMip(stage, D3DTEXF_NONE, D3DK_SAMPLER_LOD_BIAS);
}

// The detail map, tiled, added signed. It repeats 16 times a patch, so it
// is minified well within the detail distance: with the kernel's bias (one
// mip level sharper) its fine pattern aliases into a streaky band, so its
// stage samples the level its footprint asks for, without bias. A fine
// pattern added at half strength shows no seam where the level changes:
// the nearest level gives the blend's look for half its reads. Minified,
// the nearest texel of that level looks the same as a blend of four.
void TerStageDetail(int stage) {
  TerStageTexture(stage, 1, 0, 1, D3DTTFF_COUNT2);
  TerStageSampling(stage, D3DTADDRESS_WRAP, D3DTEXF_POINT);
  TerStageOp(stage, D3DTOP_ADDSIGNED, D3DTA_CURRENT, D3DTA_TEXTURE);
  TerStageMip(stage, D3DTEXF_POINT, 0.0f);
}

void TerStageLight(int stage) { TerStageOp(stage, D3DTOP_MODULATE, D3DTA_CURRENT, D3DTA_DIFFUSE); }

void TerWirePass() {
  TerPassBase(false, D3DFILL_WIREFRAME);
  I3dSetTextureFactor(I3dGetShaderColorArgb(0));
  TerStageOp(0, D3DTOP_SELECTARG1, D3DTA_TFACTOR, D3DTA_CURRENT);
  I3dSetAlphaOp(0, D3DTOP_DISABLE);
  TerStageDisable(1);
}

void TerDiffusePass() {
  TerPassBase(true, D3DFILL_SOLID);
  TerStageTile(false);
  TerStageOp(0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE);
  TerStageDisable(1);
}

void TerDiffuseCloudPass() {
  TerPassBase(true, D3DFILL_SOLID);
  TerStageTile(true);
  TerStageOp(0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_CURRENT);
  TerStageClouds(1);
  TerStageLight(2);
  TerStageDisable(3);
}

void TerDiffuseDetailPass() {
  TerPassBase(true, D3DFILL_SOLID);
  TerStageTile(true);
  TerStageOp(0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_CURRENT);
  TerStageDetail(1);
  TerStageLight(2);
  TerStageDisable(3);
}

void TerDiffuseDetailCloudPass() {
  TerPassBase(true, D3DFILL_SOLID);
  I3dSetAmbientMaterialSource(D3DMCS_COLOR1);
  I3dSetDiffuseMaterialSource(D3DMCS_COLOR1);
  TerStageTile(true);
  TerStageOp(0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_CURRENT);
  TerStageDetail(1);
  TerStageClouds(2);
  TerStageLight(3);
  TerStageDisable(4);
}

// Adds the environment's reflection over the detail pass, masked by slot 4's alpha.
void TerReflectionPass() {
  I3dSetLighting(0);
  I3dSetAlphaBlendEnable(1);
  I3dSetSrcBlend(D3DBLEND_SRCALPHA);
  I3dSetDestBlend(D3DBLEND_ONE);
  D3dTexSet(0, I3dGetShaderTexHandle(3));
  I3dSetTexCoordIndex(0, D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR);
  I3dSetTextureTransformFlags(0, D3DTTFF_COUNT3);
  I3dSetTextureTransform(0, I3dGetShaderMatrix(3));
  TerStageSampling(0, D3DTADDRESS_WRAP, D3DTEXF_LINEAR);
  TerStageOp(0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_CURRENT);
  TerStageTexture(1, 4, 0, 4, D3DTTFF_COUNT2);
  TerStageOp(1, D3DTOP_SELECTARG1, D3DTA_CURRENT, D3DTA_TEXTURE);
  I3dSetAlphaOp(1, D3DTOP_SELECTARG1);
  I3dSetAlphaArg1(1, D3DTA_TEXTURE);
  TerStageDisable(2);
}

// The base layer tiled over the patch, lit.
void TerLayerBasePass() {
  TerPassBase(true, D3DFILL_SOLID);
  TerStageTexture(0, 0, 0, 0, D3DTTFF_COUNT2);
  TerStageSampling(0, D3DTADDRESS_WRAP, D3DTEXF_LINEAR);
  TerStageOp(0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE);
  TerStageDisable(1);
}

// Layer k (1-3) blended over what is drawn by its mask's alpha.
void TerLayerPass(int k) {
  I3dSetAlphaBlendEnable(1);
  I3dSetSrcBlend(D3DBLEND_SRCALPHA);
  I3dSetDestBlend(D3DBLEND_INVSRCALPHA);
  TerStageTexture(0, 2 * k, 0, 1, D3DTTFF_COUNT2);
  TerStageSampling(0, D3DTADDRESS_WRAP, D3DTEXF_LINEAR);
  TerStageOp(0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT);
  I3dSetAlphaOp(0, D3DTOP_SELECTARG1);
  I3dSetAlphaArg1(0, D3DTA_TEXTURE);
  TerStageTexture(1, 2 * k - 1, 0, 0, D3DTTFF_COUNT2);
  TerStageSampling(1, D3DTADDRESS_WRAP, D3DTEXF_LINEAR);
  TerStageOp(1, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE);
  I3dSetAlphaOp(1, D3DTOP_SELECTARG1);
  I3dSetAlphaArg1(1, D3DTA_CURRENT);
  TerStageDisable(2);
}
void TerLayer1Pass() { TerLayerPass(1); }
void TerLayer2Pass() { TerLayerPass(2); }
void TerLayer3Pass() { TerLayerPass(3); }

SHADER1 *TerMakeShader(const char *name, std::initializer_list<SHADERPASSFN> passes) {
  SHADER1 *shader = new SHADER1();
  shader->SetName(name);
  int index = 0;
  for (SHADERPASSFN pass : passes) shader->SetPass(index++, pass);
  shader->Validate();
  return shader;
}

}  // namespace

void TerCreateShaders() {
  gTerCreated[TER_SHADER_WIRE] = TerMakeShader(kTerShaderNames[0], {TerWirePass});
  gTerCreated[TER_SHADER_DIFFUSE] = TerMakeShader(kTerShaderNames[1], {TerDiffusePass});
  gTerCreated[TER_SHADER_DIFFUSE_CLOUD] = TerMakeShader(kTerShaderNames[2], {TerDiffuseCloudPass});
  gTerCreated[TER_SHADER_DETAIL] = TerMakeShader(kTerShaderNames[3], {TerDiffuseDetailPass});
  gTerCreated[TER_SHADER_DETAIL_CLOUD] =
      TerMakeShader(kTerShaderNames[4], {TerDiffuseDetailCloudPass});
  gTerCreated[TER_SHADER_DETAIL_REF] =
      TerMakeShader(kTerShaderNames[5], {TerDiffuseDetailPass, TerReflectionPass});
  gTerCreated[TER_SHADER_4LAYER] = TerMakeShader(
      kTerShaderNames[6], {TerLayerBasePass, TerLayer1Pass, TerLayer2Pass, TerLayer3Pass});
}

void TerReleaseShaders() {
  for (SHADER1 *&shader : gTerCreated) {
    if (shader) shader->Release();
    shader = nullptr;
  }
}

void TerInitShared() {
  if (gTerUsers++ > 0) return;
  TerCreateShaders();
  for (int k = 0; k < TER_SHADER_COUNT; k++) gTerFound[k] = SHADER1::Find(kTerShaderNames[k]);
  gTerFound[TER_SHADER_COUNT] = SHADER1::Find(kTerBuiltInName);
}

void TerReleaseShared() {
  if (gTerUsers == 0 || --gTerUsers > 0) return;
  for (SHADER1 *&shader : gTerFound) {
    if (shader) shader->Release();
    shader = nullptr;
  }
  TerReleaseShaders();
}

SHADER1 *TerGetShader(int which) { return gTerFound[which]; }

void TerRestoreSamplers() {
  for (uint32_t stage = 0; stage < kTerSamplers; stage++) {
    TERSAMPLERSAVE &saved = gTerSaved[stage];
    if (!saved.changed) continue;
    saved.changed = false;
    if (!gDx9.device) continue;
    gDx9.device->SetSamplerState(stage, D3DSAMP_MIPFILTER, saved.mipFilter);
    gDx9.device->SetSamplerState(stage, D3DSAMP_MIPMAPLODBIAS, saved.bias);
  }
}
