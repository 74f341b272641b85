/*
 * Builds a fence from its child points and draws it. Refresh collects the points, BuildSegment
 * feeds posts and panels to a FENCEBUILDER, and the finished chunks are copied into meshes that
 * the group owns. The vertices are in world coordinates, so a moved point shows only after another
 * Refresh. Draw picks between the class's own shader and the cloud-shadow one; both pointers and
 * the cloud switch are shared by all fences.
 */
#include "world/FenceGroup.h"

#include "Graphics/EnvProjection.h"
#include "Graphics/I3dMesh.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dStages.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/Shader1.h"
#include "Src/SlDataPath.h"
#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "world/FenceLine.h"

const EntClassInfo FENCEGROUP::classInfo("FENCEGROUP", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS FENCEGROUP::statics("FenceGroup");
SHADER1 *FENCEGROUP::shader = nullptr;
SHADER1 *FENCEGROUP::difCloud = nullptr;

namespace {

// Read at each Draw, so a change shows at the next one without a rebuild.
bool gCloudShadows = true;

void FenceDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddStringDefault("name", VAR2_OFFSET(ENTBASE, name), "", sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddSeparator("Misc:");
  db.AddFloat("textureScale", VAR2_OFFSET(FENCEGROUP, textureScale), 1, VF_DEFAULT);
  db.AddFloat("visFactor", VAR2_OFFSET(FENCEGROUP, visFactor), 1, VF_DEFAULT);
  db.AddFloat("postDistance", VAR2_OFFSET(FENCEGROUP, postDistance), 1, VF_DEFAULT);
  db.AddFloat("postHeight", VAR2_OFFSET(FENCEGROUP, postHeight), 1, VF_DEFAULT);
  db.AddInt("postPoly", VAR2_OFFSET(FENCEGROUP, postPoly), 3, VF_DEFAULT);
  db.AddFloat("postRadius", VAR2_OFFSET(FENCEGROUP, postRadius), 0.5f, VF_DEFAULT);
  db.AddFloat("postRotation", VAR2_OFFSET(FENCEGROUP, postRotation), 0, VF_DEFAULT);
  db.AddFloat("yOffset", VAR2_OFFSET(FENCEGROUP, yOffset), 0, VF_DEFAULT);
  db.AddFloat("yScale", VAR2_OFFSET(FENCEGROUP, yScale), 1, VF_DEFAULT);
  db.AddBool("autoComplete", VAR2_OFFSET(FENCEGROUP, autoComplete), false, VF_DEFAULT);
  db.AddStringDefault("textureFile", VAR2_OFFSET(FENCEGROUP, textureFile), "", sizeof(FENCEGROUP::textureFile),
                      VF_DEFAULT);
  db.AddFloat("randPostRotation", VAR2_OFFSET(FENCEGROUP, randPostRotation), 0, VF_DEFAULT);
  db.AddFloat("randPostTilt", VAR2_OFFSET(FENCEGROUP, randPostTilt), 0, VF_DEFAULT);
  db.AddFloat("randPostOffset", VAR2_OFFSET(FENCEGROUP, randPostOffset), 0, VF_DEFAULT);
  db.AddFloat("randFenceOffset", VAR2_OFFSET(FENCEGROUP, randFenceOffset), 0, VF_DEFAULT);
  db.AddCommand("Start", EntCmdStart, VF_DEFAULT);
}

// Setting the pointers to null matters as much as the release: EcFenceGroup makes the shader only
// while its pointer is null, so a later declare can make it again.
void FenceReleaseClass() {
  for (SHADER1 **s : {&FENCEGROUP::shader, &FENCEGROUP::difCloud}) {
    if (*s)
      (*s)->Release();
    *s = nullptr;
  }
}

const uint32_t kFenceFormat = VF_POSITION | VF_NORMAL | VF_TEX1;

// The caller owns the result. When Create or Lock fails the mesh is deleted and null returned,
// which Refresh leaves out of its list.
I3DMESH *FenceMesh(const FENCECHUNK &c) {
  I3DMESH *mesh = new I3DMESH();
  if (!mesh->Create(kFenceFormat, int(c.vertices.size()), int(c.indices.size() / 3)) || !mesh->Lock()) {
    I3dMeshDelete(mesh);
    return nullptr;
  }
  // Vertices go in chunk order, so the chunk's indices hold for the mesh unchanged.
  for (const FENCEVERTEX &v : c.vertices) {
    mesh->SetPositionV(&v.pos);
    mesh->SetNormal(v.normal.x, v.normal.y, v.normal.z);
    mesh->SetTexCoord(v.u, v.v);
    mesh->NextVertex();
  }
  for (size_t i = 0; i + 2 < c.indices.size(); i += 3)
    mesh->AddTriangle(c.indices[i], c.indices[i + 1], c.indices[i + 2]);
  mesh->Unlock();
  return mesh;
}

}  // namespace

void FenceSetCloudShadows(bool on) { gCloudShadows = on; }

bool FenceGetCloudShadows() { return gCloudShadows; }

void FencePass() {
  static const float black[4] = {0, 0, 0, 0}, white[4] = {1, 1, 1, 1};
  // Pixels with alpha 2 or less are dropped before they write depth; otherwise the clear parts of
  // a rail would hide what is drawn behind them later.
  I3dSetAlphaTestEnable(1);
  I3dSetAlphaFunc(D3DCMP_GREATER);
  I3dSetAlphaRef(2);
  I3dSetZEnable(1);
  I3dSetZWriteEnable(1);
  I3dSetZFunc(D3DCMP_LESSEQUAL);
  I3dSetCullMode(D3DCULL_NONE);
  I3dSetFillMode(D3DFILL_SOLID);
  I3dSetLighting(1);
  I3dSetSpecularEnable(0);
  I3dSetAmbientMaterialSource(D3DMCS_MATERIAL);
  I3dSetDiffuseMaterialSource(D3DMCS_MATERIAL);
  I3dSetSpecularMaterialSource(D3DMCS_MATERIAL);
  I3dSetEmissiveMaterialSource(D3DMCS_MATERIAL);
  I3dSetMaterialEmissive(black);
  I3dSetMaterialDiffuse(white);
  I3dSetMaterialAmbient(white);
  I3dSetMaterialSpecular(white);
  I3dSetAlphaBlendEnable(1);
  I3dSetSrcBlend(D3DBLEND_SRCALPHA);
  I3dSetDestBlend(D3DBLEND_INVSRCALPHA);
  I3dSetStagePlainCoords(0);
  I3dSetStageWrapSampling(0, D3DTEXF_LINEAR);
  I3dSetTexture(0, I3dGetShaderTexture(0));
  // Multiplies the lit colour by the texture; disabling stage 1 ends the chain there, whatever an
  // earlier draw left in it.
  I3dSetStageOp(0, D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTA_TEXTURE);
  I3dDisableStage(1);
}

intptr_t EcFenceGroup(EntNode *node, int kind, int a, void *p, int b) {
  // The null test keeps a repeated declare from making a second shader and losing the first.
  if (kind == ECM_DECLARE && !FENCEGROUP::shader) {
    FENCEGROUP::shader = new SHADER1;
    FENCEGROUP::shader->SetName("Fence");
    FENCEGROUP::shader->SetPass(0, FencePass);
  } else if (kind == ECM_RELEASE) {
    FenceReleaseClass();
  }
  return EntTypicalClassProc(&FENCEGROUP::statics, EntMake<FENCEGROUP>, FenceDeclare, node, kind, a, p, b);
}

int FENCEGROUP::Init(EntNode *node) {
  ENTBASE::Init(node);
  if (varDb)
    varDb->ResetDefaults(this);
  visFactor = 1;
  // Only forgets the pointers, so Init expects an entity that owns no meshes yet; FreeMeshes is
  // what deletes them.
  meshes.clear();
  texture = nullptr;
  flags &= ~EF_PICKUPABLE;
  return 0;
}

int FENCEGROUP::Start() {
  ENTTYPICAL::Start();
  if (texture)
    texture->Release();
  texture = nullptr;  // a refused load below must not leave the released one here
  texture = I3DTEXTURE2::CreateFromFile(gDp.MakePath(textureFile), nullptr, I3DTEX_REUSE);
  Refresh();
  return 0;
}

FENCESHAPE FENCEGROUP::Shape() const {
  // The values follow the field order of FENCESHAPE. Nearly all are floats, so two swapped ones
  // would still compile.
  return {textureScale,     postHeight,   postRadius,     postRotation,   postPoly,       yOffset,
          yScale,           randPostRotation, randPostTilt, randPostOffset, randFenceOffset};
}

void FENCEGROUP::FreeMeshes() {
  for (I3DMESH *m : meshes)
    I3dMeshDelete(m);
  meshes.clear();
}

// The point's own height is ignored: the result lies on the terrain, or at 0 when there is none.
VECTOR3 FENCEGROUP::Ground(const VECTOR3 &p) {
  VECTOR3 out(p.x, 0, p.z);
  if (ENTBASE *ground = GetTerrain())
    EntTerrainGetHeight(ground, &out, &out.y);
  return out;
}

// Panels and posts from the point to `to`; the closing segment of an
// auto-completed fence gets no collision box and no post at its end (the
// first post stands there).
void FENCEGROUP::BuildSegment(FENCEBUILDER *b, FENCELINE *from, const VECTOR3 &to, bool closing) {
  if (!closing)
    from->SetSegment(&to, postHeight);
  const VECTOR3 a = from->position;
  VECTOR3 span;
  Vec3Sub(&to, &a, &span);
  // The count includes the start, so the loop adds count - 1 panels. Length 10 at postDistance 4
  // gives count 4 and panel ends at 1/3, 2/3 and 3/3 of the span, about 3.33 apart: the spacing is
  // stretched to fit. A segment shorter than half the distance has count 1 and adds nothing.
  const int count = FenceSegmentPositions(Vec3Length(&span), postDistance);
  VECTOR3 previous = Ground(a);
  for (int g = 0; g + 1 < count; ++g) {
    const bool last = g == count - 2;
    VECTOR3 next;
    Vec3Combine(&a, &span, &next, 1, float(g + 1) / float(count - 1));
    // The last position gets no jitter, because the next segment starts from exactly that point
    // and the rails have to meet.
    if (!last) {
      next.x += FenceJitter(randPostOffset);
      next.z += FenceJitter(randPostOffset);
    }
    next = Ground(next);  // each place on the ground once: a panel's end is the next panel's start
    b->AddPanel(previous, next);
    if (!(closing && last))
      b->AddPost(next);
    previous = next;
  }
}

int FENCEGROUP::Refresh() {
  ENTTYPICAL::Start();
  // The old meshes go first, so an early return below leaves an empty fence and not one that no
  // longer matches its points.
  FreeMeshes();
  std::vector<FENCELINE *> points;
  // Child order is the order along the fence; children of other kinds are passed over.
  for (ENTBASE *c = GetChild(); c; c = c->GetNext())
    if (c->IsKindOf(&FENCELINE::classInfo))
      points.push_back(static_cast<FENCELINE *>(c));
  if (points.empty())
    return 1;
  FENCEBUILDER b(Shape());
  // BuildSegment adds posts only after its start, so the first one is placed here. A single point
  // gives just this post.
  b.AddPost(Ground(points[0]->position));
  // Each segment is a piece of a long build: told to stop between two
  // (SlProgress), the fence is left without meshes.
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    BuildSegment(&b, points[i], points[i + 1]->position, false);
    if (SlProgress(1, "Building fences...") == SL_PROGRESS_STOP)
      return 1;
  }
  if (autoComplete && points.size() > 1)
    BuildSegment(&b, points.back(), points[0]->position, true);
  size_t bytes = 0;
  for (const FENCECHUNK &c : b.chunks)
    bytes += I3dMeshBytes(kFenceFormat, int(c.vertices.size()), int(c.indices.size() / 3));
  // The memory for all chunks is asked for at once, before the first mesh exists, so a refusal
  // cannot leave part of a fence.
  if (!SlMemAsk(bytes))
    return 1;
  for (const FENCECHUNK &c : b.chunks)
    if (I3DMESH *m = FenceMesh(c))
      meshes.push_back(m);
  // Moving the group does not shift the meshes, as Draw uses an identity world transform.
  position = points[0]->position;
  return 1;
}

