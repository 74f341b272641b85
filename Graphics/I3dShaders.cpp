/*
 * Sets up fixed-function passes: render states come from a constant table row, then the texture
 * stages and material are filled from the shader parameter slots. I3dCreateShaders wraps the
 * table's pass functions in SHADER1 objects, which I3dGetShader hands out by index. A pass reads
 * its slots when it runs, so colours, textures and matrices must be in place beforehand. States
 * marked kKeep carry over from whatever was drawn earlier.
 */
#include "Graphics/I3dShaders.h"

#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dStages.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/Shader1.h"
#include "Src/D3dTex.h"

namespace {

constexpr int kKeep = -1;  // the pass leaves this state as it is

// Render states of one pass; kKeep where the pass sets nothing.
struct I3DPASSSTATES {
  // Only zWrite, alphaRef, specular and fog may be kKeep. The other numbers are sent unchecked, so
  // -1 there would reach the device as 0xFFFFFFFF.
  int zEnable, zWrite, zFunc;
  int alphaTest, alphaRef;  // alphaTest 1: on with GREATER
  int cull, fill, lighting, specular, blend, fog;
  bool textureFactor;  // from packed colour slot 0
};

// clang-format off
constexpr I3DPASSSTATES kWireUnlit       = {1, 1, D3DCMP_LESSEQUAL, 0, kKeep,   D3DCULL_NONE, D3DFILL_WIREFRAME, 0, kKeep, 1, kKeep, true};
// With GREATER, a reference of 2 discards alpha 0 to 2 and keeps 3 and up.
constexpr I3DPASSSTATES kColorLit        = {1, 1, D3DCMP_LESSEQUAL, 1, 2,       D3DCULL_CCW,  D3DFILL_SOLID, 1, 1, 1, kKeep, false};
// Reference 254 lets only fully opaque pixels (alpha 255) through, so the blend has no visible
// effect in this pass.
constexpr I3DPASSSTATES kColorLit2Side   = {1, 1, D3DCMP_LESSEQUAL, 1, 254,     D3DCULL_NONE, D3DFILL_SOLID, 1, 1, 1, kKeep, false};
constexpr I3DPASSSTATES kColorUnlit      = {1, 1, D3DCMP_LESSEQUAL, 0, kKeep,   D3DCULL_NONE, D3DFILL_SOLID, 0, 0, 1, kKeep, true};
constexpr I3DPASSSTATES kHud             = {0, 0, D3DCMP_ALWAYS,    0, kKeep,   D3DCULL_NONE, D3DFILL_SOLID, 0, 0, 1, kKeep, true};
constexpr I3DPASSSTATES kDifCloud        = {1, 1, D3DCMP_LESSEQUAL, 1, 10,      D3DCULL_CCW,  D3DFILL_SOLID, 1, 1, 1, kKeep, false};
// With zEnable 0 Direct3D neither tests nor writes depth, so the kept zWrite value does not matter
// during this pass.
constexpr I3DPASSSTATES kFontBasic       = {0, kKeep, D3DCMP_ALWAYS, 0, kKeep,  D3DCULL_NONE, D3DFILL_SOLID, 0, 0, 1, 0, true};
constexpr I3DPASSSTATES kColor           = {0, 1, D3DCMP_LESSEQUAL, 0, kKeep,   D3DCULL_NONE, D3DFILL_SOLID, 0, 0, 1, kKeep, true};
constexpr I3DPASSSTATES kDifTex          = {1, 1, D3DCMP_LESSEQUAL, 0, kKeep,   D3DCULL_CCW,  D3DFILL_SOLID, 0, 0, 1, kKeep, true};
// The alpha test is on but its reference is kept, so the cut-off is the one set last by earlier
// drawing.
constexpr I3DPASSSTATES kDifTex2Side     = {1, 1, D3DCMP_LESSEQUAL, 1, kKeep,   D3DCULL_NONE, D3DFILL_SOLID, 0, 0, 1, kKeep, true};
constexpr I3DPASSSTATES kDifTexOverlay   = {0, 0, D3DCMP_ALWAYS,    0, kKeep,   D3DCULL_NONE, D3DFILL_SOLID, 0, 0, 1, 0, true};
// No depth is tested or written and blending is off, so the dome replaces whatever is already on
// screen and anything drawn later covers it. It has to be drawn before the scene.
constexpr I3DPASSSTATES kSkyDome         = {0, 0, D3DCMP_ALWAYS,    0, kKeep,   D3DCULL_CCW,  D3DFILL_SOLID, 0, kKeep, 0, 0, false};
constexpr I3DPASSSTATES kDif             = {1, 1, D3DCMP_LESSEQUAL, 1, 0,       D3DCULL_CCW,  D3DFILL_SOLID, 1, 1, 1, kKeep, false};
// clang-format on

void I3dApplyPassStates(const I3DPASSSTATES &s) {
  I3dSetZEnable(static_cast<uint32_t>(s.zEnable));
  if (s.zWrite != kKeep)
    I3dSetZWriteEnable(static_cast<uint32_t>(s.zWrite));
  I3dSetZFunc(static_cast<uint32_t>(s.zFunc));
  I3dSetAlphaTestEnable(static_cast<uint32_t>(s.alphaTest));
  // Function and reference are left alone when the test is off, as they have no effect then.
  if (s.alphaTest) {
    I3dSetAlphaFunc(D3DCMP_GREATER);
    if (s.alphaRef != kKeep)
      I3dSetAlphaRef(static_cast<uint32_t>(s.alphaRef));
  }
  I3dSetCullMode(static_cast<uint32_t>(s.cull));
  I3dSetFillMode(static_cast<uint32_t>(s.fill));
  I3dSetLighting(static_cast<uint32_t>(s.lighting));
  if (s.specular != kKeep)
    I3dSetSpecularEnable(static_cast<uint32_t>(s.specular));
  I3dSetAlphaBlendEnable(static_cast<uint32_t>(s.blend));
  // The usual transparency mix: source alpha 0.25 gives a quarter of the new colour and three
  // quarters of what is on screen.
  if (s.blend) {
    I3dSetSrcBlend(D3DBLEND_SRCALPHA);
    I3dSetDestBlend(D3DBLEND_INVSRCALPHA);
  }
  if (s.fog != kKeep)
    I3dSetFogEnable(static_cast<uint32_t>(s.fog));
  if (s.textureFactor)
    I3dSetTextureFactor(I3dGetShaderColorArgb(0));
}

// Both operations of one argument, as the colour-only passes use.
void I3dStageSelect(int stage, uint32_t arg) {
  // SELECTARG1 passes its argument through unchanged, so no second argument needs setting.
  I3dSetColorOp(stage, D3DTOP_SELECTARG1);
  I3dSetColorArg1(stage, arg);
  I3dSetAlphaOp(stage, D3DTOP_SELECTARG1);
  I3dSetAlphaArg1(stage, arg);
}

// The slot's kernel handle when it has one, else its texture object.
void I3dStageSlotTexture(int stage, int slot) {
  // A handle wins over an object. The setters keep just one of them, and an empty slot ends up
  // passing a null texture.
  const int handle = I3dGetShaderTexHandle(slot);
  if (handle != -1)
    D3dTexSet(stage, handle);
  else
    I3dSetTexture(stage, I3dGetShaderTexture(slot));
}

// The target's alpha is kept; only diffuse alpha, copied separately in I3dSlotMaterial, comes from
// a slot.
void I3dCopyRgb(D3DCOLORVALUE *dst, const COLOR4F *src) { *dst = {src->r, src->g, src->b, dst->a}; }

// The kept material from the slots (specular source too when asked), sent once.
void I3dSlotMaterial(const COLOR4F *ambient, const COLOR4F *diffuse, const COLOR4F *specular,
                     const float *emissive, bool specularSource) {
  // Lighting can take these colours from the vertices instead; choosing the material makes the
  // slot colours count whatever the vertex format holds.
  I3dSetAmbientMaterialSource(D3DMCS_MATERIAL);
  I3dSetDiffuseMaterialSource(D3DMCS_MATERIAL);
  I3dSetEmissiveMaterialSource(D3DMCS_MATERIAL);
  if (specularSource)
    I3dSetSpecularMaterialSource(D3DMCS_MATERIAL);
  // The assignments change the cached material in place with no device call. I3dSetMaterialPower
  // comes last so that the material it sends already holds all of them.
  D3DMATERIAL9 &m = gDx9.cache.material;
  I3dCopyRgb(&m.Ambient, ambient);
  m.Diffuse = {diffuse->r, diffuse->g, diffuse->b, diffuse->a};
  I3dCopyRgb(&m.Specular, specular);
  m.Emissive = {emissive[0], emissive[1], emissive[2], m.Emissive.a};
  I3dSetMaterialPower(10.0f);
}

void I3dSlotsMaterial() {
  // The pointer to r is read as three consecutive floats, so this relies on r, g and b lying next
  // to each other in COLOR4F. Slots 0, 1 and 2 supply ambient, diffuse and specular.
  const float *emissive = &I3dGetShaderColor(3)->r;
  I3dSlotMaterial(I3dGetShaderColor(0), I3dGetShaderColor(1), I3dGetShaderColor(2), emissive, true);
}

void I3dColorLitCommon() {
  // One colour, slot 0, serves as ambient, diffuse and specular. No texture is read: stage 0
  // outputs the lit diffuse colour.
  const COLOR4F *c = I3dGetShaderColor(0);
  I3dSlotMaterial(c, c, c, gDx9.colorZero, false);
  I3dStageSelect(0, D3DTA_DIFFUSE);
  I3dDisableStage(1);
}

// Slot 0's object modulated by the texture factor; stage 1 is left to the
// caller when it is projected onto.
void I3dTexFactorPass(const I3DPASSSTATES &states, uint32_t transformFlags, bool stage1Off) {
  I3dApplyPassStates(states);
  I3dSetTexture(0, I3dGetShaderTexture(0));
  I3dSetStageOp(0, D3DTOP_MODULATE, D3DTA_TFACTOR, D3DTA_TEXTURE);
  I3dSetTexCoordIndex(0, 0);
  I3dSetTextureTransformFlags(0, transformFlags);
  // The matrix in slot 0 is sent only when the flags switch the transform on, so plain passes need
  // not fill that slot.
  if (transformFlags != D3DTTFF_DISABLE)
    I3dSetTextureTransform(0, I3dGetShaderMatrix(0));
  if (stage1Off)
    I3dDisableStage(1);
}

void I3dUntexturedPass(const I3DPASSSTATES &states) {
  I3dApplyPassStates(states);
  I3dStageSelect(0, D3DTA_TFACTOR);
  I3dDisableStage(1);
}

struct I3DBUILTIN {
  const char *name;
  SHADERPASSFN pass;
};

// I3dCreateShaders adds these in table order, so starting from an empty list an entry's position
// is its index for I3dGetShader. Inserting or moving an entry shifts the indices after it.
constexpr I3DBUILTIN kBuiltins[I3D_BUILTIN_SHADERS] = {
    {"WireUnlit", I3dWireUnlitPass},     {"ColorLit", I3dColorLitPass},
    {"ColorLit2Side", I3dColorLit2SidePass}, {"ColorUnlit", I3dColorUnlitPass},
    {"Hud", I3dHudPass},                 {"HudTexMat", I3dHudTexMatPass},
    {"DifCloud", I3dDifCloudPass},       {"FontBasic", I3dFontBasicPass},
    {"Color", I3dColorPass},             {"DifTex", I3dDifTexPass},
    {"DifTexTrans", I3dDifTexTransPass}, {"DifTex2Side", I3dDifTex2SidePass},
    {"DifTex2SideProj", I3dDifTex2SideProjPass}, {"DifTexOverlay", I3dDifTexOverlayPass},
    {"SkyDome", I3dSkyDomePass},
};

SHADER1 *gShaders[I3D_MAX_SHADERS];
int gShaderCount;

}  // namespace

