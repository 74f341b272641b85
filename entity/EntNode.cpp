#include "entity/EntNode.h"

#include "Src/SlSys.h"
#include "entity/EntBase.h"

int EntNodeMarkDead(EntNode *node) {
  if (!node)
    return -1;
  node->deadMark++;
  return 0;
}

void EntNodeFree(EntNode *node) {
  if (!node)
    return;
  EntNodeUnlink(node);
  SlFree(node);
}

EntNode *EntNodeUnlink(EntNode *node) {
  EntNode *prev = node->prevSibling;
  EntNode *next = node->nextSibling;
  if (prev)
    prev->nextSibling = next;
  else if (node->parent && node->parent->firstChild == node)  // an unlinked node leaves the list alone
    node->parent->firstChild = next;
  if (next)
    next->prevSibling = prev;
  node->prevSibling = nullptr;
  node->nextSibling = nullptr;
  return node;
}

void EntNodeAppend(EntNode *node, EntNode *parent) {
  node->parent = parent;
  if (parent->firstChild) {
    EntNode *last = EntNodeLastSibling(parent->firstChild);
    last->nextSibling = node;
    node->prevSibling = last;
  } else {
    parent->firstChild = node;
    node->prevSibling = nullptr;
  }
}

void EntNodeInsertFirst(EntNode *node, EntNode *parent) {
  node->parent = parent;
  node->nextSibling = parent->firstChild;
  if (parent->firstChild)
    parent->firstChild->prevSibling = node;
  parent->firstChild = node;
}

EntNode *EntNodeLastSibling(EntNode *node) {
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

void EntNodeDestroy(EntNode *node) {
  if (ENTBASE *entity = EntNodeEntity(node)) {
    entity->DestroyTree();
    return;
  }
  EntNodeDestroyChildren(node);
  EntNodeFree(node);
}

int EntNodeReleaseDead(EntNode *node) {
  int released = 0;
  for (EntNode *child = node->firstChild; child;) {
    EntNode *next = child->nextSibling;
    if (EntNodeEntity(child)) {
      released += EntNodeReleaseDead(child);
    } else {
      EntNodeDestroy(child);
      released++;
    }
    child = next;
  }
  return released;
}
