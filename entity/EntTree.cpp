#include "entity/EntTree.h"

#include "Src/SlSys.h"
#include "entity/EntBase.h"
#include "entity/EntClass.h"
#include "entity/EntTreeWalk.h"

namespace {
// A node whose class is making its entity: an exception out of the
// constructor or Init (a refused allocation) takes the node back with the
// entity and whatever its Init made under it. The maker's normal ways out
// dismiss it.
struct EntNodeMaking {
  EntNode *node;
  ~EntNodeMaking() {
    if (node && !EntNodeRelease(node))
      EntNodeDestroy(node);
  }
};
}  // namespace

EntNode *EntNodeNew(const char *className, EntNode *parent, int a, void *p, int b) {
  EntClassRec *rec = EntFindClass(className);
  if (!rec)
    return nullptr;
  EntNode *node = static_cast<EntNode *>(SlMalloc(sizeof(EntNode)));
  if (!node)
    return nullptr;
  *node = EntNode{};
  node->classRec = rec;
  node->proc = rec->proc;
  if (parent)
    EntNodeAppend(node, parent);
  EntNodeHold(node);
  EntNodeMaking making{node};
  const intptr_t made = node->proc(node, ECM_CREATE, a, p, b);
  making.node = nullptr;
  if (EntNodeRelease(node))
    return nullptr;  // its own Init destroyed it again (a script it ran)
  if (made != -1 && EntNodeEntity(node))
    return node;
  // Refused, or destroyed directly by its own Init. A dead node left in the
  // list would hide nothing but cost every walk; free it now.
  EntNodeMarkDead(node);
  EntNodeDestroy(node);
  return nullptr;
}

ENTBASE *EntCreate(const char *className, ENTBASE *parent) {
  return EntCreateAtNode(className, parent ? parent->node : nullptr);
}

ENTBASE *EntCreateAtNode(const char *className, EntNode *parentNode) {
  EntNode *node = EntNodeNew(className, parentNode, 0, nullptr, 0);
  return node ? node->entity : nullptr;
}

// Navigation at node level: dead nodes are stepped over.

static EntNode *EntNodeFirstLive(EntNode *node) {
  while (node && !EntNodeEntity(node))
    node = node->nextSibling;
  return node;
}

static EntNode *EntNodePrevLive(EntNode *node) {
  while (node && !EntNodeEntity(node))
    node = node->prevSibling;
  return node;
}

static EntNode *EntNodeLastLive(EntNode *first) {
  return EntNodePrevLive(EntNodeLastSibling(first));
}

static ENTBASE *EntOf(EntNode *node) { return node ? node->entity : nullptr; }

ENTBASE *ENTBASE::GetParent() const { return node ? EntNodeEntity(node->parent) : nullptr; }

ENTBASE *ENTBASE::GetChild() const {
  return node ? EntOf(EntNodeFirstLive(node->firstChild)) : nullptr;
}

ENTBASE *ENTBASE::GetNext() const {
  return node ? EntOf(EntNodeFirstLive(node->nextSibling)) : nullptr;
}

ENTBASE *ENTBASE::GetPrev() const {
  return node ? EntOf(EntNodePrevLive(node->prevSibling)) : nullptr;
}

ENTBASE *ENTBASE::GetRoot() const {
  EntNode *top = node;
  while (top && top->parent)
    top = top->parent;
  return top ? EntNodeEntity(top) : const_cast<ENTBASE *>(this);
}

ENTBASE *ENTBASE::GetFirstSibling() const {
  if (!node || !node->parent)
    return nullptr;
  return EntOf(EntNodeFirstLive(node->parent->firstChild));
}

ENTBASE *ENTBASE::GetLastSibling() const {
  return node ? EntOf(EntNodeLastLive(node)) : const_cast<ENTBASE *>(this);
}

ENTBASE *ENTBASE::GetLastChild() const {
  return node && node->firstChild ? EntOf(EntNodeLastLive(node->firstChild)) : nullptr;
}

ENTBASE *ENTBASE::GetNextWrap() const {
  ENTBASE *next = GetNext();
  return next ? next : GetFirstSibling();
}

ENTBASE *ENTBASE::GetPrevWrap() const {
  ENTBASE *prev = GetPrev();
  return prev ? prev : GetLastSibling();
}

ENTBASE *ENTBASE::GetRandomSibling() const {
  ENTBASE *first = GetFirstSibling();
  if (!first)
    return nullptr;
  ENTBASE *pick = first;
  for (int skip = SlRand(CountSiblings()); skip > 0 && pick; --skip)
    pick = pick->GetNext();
  return pick;
}

int ENTBASE::CountChildren() const {
  int count = 0;
  for (ENTBASE *child = GetChild(); child; child = child->GetNext())
    count++;
  return count;
}

int ENTBASE::CountSiblings() const {
  ENTBASE *parent = GetParent();
  return parent ? parent->CountChildren() : 0;
}

int ENTBASE::CountTree() const {
  int count = 0;
  EntWalkPlain(const_cast<ENTBASE *>(this), [&count](ENTBASE *) {
    count++;
    return true;
  });
  return count;
}

void ENTBASE::AppendTo(ENTBASE *parent) {
  EntNodeAppend(EntNodeUnlink(node), parent->node);
}

void ENTBASE::InsertFirstIn(ENTBASE *parent) {
  EntNodeInsertFirst(EntNodeUnlink(node), parent->node);
}

int ENTBASE::DestroyTree() {
  if (node)
    EntNodeDestroy(node);
  else
    Destroy();
  return 0;
}

void ENTBASE::DestroyChildren() {
  if (node)
    EntNodeDestroyChildren(node);
}
