/*
 * Extends the static object with wires strung to another tower, found by the name in nextEntName.
 * Refresh places the tower, then rebuilds its own wires and those of the tower leading to it, so
 * moving either end updates the span. The next and previous pointers are non-owning links, while
 * each tower owns the wire mesh that starts at it. The mesh holds world-space positions, which is
 * why Draw uses an identity transform for it.
 */
#include "world/UtilityTower.h"

#include <cstdio>
#include <strings.h>

#include "Graphics/I3dMesh.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/Mdl3Ex.h"
#include "Graphics/Shader1.h"
#include "Src/Dx9KernelView.h"

const EntClassInfo ENTUTILITYTOWER::classInfo("ENTUTILITYTOWER", &STATICOBJECT::classInfo);
ENTCLASSSTATICS ENTUTILITYTOWER::statics("UtilityTower");
SHADER1 *ENTUTILITYTOWER::shader = nullptr;

namespace {

void TowerDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddString("name", VAR2_OFFSET(ENTBASE, name), sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddSeparator("Position:");
  db.AddVector3("pos", VAR2_OFFSET(ENTUTILITYTOWER, position), VF_DEFAULT);
  db.AddBool("agl", VAR2_OFFSET(ENTUTILITYTOWER, agl), true, VF_DEFAULT);
  db.AddFloat("aglOffset", VAR2_OFFSET(ENTUTILITYTOWER, aglOffset), 1, VF_DEFAULT);
  db.AddSeparator("Orientation:");
  db.AddAngleZero("yaw", VAR2_OFFSET(ENTUTILITYTOWER, yaw), VF_DEFAULT);
  db.AddAngleZero("pitch", VAR2_OFFSET(ENTUTILITYTOWER, pitch), VF_DEFAULT);
  db.AddAngleZero("roll", VAR2_OFFSET(ENTUTILITYTOWER, roll), VF_DEFAULT);
  db.AddSeparator("Misc:");
  db.AddStringDefault("nextEntName", VAR2_OFFSET(ENTUTILITYTOWER, nextEntName), "",
                      sizeof(ENTUTILITYTOWER::nextEntName), VF_DEFAULT);
  if (VAR2 *v = db.AddFloat("wireThickness", VAR2_OFFSET(ENTUTILITYTOWER, wireThickness), 0.1f, VF_DEFAULT))
    v->SetFloatRange(0.05f, 0.4f, 0.01f);
  db.AddColor4bDefault("wireColor", VAR2_OFFSET(ENTUTILITYTOWER, wireColor), 0xFF404040, VF_DEFAULT);
  db.AddVector3Xyz("scale", VAR2_OFFSET(ENTUTILITYTOWER, scale), 1, 1, 1, VF_DEFAULT);
  db.AddStringDefault("modelFile", VAR2_OFFSET(ENTUTILITYTOWER, modelFile), "", sizeof(ENTUTILITYTOWER::modelFile),
                      VF_DEFAULT);
  db.AddFloat("visFactor", VAR2_OFFSET(ENTUTILITYTOWER, visFactor), 1, VF_DEFAULT);
  db.AddBool("clsnBox", VAR2_OFFSET(ENTUTILITYTOWER, clsnBox), true, VF_DEFAULT);
  // As a fraction of a day, 0.7916667 x 24 is 19:00; lightsOff at 0.25 is 06:00.
  db.AddFloat("lightsOn", VAR2_OFFSET(ENTUTILITYTOWER, lightsOn), 0.7916667f, VF_DEFAULT);
  db.AddFloat("lightsOff", VAR2_OFFSET(ENTUTILITYTOWER, lightsOff), 0.25f, VF_DEFAULT);
  db.AddCommand("Start", EntCmdStart, VF_DEFAULT);
}

}  // namespace

intptr_t EcUtilityTower(EntNode *node, int kind, int a, void *p, int b) {
  if (kind == ECM_DECLARE && !ENTUTILITYTOWER::shader) {
    ENTUTILITYTOWER::shader = SHADER1::Find("ColorLit2Side");
  } else if (kind == ECM_RELEASE && ENTUTILITYTOWER::shader) {
    ENTUTILITYTOWER::shader->Release();
    ENTUTILITYTOWER::shader = nullptr;
  } else if (kind == ECM_RESET) {
    return STATICOBJECT::ResetClass();
  }
  return EntTypicalClassProc(&ENTUTILITYTOWER::statics, EntMake<ENTUTILITYTOWER>, TowerDeclare, node, kind, a, p,
                             b);
}

int ENTUTILITYTOWER::Init(EntNode *node) {
  STATICOBJECT::Init(node);
  nextEntName[0] = 0;
  wireThickness = 0.1f;
  wireColor = 0xFF404040;
  next = previous = nullptr;
  wires = nullptr;
  wireCount = 0;
  return 0;
}

int ENTUTILITYTOWER::Start() {
  STATICOBJECT::Start();
  return 1;
}

void ENTUTILITYTOWER::DropWires() {
  I3dMeshDelete(wires);
  wires = nullptr;
  wireCount = 0;
}

// Unhooks this tower from its neighbours before it goes. Each link is cleared only if it still
// points back here, since the neighbour may since have been tied to another tower.
int ENTUTILITYTOWER::Destroy() {
  DropWires();
  if (next && next->previous == this)
    next->previous = nullptr;
  if (previous && previous->next == this) {
    previous->next = nullptr;
    previous->DropWires();  // they ended at this tower
  }
  return STATICOBJECT::Destroy();
}

