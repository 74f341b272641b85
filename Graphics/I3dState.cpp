/*
 * Forwards fixed-function state to the Direct3D 9 device and records it in gDx9.cache. Plain
 * render states go through D3dSetCachedState, while the fog distances and the fog table mode make
 * their own comparison here. Stage, sampler and material setters update the record and send
 * without comparing. The setters written out here test for a device themselves, and those that
 * keep a record update it even when there is none. Whenever the device's states change behind the
 * cache, I3dResetDeviceCache has to run, or the comparing setters would hold back values the
 * device no longer has.
 */
#include "Graphics/I3dState.h"

#include <cstring>

#include "Graphics/I3dDraw.h"
#include "Src/Dx9Kernel.h"
#include "Src/Dx9KernelSetters.h"

namespace {
I3DSTATECACHE &Cache() { return gDx9.cache; }

// Compares by value, so -0.0 after 0.0 counts as unchanged. The new value is recorded before the
// device test: one set without a device is not sent by a later call with the same value until the
// cache is reset.
void I3dSetCachedFloat(float *cached, uint32_t state, float value) {
  if (*cached == value)
    return;
  *cached = value;
  if (gDx9.device)
    gDx9.device->SetRenderState(state, Dx9FloatBits(value));
}

void I3dSendMaterial() {
  if (gDx9.device)
    gDx9.device->SetMaterial(&Cache().material);
}

// Leaves dst->a as it was; only the diffuse setter writes an alpha into the material.
void I3dCopyRgb(D3DCOLORVALUE *dst, const float *rgb) {
  dst->r = rgb[0];
  dst->g = rgb[1];
  dst->b = rgb[2];
}

// Must hold before cache.stage is indexed, since the stage number is used directly as the array
// index.
bool I3dStageValid(int stage) { return stage >= 0 && stage < 8; }

void I3dSendStage(int stage, uint32_t *recorded, uint32_t type, uint32_t value) {
  *recorded = value;
  if (gDx9.device)
    gDx9.device->SetTextureStageState(static_cast<uint32_t>(stage), type, value);
}

void I3dSendSampler(int stage, uint32_t *recorded, uint32_t type, uint32_t value) {
  *recorded = value;
  if (gDx9.device)
    gDx9.device->SetSamplerState(static_cast<uint32_t>(stage), type, value);
}
}  // namespace

// Each row below ties one cache word to one device state. The pair has to match: two states
// sharing a word would make one setter skip a send because of a value the other had stored.
#define I3D_CACHED(name, field, state) \
  void name(uint32_t value) { D3dSetCachedState(&Cache().field, state, value); }

I3D_CACHED(I3dSetZEnable, zEnable, D3DRS_ZENABLE)
I3D_CACHED(I3dSetZWriteEnable, zWriteEnable, D3DRS_ZWRITEENABLE)
I3D_CACHED(I3dSetZFunc, zFunc, D3DRS_ZFUNC)
I3D_CACHED(I3dSetDepthBias, depthBias, D3DRS_DEPTHBIAS)
I3D_CACHED(I3dSetStencilEnable, stencilEnable, D3DRS_STENCILENABLE)
I3D_CACHED(I3dSetStencilFunc, stencilFunc, D3DRS_STENCILFUNC)
I3D_CACHED(I3dSetStencilFail, stencilFail, D3DRS_STENCILFAIL)
I3D_CACHED(I3dSetStencilZFail, stencilZFail, D3DRS_STENCILZFAIL)
I3D_CACHED(I3dSetStencilPass, stencilPass, D3DRS_STENCILPASS)
I3D_CACHED(I3dSetStencilRef, stencilRef, D3DRS_STENCILREF)
I3D_CACHED(I3dSetStencilMask, stencilMask, D3DRS_STENCILMASK)
I3D_CACHED(I3dSetStencilWriteMask, stencilWriteMask, D3DRS_STENCILWRITEMASK)
I3D_CACHED(I3dSetAlphaTestEnable, alphaTestEnable, D3DRS_ALPHATESTENABLE)
I3D_CACHED(I3dSetAlphaRef, alphaRef, D3DRS_ALPHAREF)
I3D_CACHED(I3dSetAlphaFunc, alphaFunc, D3DRS_ALPHAFUNC)
I3D_CACHED(I3dSetFogEnable, fogEnable, D3DRS_FOGENABLE)
I3D_CACHED(I3dSetFogColorArgb, fogColor, D3DRS_FOGCOLOR)
I3D_CACHED(I3dSetAlphaBlendEnable, alphaBlendEnable, D3DRS_ALPHABLENDENABLE)
I3D_CACHED(I3dSetSrcBlend, srcBlend, D3DRS_SRCBLEND)
I3D_CACHED(I3dSetDestBlend, destBlend, D3DRS_DESTBLEND)
I3D_CACHED(I3dSetLighting, lighting, D3DRS_LIGHTING)
I3D_CACHED(I3dSetSpecularEnable, specularEnable, D3DRS_SPECULARENABLE)
I3D_CACHED(I3dSetFillMode, fillMode, D3DRS_FILLMODE)
I3D_CACHED(I3dSetCullMode, cullMode, D3DRS_CULLMODE)
I3D_CACHED(I3dSetClipping, clipping, D3DRS_CLIPPING)
I3D_CACHED(I3dSetAmbientMaterialSource, ambientMaterialSource, D3DRS_AMBIENTMATERIALSOURCE)
I3D_CACHED(I3dSetDiffuseMaterialSource, diffuseMaterialSource, D3DRS_DIFFUSEMATERIALSOURCE)
I3D_CACHED(I3dSetSpecularMaterialSource, specularMaterialSource, D3DRS_SPECULARMATERIALSOURCE)
I3D_CACHED(I3dSetEmissiveMaterialSource, emissiveMaterialSource, D3DRS_EMISSIVEMATERIALSOURCE)
I3D_CACHED(I3dSetNormalizeNormals, normalizeNormals, D3DRS_NORMALIZENORMALS)
I3D_CACHED(I3dSetTextureFactor, textureFactor, D3DRS_TEXTUREFACTOR)

