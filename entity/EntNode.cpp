#include "entity/EntNode.h"

#include <cstddef>
#include <vector>

#include "Src/SlSys.h"
#include "entity/EntBase.h"

namespace {

// The held nodes, innermost last, and whether a free came for one
// meanwhile. Made on first use and never freed, like the registry of live
// entities.
struct HELDNODE {
  EntNode *node;
  bool freed;
};

std::vector<HELDNODE> &HeldNodes() {
  static auto *held = new std::vector<HELDNODE>;
  return *held;
}

bool IsHeld(const EntNode *node) {
  for (const HELDNODE &h : HeldNodes())
    if (h.node == node)
      return true;
  return false;
}

// Marks every hold of node freed; false when it has none.
bool FreeHeld(const EntNode *node) {
  bool held = false;
  for (HELDNODE &h : HeldNodes())
    if (h.node == node)
      h.freed = held = true;
  return held;
}

}  // namespace

void EntNodeHold(EntNode *node) { HeldNodes().push_back({node, false}); }

bool EntNodeRelease(EntNode *node) {
  std::vector<HELDNODE> &held = HeldNodes();
  size_t i = held.size();
  while (i > 0 && held[i - 1].node != node)  // holds end innermost first: mostly the last one
    --i;
  if (i == 0)
    return false;
  const bool freed = held[i - 1].freed;
  held.erase(held.begin() + static_cast<std::ptrdiff_t>(i - 1));
  if (freed && !IsHeld(node))
    SlFree(node);
  return freed;
}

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
  if (FreeHeld(node)) {
    // Out of the tree at once; the memory goes with the last hold.
    node->parent = nullptr;
    EntNodeMarkDead(node);
    return;
  }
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
