#include "entity/EntNode.h"

#include "Src/SlSys.h"
#include "entity/EntBase.h"
#include "entity/EntStray.h"

uint64_t gEntTreeSteps = 0;

void EntNodeHold(EntNode *node) { node->holds++; }

bool EntNodeRelease(EntNode *node) {
  if (node->holds <= 0)
    return false;
  const bool freed = node->freed;
  if (--node->holds == 0 && freed)
    SlFree(node);
  return freed;
}

int EntNodeMarkDead(EntNode *node) {
  if (!node)
    return -1;
  node->deadMark++;
  if (node->stray)
    EntStrayNoteDead(node);
  return 0;
}

void EntNodeFree(EntNode *node) {
  if (!node)
    return;
  if (node->stray)
    EntStrayForget(node);
  EntNodeUnlink(node);
  if (node->holds > 0) {
    // Out of the tree at once; the memory goes with the last hold.
    node->parent = nullptr;
    node->freed = true;
    EntNodeMarkDead(node);
    return;
  }
  SlFree(node);
}

EntNode *EntNodeUnlink(EntNode *node) {
  EntNode *prev = node->prevSibling;
  EntNode *next = node->nextSibling;
  EntNode *parent = node->parent;
  // An unlinked node leaves its parent's list alone.
  const bool listed = parent && (prev || parent->firstChild == node);
  if (prev)
    prev->nextSibling = next;
  else if (listed)
    parent->firstChild = next;
  if (next)
    next->prevSibling = prev;
  else if (listed)
    parent->lastChild = prev;
  node->prevSibling = nullptr;
  node->nextSibling = nullptr;
  return node;
}

void EntNodeAppend(EntNode *node, EntNode *parent) {
  node->parent = parent;
  node->prevSibling = parent->lastChild;
  if (parent->lastChild)
    parent->lastChild->nextSibling = node;
  else
    parent->firstChild = node;
  parent->lastChild = node;
}

void EntNodeInsertFirst(EntNode *node, EntNode *parent) {
  node->parent = parent;
  node->nextSibling = parent->firstChild;
  if (parent->firstChild)
    parent->firstChild->prevSibling = node;
  else
    parent->lastChild = node;
  parent->firstChild = node;
}

EntNode *EntNodeLastSibling(EntNode *node) {
  if (node && node->nextSibling && node->parent)
    return node->parent->lastChild;  // a node with a next sibling is in its parent's list
  while (node && node->nextSibling)
    node = node->nextSibling;
  return node;
}

void EntNodeDestroyChildren(EntNode *node) {
  for (EntNode *child = node->firstChild; child;) {
    EntNode *next = child->nextSibling;
    EntNodeDestroy(child);
    child = next;
  }
}

// Deepest first, each subtree before the next sibling, as a recursive
// DestroyTree would go, but climbing by the parent links: a destroyed
// entity's Destroy takes nothing else of the subtree away.
void EntNodeDestroy(EntNode *top) {
  EntNode *node = top;
  for (;;) {
    while (node->firstChild) {
      node = node->firstChild;
      gEntTreeSteps++;
    }
    EntNode *parent = node == top ? nullptr : node->parent;
    EntNodeHold(node);  // the Destroy of an entity in no tree frees its node
    if (ENTBASE *entity = EntNodeEntity(node))
      entity->Destroy();
    if (!EntNodeRelease(node))
      EntNodeFree(node);
    gEntTreeSteps++;
    if (!parent)
      return;
    node = parent;
  }
}

int EntNodeReleaseDead(EntNode *top) {
  int released = 0;
  EntNode *parent = top;
  EntNode *child = top->firstChild;
  for (;;) {
    while (child) {
      gEntTreeSteps++;
      EntNode *next = child->nextSibling;
      if (!EntNodeEntity(child)) {
        EntNodeDestroy(child);
        released++;
        child = next;
      } else if (child->firstChild) {
        parent = child;
        child = child->firstChild;
      } else {
        child = next;
      }
    }
    if (parent == top)
      return released;
    child = parent->nextSibling;
    parent = parent->parent;
  }
}