#undef I3D_CACHED

void I3dSetFogTableMode(uint32_t value) {
  // Tested here and not through D3dSetCachedState because one change has to send two states, with
  // vertex fog switched off before the table mode is set.
  if (Cache().fogTableMode == value)
    return;
  Cache().fogTableMode = value;
  if (!gDx9.device)
    return;
  gDx9.device->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_NONE);
  gDx9.device->SetRenderState(D3DRS_FOGTABLEMODE, value);
}

void I3dSetFogStart(float value) { I3dSetCachedFloat(&Cache().fogStart, D3DRS_FOGSTART, value); }
void I3dSetFogEnd(float value) { I3dSetCachedFloat(&Cache().fogEnd, D3DRS_FOGEND, value); }

void I3dSetFogColor(float r, float g, float b) {
  I3DSTATECACHE &c = Cache();
  c.fogColorF[0] = r;
  c.fogColorF[1] = g;
  c.fogColorF[2] = b;
  // The floats above are replaced even when the packed word is unchanged and there is nothing to
  // send. I3dSetFogColorArgb shares this word but leaves the floats alone.
  D3dSetCachedState(&c.fogColor, D3DRS_FOGCOLOR, D3dColorToArgb(r, g, b));
}

// The kernel's ambient setter keeps the same floats and word.
void I3dSetAmbient(float r, float g, float b) { D3dSetAmbient(r, g, b); }

void I3dSetFogDensity(float value) {
  if (gDx9.device)
    gDx9.device->SetRenderState(D3DRS_FOGDENSITY, Dx9FloatBits(value));
  Cache().fogDensity = value;
}

void I3dSetClearColor(float r, float g, float b) {
  I3DSTATECACHE &c = Cache();
  c.clearColorF[0] = r;
  c.clearColorF[1] = g;
  c.clearColorF[2] = b;
  c.clearColor = D3dColorToArgb(r, g, b);
}

void I3dSetClearDepth(float value) { Cache().clearDepth = value; }
void I3dSetClearStencil(uint32_t value) { Cache().clearStencil = value; }

// Reads four floats, where the ambient, specular and emissive setters read three. SetMaterial
// takes the whole structure, so the parts set earlier go out again from the kept copy, and
// changing all five parts costs five device calls.
void I3dSetMaterialDiffuse(const float *rgba) {
  Cache().material.Diffuse = {rgba[0], rgba[1], rgba[2], rgba[3]};
  I3dSendMaterial();
}
void I3dSetMaterialAmbient(const float *rgb) {
  I3dCopyRgb(&Cache().material.Ambient, rgb);
  I3dSendMaterial();
}
void I3dSetMaterialSpecular(const float *rgb) {
  I3dCopyRgb(&Cache().material.Specular, rgb);
  I3dSendMaterial();
}
void I3dSetMaterialEmissive(const float *rgb) {
  I3dCopyRgb(&Cache().material.Emissive, rgb);
  I3dSendMaterial();
}
void I3dSetMaterialPower(float power) {
  Cache().material.Power = power;
  I3dSendMaterial();
}

// The stage test comes before the array access, so a stage outside 0-7 is dropped silently, with
// neither a record nor a device call.
#define I3D_STAGE(name, field, type)                               \
  void name(int stage, uint32_t value) {                           \
    if (I3dStageValid(stage))                                      \
      I3dSendStage(stage, &Cache().stage[stage].field, type, value); \
  }
