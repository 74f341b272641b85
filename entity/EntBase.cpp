/*
 * Supplies the behaviour an entity has when its class overrides nothing, mostly neutral answers
 * that let walks continue or report a request as not handled. Construction enters the entity in
 * the live list, BindNode then ties it to its tree node and property table, and Init joins the
 * list of its class. Destroy undoes these steps in an order that matters, since the object deletes
 * itself on the way. Property calls are forwarded to the bound table and fail while there is none.
 * Kind tests follow the chain of static class records.
 */
#include "entity/EntBase.h"

#include <cstring>

#include "entity/EntClass.h"
#include "entity/EntLive.h"
#include "entity/VarDb2.h"
#include "platform/sys/PlatHeap.h"

// The null base ends the walk in IsKindOf.
const EntClassInfo ENTBASE::classInfo("ENTBASE", nullptr);

// Node and table stay null until BindNode, and until then the keyed setters and getters answer
// false.
ENTBASE::ENTBASE()
    : node(nullptr), flags(EF_DEFAULT), name{}, varDb(nullptr), sourceFile(nullptr),
      nextInstance(nullptr), prevInstance(nullptr) {
  EntLiveAdd(this);
}

// A class that deletes itself without marking its node keeps no dangling
// entity on the node either.
ENTBASE::~ENTBASE() {
  EntLiveRemove(this);
  // The comparison leaves alone a node that is bound to a different entity by now.
  if (node && node->entity == this)
    node->entity = nullptr;
}

int ENTBASE::ClassMessage(int kind, int, void *p, int) {
  // The caller's p must have room for six floats.
  if (kind == ECM_GETBOX)
    return GetWorldBox(static_cast<float *>(p));
  return 0;
}

int ENTBASE::Init(EntNode *) {
  AddToClassList();
  return 1;
}

// What goes gives memory back: the bookkeeping on the way (destructors
// included, which cannot fail) is charged but never refused.
int ENTBASE::Destroy() {
  const PLATHEAPSCOPE scope = PlatHeapStopAsking();
  // Must come before the delete: it calls the virtual GetInstanceList and SetInstanceList, which
  // are pure in ENTBASE and no longer reach the derived class once ~ENTBASE runs.
  RemoveFromClassList();
  // Kept in a local because no member may be read after the delete below.
  EntNode *own = node;
  EntNodeMarkDead(own);
  delete this;
  // A node in no tree is released by no sweep: it goes with its entity.
  if (own && !own->parent && !own->firstChild)
    EntNodeFree(own);
  PlatHeapLeave(scope);
  return 0;
}

int ENTBASE::OnEntityRemoved(ENTBASE *) { return 1; }
// Answering 1 lets UpdateTree go on to the children; an override returning 0 cuts them off.
int ENTBASE::Update(float) { return 1; }
int ENTBASE::Update2(float) { return 1; }
int ENTBASE::Update3(float) { return 1; }
int ENTBASE::DrawSelected() {
  EditDraw();
  return 1;
}
int ENTBASE::DrawWorldBox(uint32_t) { return 1; }
int ENTBASE::DrawLocalBox(uint32_t) { return 1; }
int ENTBASE::OnInput(SLEVENT *) { return 1; }
void ENTBASE::EditEvent(const SLEVENT *) {}
void ENTBASE::EditUpdate(float) {}

void ENTBASE::SetPos(const VECTOR3 *) {}
// Leaves the output untouched, so a caller reads back whatever it held before.
void ENTBASE::CopyPos(VECTOR3 *) const {}

void ENTBASE::SetName(const char *text) {
  if (!text)
    text = "";
  // Stops at 32 characters, so a 40-character text keeps its first 32 and the zero goes into
  // name[32], the last byte. Null text gives an empty name.
  size_t length = strnlen(text, ENT_NAME_MAX);  // scripts pass any text
  memcpy(name, text, length);
  name[length] = 0;
}

void ENTBASE::CopyName(char *out) const { strcpy(out, name); }
void ENTBASE::SetHeading(float) {}
void ENTBASE::SetYaw(float) {}
void ENTBASE::CopyMatrix(float *) const {}
void ENTBASE::SetMatrix(const float *) {}
void ENTBASE::SetVelocity(const VECTOR3 *) {}
int ENTBASE::GetWorldBox(float *) const { return 0; }
int ENTBASE::GetLocalBox(float *) const { return 0; }
int ENTBASE::SetWorldBox(const float *) { return 0; }
int ENTBASE::QueryMatrix(float *out) const {
  CopyMatrix(out);
  return 1;
}
void ENTBASE::SetType(int) {}
int ENTBASE::SetRepeatCount(int) { return 1; }
void ENTBASE::GetVelocity(VECTOR3 *) const {}

int ENTBASE::TestCollision(EntCollisionQuery *) { return 0; }
int ENTBASE::TestCollisionExact(EntCollisionQuery *) { return 0; }
// One side's interest is enough. If A's mask is 0x2 and B's category is 0x2, they can collide even
// when B's mask is 0. With the default zeros on both sides the answer is false.
bool ENTBASE::CanCollide(ENTBASE *other) {
  return (GetCollideMask() & other->GetCollisionCats()) != 0 ||
         (other->GetCollideMask() & GetCollisionCats()) != 0;
}
int ENTBASE::GetContact(EntCollisionQuery *) { return 1; }
bool ENTBASE::PickRay(EntRayQuery *) { return false; }
bool ENTBASE::RayTest(const VECTOR3 *, const VECTOR3 *, float *) { return false; }

