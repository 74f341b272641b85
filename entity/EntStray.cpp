#include "entity/EntStray.h"

#include <unordered_set>
#include <vector>

#include "entity/EntBase.h"
#include "entity/EntTree.h"
#include "platform/sys/PlatHeap.h"

// The registry's own records, charged to nobody: the scripts pay for what
// they made, not for the tables that list it, and a record of something
// made is never refused.
static std::unordered_set<EntNode *> &EntStraySet() {
  static auto *strays = new std::unordered_set<EntNode *>;
  return *strays;
}

// Marked dead since the last sweep: the sweep's work is theirs, not that of
// every stray a script holds.
static std::vector<EntNode *> &EntStrayDead() {
  static auto *dead = new std::vector<EntNode *>;
  return *dead;
}

void EntStrayAdd(ENTBASE *entity) {
  EntNode *node = entity ? entity->GetNode() : nullptr;
  if (!node || node->parent)
    return;
  const PLATHEAPNOBODY nobody;
  EntStraySet().insert(node);
  node->stray = true;
}

void EntStrayNoteDead(EntNode *node) {
  const PLATHEAPNOBODY nobody;
  EntStrayDead().push_back(node);
}

void EntStrayForget(EntNode *node) {
  EntStraySet().erase(node);
  node->stray = false;
}

// Destroying one may run code that frees, kills or adds others (a new one
// at a freed one's address): each is looked for again before it goes.
static void EntStrayRelease(const std::vector<EntNode *> &chosen, bool deadOnly) {
  for (EntNode *node : chosen) {
    if (!EntStraySet().count(node) || node->parent || (deadOnly && !node->deadMark))
      continue;
    EntStrayForget(node);
    EntNodeDestroy(node);
  }
}

void EntStrayReleaseDead() {
  std::vector<EntNode *> dead;
  dead.swap(EntStrayDead());
  EntStrayRelease(dead, true);
}

void EntStrayReleaseAll() {
  EntStrayDead().clear();
  EntStrayRelease(std::vector<EntNode *>(EntStraySet().begin(), EntStraySet().end()), false);
  for (EntNode *node : EntStraySet())
    node->stray = false;  // in a tree now: the tree's
  EntStraySet().clear();
  EntStrayDead().clear();
}

int EntStrayCount() { return (int)EntStraySet().size(); }
