/*
 * Keeps two plant shaders alive by counting their users and sets the render state of their passes.
 * Both passes run FolCropStates, which sets what they share through texture stage 0, and then
 * differ in what follows: nothing more, or the projected cloud texture. The getters hand out
 * pointers without adding a user, so a caller must hold a FolShadersCreate for as long as it uses
 * one.
 */
#include "world/FoliageShaders.h"

#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dShaders.h"
#include "Graphics/I3dStages.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/I3dState.h"
#include "Graphics/Shader1.h"

static SHADER1 *gCrop, *gCropCloud;
static int gUsers;

static SHADER1 *FolShaderMake(const char *name, SHADERPASSFN pass) {
  SHADER1 *shader = new SHADER1;
  shader->SetName(name);
  shader->SetPass(0, pass);
  shader->Validate();
  return shader;
}

void FolShadersCreate() {
  if (gUsers++)
    return;
  gCrop = FolShaderMake("Crop", FolCropPass);
  gCropCloud = FolShaderMake("CropCloud", FolCropCloudPass);
}

void FolShadersRelease() {
  // A release without a user does nothing; with two users the first call stops at 1 and the second
  // releases both shaders.
  if (gUsers == 0 || --gUsers)
    return;
  gCrop->Release();
  gCropCloud->Release();
  gCrop = gCropCloud = nullptr;
}

SHADER1 *FolShaderCrop() { return gCrop; }
SHADER1 *FolShaderCropCloud() { return gCropCloud; }

static void FolCropStates() {
  I3dSetAlphaTestEnable(1);
  I3dSetAlphaFunc(D3DCMP_GREATER);
  I3dSetAlphaRef(128);
  I3dSetZEnable(1);
  I3dSetZWriteEnable(1);
  I3dSetZFunc(D3DCMP_LESSEQUAL);
  I3dSetCullMode(D3DCULL_NONE);
  I3dSetFillMode(D3DFILL_SOLID);
  I3dSetLighting(1);
  I3dSetSpecularEnable(0);
  // Cut out by the alpha test alone: the plant pictures' alpha is 0 or
  // opaque, so blending would only cost a read of every pixel.
  I3dSetAlphaBlendEnable(0);
  I3dSetAmbientMaterialSource(D3DMCS_MATERIAL);
  I3dSetDiffuseMaterialSource(D3DMCS_MATERIAL);
  I3dSetEmissiveMaterialSource(D3DMCS_MATERIAL);
  const COLOR4F *c = I3dGetShaderColor(0);
  const float rgba[4] = {c->r, c->g, c->b, c->a};
  const D3DCOLORVALUE &e = gDx9.material.Emissive;
  const float emissive[3] = {e.r, e.g, e.b};
  I3dSetMaterialAmbient(rgba);
  I3dSetMaterialDiffuse(rgba);
  I3dSetMaterialEmissive(emissive);
  I3dSetTexture(0, I3dGetShaderTexture(0));
  I3dSetStageOp(0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE);
  I3dSetStagePlainCoords(0);
  I3dSetStageWrapSampling(0, D3DTEXF_LINEAR);
}

void FolCropPass() {
  FolCropStates();
  // Ends the texture cascade after stage 0, so a later stage left set by another pass has no
  // effect.
  I3dDisableStage(1);
}

void FolCropCloudPass() {
  FolCropStates();
  I3dStageProjected(4, 4, false);
}
