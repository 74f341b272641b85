// Entity tree nodes and the class messages. Every entity hangs on one node;
// the node keeps the tree links, the class and the dead mark a destroyed
// entity leaves behind. Nodes are released by ENTBASE::DestroyTree, or later
// by EntNodeReleaseDead for entities destroyed directly: a dead node is
// skipped by every walk, getter and search, children included. A node in
// no tree and without children goes with its entity's Destroy.
#pragma once

#include <cstdint>

class ENTBASE;
struct EntNode;
struct EntClassRec;

// Class messages
enum {
  ECM_DECLARE = 0,     // p data path, b integer given to EntCreateClass
  ECM_RESET = 1,       // forget per-world class state
  ECM_RELEASE = 2,     // release class resources
  ECM_GETNAME = 3,     // p: buffer of ENT_CLASS_NAME_BUFFER characters
  ECM_CREATE = 4,      // node: the new node; 0, or -1 when no instance could be made
  ECM_GETBOX = 5,      // p: box of 6 floats
  ECM_GETCLASSDB = 6,  // the class-level VARDB2, as a pointer
};

// One plain function per class; a pointer-sized result so that
// ECM_GETCLASSDB can answer with a table.
typedef intptr_t (*EntClassProc)(EntNode *node, int kind, int a, void *p, int b);

struct EntNode {
  EntClassRec *classRec;
  int deadMark;  // 0 while the entity lives
  EntClassProc proc;
  EntNode *parent;  // kept after an unlink
  EntNode *prevSibling;
  EntNode *nextSibling;
  EntNode *firstChild;
  EntNode *lastChild;  // so that appending a child costs the same under any number of siblings
  ENTBASE *entity;  // null until ECM_CREATE binds it and after the entity is gone
  int holds;        // EntNodeHold without its EntNodeRelease yet
  bool freed;       // freed while held: out of the tree, its memory waits for the last release
  bool stray;       // made by a script with no parent (EntStray.h)
};

// The node's entity when it lives, else null.
inline ENTBASE *EntNodeEntity(const EntNode *node) {
  return node && node->deadMark == 0 ? node->entity : nullptr;
}

int EntNodeMarkDead(EntNode *node);  // 0, or -1 for null
void EntNodeFree(EntNode *node);     // unlink, then free (a held node: unlink and mark dead)
// A hold keeps a node's memory across a call that may destroy it (an Init
// or an update that runs a script): its maker, or the walk about to go on
// to it, still reads the node after. A free that comes meanwhile takes it
// out of the tree at once; EntNodeRelease then tells so (true) and releases
// the memory with the last hold: the node must not be read any more.
void EntNodeHold(EntNode *node);
bool EntNodeRelease(EntNode *node);
EntNode *EntNodeUnlink(EntNode *node);
// The node's nextSibling / prevSibling must already be null.
void EntNodeAppend(EntNode *node, EntNode *parent);
void EntNodeInsertFirst(EntNode *node, EntNode *parent);
EntNode *EntNodeLastSibling(EntNode *node);

// Destroys a node's whole subtree, children first, and frees its nodes: a
// live node through its entity's DestroyTree, a dead one directly.
void EntNodeDestroy(EntNode *node);
void EntNodeDestroyChildren(EntNode *node);
// Releases every dead node below node (their live descendants destroyed);
// call between walks. Returns the number of dead nodes released.
int EntNodeReleaseDead(EntNode *node);
// None of these recurse: a tree as deep as memory allows is walked and
// destroyed like a flat one.

// Nodes stepped over by the walks, searches and destructions so far: the
// tree's work, which calls made by a script pay for (LuaEntity.h).
extern uint64_t gEntTreeSteps;
