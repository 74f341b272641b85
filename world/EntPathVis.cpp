/*
 * Lays copies of a box mesh along the line through an entity's children and draws them in one
 * colour that swings between two others. Refresh walks the child pairs twice, first to count the
 * markers and then to write them into one mesh of that size. Update advances the clock, which Draw
 * turns into a colour through PulseColor. Positions, spacing and scale are baked into the mesh and
 * change with the next Refresh, while yOffset and the pulse values are read at each Draw.
 */
#include "world/EntPathVis.h"

#include <cmath>
#include <functional>
#include <memory>

#include "Graphics/I3dMesh.h"
#include "Graphics/I3dMeshShapes.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dStages.h"
#include "Graphics/I3dState.h"
#include "Graphics/Shader1.h"
#include "Src/MathMat4.h"
#include "Src/SlLog.h"
#include "Src/SlSys.h"

const EntClassInfo PATHVIS::classInfo("PATHVIS", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS PATHVIS::statics("PathVis");
SHADER1 *PATHVIS::shader = nullptr;

// One pair at the smallest spacing gives 2000 / 0.1 = 20000 markers, above kMaxMarkers (65536 / 8
// = 8192), so Refresh must cap the total as well.
static const float kMaxPairLength = 2000;
static const float kMinSpacing = 0.1f;
static const int kMarkerVertices = 8, kMarkerTriangles = 12;
static const int kMaxMarkers = 0x10000 / kMarkerVertices;  // 16-bit indices
static const float kTwoPi = 6.2831853f;

static void PathVisPass() {
  I3dSetAlphaTestEnable(0);
  I3dSetZEnable(1);
  I3dSetZWriteEnable(1);
  I3dSetZFunc(D3DCMP_LESSEQUAL);
  I3dSetCullMode(D3DCULL_CCW);
  I3dSetFillMode(D3DFILL_SOLID);
  I3dSetFogEnable(0);
  I3dSetLighting(0);
  I3dSetSpecularEnable(0);
  I3dSetAlphaBlendEnable(1);
  I3dSetSrcBlend(D3DBLEND_SRCALPHA);
  I3dSetDestBlend(D3DBLEND_INVSRCALPHA);
  // The pass reads shader colour 0 as it runs, so Draw has to set it before BeginPass.
  I3dSetTextureFactor(I3dGetShaderColorArgb(0));
  I3dSetStageOp(0, D3DTOP_SELECTARG1, D3DTA_TFACTOR, D3DTA_TFACTOR);
  I3dDisableStage(1);
}

static int PathVisCmdStart(void *entity) {
  static_cast<PATHVIS *>(entity)->Start();
  return 0;
}

static VAR2 *PathVisRanged(VAR2 *var, float min, float max, float step) {
  if (var)
    var->SetFloatRange(min, max, step);
  return var;
}

static void PathVisDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddString("name", VAR2_OFFSET(ENTBASE, name), sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddSeparator("Size and Shape:");
  PathVisRanged(db.AddFloat("spacing", VAR2_OFFSET(PATHVIS, spacing), 1, VF_DEFAULT), 0.1f, 10, 0.5f);
  PathVisRanged(db.AddVector3Xyz("mScale", VAR2_OFFSET(PATHVIS, mScale), 0, 0, 0, VF_DEFAULT), 0.1f, 3, 0.1f);
  PathVisRanged(db.AddFloat("yOffset", VAR2_OFFSET(PATHVIS, yOffset), 0, VF_DEFAULT), -1, 4, 0.1f);
  db.AddBool("agl", VAR2_OFFSET(PATHVIS, aglMarkers), true, VF_DEFAULT);
  db.AddBool("autoComplete", VAR2_OFFSET(PATHVIS, autoComplete), false, VF_DEFAULT);
  db.AddBool("randomHeading", VAR2_OFFSET(PATHVIS, randomHeading), false, VF_DEFAULT);
  db.AddSeparator("Misc:");
  db.AddFloat("visFactor", VAR2_OFFSET(PATHVIS, visFactor), 1, VF_DEFAULT);
  db.AddColor4bDefault("color1", VAR2_OFFSET(PATHVIS, color1), 0xFFFFFFFF, VF_DEFAULT);
  db.AddColor4bDefault("color2", VAR2_OFFSET(PATHVIS, color2), 0xFFFFFFFF, VF_DEFAULT);
  PathVisRanged(db.AddFloat("pulseRate", VAR2_OFFSET(PATHVIS, pulseRate), 0, VF_DEFAULT), 0, 10, 0.1f);
  db.AddCommand("Start", PathVisCmdStart, VF_DEFAULT);
}

intptr_t EcPathVis(EntNode *node, int kind, int a, void *p, int b) {
  // The null test keeps a repeated declare from making a second shader. Clearing the pointer at
  // release stops Draw and lets a later declare make it anew.
  if (kind == ECM_DECLARE && !PATHVIS::shader) {
    PATHVIS::shader = new SHADER1;
    PATHVIS::shader->SetName("PathVis");
    PATHVIS::shader->SetPass(0, PathVisPass);
  } else if (kind == ECM_RELEASE && PATHVIS::shader) {
    PATHVIS::shader->Release();
    PATHVIS::shader = nullptr;
  }
  return EntTypicalClassProc(&PATHVIS::statics, EntMake<PATHVIS>, PathVisDeclare, node, kind, a, p, b);
}

int PATHVIS::Init(EntNode *node) {
  ENTTYPICAL::Init(node);
  // A visualiser made by a script gets no property load: start it from the table.
  if (varDb)
    varDb->ResetDefaults(this);
  // These come after the reset because the table's default for mScale is zero, which would shrink
  // each marker to a point.
  visFactor = 1;
  mScale.Set(1, 1, 1);
  clock = 0;
  mesh = nullptr;
  markers = 0;
  ClearFlag(EF_PICKUPABLE);
  return 0;
}

int PATHVIS::Start() {
  ENTTYPICAL::Start();
  Refresh();
  return 0;
}

int PATHVIS::Destroy() {
  I3dMeshDelete(mesh);
  mesh = nullptr;
  return ENTTYPICAL::Destroy();
}

int PATHVIS::Update(float dt) {
  clock += dt;
  return 1;
}

namespace {

// Markers between two children: one per spacing over the clamped length.
int PathVisCount(const VECTOR3 &a, const VECTOR3 &b, float spacing) {
  // fmin also yields the limit for a NaN distance. The cast drops the partial step: 10 apart at
  // spacing 3 gives 3, and a pair closer than one spacing gives 0.
  float length = std::fmin(Vec3Distance(&a, &b), kMaxPairLength);
  return static_cast<int>(length / spacing);
}

// Each pair of neighbouring children in tree order, then the last and the
// first when the path closes (two children or more).
void PathVisPairs(ENTBASE *path, bool closed, const std::function<void(const VECTOR3 &, const VECTOR3 &)> &visit) {
  ENTBASE *first = path->GetChild(), *last = path->GetLastChild();
  for (ENTBASE *child = first; child && child->GetNext(); child = child->GetNext()) {
    VECTOR3 a(0, 0, 0), b(0, 0, 0);
    child->CopyPos(&a);
    child->GetNext()->CopyPos(&b);
    visit(a, b);
  }
  if (closed && first && first != last) {
    VECTOR3 a(0, 0, 0), b(0, 0, 0);
    last->CopyPos(&a);
    first->CopyPos(&b);
    visit(a, b);
  }
}

// A marker at a: the orientation's axes each scaled by its own factor.
MATRIX4 PathVisPlace(const MATRIX4 &orientation, const VECTOR3 &scale, const VECTOR3 &a) {
  MATRIX4 place = orientation;
  const float factor[3] = {scale.x, scale.y, scale.z};
  // Vectors are rows here, so scaling a row stretches the marker along one of its own axes, and
  // row 3 takes the position unscaled.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      place.m[row][col] *= factor[row];
  place.m[3][0] = a.x;
  place.m[3][1] = a.y;
  place.m[3][2] = a.z;
  return place;
}

}  // namespace

int PATHVIS::Refresh() {
  I3dMeshDelete(mesh);
  mesh = nullptr;
  markers = 0;
  // NaN, infinite, zero and negative spacings become 0.1, so PathVisCount never divides by zero.
  // Both walks must use this same step, or count and fill would disagree.
  const float step = std::isfinite(spacing) && spacing > kMinSpacing ? spacing : kMinSpacing;
  // Starting at 1 avoids creating a mesh of zero vertices when no pair yields a marker; markers
  // then stays 0 and Draw skips it.
  int capacity = 1;
  PathVisPairs(this, autoComplete, [&](const VECTOR3 &a, const VECTOR3 &b) { capacity += PathVisCount(a, b, step); });
  if (capacity > kMaxMarkers) {
    SlLog(SLLOG_LOAD, "(WARN) PathVis %s: %d markers, only the first %d are laid\n", name, capacity, kMaxMarkers);
    capacity = kMaxMarkers;
  }
  // Held to the end: the new below may run out of memory.
  const std::unique_ptr<I3DMESH> marker(I3dCreateBoxMesh());
  const uint32_t format = marker ? marker->vertexBuffer->GetFormat() : 0;
  const int vertexCount = capacity * kMarkerVertices, triangleCount = capacity * kMarkerTriangles;
  mesh = marker && SlMemAsk(I3dMeshBytes(format, vertexCount, triangleCount)) ? new I3DMESH : nullptr;
  if (!mesh || !mesh->Create(format, vertexCount, triangleCount) || !mesh->Lock() || !marker->Lock()) {
    I3dMeshDelete(mesh);
    mesh = nullptr;
    return 0;
  }
  ENTBASE *terrain = aglMarkers ? GetTerrain() : nullptr;
  PathVisPairs(this, autoComplete, [&](VECTOR3 a, const VECTOR3 &b) {
    int n = PathVisCount(a, b, step);
    if (n < 1)
      return;
    VECTOR3 stride, direction, right;
    Vec3Sub(&b, &a, &stride);
    // The gap is cut into n equal strides, so the last marker falls on b: 10 apart at spacing 3
    // puts three markers 3.33 apart. A gap of 4000 at spacing 1 gets 2000 markers, 2 apart.
    Vec3Scale(&stride, 1.0f / static_cast<float>(n));
    direction = stride;
    Vec3Normalize(&direction);
    Vec3Cross(&direction, Vec3UnitY(), &right);
    MATRIX4 orientation;
    Mat4FromAxes(&orientation, &right, Vec3UnitY(), &direction);
    for (int i = 0; i < n && markers < capacity; ++i) {
      // Stepping before placing leaves a itself bare, so two neighbouring pairs do not both mark
      // the child they share.
      Vec3AddTo(&a, &stride);
      if (terrain)
        EntTerrainGetHeight(terrain, &a, &a.y);
      const MATRIX4 place = PathVisPlace(orientation, mScale, a);
      mesh->AppendTransformed(marker.get(), markers * kMarkerVertices, markers * kMarkerTriangles * 3, &place);
      ++markers;
    }
  });
  marker->Unlock();
  mesh->Unlock();
  return 0;
}

uint32_t PATHVIS::PulseColor() const {
  // The sine is mapped to 0..1, with pulseRate full swings per unit of clock. At rate 0 f stays
  // 0.5, so channels of 0 and 255 give 127 after truncation.
  float f = (std::sin(clock * kTwoPi * pulseRate) + 1) * 0.5f;
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    float low = static_cast<float>((color1 >> shift) & 0xFF), high = static_cast<float>((color2 >> shift) & 0xFF);
    out |= static_cast<uint32_t>(static_cast<int>(low + f * (high - low))) << shift;
  }
  return out;
}

int PATHVIS::Draw() {
  if (!TestFlag(EF_VISIBLE) || !mesh || !shader || markers == 0)
    return 1;
  MATRIX4 world;
  Mat4Identity(&world);
  world.m[3][1] = yOffset;
  I3dSetWorldTransform(&world);
  I3dSetShaderColorArgb(0, PulseColor());
  for (int pass = 0; pass < shader->GetNumPasses(); ++pass) {
    shader->BeginPass(pass);
    // The mesh can have room for more markers than were written, so the range ends at the last
    // written triangle.
    mesh->DrawRange(0, markers * kMarkerTriangles);
    shader->EndPass(pass);
  }
  return 1;
}
