/*
 * Draws a flat, blended water surface from two scrolling, animated texture layers and a fader
 * texture that shapes its alpha. The shader, grid mesh and fader belong to the class: they are
 * made when it is declared, shared by all planes and freed when it is released. Refresh loads each
 * layer's images and builds the world matrix, Update advances the scroll and the frames, and Draw
 * puts textures, matrices and colours into numbered shader slots. WaterPlanePass reads those same
 * slots, so the numbering in the two functions must stay in step.
 */
#include "world/EntWaterPlane1.h"

#include <cstdio>

#include "Graphics/I3dMesh.h"
#include "Graphics/I3dMeshShapes.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dStages.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/Shader1.h"
#include "Src/Dx9KernelView.h"
#include "Src/SlDataPath.h"
#include "Src/SlSys.h"

const EntClassInfo ENTWATERPLANE1::classInfo("ENTWATERPLANE1", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTWATERPLANE1::statics("WaterPlane1");
I3DMESH *ENTWATERPLANE1::grid = nullptr;
SHADER1 *ENTWATERPLANE1::shader = nullptr;
I3DTEXTURE2 *ENTWATERPLANE1::fader = nullptr;

namespace {

void WaterLayerDeclare(VARDB2 &db, int index) {
  // Both layers share one set of declarations; the base offset moves by a whole WATERLAYER for
  // each index, giving keys such as "layer1.uRate".
  const int base = VAR2_OFFSET(ENTWATERPLANE1, layers) + index * int(sizeof(WATERLAYER));
  char key[32];
  std::snprintf(key, sizeof key, "layer%d.texFile", index);
  db.AddStringDefault(key, base + VAR2_OFFSET(WATERLAYER, texFile), "", sizeof(WATERLAYER::texFile),
                      VF_DEFAULT);
  const struct {
    const char *name;
    int offset;
    float def, min, max, step;
  } floats[] = {
      {"frameTime", VAR2_OFFSET(WATERLAYER, frameTime), 0.1f, 0.01f, 0.1f, 0.01f},
      {"uScale", VAR2_OFFSET(WATERLAYER, uScale), 1, 0, 1, 0.1f},
      {"vScale", VAR2_OFFSET(WATERLAYER, vScale), 1, 0, 1, 0.1f},
      {"uRate", VAR2_OFFSET(WATERLAYER, uRate), 0, -4, 4, 0.05f},
      {"vRate", VAR2_OFFSET(WATERLAYER, vRate), 0, -4, 4, 0.05f},
  };
  for (const auto &f : floats) {
    std::snprintf(key, sizeof key, "layer%d.%s", index, f.name);
    // The range is attached only if the property was created, so a null answer is tolerated.
    if (VAR2 *v = db.AddFloat(key, base + f.offset, f.def, VF_DEFAULT))
      v->SetFloatRange(f.min, f.max, f.step);
  }
}

void WaterDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddStringDefault("name", VAR2_OFFSET(ENTBASE, name), "", sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddSeparator("Position:");
  db.AddVector3("pos", VAR2_OFFSET(ENTTYPICAL, position), VF_DEFAULT);
  db.AddBool("agl", VAR2_OFFSET(ENTTYPICAL, agl), true, VF_DEFAULT);
  db.AddFloat("aglOffset", VAR2_OFFSET(ENTTYPICAL, aglOffset), 1, VF_DEFAULT);
  db.AddSeparator("Orientation:");
  db.AddAngleZero("yaw", VAR2_OFFSET(ENTWATERPLANE1, yaw), VF_DEFAULT);
  db.AddAngleZero("pitch", VAR2_OFFSET(ENTWATERPLANE1, pitch), VF_DEFAULT);
  db.AddAngleZero("roll", VAR2_OFFSET(ENTWATERPLANE1, roll), VF_DEFAULT);
  db.AddBool("underwater", VAR2_OFFSET(ENTWATERPLANE1, underwater), false, VF_DEFAULT);
  db.AddSeparator("Misc:");
  db.AddColor4bDefault("diffuse", VAR2_OFFSET(ENTWATERPLANE1, diffuse), 0xFFFFFFFF, VF_DEFAULT);
  db.AddColor4bDefault("emissive", VAR2_OFFSET(ENTWATERPLANE1, emissive), 0xFFFFFFFF, VF_DEFAULT);
  if (VAR2 *v = db.AddFloat("alphaControlScale", VAR2_OFFSET(ENTWATERPLANE1, alphaControlScale), 100,
                            VF_DEFAULT))
    v->SetFloatRange(1, 6000, 10);
  db.AddColor4bDefault("rvlMinAlpha", VAR2_OFFSET(ENTWATERPLANE1, rvlMinAlpha), 0xFFFFFFFF, VF_DEFAULT);
  if (VAR2 *v = db.AddFloat("scale.x", VAR2_OFFSET(ENTWATERPLANE1, scale.x), 10, VF_DEFAULT))
    v->SetFloatRange(1, 2048, 1);
  if (VAR2 *v = db.AddFloat("scale.z", VAR2_OFFSET(ENTWATERPLANE1, scale.z), 10, VF_DEFAULT))
    v->SetFloatRange(1, 2048, 1);
  WaterLayerDeclare(db, 0);
  WaterLayerDeclare(db, 1);
  db.AddCommand("Start", EntCmdStart, VF_DEFAULT);
  db.AddInt("myCats", VAR2_OFFSET(ENTWATERPLANE1, myCats), 16, VF_DEFAULT);
  db.AddInt("collideCats", VAR2_OFFSET(ENTWATERPLANE1, collideCats), -1, VF_DEFAULT);
  db.AddFloat("mu", VAR2_OFFSET(ENTWATERPLANE1, mu), 1, VF_DEFAULT);
  db.AddBool("geomActive", VAR2_OFFSET(ENTWATERPLANE1, geomActive), false, VF_DEFAULT);
  db.AddFloat("mGeomDepth", VAR2_OFFSET(ENTWATERPLANE1, mGeomDepth), 0, VF_DEFAULT);
}

void WaterDeclareClass() {
  // Assigned after the common class handling has run, so this value, without the selectable bit,
  // is the one that stands.
  ENTWATERPLANE1::statics.classFlags = ECF_DEFAULT & ~ECF_SELECTABLE;
  ENTWATERPLANE1::statics.classDb.AddInt("flags", VAR2_OFFSET(ENTCLASSSTATICS, classFlags), 0, VF_DEFAULT);
  // Each shared object is made only when its pointer is null, so a repeated declaration neither
  // leaks nor replaces one in use.
  if (!ENTWATERPLANE1::shader) {
    ENTWATERPLANE1::shader = new SHADER1;
    ENTWATERPLANE1::shader->SetName("WaterPlane");
    ENTWATERPLANE1::shader->SetPass(0, WaterPlanePass);
  }
  if (!ENTWATERPLANE1::grid)
    ENTWATERPLANE1::grid = I3dCreateGridMesh(4, 4);
  if (!ENTWATERPLANE1::fader)
    ENTWATERPLANE1::fader = I3DTEXTURE2::CreateFromFile(gDp.MakePath("Qvr1WaterFader.dds"), nullptr, I3DTEX_REUSE);
}

// The pointers are cleared as well as released: Draw then finds no shader or grid and leaves
// early, and a new declaration creates them again.
void WaterReleaseClass() {
  if (ENTWATERPLANE1::shader)
    ENTWATERPLANE1::shader->Release();
  ENTWATERPLANE1::shader = nullptr;
  I3dMeshDelete(ENTWATERPLANE1::grid);
  ENTWATERPLANE1::grid = nullptr;
  if (ENTWATERPLANE1::fader)
    ENTWATERPLANE1::fader->Release();
  ENTWATERPLANE1::fader = nullptr;
}

// One texture stage of the pass: the slot's texture under the slot's matrix,
// wrapped and linearly filtered. A stage without a texture passes the
// current colour and alpha through.
bool WaterStage(int stage) {
  // Every stage reads texture coordinate set 0; what sets the layers apart is the matrix each
  // stage applies to it.
  I3dSetTexCoordIndex(stage, 0);
  I3dSetTextureTransformFlags(stage, D3DTTFF_COUNT2);
  I3dSetTextureTransform(stage, I3dGetShaderMatrix(stage));
  I3dSetStageWrapSampling(stage, D3DTEXF_LINEAR);
  I3DTEXTURE2 *texture = I3dGetShaderTexture(stage);
  I3dSetTexture(stage, texture);
  // Only the untextured case sets the operation here; for a textured stage the caller chooses it
  // afterwards.
  if (!texture)
    I3dSetStageOp(stage, D3DTOP_SELECTARG1, D3DTA_CURRENT, D3DTA_CURRENT);
  return texture != nullptr;
}

// Scrolls the layer; once the current frame's time is used up, the next
// frame, wrapping, its time shortened by what the step overran, so that
// every frame lasts frameTime whatever the step.
void WaterLayerStep(WATERLAYER *l, float dt) {
  // The offset grows by rate times scale, so scrolling keeps pace with the tiling: uRate 0.5,
  // uScale 0.4 and a step of 0.1 add 0.02.
  l->uOffset += dt * l->uRate * l->uScale;
  l->vOffset += dt * l->vRate * l->vScale;
  l->frameTimer -= dt;
  if (l->frameTimer > 0)
    return;
  // With frameTime 0.1, a timer of 0.03 and a step of 0.05, the timer falls to -0.02 and restarts
  // at 0.08. A step of 0.25 from a full timer would leave -0.05, which is clamped to 0: one call
  // moves on by one frame at most and carries no backlog.
  l->frameTimer += l->frameTime;
  if (l->frameTimer < 0)
    l->frameTimer = 0;
  // The comparison also covers a layer with one image or none, whose index returns to 0.
  if (++l->frame >= l->frames.count)
    l->frame = 0;
}

}  // namespace

// Sets up the fixed-function state for one pass. Slot colour 0 supplies the material's diffuse,
// ambient and specular, slot colour 1 its emissive, and vertex colours are ignored because every
// source is the material.
void WaterPlanePass() {
  I3dSetAlphaTestEnable(0);
  I3dSetZEnable(1);
  I3dSetZFunc(D3DCMP_LESSEQUAL);
  I3dSetZWriteEnable(1);
  I3dSetFillMode(D3DFILL_SOLID);
  I3dSetLighting(1);
  I3dSetSpecularEnable(0);
  I3dSetAlphaBlendEnable(1);
  I3dSetSrcBlend(D3DBLEND_SRCALPHA);
  I3dSetDestBlend(D3DBLEND_INVSRCALPHA);
  I3dSetAmbientMaterialSource(D3DMCS_MATERIAL);
  I3dSetDiffuseMaterialSource(D3DMCS_MATERIAL);
  I3dSetSpecularMaterialSource(D3DMCS_MATERIAL);
  I3dSetEmissiveMaterialSource(D3DMCS_MATERIAL);
  const COLOR4F *colour = I3dGetShaderColor(0);
  const float rgba[4] = {colour->r, colour->g, colour->b, colour->a};
  const COLOR4F *glow = I3dGetShaderColor(1);
  const float emissive[4] = {glow->r, glow->g, glow->b, glow->a};
  I3dSetMaterialDiffuse(rgba);
  I3dSetMaterialAmbient(rgba);
  I3dSetMaterialSpecular(rgba);
  // Emissive is added to the lit colour, so with the table's white the sum saturates and the
  // lights no longer show; a darker emissive lets them shade the water.
  I3dSetMaterialEmissive(emissive);
  I3dSetMaterialPower(10);
  I3dSetTextureFactor(I3dGetShaderColorArgb(0));
  // Layer 0 replaces the colour outright, and layer 1 is then multiplied onto it. If layer 0 has
  // no texture, the current colour at the first stage is the lit diffuse.
  if (WaterStage(0))
    I3dSetStageOp(0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_TEXTURE);
  if (WaterStage(1)) {
    I3dSetColorStage(1, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_CURRENT);
    I3dSetAlphaStage(1, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_TEXTURE);
  }
  WaterStage(2);
  I3dSetColorStage(2, D3DTOP_MODULATE, D3DTA_CURRENT, D3DTA_DIFFUSE);
  // The final alpha is the fader's alpha plus the diffuse alpha, so 0.25 and 0.5 give 0.75 and
  // larger sums saturate at 1. Nothing of the alpha from stages 0 and 1 survives, so the layers'
  // alpha channels do not affect the blending.
  I3dSetAlphaStage(2, D3DTOP_ADD, D3DTA_TEXTURE, D3DTA_DIFFUSE);
  // Ends the stage chain here, so a stage left enabled by an earlier draw cannot join in.
  I3dDisableStage(3);
}

intptr_t EcWaterPlane1(EntNode *node, int kind, int a, void *p, int b) {
  intptr_t result = EntTypicalClassProc(&ENTWATERPLANE1::statics, EntMake<ENTWATERPLANE1>, WaterDeclare,
                                        node, kind, a, p, b);
  if (kind == ECM_DECLARE)  // after the data path is set
    WaterDeclareClass();
  else if (kind == ECM_RELEASE)
    WaterReleaseClass();
  return result;
}

ENTWATERPLANE1 *WaterPlaneGetEntity() { return static_cast<ENTWATERPLANE1 *>(ENTWATERPLANE1::statics.instances); }

int ENTWATERPLANE1::Init(EntNode *node) {
  ENTBASE::Init(node);
  // Fills the declared properties from the table; the assignments below come later and win, so mu
  // starts at 0 although the table declares 1.
  if (varDb)
    varDb->ResetDefaults(this);
  scale.Set(10, 0, 10);
  underwater = 0;
  myCats = 16;
  collideCats = -1;
  mu = 0;
  geomActive = 0;
  mGeomDepth = 0;
  alphaControlScale = 100;
  rvlMinAlpha = 0xFFFFFFFF;
  for (WATERLAYER &l : layers) {
    l.texFile[0] = 0;
    l.frames.Release();
    l.uOffset = l.vOffset = 0;
    Mat4Identity(&l.texMatrix);
    l.frame = 0;
    l.frameTimer = 0;  // the frame time keeps the table's default
  }
  return 0;
}

int ENTWATERPLANE1::Start() {
  ENTTYPICAL::Start();
  for (WATERLAYER &l : layers)
    l.frameTimer = l.frameTime;  // the first frame shows for its whole time
  Refresh();
  return 1;
}

int ENTWATERPLANE1::Destroy() {
  for (WATERLAYER &l : layers)
    l.frames.Release();
  return ENTBASE::Destroy();
}

// Reloads the images and rebuilds the matrix, so a change to position, angles, scale or texFile
// shows only after this has run. It reads files, which makes it too heavy to call every frame.
int ENTWATERPLANE1::Refresh() {
  for (WATERLAYER &l : layers) {
    l.frames.Release();
    if (l.texFile[0])
      l.frames.Load(gDp.MakePath(l.texFile));
    // A newly loaded sequence may be shorter than the old one, and the kept index would then point
    // past its end.
    if (l.frame >= l.frames.count)
      l.frame = 0;
  }
  // Must come before position is copied into the matrix, so that a height set by the snap is
  // drawn.
  SnapToTerrain();
  MATRIX4 scaling, rotation;
  Mat4Identity(&scaling);
  scaling.m[0][0] = scale.x;
  // The negative height scale mirrors the plane vertically, which also reverses the winding of its
  // triangles; Draw switches its cull mode to match. The scale's own y is not used.
  scaling.m[1][1] = underwater ? -0.1f : 0.1f;
  scaling.m[2][2] = scale.z;
  Mat4FromEuler(&rotation, roll, pitch, yaw);
  // Scaling comes before rotation, so the plane is stretched along its own axes; the position then
  // goes straight into the fourth row, unaffected by either.
  Mat4Multiply(&scaling, &rotation, &matrix);
  matrix.m[3][0] = position.x;
  matrix.m[3][1] = position.y;
  matrix.m[3][2] = position.z;
  Box3Transform(&localBox, &matrix, &worldBox);
  return 1;
}

int ENTWATERPLANE1::Update(float dt) {
  ENTTYPICAL::Start();
  for (WATERLAYER &l : layers)
    WaterLayerStep(&l, dt);
  return 1;
}

int ENTWATERPLANE1::Draw() {
  if (!shader || !grid)
    return 1;
  // Set before the visibility test, which is handed the box in local space.
  I3dSetWorldTransform(&matrix);
  if (!D3dBoxVisibleV(&localBox.min.x, nullptr))
    return 1;
  const float sizes[2] = {scale.x, scale.z};
  for (WATERLAYER &l : layers) {
    Mat4Identity(&l.texMatrix);
    // The tiling follows the plane's size, so enlarging the plane repeats the texture more often
    // instead of stretching it: uScale 0.5 with scale.x 10 turns coordinate 1 into 5. The scroll
    // sits in the third row because two-component coordinates are extended with a 1 there.
    l.texMatrix.m[0][0] = l.uScale * sizes[0];
    l.texMatrix.m[1][1] = l.vScale * sizes[1];
    l.texMatrix.m[2][0] = l.uOffset;
    l.texMatrix.m[2][1] = l.vOffset;
  }
  MATRIX4 faderMatrix;
  Mat4Identity(&faderMatrix);
  faderMatrix.m[0][0] = faderMatrix.m[1][1] = alphaControlScale;
  for (int i = 0; i < 2; ++i) {
    // A layer without an image for this frame may give null here, and WaterStage then passes the
    // colour through.
    I3dSetShaderTexture(i, layers[i].frames.GetTexture(layers[i].frame));
    I3dSetShaderMatrix(i, &layers[i].texMatrix);
  }
  I3dSetShaderTexture(2, fader);
  I3dSetShaderMatrix(2, &faderMatrix);
  I3dSetShaderColorArgb(0, diffuse);
  I3dSetShaderColorArgb(1, emissive);
  I3dSetShaderColorArgb(2, rvlMinAlpha);
  for (int pass = 0; pass < shader->GetNumPasses(); ++pass) {
    shader->BeginPass(pass);
    // WaterPlanePass sets no cull mode, so it is chosen here for each plane; the swap keeps the
    // mirrored underwater surface from being culled.
    I3dSetCullMode(underwater ? D3DCULL_CW : D3DCULL_CCW);
    grid->Draw();
    shader->EndPass(pass);
  }
  return 1;
}
