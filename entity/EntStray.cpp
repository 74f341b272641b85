#include "entity/EntStray.h"

#include <unordered_set>
#include <vector>

#include "entity/EntBase.h"
#include "entity/EntTree.h"

static std::unordered_set<EntNode *> &EntStraySet() {
  static auto *strays = new std::unordered_set<EntNode *>;
  return *strays;
}

void EntStrayAdd(ENTBASE *entity) {
  EntNode *node = entity ? entity->GetNode() : nullptr;
  if (!node || node->parent)
    return;
  EntStraySet().insert(node);
  node->stray = true;
}

void EntStrayForget(EntNode *node) {
  EntStraySet().erase(node);
  node->stray = false;
}

// Destroying one may run code that frees or adds others: each is looked
// for again before it goes.
static void EntStrayRelease(bool deadOnly) {
  std::vector<EntNode *> chosen;
  for (EntNode *node : EntStraySet())
    if (!node->parent && (!deadOnly || node->deadMark))
      chosen.push_back(node);
  for (EntNode *node : chosen) {
    if (!EntStraySet().count(node) || node->parent)
      continue;
    EntStrayForget(node);
    EntNodeDestroy(node);
  }
}

void EntStrayReleaseDead() { EntStrayRelease(true); }

void EntStrayReleaseAll() {
  EntStrayRelease(false);
  for (EntNode *node : EntStraySet())
    node->stray = false;  // in a tree now: the tree's
  EntStraySet().clear();
}

int EntStrayCount() { return (int)EntStraySet().size(); }
