/*
 * Spins named nodes and scrolls a named material of a model that other objects may share. Start
 * binds the names to parts of the loaded model, Update only advances angles and offsets, and Draw
 * turns them into matrices, attaches them, draws and detaches the node turns. The texture matrices
 * are one table for the whole class, so each object writes its offsets there just before its own
 * draw.
 */
#include "world/ArticuModel.h"

#include <cstdio>

#include "Graphics/I3dScene.h"
#include "Graphics/I3dState.h"
#include "Graphics/Mdl3Ex.h"
#include "Graphics/Mdl3Lod.h"
#include "Graphics/Mdl3Node.h"
#include "Src/Dx9KernelView.h"

const EntClassInfo ARTICUMODEL::classInfo("ARTICUMODEL", &STATICOBJECT::classInfo);
ENTCLASSSTATICS ARTICUMODEL::statics("ArticuModel");

namespace {

// Draw leaves these attached to the materials, so they need static storage: their addresses stay
// valid after it returns.
MATRIX4 gTexMatrices[ARTICU_MATERIALS];

void ArticuDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddString("name", VAR2_OFFSET(ENTBASE, name), sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddSeparator("Position:");
  db.AddVector3("pos", VAR2_OFFSET(ARTICUMODEL, position), VF_DEFAULT);
  db.AddBool("agl", VAR2_OFFSET(ARTICUMODEL, agl), true, VF_DEFAULT);
  db.AddFloat("aglOffset", VAR2_OFFSET(ARTICUMODEL, aglOffset), 1, VF_DEFAULT);
  db.AddSeparator("Orientation:");
  db.AddAngleZero("yaw", VAR2_OFFSET(ARTICUMODEL, yaw), VF_DEFAULT);
  db.AddAngleZero("pitch", VAR2_OFFSET(ARTICUMODEL, pitch), VF_DEFAULT);
  db.AddAngleZero("roll", VAR2_OFFSET(ARTICUMODEL, roll), VF_DEFAULT);
  db.AddSeparator("Misc:");
  db.AddVector3Xyz("scale", VAR2_OFFSET(ARTICUMODEL, scale), 1, 1, 1, VF_DEFAULT);
  db.AddStringDefault("modelFile", VAR2_OFFSET(ARTICUMODEL, modelFile), "", sizeof(ARTICUMODEL::modelFile),
                      VF_DEFAULT);
  db.AddFloat("visFactor", VAR2_OFFSET(ARTICUMODEL, visFactor), 1, VF_DEFAULT);
  db.AddBool("clsnBox", VAR2_OFFSET(ARTICUMODEL, clsnBox), true, VF_DEFAULT);
  db.AddSeparator("Articulated Parts:");
  char key[32];
  // Only the first two of the ARTICU_NODES slots, and below only material 0, are properties. The
  // other slots keep the empty names from Init unless code fills them, and Start then binds them
  // to null.
  for (int i = 0; i < 2; ++i) {
    // Offset of slot i within the object; adding a member's offset inside ARTICUNODE reaches that
    // slot's field.
    const int base = VAR2_OFFSET(ARTICUMODEL, nodes) + i * int(sizeof(ARTICUNODE));
    std::snprintf(key, sizeof key, "node%dName", i);
    db.AddStringDefault(key, base + VAR2_OFFSET(ARTICUNODE, name), "", sizeof(ARTICUNODE::name), VF_DEFAULT);
    std::snprintf(key, sizeof key, "node%dAxis", i);
    db.AddInt(key, base + VAR2_OFFSET(ARTICUNODE, axis), 0, VF_DEFAULT);
    std::snprintf(key, sizeof key, "node%dRate", i);
    db.AddFloat(key, base + VAR2_OFFSET(ARTICUNODE, rate), 1, VF_DEFAULT);
  }
  db.AddSeparator("Animated Materials:");
  const int m = VAR2_OFFSET(ARTICUMODEL, materials);
  db.AddStringDefault("material0Name", m + VAR2_OFFSET(ARTICUMTRL, name), "", sizeof(ARTICUMTRL::name), VF_DEFAULT);
  db.AddFloat("material0X", m + VAR2_OFFSET(ARTICUMTRL, uRate), 0.1f, VF_DEFAULT);
  db.AddFloat("material0Y", m + VAR2_OFFSET(ARTICUMTRL, vRate), 0.1f, VF_DEFAULT);
  db.AddSeparator("Commands:");
  db.AddCommand("Start", EntCmdStart, VF_DEFAULT);
}

}  // namespace

