// DEVWIN: the selection, its edits, saving, picking and the camera helpers.
#include <cfloat>
#include <cstdio>
#include <cstring>

#include "Src/MathBox3.h"
#include "Src/MathPick.h"
#include "Src/SlDataFolder.h"
#include "Src/SlLog.h"
#include "editor/DevDialogEntity.h"
#include "editor/DevDialogProject.h"
#include "editor/DevWin.h"
#include "entity/EntBase.h"
#include "entity/EntQuery.h"
#include "entity/EntTree.h"
#include "entity/EntTreeWalk.h"
#include "entity/EntTypical.h"
#include "entity/EntViewport.h"
#include "entity/EntClass.h"
#include "entity/Script.h"
#include "entity/ScriptMgr.h"
#include "entity/VarDb2.h"
#include "world/EntTerrain2.h"

// EF_HIGHLIGHT is the flag DrawSelectedTree tests, so setting it here is what makes an entity draw
// as selected.
void DEVWIN::SetHighlight(ENTBASE *entity, bool on) {
  if (on)
    entity->SetFlag(EF_HIGHLIGHT);
  else
    entity->ClearFlag(EF_HIGHLIGHT);
}

int DEVWIN::FindInSelection(const ENTBASE *entity) const {
  for (int i = 0; i < selectionCount; ++i)
    if (selection[i] == entity)
      return i;
  return -1;
}

// Does not look for the entity among the entries already there; ToggleSelection gets here only
// after RemoveFromSelection found nothing.
void DEVWIN::AddToSelection(ENTBASE *entity) {
  // One slot is held back for the null that follows the last entry, so N slots hold at most N - 1
  // entities. Beyond that the call does nothing.
  if (!entity || selectionCount >= DEV_SELECTION_SLOTS - 1)
    return;
  selection[selectionCount++] = entity;
  selection[selectionCount] = nullptr;
  SetHighlight(entity, true);
  // The panes show selection[0] alone, so only the step from empty to one entry concerns them.
  if (selectionCount == 1)
    NotifySelection();
}

bool DEVWIN::RemoveFromSelection(ENTBASE *entity) {
  int index = FindInSelection(entity);
  if (index < 0)
    return false;
  SetHighlight(entity, false);
  DropSelectionAt(index);
  return true;
}

// The last entry takes the place of the one at index.
void DEVWIN::DropSelectionAt(int index) {
  // With A, B, C and index 0, the count falls to 2, C moves into slot 0 and slot 2 becomes null,
  // leaving C, B. Order is not kept, and dropping the last entry merely nulls its slot.
  --selectionCount;
  selection[index] = selection[selectionCount];
  selection[selectionCount] = nullptr;
  // The panes show the first entry: they must not keep the one that left.
  if (index == 0)
    NotifySelection();
}

void DEVWIN::ToggleSelection(ENTBASE *entity) {
  if (!RemoveFromSelection(entity))
    AddToSelection(entity);
}

void DEVWIN::ClearSelection() {
  // The flags must go first, while the array still holds the pointers.
  for (int i = 0; i < selectionCount; ++i)
    SetHighlight(selection[i], false);
  memset(selection, 0, sizeof selection);
  selectionCount = 0;
  NotifySelection();
}

// A null entity just empties the selection.
void DEVWIN::SelectOnly(ENTBASE *entity) {
  ClearSelection();
  if (!entity)
    return;
  selection[0] = entity;
  selectionCount = 1;
  SetHighlight(entity, true);
  NotifySelection();
}

// An empty selection passes null on, because ClearSelection and DropSelectionAt null the slots
// they vacate.
void DEVWIN::NotifySelection() {
  if (entityPane)
    entityPane->SetEntity(selection[0]);
  if (project)
    project->SetCurrentEntity(selection[0]);
}

// Clears every pointer DEVWIN compares here before the entity goes. It drops the entry directly
// instead of through RemoveFromSelection, which would also change the flags of the departing
// entity.
void DEVWIN::ForgetEntity(const ENTBASE *gone) {
  if (hovered == gone)
    hovered = nullptr;
  if (terrain == gone)
    terrain = nullptr;
  if (root == gone)
    root = nullptr;
  int index = FindInSelection(gone);
  if (index >= 0)
    DropSelectionAt(index);
  if (project)
    project->ForgetEntity(gone);
}

