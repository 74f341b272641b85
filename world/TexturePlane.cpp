/*
 * Draws one shared unit quad, stretched by each object's matrix to its width and length. The class
 * procedure makes the quad and two shaders on declare and frees them on release. Start loads the
 * textures and then calls Refresh, which builds the matrix and boxes and picks the shader; Update
 * only moves the scroll. Draw hands textures, texture matrix and colours over in numbered shader
 * slots, which the pass functions read back, so the slots must be filled before BeginPass.
 */
#include "world/TexturePlane.h"

#include "Graphics/I3dMesh.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dStages.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/Shader1.h"
#include "Src/SlDataPath.h"

const EntClassInfo TEXTUREPLANE::classInfo("TEXTUREPLANE", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS TEXTUREPLANE::statics("TexturePlane");
I3DMESH *TEXTUREPLANE::quad = nullptr;

namespace {

SHADER1 *gPlain, *gMasked;

void TexPlaneDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddStringDefault("name", VAR2_OFFSET(ENTBASE, name), "", sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddStringDefault("textureFile", VAR2_OFFSET(TEXTUREPLANE, textureFile), "", sizeof(TEXTUREPLANE::textureFile),
                      VF_DEFAULT);
  db.AddStringDefault("maskFile", VAR2_OFFSET(TEXTUREPLANE, maskFile), "", sizeof(TEXTUREPLANE::maskFile),
                      VF_DEFAULT);
  db.AddSeparator("Position");
  db.AddVector3("pos", VAR2_OFFSET(ENTTYPICAL, position), VF_DEFAULT);
  db.AddAngleZero("yaw", VAR2_OFFSET(TEXTUREPLANE, yaw), VF_DEFAULT);
  db.AddAngleZero("pitch", VAR2_OFFSET(TEXTUREPLANE, pitch), VF_DEFAULT);
  db.AddAngleZero("roll", VAR2_OFFSET(TEXTUREPLANE, roll), VF_DEFAULT);
  db.AddSeparator("Size");
  db.AddFloat("length", VAR2_OFFSET(TEXTUREPLANE, length), 10, VF_DEFAULT);
  db.AddFloat("width", VAR2_OFFSET(TEXTUREPLANE, width), 10, VF_DEFAULT);
  db.AddSeparator("Dynamics");
  db.AddFloat("texTileU", VAR2_OFFSET(TEXTUREPLANE, texTileU), 1, VF_DEFAULT);
  db.AddFloat("texTileV", VAR2_OFFSET(TEXTUREPLANE, texTileV), 1, VF_DEFAULT);
  db.AddFloat("texSpeed", VAR2_OFFSET(TEXTUREPLANE, texSpeed), 1, VF_DEFAULT);
  db.AddAngleZero("texDir", VAR2_OFFSET(TEXTUREPLANE, texDir), VF_DEFAULT);
  db.AddSeparator("Color");
  db.AddBool("addBlend", VAR2_OFFSET(TEXTUREPLANE, addBlend), false, VF_DEFAULT);
  db.AddBool("zEnable", VAR2_OFFSET(TEXTUREPLANE, zEnable), true, VF_DEFAULT);
  db.AddColor4Values("diffuse", VAR2_OFFSET(TEXTUREPLANE, diffuse), 1, 1, 1, 1, VF_DEFAULT);
  db.AddColor3Rgb("specular", VAR2_OFFSET(TEXTUREPLANE, specular), 1, 1, 1, VF_DEFAULT);
  db.AddColor3Rgb("emissive", VAR2_OFFSET(TEXTUREPLANE, emissive), 0, 0, 0, VF_DEFAULT);
}

// Gives null when the mesh can't be created or locked; Draw then skips the plane.
I3DMESH *TexPlaneQuad() {
  I3DMESH *mesh = new I3DMESH();
  if (!mesh->Create(VF_POSITION | VF_NORMAL | VF_TEX1, 4, 2) || !mesh->Lock()) {
    I3dMeshDelete(mesh);
    return nullptr;
  }
  // Each row is x, z, u, v. The v coordinate grows from the +z edge to the -z edge, and the
  // half-unit extents let width and length act directly as scale factors.
  const float corners[4][4] = {{-0.5f, 0.5f, 0, 0}, {0.5f, 0.5f, 1, 0}, {0.5f, -0.5f, 1, 1}, {-0.5f, -0.5f, 0, 1}};
  for (const auto &c : corners) {
    mesh->SetPosition(c[0], 0, c[1]);
    mesh->SetNormal(0, 1, 0);
    mesh->SetTexCoord(c[2], c[3]);
    mesh->NextVertex();
  }
  mesh->AddQuad(0, 1, 2, 3);
  mesh->Unlock();
  return mesh;
}

void TexPlaneDeclareClass() {
  TEXTUREPLANE::statics.classDb.AddInt("flags", VAR2_OFFSET(ENTCLASSSTATICS, classFlags), 0, VF_DEFAULT);
  const struct {
    SHADER1 **shader;
    const char *name;
    SHADERPASSFN pass;
  } shaders[] = {{&gPlain, "EntTexPlane", TexPlanePass}, {&gMasked, "EntTexPlaneMask", TexPlaneMaskPass}};
  for (const auto &s : shaders) {
    // Existing shaders are kept, as is the quad below, so a repeated declare neither leaks nor
    // replaces what live objects point to.
    if (*s.shader)
      continue;
    *s.shader = new SHADER1;
    (*s.shader)->SetName(s.name);
    (*s.shader)->SetPass(0, s.pass);
  }
  if (!TEXTUREPLANE::quad)
    TEXTUREPLANE::quad = TexPlaneQuad();
}

// Pointers are nulled after release so that a later declare builds the shaders and quad again.
void TexPlaneReleaseClass() {
  for (SHADER1 **s : {&gPlain, &gMasked}) {
    if (*s)
      (*s)->Release();
    *s = nullptr;
  }
  I3dMeshDelete(TEXTUREPLANE::quad);
  TEXTUREPLANE::quad = nullptr;
}

}  // namespace

void TexPlanePass() {
  I3dSetFogEnable(1);
  I3dSetZEnable(1);
  I3dSetZWriteEnable(1);
  I3dSetZFunc(D3DCMP_LESSEQUAL);
  I3dSetAlphaTestEnable(1);
  I3dSetAlphaRef(2);
  I3dSetAlphaFunc(D3DCMP_GREATER);
  I3dSetLighting(1);
  I3dSetSpecularEnable(1);
  I3dSetAlphaBlendEnable(1);
  I3dSetSrcBlend(D3DBLEND_SRCALPHA);
  I3dSetDestBlend(D3DBLEND_INVSRCALPHA);
  // The quad has a single face, so culling is off to show it from both sides.
  I3dSetCullMode(D3DCULL_NONE);
  I3dSetAmbientMaterialSource(D3DMCS_MATERIAL);
  I3dSetDiffuseMaterialSource(D3DMCS_MATERIAL);
  I3dSetSpecularMaterialSource(D3DMCS_MATERIAL);
  I3dSetEmissiveMaterialSource(D3DMCS_MATERIAL);
  const COLOR4F *c[3] = {I3dGetShaderColor(0), I3dGetShaderColor(1), I3dGetShaderColor(2)};
  float rgba[3][4];
  for (int i = 0; i < 3; ++i) {
    rgba[i][0] = c[i]->r;
    rgba[i][1] = c[i]->g;
    rgba[i][2] = c[i]->b;
    rgba[i][3] = c[i]->a;
  }
  // Ambient shares the diffuse colour, so slot 0 tints the plane under both kinds of light.
  I3dSetMaterialDiffuse(rgba[0]);
  I3dSetMaterialAmbient(rgba[0]);
  I3dSetMaterialSpecular(rgba[1]);
  I3dSetMaterialEmissive(rgba[2]);
  I3dSetMaterialPower(10);
  I3dSetTexCoordIndex(0, 0);
  // Two-component coordinates enter the transform as (u, v, 1), which makes the matrix's third row
  // the offset; Draw puts the scroll there.
  I3dSetTextureTransformFlags(0, D3DTTFF_COUNT3);
  I3dSetTextureTransform(0, I3dGetShaderMatrix(0));
  I3dSetStageOp(0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE);
  I3dSetStageWrapSampling(0, D3DTEXF_LINEAR);
  I3dSetTexture(0, I3dGetShaderTexture(0));
  I3dDisableStage(1);
}

// Adds a second stage to the plain pass. Colour goes through unchanged while the alphas multiply:
// 0.5 from the first stage and 0.5 from the mask leave 0.25. Stage 1 takes the untransformed
// coordinates, so tiling and scrolling don't move the mask.
void TexPlaneMaskPass() {
  TexPlanePass();
  I3dSetStagePlainCoords(1);
  I3dSetStageWrapSampling(1, D3DTEXF_LINEAR);
  I3dSetColorStage(1, D3DTOP_SELECTARG1, D3DTA_CURRENT, D3DTA_CURRENT);
  I3dSetAlphaStage(1, D3DTOP_MODULATE, D3DTA_CURRENT, D3DTA_TEXTURE);
  I3dSetTexture(1, I3dGetShaderTexture(1));
  I3dDisableStage(2);
}

intptr_t EcTexturePlane(EntNode *node, int kind, int a, void *p, int b) {
  if (kind == ECM_DECLARE)
    TexPlaneDeclareClass();
  else if (kind == ECM_RELEASE)
    TexPlaneReleaseClass();
  return EntTypicalClassProc(&TEXTUREPLANE::statics, EntMake<TEXTUREPLANE>, TexPlaneDeclare, node, kind, a, p, b);
}

int TEXTUREPLANE::Init(EntNode *node) {
  ENTBASE::Init(node);
  if (varDb)
    varDb->ResetDefaults(this);
  // These values repeat the table's defaults, so an object without a variable table starts out the
  // same.
  length = width = 10;
  yaw = pitch = roll = 0;
  textureFile[0] = maskFile[0] = 0;
  texSpeed = texTileU = texTileV = 1;
  scroll = 0;
  addBlend = false;
  zEnable = true;
  diffuse.Set(1, 1, 1, 1);
  const float white[4] = {1, 1, 1, 1}, black[4] = {0, 0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    specular[i] = white[i];
    emissive[i] = black[i];
  }
  shader = nullptr;
  texture = mask = nullptr;
  return 0;
}

// Nulling each pointer lets Start and Destroy call this repeatedly without releasing a texture
// twice.
void TEXTUREPLANE::ReleaseTextures() {
  for (I3DTEXTURE2 **t : {&texture, &mask}) {
    if (*t)
      (*t)->Release();
    *t = nullptr;
  }
}

int TEXTUREPLANE::Start() {
  ReleaseTextures();
  char path[SL_MAX_PATH];
  // A path that can't be built leaves the texture null. The path buffer is reused for the mask, so
  // each load must finish before the next path is made.
  texture = gDp.MakePathTo(textureFile, path) == 0 ? I3DTEXTURE2::CreateFromFile(path, nullptr, I3DTEX_REUSE) : nullptr;
  mask = gDp.MakePathTo(maskFile, path) == 0 ? I3DTEXTURE2::CreateFromFile(path, nullptr, I3DTEX_REUSE) : nullptr;
  // Has to follow the loads, since Refresh chooses the shader by whether there is a mask.
  Refresh();
  return 1;
}

int TEXTUREPLANE::Destroy() {
  ReleaseTextures();
  return ENTBASE::Destroy();
}

int TEXTUREPLANE::Update(float dt) {
  // Counted in texture repeats, whatever the tiling: a speed of 0.5 over 2 seconds moves the image
  // by 1, a whole repeat. A negative speed runs it the other way.
  scroll += texSpeed * dt;
  return 1;
}

int TEXTUREPLANE::Refresh() {
  Mat4Identity(&matrix);
  matrix.m[0][0] = width;
  matrix.m[2][2] = length;
  Mat4RotateZ(&matrix, roll);
  Mat4RotateX(&matrix, pitch);
  Mat4RotateY(&matrix, yaw);
  // Position is written last, straight into the translation row, so the rotations don't act on it.
  matrix.m[3][0] = position.x;
  matrix.m[3][1] = position.y;
  matrix.m[3][2] = position.z;
  // The box is in quad units, so a width of 10 turns x from -0.5..0.5 into -5..5. Height isn't
  // scaled; the small y extent keeps the flat plane's box from having zero thickness.
  localBox.min.Set(-0.5f, -0.01f, -0.5f);
  localBox.max.Set(0.5f, 0.01f, 0.5f);
  Box3Transform(&localBox, &matrix, &worldBox);
  shader = mask ? gMasked : gPlain;
  return 0;
}

int TEXTUREPLANE::Draw() {
  if (!shader || !quad)
    return 1;
  MATRIX4 tex;
  Mat4Identity(&tex);
  // Tiling is per world unit, not per plane: with texTileU 1 and width 10, u runs from 0 to 10 and
  // the texture repeats ten times. Resizing the plane therefore keeps the texel size.
  tex.m[0][0] = texTileU * width;
  tex.m[1][1] = texTileV * length;
  tex.m[2][1] = scroll;
  I3dSetShaderTexture(0, texture);
  I3dSetShaderTexture(1, mask);
  I3dSetShaderMatrix(0, &tex);
  I3dSetShaderColor(0, &diffuse);
  // The array's fourth value is passed first, ahead of r, g and b.
  I3dSetShaderColorF(1, specular[3], specular[0], specular[1], specular[2]);
  I3dSetShaderColorF(2, emissive[3], emissive[0], emissive[1], emissive[2]);
  shader->BeginPass(0);
  // Overrides must come after BeginPass, because the pass sets its own blend and depth states. A
  // destination factor of one adds the plane's light without darkening what is behind it.
  if (addBlend) {
    I3dSetSrcBlend(D3DBLEND_SRCALPHA);
    I3dSetDestBlend(D3DBLEND_ONE);
  }
  // Only depth writing is turned off. The depth test stays, so nearer objects still hide the
  // plane, but it doesn't block what is drawn later.
  if (!zEnable)
    I3dSetZWriteEnable(0);
  I3dSetWorldTransform(&matrix);
  quad->Draw();
  shader->EndPass(0);
  return 1;
}