#define I3D_SAMPLER(name, field, type)                               \
  void name(int stage, uint32_t value) {                             \
    if (I3dStageValid(stage))                                        \
      I3dSendSampler(stage, &Cache().stage[stage].field, type, value); \
  }

I3D_SAMPLER(I3dSetMinFilter, minFilter, D3DSAMP_MINFILTER)
I3D_SAMPLER(I3dSetMagFilter, magFilter, D3DSAMP_MAGFILTER)
I3D_SAMPLER(I3dSetAddressU, addressU, D3DSAMP_ADDRESSU)
I3D_SAMPLER(I3dSetAddressV, addressV, D3DSAMP_ADDRESSV)
I3D_SAMPLER(I3dSetBorderColor, borderColor, D3DSAMP_BORDERCOLOR)

uint32_t I3dSwapMipFilter(int stage, uint32_t filter) {
  // This is the answer when no swap can be made. Otherwise the device overwrites it with the
  // filter really in force, as the mip filter has no record here; giving the returned value back
  // through the same function restores it.
  uint32_t had = D3DTEXF_LINEAR;
  if (!I3dStageValid(stage) || !gDx9.device)
    return had;
  gDx9.device->GetSamplerState(static_cast<uint32_t>(stage), D3DSAMP_MIPFILTER, &had);
  gDx9.device->SetSamplerState(static_cast<uint32_t>(stage), D3DSAMP_MIPFILTER, filter);
  return had;
}
float I3dSwapLodBias(int stage, float bias) {
  float had = D3DK_SAMPLER_LOD_BIAS;
  if (!I3dStageValid(stage) || !gDx9.device)
    return had;
  uint32_t bits = 0;
  gDx9.device->GetSamplerState(static_cast<uint32_t>(stage), D3DSAMP_MIPMAPLODBIAS, &bits);
  // Sampler states travel as 32-bit words, so the bias is moved bit for bit in both directions and
  // not converted: -0.5 is sent as 0xBF000000. The old bits must be copied out before bits is
  // reused for the new bias.
  std::memcpy(&had, &bits, sizeof had);
  std::memcpy(&bits, &bias, sizeof bits);
  gDx9.device->SetSamplerState(static_cast<uint32_t>(stage), D3DSAMP_MIPMAPLODBIAS, bits);
  return had;
}
I3D_STAGE(I3dSetColorOp, colorOp, D3DTSS_COLOROP)
I3D_STAGE(I3dSetColorArg1, colorArg1, D3DTSS_COLORARG1)
I3D_STAGE(I3dSetColorArg2, colorArg2, D3DTSS_COLORARG2)
I3D_STAGE(I3dSetAlphaOp, alphaOp, D3DTSS_ALPHAOP)
I3D_STAGE(I3dSetAlphaArg1, alphaArg1, D3DTSS_ALPHAARG1)
I3D_STAGE(I3dSetAlphaArg2, alphaArg2, D3DTSS_ALPHAARG2)
I3D_STAGE(I3dSetTexCoordIndex, texCoordIndex, D3DTSS_TEXCOORDINDEX)
I3D_STAGE(I3dSetTextureTransformFlags, textureTransformFlags, D3DTSS_TEXTURETRANSFORMFLAGS)

#undef I3D_STAGE
#undef I3D_SAMPLER

void I3dSetTextureTransform(int stage, const MATRIX4 *matrix) {
  // Nothing is recorded here, so without a device the matrix is lost and has to be set again
  // later. With a device and a valid stage, matrix must point to 16 floats.
  if (!gDx9.device || !I3dStageValid(stage))
    return;
  D3DMATRIX m;
  std::memcpy(&m, matrix, sizeof(m));
  // The texture transform states are consecutive, so stage 3 gives D3DTS_TEXTURE3.
  gDx9.device->SetTransform(D3DTS_TEXTURE0 + static_cast<uint32_t>(stage), &m);
}

void I3dSetBumpEnvMat00(float value) {
  if (gDx9.device)
    gDx9.device->SetTextureStageState(0, D3DTSS_BUMPENVMAT00, Dx9FloatBits(value));
}

void I3dSetBumpEnvMat01(float value) {
  if (gDx9.device)
    gDx9.device->SetTextureStageState(0, D3DTSS_BUMPENVMAT01, Dx9FloatBits(value));
}

// Only forgets and sends nothing: the device keeps its bindings until the next setters run. The
// texture records are borrowed pointers, so they are cleared without releasing anything.
int I3dResetDeviceCache() {
  D3dResetStateCache();
  I3dForgetBoundBuffers();
  for (I3DTEXTURE2 *&texture : Cache().stageTexture)
    texture = nullptr;
  return 0;
}