// Copies an entity under the same parent by carrying its properties over as a blob. Without a
// property table the copy keeps the values EntCreate gave it.
ENTBASE *DEVWIN::Duplicate(ENTBASE *entity) {
  if (!entity)
    return nullptr;
  VARDB2 *db = entity->GetVarDb();
  void *block = db ? db->SaveBlob(entity) : nullptr;
  // The copy's name ends in "x" whatever the length of the original's.
  char name[ENT_NAME_MAX + 1];
  // The precision is 31 characters, so with the "x" the name is at most 32 and the terminator
  // fills the 33rd byte. A 32-character name loses its last character.
  snprintf(name, sizeof name, "%.*sx", ENT_NAME_MAX - 1, entity->GetName());
  ENTBASE *copy = EntCreate(entity->GetClassName(), entity->GetParent());
  if (copy) {
    if (block)
      db->LoadBlob(copy, block);
    // Set after LoadBlob, so the new name stands whatever the blob holds, and before Start, which
    // then sees the finished properties.
    copy->SetName(name);
    copy->Start();
    copy->SetModified();
    // The path is interned, so both entities can share the pointer.
    copy->sourceFile = entity->sourceFile;
  }
  SlFree(block);
  return copy;
}

// Each copy takes the slot of its original, so count and order hold and a following move acts on
// the copies.
void DEVWIN::DuplicateSelection() {
  for (int i = 0; i < selectionCount; ++i) {
    ENTBASE *copy = Duplicate(selection[i]);
    if (!copy)
      continue;  // the original stays selected in its place
    SetHighlight(selection[i], false);
    selection[i] = copy;
    SetHighlight(copy, true);
  }
}

void DEVWIN::MoveSelectionBy(float dx, float dy, float dz) {
  for (int i = 0; i < selectionCount; ++i) {
    ENTBASE *e = selection[i];
    VECTOR3 pos;
    e->CopyPos(&pos);
    pos.x += dx;
    pos.y += dy;
    pos.z += dz;
    e->SetPos(&pos);
    e->Refresh();
    e->SetModified();
  }
}

void DEVWIN::MoveSelectionXZ(float dx, float dz) { MoveSelectionBy(dx, 0, dz); }

void DEVWIN::RaiseSelection(float dy) { MoveSelectionBy(0, dy, 0); }

void DEVWIN::RotateSelection(float dyaw) {
  for (int i = 0; i < selectionCount; ++i) {
    ENTBASE *e = selection[i];
    // Starts at 0 because the ENTBASE version of GetParamFloat answers -1 without writing to it.
    float yaw = 0;
    e->GetParamFloat("Yaw", &yaw);
    e->SetParamFloat("Yaw", yaw + dyaw);
    e->Refresh();
    e->SetModified();
  }
}

// The world ray through client point (x, y) of the game view.
static bool DevViewRay(int x, int y, int width, int height, VECTOR3 *origin, VECTOR3 *direction) {
  // Also keeps the divisions below from dividing by zero.
  if (width <= 0 || height <= 0)
    return false;
  // Maps pixels to -1..1 with y pointing up: in an 800 by 600 view, point (400, 150) gives sx 0
  // and sy 0.5.
  float sx = (float)x / (float)width * 2.0f - 1.0f;
  float sy = 1.0f - (float)y / (float)height * 2.0f;
  return PickRay(sx, sy, origin, direction);
}

void DEVWIN::MoveSelectionToTerrain(int x, int y) {
  VECTOR3 origin, direction, hit;
  // The kind test is false for a null terrain and is what makes the cast below valid.
  if (!selectionCount || !EntIsKindOf(&ENTTERRAIN2::classInfo, terrain) ||
      !DevViewRay(x, y, viewWidth, viewHeight, &origin, &direction))
    return;
  if (!static_cast<ENTTERRAIN2 *>(terrain)->IntersectRay(&origin, &direction, &hit))
    return;
  VECTOR3 first;
  selection[0]->CopyPos(&first);
  // The first entry lands on the hit point and the rest keep their distance from it; heights stay.
  // From (10, 2, 5) to a hit at (14, 7, 3), everything shifts by 4 in x and -2 in z.
  MoveSelectionXZ(hit.x - first.x, hit.z - first.z);
}

