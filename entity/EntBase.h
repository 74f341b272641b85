// ENTBASE: the root class of every entity. It binds an entity to its tree
// node and carries the entity flags, the name (up to 32 characters), the
// instance property table, the world file it came from and the link in its
// class's instance list. Its virtual operations, in their fixed order, are
// the whole vocabulary between the engine, the scripts, the editor and the
// entities; the defaults below are what callers may rely on.
//
// Walks visit an entity before its children, children in sibling order, and
// never reach a dead node or anything below it. Walks marked "next first"
// read the next sibling before the child's own walk, so a child may destroy
// itself (DestroyTree or Destroy) while they run.
#pragma once

#include <cstdint>

#include "Src/MathVec3.h"
#include "entity/EntGameEvent.h"
#include "entity/EntNode.h"
#include "entity/EntQuery.h"

struct SLEVENT;
class VARDB2;

// Entity flags
enum : uint32_t {
  EF_VISIBLE = 0x1,
  EF_MODIFIED = 0x2,
  EF_PICKUPABLE = 0x4,
  EF_HIGHLIGHT = 0x8,
  EF_PASSABLE = 0x100,
  EF_DRIVABLE = 0x10000000,
  EF_HASINFO = 0x40000000,
  EF_DEFAULT = 0xF1,
};

// Class flags
enum {
  ECF_SELECTABLE = 1,
  ECF_DRAW = 2,
  ECF_DRAWDEV = 4,
  ECF_MOVE = 8,  // classes that test it stand still without it
  ECF_DEFAULT = 0x1F,
};

enum {
  ENT_NAME_MAX = 32,  // characters of an entity name
};

// Per-class static record {upper-case class name, base record}.
struct EntClassInfo {
  constexpr EntClassInfo(const char *className, const EntClassInfo *baseInfo)
      : name(className), base(baseInfo) {}
  const EntClassInfo *GetBase() const { return base; }

  const char *name;
  const EntClassInfo *base;  // null at the roots
};

class ENTBASE {
public:
  static const EntClassInfo classInfo;

  ENTBASE();

  // Class identity and instance lists; every concrete class answers 2 to 5.
  virtual const EntClassInfo *GetClassInfo() const { return &classInfo; }
  virtual ~ENTBASE();
  virtual const char *GetClassName() const = 0;
  virtual void CopyClassName(char *out) const = 0;
  virtual ENTBASE *GetInstanceList() = 0;
  virtual void SetInstanceList(ENTBASE *head) = 0;
  virtual int GetClassFlags() const { return 0; }
  // Messages a class procedure does not handle: ECM_GETBOX fills p from
  // GetWorldBox; anything else answers 0.
  virtual int ClassMessage(int kind, int a, void *p, int b);

  // Life cycle
  virtual int Init(EntNode *node);  // joins the class's instance list; 1
  virtual int Start() { return 1; }
  virtual int Shutdown() { return 1; }
  virtual int Destroy();  // leaves the instance list, marks the node dead, deletes; 0
  virtual int OnEntityRemoved(ENTBASE *gone);

  // Passes: 0 from Update, Draw, DrawPost or DrawAlt skips the children.
  virtual int Update(float dt);
  virtual int Update2(float dt);
  virtual int Update3(float dt);
  virtual int Draw() { return 1; }
  virtual int DrawDev() { return 1; }
  virtual int DrawSelected();  // EditDraw; 1
  virtual int DrawPost() { return 1; }
  virtual int DrawAlt() { return 1; }
  virtual int DrawWorldBox(uint32_t argb);
  virtual int DrawLocalBox(uint32_t argb);
  virtual int Refresh() { return 1; }
  virtual int OnInput(SLEVENT *e);  // 1 passes it on, 0 consumes it (a handler may rewrite it)
  virtual void EditEvent(const SLEVENT *e);
  virtual void EditUpdate(float dt);
  virtual void EditDraw() { DrawDev(); }