// The clouds' shadow image is soft and spread over hundreds of cells: its
// nearest texel looks the same as a blend of four, for a quarter of the reads.
void I3dStageProjected(int textureSlot, int matrixSlot, bool handleOrObject) {
  // True accepts either texture form; false looks at the object alone, so a handle in the slot
  // would be ignored.
  if (handleOrObject)
    I3dStageSlotTexture(1, textureSlot);
  else
    I3dSetTexture(1, I3dGetShaderTexture(textureSlot));
  // The coordinates are generated from the vertex position in view space, so the mesh needs no
  // second texture pair. The slot's matrix must therefore map from view space, not world space, to
  // the texture, and has to follow the camera.
  I3dSetTexCoordIndex(1, D3DTSS_TCI_CAMERASPACEPOSITION | 1);
  // Two coordinates and no projective divide: the image is laid on in parallel, without
  // perspective.
  I3dSetTextureTransformFlags(1, D3DTTFF_COUNT2);
  I3dSetTextureTransform(1, I3dGetShaderMatrix(matrixSlot));
  I3dSetStageWrapSampling(1, D3DTEXF_POINT);
  // The texture's own alpha sets the mix: 0 leaves stage 0's colour alone, 1 replaces it, and 0.25
  // takes a quarter of the texture.
  I3dSetColorStage(1, D3DTOP_BLENDTEXTUREALPHA, D3DTA_TEXTURE, D3DTA_CURRENT);
  I3dSetAlphaOp(1, D3DTOP_DISABLE);
  I3dDisableStage(2);
}