ENTBASE *DEVWIN::PickEntity(int x, int y) {
  EntRayQuery query;
  if (!root || !DevViewRay(x, y, viewWidth, viewHeight, &query.origin, &query.direction))
    return nullptr;
  // With no hit set beforehand, a click that strikes nothing returns null.
  query.hit = nullptr;
  query.distance = FLT_MAX;
  root->PickRayTree(&query);
  if (query.hit)
    SlLog(SLLOG_INFO, "Clicked on %s\n", query.hit->GetName());
  return query.hit;
}

// The editor's saves may write the data folder, which nothing a script asks
// may.
void DEVWIN::SaveEntity(ENTBASE *entity) {
  // An entity that came from no world file has nowhere to be written and keeps its modified flag.
  if (!entity->sourceFile)
    return;
  SlDataBeginWrites();
  entity->SaveIni(entity->sourceFile);
  SlDataEndWrites();
  entity->ClearModified();
}

void DEVWIN::SaveSelection() {
  for (int i = 0; i < selectionCount; ++i) {
    SaveEntity(selection[i]);
    SlBeep(440, 100);
  }
}

void DEVWIN::SaveChangedTree(ENTBASE *entity) {
  ENTWALK walk;
  for (ENTBASE *e = EntWalkBegin(&walk, entity); e; e = EntWalkNext(&walk, true))
    if (e->IsModified())
      SaveEntity(e);
}

// Saves coins whether or not they are modified, unlike SaveChangedTree.
void DEVWIN::SaveCoinsTree(ENTBASE *entity) {
  ENTWALK walk;
  for (ENTBASE *e = EntWalkBegin(&walk, entity); e; e = EntWalkNext(&walk, true))
    if (EntClassNameEqual(e->GetClassName(), "Coin"))
      SaveEntity(e);
}

void DEVWIN::FrameSelection() {
  ENTBASE *observer = FindObserver();
  if (!selectionCount || !observer)
    return;
  BOX3 all, box;
  // GetWorldBox fills six floats, minimum corner then maximum, so passing min.x relies on max
  // following min in BOX3.
  selection[0]->GetWorldBox(&all.min.x);
  for (int i = 1; i < selectionCount; ++i) {
    selection[i]->GetWorldBox(&box.min.x);
    Box3AddBox(&all, &box);
  }
  VECTOR3 centre;
  Box3Center(&all, &centre);
  // Equal offsets back and up put the centre on a 45-degree line, which the pitch of 0.785385
  // radians matches. A centre at the origin places the observer at (0, 15, -15), whatever the size
  // of the selection.
  centre.z -= 15;
  centre.y += 15;
  observer->SetPos(&centre);
  if (EntIsKindOf(&ENTTYPICAL::classInfo, observer))
    static_cast<ENTTYPICAL *>(observer)->SetPitch(0.785385f);
  observer->SetYaw(0);
}

void DEVWIN::ViewFromSelection() {
  if (!selectionCount)
    return;
  // FindClass goes by class name only, so the kind is checked before the cast; that check also
  // covers null.
  ENTBASE *view = selection[0]->GetRoot()->FindClass("Viewport");
  if (EntIsKindOf(&ENTVIEWPORT::classInfo, view))
    static_cast<ENTVIEWPORT *>(view)->SetCamera(selection[0]);
}

ENTBASE *DEVWIN::FindObserver() { return root ? root->FindName("Observer") : nullptr; }

// Moves the first entry only, and takes "Observer0", not the "Observer" that FindObserver looks
// up.
void DEVWIN::SnapSelectionToViewpoint() {
  ENTBASE *observer = root ? root->FindName("Observer0") : nullptr;
  if (!selectionCount || !observer)
    return;
  ENTBASE *first = selection[0];
  VECTOR3 pos;
  observer->CopyPos(&pos);
  first->SetPos(&pos);
  // Pitch belongs to ENTTYPICAL, so both sides must be one; yaw is an ENTBASE operation and needs
  // no test.
  if (EntIsKindOf(&ENTTYPICAL::classInfo, observer) && EntIsKindOf(&ENTTYPICAL::classInfo, first))
    static_cast<ENTTYPICAL *>(first)->SetPitch(static_cast<ENTTYPICAL *>(observer)->GetPitch());
  first->SetYaw(observer->GetYaw());
  first->SetModified();
}

void DEVWIN::RunEditorScript(const char *fileName) {
  SCRIPT *run = ScriptNew();
  if (!run)
    return;
  // No pointer to the script is kept here, so it has to dispose of itself.
  run->SetAutoDelete(true);
  run->LoadFile(dataPath.MakePath(fileName));
}