  // Position, name, flags
  virtual void SetPos(const VECTOR3 *pos);
  virtual const VECTOR3 *GetPos() const { return nullptr; }
  virtual void CopyPos(VECTOR3 *out) const;
  virtual void SetName(const char *text);  // keeps at most ENT_NAME_MAX characters
  virtual const char *GetName() const { return name; }
  virtual void CopyName(char *out) const;  // out holds ENT_NAME_MAX + 1
  virtual void SetModified() { flags |= EF_MODIFIED; }
  virtual void ClearModified() { flags &= ~EF_MODIFIED; }
  virtual bool IsModified() const { return (flags & EF_MODIFIED) != 0; }
  virtual void SetHeading(float heading);
  virtual void SetYaw(float radians);
  virtual float GetYaw() const { return 0; }
  // Matrices: 16 floats, row vectors, translation in the last row
  virtual float *GetMatrix() { return nullptr; }
  virtual void CopyMatrix(float *out) const;
  virtual void SetMatrix(const float *m);
  virtual void GetInfo(int32_t out[3]) { (void)out; }  // nothing here; out untouched
  virtual void SetVelocity(const VECTOR3 *v);
  // Boxes: 6 floats, minimum corner then maximum corner; 0 means no box
  virtual int GetWorldBox(float *out) const;
  virtual int GetLocalBox(float *out) const;
  virtual float *GetWorldBoxRef() { return nullptr; }
  virtual int SetWorldBox(const float *box);
  virtual int QueryMatrix(float *out) const;  // CopyMatrix; 1
  virtual void SetFlag(uint32_t bits) { flags |= bits; }
  virtual uint32_t ClearFlag(uint32_t bits) { return flags &= ~bits; }
  virtual bool TestFlag(uint32_t bits) const { return (flags & bits) != 0; }
  virtual int GetUserValue2() const { return 0; }
  virtual void SetType(int type);
  virtual int SetRepeatCount(int count);
  virtual void GetVelocity(VECTOR3 *out) const;

  // Collision and rays
  virtual int TestCollision(EntCollisionQuery *q);  // 1 means hit
  virtual int TestCollisionExact(EntCollisionQuery *q);
  virtual uint32_t GetCollisionCats() const { return 0; }
  virtual uint32_t GetCollideMask() const { return 0; }
  virtual bool CanCollide(ENTBASE *other);
  virtual int GetContact(EntCollisionQuery *q);
  virtual bool PickRay(EntRayQuery *q);
  virtual void PickRayTree(EntRayQuery *q);  // PickRay here, then every child
  virtual bool RayTest(const VECTOR3 *origin, const VECTOR3 *direction, float *distance);

  // Properties by key through the instance table. Setters refuse (false) on
  // a read-only entity, a missing key or a key of another type.
  virtual int IsReadOnly() const { return 0; }
  virtual int LoadProperties(const char *file, int ignored);
  virtual int LoadIni(const char *file, int *status);
  virtual int SaveIni(const char *file);
  virtual bool SetString(const char *key, const char *text);
  virtual bool SetFloat(const char *key, float value);
  virtual bool SetColor3(const char *key, float r, float g, float b);
  virtual bool SetVector3(const char *key, float x, float y, float z);
  virtual bool GetVector3(const char *key, float **out);  // the field's address
  virtual int Command(const char *key);
  virtual bool SetInt(const char *key, int value);
  virtual bool SetVoid(const char *key, void *value);
  virtual bool SetBool(const char *key, bool value);
  virtual int SetParamFloat(const char *name, float value);  // -1: not handled
  virtual int GetParamFloat(const char *name, float *out);
  // Integer parameters by name, in the same form: -1 here.
  virtual int SetParam97(const char *name, int value);
  virtual int SetParam99(const char *name, int value);
  virtual int GetParam100(const char *name, int *out);
  virtual int GetParam102(const char *name, int *out);

  // Game events: a receiver returning 0 keeps the event from its subtree.
  virtual int GameEvent(int id, GAMEEVENT *e);
  virtual void GameEventPre(int id, GAMEEVENT *e);  // GameEvent here, then down (next first)
  virtual int GiveEntity(ENTBASE *entity);
  virtual void PushPause() {}
  virtual void PopPause() {}
  virtual void SetUserValue(int value);
  virtual int GetUserValue() const { return 0; }
  virtual int AttachToPlatform(ENTBASE *platform);
  virtual int GetCameraView(EntView *out);  // 0: no view
  virtual void ScalePos(const VECTOR3 *factors);
  virtual void SetLocalPlayer(int player);

