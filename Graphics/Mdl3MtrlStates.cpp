/*
 * Loads and releases the maps of materials and turns one material into fixed-function device
 * state. Mdl3MtrlApply compares the material with the last one applied and, when it differs, runs
 * Mdl3MtrlSetStates, which sends colours and render states and then leaves the texture stages to
 * Mdl3SetStageSet. That choice depends on which texture pointers are set, so maps have to be
 * loaded before a material is applied. The last material and the light direction are file-wide,
 * shared by all models.
 */
#include "Graphics/Mdl3MtrlStates.h"

#include <cstdio>

#include "Graphics/I3dStages.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/Mdl3Lod.h"
#include "Graphics/Mdl3Mtrl.h"
#include "Src/D3dTex.h"
#include "Src/Dx9KernelView.h"
#include "Src/MathMat4Inverse.h"
#include "Src/SlDataFolder.h"
#include "Src/SlFile.h"
#include "Src/SlSys.h"

namespace {

// Compared by address only: after changing a material in place, call Mdl3MtrlForgetCurrent or the
// change is not sent while it stays the last one.
const MDL3MTRL *g_mdl3LastMaterial;
VECTOR3 g_mdl3LightDirection(0, 0, 0);

// An empty name or a path that SlPathJoin refuses gives null, which Mdl3MtrlStageSet later reads
// as a map the material does not have.
I3DTEXTURE2 *Mdl3MtrlLoadMap(const char *folder, const char *name) {
  if (!name[0])
    return nullptr;
  char path[SL_MAX_PATH];
  if (SlPathJoin(folder, name, path) != 0)
    return nullptr;
  return I3DTEXTURE2::CreateFromFile(path, nullptr, I3DTEX_REUSE);
}

// Our reference is given back whether or not it was the last one.
void Mdl3MtrlReleaseMap(I3DTEXTURE2 **texture) {
  // The pointer is cleared afterwards, so a second call does nothing and the stage choice no
  // longer counts the map.
  if (*texture)
    (*texture)->Release();
  *texture = nullptr;
}

void Mdl3StageTexture(int stage, I3DTEXTURE2 *texture, uint32_t colourOp, uint32_t arg1, uint32_t arg2) {
  I3dSetTexture(stage, texture);
  I3dSetColorStage(stage, colourOp, arg1, arg2);
}

// The scale sits on the diagonal: with u = 4 a coordinate of 0.5 becomes 2.0, so under wrap
// addressing the map repeats four times across 0 to 1.
void Mdl3StageScale(int stage, float u, float v) {
  MATRIX4 scale;
  Mat4Identity(&scale);
  scale.m[0][0] = u;
  scale.m[1][1] = v;
  I3dSetTextureTransform(stage, &scale);
  I3dSetTextureTransformFlags(stage, D3DTTFF_COUNT2);
}

void Mdl3StageWrap(int stage) {
  I3dSetAddressU(stage, D3DTADDRESS_WRAP);
  I3dSetAddressV(stage, D3DTADDRESS_WRAP);
}

// Stage 1 of the reflective sets: the environment cube map looked up with
// the camera-space reflection vector taken back to model space.
void Mdl3StageReflection() {
  D3dTexSet(1, Mdl3GetEnvironmentTexture());
  I3dSetColorStage(1, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_CURRENT);
  I3dSetTexCoordIndex(1, D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR);
  Mdl3StageWrap(1);
  MATRIX4 worldView, back;
  D3dGetWorldViewMatrix(&worldView);
  Mat4InvertRigid(&worldView, &back);
  // A reflection vector is a direction, so the translation of the inverse is dropped; left in, it
  // would shift the cube map lookup as the camera moves.
  back.m[3][0] = back.m[3][1] = back.m[3][2] = 0;
  I3dSetTextureTransform(1, &back);
  I3dSetTextureTransformFlags(1, D3DTTFF_COUNT3);
  I3dSetAlphaOp(1, D3DTOP_DISABLE);
}

void Mdl3SetStageSet(const MDL3MTRL *m) {
  // Each case ends by disabling the stage after its last one, because stages set up for an earlier
  // material would otherwise still blend in.
  switch (Mdl3MtrlStageSet(m, Mdl3GetEnvironmentTexture())) {
  case MDL3STAGES_REFLECT_PLAIN:
    Mdl3StageTexture(0, nullptr, D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTA_CURRENT);
    I3dSetAlphaStage(0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT);
    Mdl3StageReflection();
    I3dDisableStage(2);
    break;
  case MDL3STAGES_REFLECT_TEXTURE:
    Mdl3StageTexture(0, m->diffuseTexture, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE);
    I3dSetAlphaStage(0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE);
    Mdl3StageReflection();
    // The lit colour enters twice, in stage 0 and again here, so a diffuse value of 0.5 scales the
    // result by 0.25.
    I3dSetColorStage(2, D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTA_CURRENT);
    I3dDisableStage(3);
    break;
  case MDL3STAGES_DETAIL:
    Mdl3StageTexture(0, m->diffuseTexture, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE);
    I3dSetTextureTransformFlags(0, D3DTTFF_DISABLE);
    I3dSetAlphaOp(0, D3DTOP_DISABLE);
    // ADDSIGNED yields current + detail - 0.5, so a mid-grey detail texel leaves the texture as it
    // is. Stage 0 therefore passes the texture unlit, and the lighting follows in stage 2.
    Mdl3StageTexture(1, m->detailTexture, D3DTOP_ADDSIGNED, D3DTA_CURRENT, D3DTA_TEXTURE);
    Mdl3StageWrap(1);
    I3dSetTexCoordIndex(1, 0);
    Mdl3StageScale(1, m->detailScaleU, m->detailScaleV);
    I3dSetColorStage(2, D3DTOP_MODULATE, D3DTA_CURRENT, D3DTA_DIFFUSE);
    I3dDisableStage(3);
    break;
  case MDL3STAGES_BUMP: {
    VECTOR3 toLight;
    // Reversed and brought to unit length, because Mdl3VecToArgb wraps components outside -1 to 1.
    Vec3Normalize(g_mdl3LightDirection.Negated(&toLight));
    I3dSetTextureFactor(Mdl3VecToArgb(&toLight, 1));
    Mdl3StageTexture(0, m->bumpTexture, D3DTOP_DOTPRODUCT3, D3DTA_TEXTURE, D3DTA_TFACTOR);
    I3dSetTexCoordIndex(0, 0);
    Mdl3StageScale(0, m->bumpScaleU, m->bumpScaleV);
    I3dSetAlphaStage(0, D3DTOP_DOTPRODUCT3, D3DTA_TEXTURE, D3DTA_TFACTOR);
    Mdl3StageTexture(1, m->diffuseTexture, D3DTOP_ADDSIGNED, D3DTA_CURRENT, D3DTA_TEXTURE);
    I3dSetTexCoordIndex(1, 0);
    I3dSetTextureTransformFlags(1, D3DTTFF_DISABLE);
    // The texture factor was packed with alpha 1, so 255 replaces the alpha that the dot product
    // left in stage 0.
    I3dSetAlphaStage(1, D3DTOP_SELECTARG1, D3DTA_TFACTOR, D3DTA_CURRENT);
    I3dSetColorStage(2, D3DTOP_MODULATE, D3DTA_CURRENT, D3DTA_DIFFUSE);
    I3dSetAlphaOp(2, D3DTOP_DISABLE);
    I3dDisableStage(3);
    break;
  }
  case MDL3STAGES_TEXTURE:
    Mdl3StageTexture(0, m->diffuseTexture, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE);
    I3dSetAlphaStage(0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE);
    Mdl3StageWrap(0);
    I3dSetTexCoordIndex(0, 0);
    if (m->texMatrix) {
      I3dSetTextureTransform(0, m->texMatrix);
      I3dSetTextureTransformFlags(0, D3DTTFF_COUNT3);
    } else {
      // A bump material leaves its scale active on this stage, so the transform has to be switched
      // off explicitly.
      I3dSetTextureTransformFlags(0, D3DTTFF_DISABLE);
    }
    I3dDisableStage(1);
    break;
  case MDL3STAGES_COLOUR:
    Mdl3StageTexture(0, nullptr, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT);
    I3dSetAlphaStage(0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT);
    I3dDisableStage(1);
    break;
  }
}

}  // namespace