// Overwrites out with the identity first, so turns do not build up between calls. Any axis but 0
// and 1, negative ones included, means z.
MATRIX4 *ArticuModelTurn(int axis, float angle, MATRIX4 *out) {
  Mat4Identity(out);
  if (axis == 0)
    return Mat4RotateX(out, angle);
  if (axis == 1)
    return Mat4RotateY(out, angle);
  return Mat4RotateZ(out, angle);
}

// A slot out of range, such as -1 or 2, yields the matrix of slot 0, never null.
const MATRIX4 *ArticuModelTexMatrix(int slot) {
  return &gTexMatrices[slot >= 0 && slot < ARTICU_MATERIALS ? slot : 0];
}

intptr_t EcArticuModel(EntNode *node, int kind, int a, void *p, int b) {
  // Draw writes only two elements of each matrix, so the rest must be identity beforehand. Unlike
  // a reset, this case goes on to the common class procedure.
  if (kind == ECM_DECLARE)
    for (MATRIX4 &m : gTexMatrices)
      Mat4Identity(&m);
  else if (kind == ECM_RESET)
    return STATICOBJECT::ResetClass();
  return EntTypicalClassProc(&ARTICUMODEL::statics, EntMake<ARTICUMODEL>, ArticuDeclare, node, kind, a, p, b);
}

int ARTICUMODEL::Init(EntNode *node) {
  STATICOBJECT::Init(node);
  nodeCount = ARTICU_NODES;
  // Null pointers make Draw skip a slot until Start has bound it.
  for (ARTICUNODE &n : nodes) {
    n.node = nullptr;
    n.name[0] = 0;
    n.axis = 0;
    n.rate = n.angle = 0;
  }
  for (ARTICUMTRL &m : materials) {
    m.material = nullptr;
    m.name[0] = 0;
    m.uRate = m.vRate = m.uOffset = m.vOffset = 0;
  }
  return 0;
}

// The base Start comes first because the names are looked up in the model it provides. Angles and
// offsets are kept, so a restart rebinds the parts without jumping back.
int ARTICUMODEL::Start() {
  STATICOBJECT::Start();
  MDL3 *geometry = model ? model->geometry : nullptr;
  for (ARTICUNODE &n : nodes)
    n.node = geometry && n.name[0] ? Mdl3FindNode(&geometry->nodes[0], n.name) : nullptr;
  for (ARTICUMTRL &m : materials)
    m.material = geometry && m.name[0] ? Mdl3FindMaterial(geometry, m.name) : nullptr;
  Refresh();
  return 0;
}

int ARTICUMODEL::Update(float dt) {
  for (ARTICUNODE &n : nodes)
    n.angle += n.rate * dt;
  // Only slot 0 scrolls: a rate of 0.1 over half a second adds 0.05 to the offset.
  materials[0].uOffset += materials[0].uRate * dt;
  materials[0].vOffset += materials[0].vRate * dt;
  return 1;
}

int ARTICUMODEL::Draw() {
  if (!model || !model->geometry)
    return 1;
  I3dSetZEnable(1);
  I3dSetZFunc(D3DCMP_LESSEQUAL);
  // These live on the stack, so no node may keep one after Draw returns; the last loop detaches
  // them, which also stops the turn from showing on other users of the model.
  MATRIX4 turns[ARTICU_NODES];
  for (int i = 0; i < ARTICU_NODES; ++i)
    if (nodes[i].node) {
      ArticuModelTurn(nodes[i].axis, nodes[i].angle, &turns[i]);
      Mdl3NodeSetExtraMatrix(nodes[i].node, &turns[i]);
    }
  for (int i = 0; i < ARTICU_MATERIALS; ++i)
    if (materials[i].material) {
      // Direct3D 9 extends a two-component texture coordinate with a 1 in third place, so the
      // shift belongs in the third row.
      gTexMatrices[i].m[2][0] = materials[i].uOffset;
      gTexMatrices[i].m[2][1] = materials[i].vOffset;
      Mdl3MtrlSetTexMatrix(materials[i].material, &gTexMatrices[i]);
    }
  Mdl3SetLodScale(D3dGetLodFactor() * visFactor);
  I3dSetWorldTransform(&matrix);
  model->Draw();
  for (ARTICUNODE &n : nodes)
    if (n.node)
      Mdl3NodeClearExtraMatrix(n.node);
  return 1;
}