void I3dCreateShaders() {
  for (const I3DBUILTIN &builtin : kBuiltins) {
    // A second call without I3dReleaseShaders in between appends the whole set again, until the
    // array is full.
    if (gShaderCount >= I3D_MAX_SHADERS)
      return;
    SHADER1 *shader = new SHADER1;
    shader->SetName(builtin.name);
    shader->SetPass(0, builtin.pass);
    gShaders[gShaderCount++] = shader;
  }
}

void I3dReleaseShaders() {
  for (int i = 0; i < gShaderCount; ++i) {
    gShaders[i]->Release();
    gShaders[i] = nullptr;
  }
  // Resetting the count makes I3dGetShader return null and lets I3dCreateShaders fill again from
  // index 0.
  gShaderCount = 0;
}

int I3dGetShaderCount() { return gShaderCount; }
SHADER1 *I3dGetShader(int index) { return index >= 0 && index < gShaderCount ? gShaders[index] : nullptr; }

void I3dWireUnlitPass() { I3dUntexturedPass(kWireUnlit); }
void I3dColorUnlitPass() { I3dUntexturedPass(kColorUnlit); }
void I3dColorPass() { I3dUntexturedPass(kColor); }

void I3dColorLitPass() {
  I3dApplyPassStates(kColorLit);
  I3dColorLitCommon();
}