void Mdl3MtrlLoadTextures(MDL3MTRL *material, const char *folder) {
  // The pointers are overwritten without a release, so a material that already holds maps must go
  // through Mdl3MtrlReleaseTextures first to give its references back.
  material->diffuseTexture = Mdl3MtrlLoadMap(folder, material->diffuseMap);
  SlEnableFileErrors(0);
  material->bumpTexture = Mdl3MtrlLoadMap(folder, material->bumpMap);
  material->detailTexture = Mdl3MtrlLoadMap(folder, material->detailMap);
  SlEnableFileErrors(1);
}

void Mdl3MtrlReleaseTextures(MDL3MTRL *material) {
  Mdl3MtrlReleaseMap(&material->diffuseTexture);
  Mdl3MtrlReleaseMap(&material->bumpTexture);
  Mdl3MtrlReleaseMap(&material->detailTexture);
}

int Mdl3LoadTextures(MDL3 *model, const char *path) {
  if (!model)
    return -1;
  char folder[SL_MAX_PATH];
  SlGetFolder(path, folder);
  for (int i = 0; i < model->numMaterials; i++)
    Mdl3MtrlLoadTextures(&model->materials[i], folder);
  return 0;
}

int Mdl3ReleaseTextures(MDL3 *model) {
  if (!model)
    return -1;
  for (int i = 0; i < model->numMaterials; i++)
    Mdl3MtrlReleaseTextures(&model->materials[i]);
  return 0;
}