  // Binding by ECM_CREATE: node and property table, before Init.
  void BindNode(EntNode *entityNode, VARDB2 *table);
  EntNode *GetNode() const { return node; }
  VARDB2 *GetVarDb() const { return varDb; }
  bool GetFloatParam(const char *key, float *out);
  bool GetBoolParam(const char *key, bool *out);

  // Instance lists (newest first)
  void AddToClassList();
  void RemoveFromClassList();

  // Kind tests
  bool IsKindOf(const EntClassInfo *info) const;
  bool IsClassName(const char *text) const;  // without regard to case

  // Tree: the getters answer null where no live entity is
  ENTBASE *GetParent() const;
  ENTBASE *GetChild() const;  // first child
  ENTBASE *GetNext() const;
  ENTBASE *GetPrev() const;
  ENTBASE *GetRoot() const;
  ENTBASE *GetFirstSibling() const;
  ENTBASE *GetLastSibling() const;
  ENTBASE *GetLastChild() const;
  ENTBASE *GetNextWrap() const;  // the first sibling after the last
  ENTBASE *GetPrevWrap() const;  // the last sibling before the first
  ENTBASE *GetRandomSibling() const;
  int CountChildren() const;
  int CountSiblings() const;  // the parent's children; 0 without a parent
  int CountTree() const;      // this entity and its descendants
  void AppendTo(ENTBASE *parent);
  void InsertFirstIn(ENTBASE *parent);
  int DestroyTree();  // children deepest first, then this entity; frees the nodes
  void DestroyChildren();

  // Walks (see the top of this file)
  void UpdateTree(float dt);   // next first; children when Update != 0
  void Update2Tree(float dt);  // next first
  void Update3Tree(float dt);  // next first
  void StartPre();             // Start on every entity
  void DrawTree();             // children when Draw != 0
  void DrawPostTree();
  void DrawDevTree();
  void DrawDevTreeUnflagged();  // DrawDev where the class flags lack ECF_DRAWDEV
  void DrawSelectedTree();      // DrawSelected where EF_HIGHLIGHT is set
  void EditDrawTree();
  void DrawAltTree();
  void TestCollisionTree(EntCollisionQuery *q);  // children unless TestCollision gave 1
  void BroadcastEntityRemoved(ENTBASE *gone);
  void ShutdownTree();  // children first (next first), then this entity
  // What OnInput returned when not 1; else 0 as soon as a child's walk gives
  // 0 (later siblings unvisited), else 1.
  int OnInputTree(SLEVENT *e);

  // Searches (this entity first, then its subtree in walk order). The
  // collectors write at most max entries and return the count.
  ENTBASE *FindName(const char *text);        // exact case; empty text: null
  ENTBASE *FindClass(const char *className);  // exact case
  int CollectClass(const char *className, ENTBASE **out, int max);  // any case
  int FindNumClass(const char *className, int limit);
  int CollectNamePrefix(const char *prefix, ENTBASE **out, int max);
  int CollectInRadius(ENTBASE **out, int max, float radius, const VECTOR3 *point);
  int CollectClassInRadius(const char *className, ENTBASE **out, int max, float radius,
                           const VECTOR3 *point);
  void PrintTree(int depth);

  EntNode *node;
  uint32_t flags;
  char name[ENT_NAME_MAX + 1];
  VARDB2 *varDb;
  const char *sourceFile;  // interned path of the world file, or null
  ENTBASE *nextInstance;
  ENTBASE *prevInstance;  // so that leaving the list costs the same at any place in it
};

bool EntIsKindOf(const EntClassInfo *info, const ENTBASE *entity);  // false for null
// Exactly that class, no base-class match; false for null.
bool EntIsClass(const EntClassInfo *info, const ENTBASE *entity);
// The entity as a T when it is one (of class T or derived); else null.
template <class T>
T *EntAs(ENTBASE *entity) {
  return EntIsKindOf(&T::classInfo, entity) ? static_cast<T *>(entity) : nullptr;
}
// The entity a name stands for, as a T: the first of that name in root's
// subtree when it is a T, else null. Names come from world files and
// scripts, which may give any class any name.
template <class T>
T *EntFindNamed(ENTBASE *root, const char *name) {
  return EntAs<T>(root ? root->FindName(name) : nullptr);
}

// Command callbacks for property tables (0)
int EntCmdStart(void *entity);
int EntCmdRefresh(void *entity);