int ENTBASE::LoadProperties(const char *file, int) {
  int status = 0;
  LoadIni(file, &status);
  return 0;
}
int ENTBASE::LoadIni(const char *, int *) { return 1; }
int ENTBASE::SaveIni(const char *) { return 1; }

// The read-only test comes first, so a locked entity never reaches the table, and the null test
// guards the call after it. The other keyed setters follow the same pattern.
bool ENTBASE::SetString(const char *key, const char *text) {
  return !IsReadOnly() && varDb && varDb->SetString(this, key, text);
}
bool ENTBASE::SetFloat(const char *key, float value) {
  return !IsReadOnly() && varDb && varDb->SetFloat(this, key, value);
}
bool ENTBASE::SetColor3(const char *key, float r, float g, float b) {
  return !IsReadOnly() && varDb && varDb->SetColor3(this, key, r, g, b);
}
bool ENTBASE::SetVector3(const char *key, float x, float y, float z) {
  return !IsReadOnly() && varDb && varDb->SetVector3(this, key, x, y, z);
}
bool ENTBASE::GetVector3(const char *key, float **out) {
  return varDb && varDb->GetVector3(this, key, out);
}
// Unlike the setters, a command is passed on for a read-only entity too; without a table the
// answer is 0.
int ENTBASE::Command(const char *key) { return varDb ? varDb->Command(this, key) : 0; }
bool ENTBASE::SetInt(const char *key, int value) {
  return !IsReadOnly() && varDb && varDb->SetInt(this, key, value);
}
bool ENTBASE::SetVoid(const char *key, void *value) {
  return !IsReadOnly() && varDb && varDb->SetVoid(this, key, value);
}
bool ENTBASE::SetBool(const char *key, bool value) {
  return !IsReadOnly() && varDb && varDb->SetBool(this, key, value);
}
int ENTBASE::SetParamFloat(const char *, float) { return -1; }
int ENTBASE::GetParamFloat(const char *, float *) { return -1; }
int ENTBASE::SetParam97(const char *, int) { return -1; }
int ENTBASE::SetParam99(const char *, int) { return -1; }
int ENTBASE::GetParam100(const char *, int *) { return -1; }
int ENTBASE::GetParam102(const char *, int *) { return -1; }

int ENTBASE::GameEvent(int, GAMEEVENT *) { return 1; }
int ENTBASE::GiveEntity(ENTBASE *) { return 1; }
void ENTBASE::SetUserValue(int) {}
int ENTBASE::AttachToPlatform(ENTBASE *) { return -1; }
int ENTBASE::GetCameraView(EntView *) { return 0; }
void ENTBASE::ScalePos(const VECTOR3 *) {}
void ENTBASE::SetLocalPlayer(int) {}

// Links both ways: the entity finds its node, and the node finds the entity until the destructor
// clears that link. A null node is accepted and leaves only the table bound.
void ENTBASE::BindNode(EntNode *entityNode, VARDB2 *table) {
  node = entityNode;
  varDb = table;
  if (entityNode)
    entityNode->entity = this;
}

bool ENTBASE::GetFloatParam(const char *key, float *out) {
  return varDb && varDb->GetFloat(this, key, out);
}
bool ENTBASE::GetBoolParam(const char *key, bool *out) {
  return varDb && varDb->GetBool(this, key, out);
}

void ENTBASE::AddToClassList() {
  // The head of the list has no predecessor, so it is recognised by comparing it with the list
  // head. Linking it twice would make it point to itself.
  if (prevInstance || GetInstanceList() == this)
    return;  // listed already (an Init run again)
  nextInstance = GetInstanceList();
  prevInstance = nullptr;
  if (nextInstance)
    nextInstance->prevInstance = this;
  SetInstanceList(this);
}

// Unlinks without a search. In the list C, B, A, removing B makes C point to A and A point back to
// C; removing C makes B the head.
void ENTBASE::RemoveFromClassList() {
  if (prevInstance)
    prevInstance->nextInstance = nextInstance;
  else if (GetInstanceList() == this)
    SetInstanceList(nextInstance);
  else
    return;  // not in the list
  if (nextInstance)
    nextInstance->prevInstance = prevInstance;
  // Cleared links let AddToClassList accept the entity again and make a second removal end at the
  // return above.
  prevInstance = nextInstance = nullptr;
}

// Compares record addresses, not names, from the entity's own class up to the root, so each class
// must have exactly one record.
bool ENTBASE::IsKindOf(const EntClassInfo *info) const {
  for (const EntClassInfo *c = GetClassInfo(); c; c = c->GetBase())
    if (c == info)
      return true;
  return false;
}

// Tests the entity's own class name only, without looking at its bases.
bool ENTBASE::IsClassName(const char *text) const {
  return text && EntClassNameEqual(GetClassName(), text);
}

bool EntIsKindOf(const EntClassInfo *info, const ENTBASE *entity) {
  return entity && entity->IsKindOf(info);
}

bool EntIsClass(const EntClassInfo *info, const ENTBASE *entity) {
  return entity && entity->GetClassInfo() == info;
}

// The void pointer must have been made from an ENTBASE pointer, because the cast back cannot
// adjust for a derived class's layout.
int EntCmdStart(void *entity) {
  static_cast<ENTBASE *>(entity)->Start();
  return 0;
}

int EntCmdRefresh(void *entity) {
  static_cast<ENTBASE *>(entity)->Refresh();
  return 0;
}