void I3dColorLit2SidePass() {
  I3dApplyPassStates(kColorLit2Side);
  I3dColorLitCommon();
}

void I3dHudPass() {
  I3dApplyPassStates(kHud);
  I3dStageSlotTexture(0, 0);
  I3dSetStageOp(0, D3DTOP_MODULATE, D3DTA_TFACTOR, D3DTA_TEXTURE);
  I3dSetStagePlainCoords(0);
  // Nearest-texel sampling keeps images drawn at their own size sharp. I3dHudTexMatPass uses
  // linear filtering, as its matrix can scale or rotate the coordinates.
  I3dSetStageWrapSampling(0, D3DTEXF_POINT);
  I3dDisableStage(1);
}

void I3dHudTexMatPass() {
  I3dApplyPassStates(kHud);
  I3dStageSlotTexture(0, 0);
  I3dSetStageOp(0, D3DTOP_MODULATE, D3DTA_TFACTOR, D3DTA_TEXTURE);
  I3dSetTexCoordIndex(0, 0);
  // With two-component coordinates Direct3D takes the translation from the matrix's third row,
  // m[2][0] and m[2][1], not from the fourth.
  I3dSetTextureTransformFlags(0, D3DTTFF_COUNT2);
  I3dSetTextureTransform(0, I3dGetShaderMatrix(0));
  I3dSetStageWrapSampling(0, D3DTEXF_LINEAR);
  I3dDisableStage(1);
}

