#include "entity/EntNodeWalk.h"

#include <vector>

namespace {

// Walks top's subtree, parent first, reading each next sibling before the
// walk of the node before it, without recursion. visit(live node) answers
// -1 to abort (false returned), 0 to skip the node's children, 1 to walk
// them; a dead node is not visited but its children are walked.
template <class Visit>
bool EntNodeWalkEach(EntNode *top, Visit visit) {
  std::vector<EntNode *> pending;  // the next sibling of each open level
  EntNode *node = top;
  for (;;) {
    while (node) {
      gEntTreeSteps++;
      EntNode *next = node == top ? nullptr : node->nextSibling;
      const int step = node->deadMark ? 1 : visit(node);
      if (step < 0)
        return false;
      if (step > 0 && node->firstChild) {
        pending.push_back(next);
        node = node->firstChild;
      } else {
        node = next;
      }
    }
    if (pending.empty())
      return true;
    node = pending.back();
    pending.pop_back();
  }
}

}  // namespace

int EntNodeWalk(EntNode *node, EntNodeWalkFn fn) {
  if (!node)
    return 1;
  const bool done = EntNodeWalkEach(node, [fn](EntNode *n) {
    const int result = fn(n);
    return result == -1 ? -1 : result == 0 ? 0 : 1;
  });
  return done ? 1 : -1;
}

int EntNodeWalk2(EntNode *node, EntNodeWalkFn fn) {
  if (!node)
    return 0;
  int topResult = 0;
  const bool done = EntNodeWalkEach(node, [fn, node, &topResult](EntNode *n) {
    const int result = fn(n);
    if (n == node)
      topResult = result;
    return result == -1 ? -1 : result != 0 ? 0 : 1;
  });
  return done ? topResult : -1;
}

void EntNodeWalkMessage(EntNode *node, int kind, int a, void *p, int b) {
  if (!node)
    return;
  EntNodeWalkEach(node, [kind, a, p, b](EntNode *n) {
    if (n->proc)
      n->proc(n, kind, a, p, b);
    return 1;
  });
}