// Finds the world position of attach node i, named with two digits: 3 gives "Attach03". The
// position is the translation row of the node's matrix, so this tower's matrix must be current. On
// false, out is left untouched.
bool ENTUTILITYTOWER::AttachPoint(int i, VECTOR3 *out) const {
  if (!model || !model->geometry)
    return false;
  char name[24];
  std::snprintf(name, sizeof name, "Attach%02i", i);
  const MDL3NODE *node = model->FindNode(name);
  MATRIX4 world;
  if (!node || !model->GetNodeWorldMatrix(node, &matrix, &world))
    return false;
  out->Set(world.m[3][0], world.m[3][1], world.m[3][2]);
  return true;
}

// Can be run again at any time: it starts by dropping the old mesh and link. An empty or unknown
// name, or an entity of another class, leaves the tower without wires.
void ENTUTILITYTOWER::BuildWires() {
  DropWires();
  next = nullptr;
  if (!model || !nextEntName[0])
    return;
  ENTBASE *found = GetRoot()->FindName(nextEntName);
  // The class name check is what makes the static_cast below valid.
  if (!found || strcasecmp(found->GetClassName(), statics.name) != 0)
    return;
  next = static_cast<ENTUTILITYTOWER *>(found);
  // Linked before the attach points are checked, so if the next tower has no model yet, its later
  // Refresh comes back here and builds the wires.
  next->previous = this;
  VECTOR3 a[TOWER_ATTACH_NODES], b[TOWER_ATTACH_NODES];
  bool both[TOWER_ATTACH_NODES];
  int count = 0;
  for (int i = 0; i < TOWER_ATTACH_NODES; ++i) {
    both[i] = AttachPoint(i, &a[i]) && next->AttachPoint(i, &b[i]);
    count += both[i] ? 1 : 0;
  }
  if (count == 0)
    return;
  I3DMESH *mesh = new I3DMESH();
  // Each wire is a strip of 4 vertices and 2 triangles, so 3 wires take 12 and 6.
  if (!mesh->Create(VF_POSITION | VF_NORMAL, 4 * count, 2 * count) || !mesh->Lock()) {
    I3dMeshDelete(mesh);
    return;
  }
  int made = 0;
  for (int i = 0; i < TOWER_ATTACH_NODES; ++i) {
    if (!both[i])
      continue;
    // The strip stands upright: wireThickness is its height above the straight line between the
    // two attach points.
    const VECTOR3 corners[4] = {a[i], VECTOR3(a[i].x, a[i].y + wireThickness, a[i].z),
                                VECTOR3(b[i].x, b[i].y + wireThickness, b[i].z), b[i]};
    for (const VECTOR3 &c : corners) {
      mesh->SetPositionV(&c);
      mesh->SetNormal(0, 1, 0);
      mesh->NextVertex();
    }
    // Counts strips made, not attach numbers. If only points 0 and 2 exist at both ends, their
    // strips start at vertices 0 and 4.
    const uint16_t first = uint16_t(4 * made++);
    mesh->AddQuad(first, uint16_t(first + 1), uint16_t(first + 2), uint16_t(first + 3));
  }
  mesh->Unlock();
  wires = mesh;
  wireCount = count;
}

int ENTUTILITYTOWER::Refresh() {
  // Comes first because AttachPoint reads the matrix it builds.
  STATICOBJECT::Refresh();
  BuildWires();
  // A tower that names itself is its own previous and has just been built. BuildWires doesn't call
  // Refresh, so a ring of towers can't recurse.
  if (previous && previous != this)
    previous->BuildWires();
  return 1;
}

// Replaces the alpha byte from kFadeNear on: halfway to kFadeFar, kept is 0.5 and alpha 127.
// Nearer than that, wireColor's own alpha holds. Negative values become 0 before the conversion to
// unsigned.
uint32_t ENTUTILITYTOWER::WireColorAt(float z) const {
  if (z < kFadeNear)
    return wireColor;
  const float kept = 1 - (z - kFadeNear) / (kFadeFar - kFadeNear);
  const uint32_t alpha = kept > 0 ? uint32_t(kept * 255) : 0;
  return (wireColor & 0x00FFFFFF) | alpha << 24;
}

int ENTUTILITYTOWER::Draw() {
  STATICOBJECT::Draw();
  if (!wires || !shader)
    return 1;
  VECTOR3 origin(0, 0, 0), view;
  // The view transform below works from the current world matrix, so the tower's must be set
  // first. The resulting depth of the tower's origin sets one fade for the whole span.
  I3dSetWorldTransform(&matrix);
  D3dTransformToView(&origin, &view);
  if (!(view.z < kFadeFar))
    return 1;
  MATRIX4 identity;
  I3dSetShaderColorArgb(0, WireColorAt(view.z));
  shader->BeginPass(0);
  I3dSetWorldTransform(Mat4Identity(&identity));
  wires->Draw();
  shader->EndPass(0);
  return 1;
}

int ENTUTILITYTOWER::DrawAlt() {
  if (!(statics.classFlags & ECF_DRAW))
    return 1;
  return STATICOBJECT::DrawAlt();
}