// Reads colour slots 0 to 3, texture slot 0 for the surface, and slot 4 for both the projected
// texture and its matrix. Stage 0 must come first, since stage 1 blends over its result.
void I3dDifCloudPass() {
  I3dApplyPassStates(kDifCloud);
  I3dSlotsMaterial();
  I3dStageSlotTexture(0, 0);
  I3dSetStageOp(0, D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTA_TEXTURE);
  I3dSetStagePlainCoords(0);
  I3dSetStageWrapSampling(0, D3DTEXF_LINEAR);
  I3dStageProjected(4, 4, true);
}

void I3dFontBasicPass() {
  I3dApplyPassStates(kFontBasic);
  I3dSetTexture(0, I3dGetShaderTexture(0));
  // Lighting is off in this pass, so DIFFUSE is the vertex colour and text can change colour
  // within one draw. The alpha arguments are swapped, which does not alter their product.
  I3dSetColorStage(0, D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTA_TEXTURE);
  I3dSetAlphaStage(0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE);
  I3dSetStagePlainCoords(0);
  I3dSetStageWrapSampling(0, D3DTEXF_LINEAR);
  I3dDisableStage(1);
}

void I3dDifTexPass() { I3dTexFactorPass(kDifTex, D3DTTFF_DISABLE, true); }
// COUNT3 passes three transformed components on, and matrix slot 0 must be filled first.
void I3dDifTexTransPass() { I3dTexFactorPass(kDifTex, D3DTTFF_COUNT3, true); }
void I3dDifTex2SidePass() { I3dTexFactorPass(kDifTex2Side, D3DTTFF_DISABLE, true); }
void I3dDifTexOverlayPass() { I3dTexFactorPass(kDifTexOverlay, D3DTTFF_DISABLE, true); }

void I3dDifTex2SideProjPass() {
  // False leaves stage 1 on for the projected texture, which the next call sets from texture slot
  // 1 and matrix slot 1.
  I3dTexFactorPass(kDifTex2Side, D3DTTFF_DISABLE, false);
  I3dStageProjected(1, 1, false);
}

void I3dSkyDomePass() {
  // Lighting is off and no texture is read, so the sky's colours come from the dome's vertices.
  I3dApplyPassStates(kSkyDome);
  I3dSetColorOp(0, D3DTOP_SELECTARG1);
  I3dSetColorArg1(0, D3DTA_DIFFUSE);
  I3dSetAlphaOp(0, D3DTOP_DISABLE);
  I3dDisableStage(1);
}

// Like I3dDifCloudPass without the projected layer, and with a cut-off that drops only fully
// transparent pixels. It has no entry in kBuiltins, so I3dGetShader does not lead to it.
void I3dDifPass() {
  I3dApplyPassStates(kDif);
  I3dSlotsMaterial();
  I3dSetTexture(0, I3dGetShaderTexture(0));
  I3dSetStageOp(0, D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTA_TEXTURE);
  I3dSetStagePlainCoords(0);
  I3dSetStageWrapSampling(0, D3DTEXF_LINEAR);
  I3dDisableStage(1);
}