int FENCEGROUP::Draw() {
  if (!(flags & EF_VISIBLE) || !texture || !shader)
    return 1;
  MATRIX4 world;
  I3dSetWorldTransform(Mat4Identity(&world));
  SHADER1 *use = shader;
  I3DTEXTURE2 *projected = gCloudShadows ? EnvGetProjectedTexture() : nullptr;
  // Looked up at each shadowed draw until found, then kept for every fence; until then the plain
  // shader draws.
  if (projected && !difCloud)
    difCloud = SHADER1::Find("DifCloud");
  if (projected && difCloud) {
    use = difCloud;
    I3dSetShaderTexture(4, projected);
    I3dSetShaderMatrix(4, EnvGetProjectedTexMatrix());
    I3dSetShaderColorF(1, 1, 1, 1, 1);
    I3dSetShaderColorF(2, 0, 0, 0, 0);
    I3dSetShaderColorF(3, 0, 0, 0, 0);
  }
  // Set for either shader and before the passes run, since FencePass takes its texture from slot
  // 0.
  I3dSetShaderColorArgb(0, 0xFFFFFFFF);
  I3dSetShaderTexture(0, texture);
  for (int pass = 0; pass < use->GetNumPasses(); ++pass) {
    use->BeginPass(pass);
    for (I3DMESH *m : meshes)
      m->Draw();
    use->EndPass(pass);
  }
  return 1;
}

int FENCEGROUP::Destroy() {
  if (texture)
    texture->Release();
  // With the pointer null, a later Draw returns early and a second Destroy does not release the
  // texture twice.
  texture = nullptr;
  FreeMeshes();
  return ENTBASE::Destroy();
}