void Mdl3SetLightDirection(const VECTOR3 *direction) { g_mdl3LightDirection = *direction; }

void Mdl3MtrlSetStates(const MDL3MTRL *m) {
  if (!m)
    return;
  // The factors go into a local copy, so the material keeps its own alpha: 0.8 with brightness 1
  // and fade 0.5 is sent as 0.4.
  float diffuse[4] = {m->diffuse[0], m->diffuse[1], m->diffuse[2],
                      m->diffuse[3] * Mdl3GetBrightness() * Mdl3GetFade()};
  I3dSetAmbientMaterialSource(D3DMCS_MATERIAL);
  I3dSetDiffuseMaterialSource(D3DMCS_MATERIAL);
  I3dSetEmissiveMaterialSource(D3DMCS_MATERIAL);
  I3dSetMaterialDiffuse(diffuse);
  I3dSetMaterialAmbient(m->ambient);
  I3dSetMaterialSpecular(m->specular);
  I3dSetMaterialEmissive(m->emissive);
  I3dSetMaterialPower(m->shininess);
  I3dSetLighting(1);
  I3dSetSpecularEnable(1);
  I3dSetZWriteEnable(1);
  I3dSetAlphaBlendEnable(1);
  I3dSetSrcBlend(D3DBLEND_SRCALPHA);
  I3dSetDestBlend(D3DBLEND_INVSRCALPHA);
  I3dSetAlphaTestEnable(1);
  // With GREATER, alpha values 0 to 2 of 255 are rejected. Depth writes stay on during blending,
  // so without this test nearly invisible pixels would still hide what is drawn behind them later.
  I3dSetAlphaRef(2);
  I3dSetAlphaFunc(D3DCMP_GREATER);
  I3dSetCullMode(m->doubleSided ? D3DCULL_NONE : D3DCULL_CCW);
  // Must come before the stage set: apart from the plain texture case, the sets do not touch stage
  // 0 addressing and rely on this.
  Mdl3StageWrap(0);
  I3dSetFillMode(D3DFILL_SOLID);
  Mdl3SetStageSet(m);
}

void Mdl3MtrlApply(const MDL3MTRL *material) {
  if (material == g_mdl3LastMaterial)
    return;
  // A null material sends nothing but is still recorded, so the next real one is sent in full.
  Mdl3MtrlSetStates(material);
  g_mdl3LastMaterial = material;
}

void Mdl3MtrlForgetCurrent() { g_mdl3LastMaterial = nullptr; }
