// Walking a subtree without recursion, so that a tree of any depth (a
// script may chain entities as deep as its budget allows) walks in the
// memory a flat one takes. Both forms visit the top entity first, then its
// subtree depth first, parent before children, siblings in list order, and
// never reach a dead node or anything below it; each node stepped over
// counts in gEntTreeSteps.
#pragma once

#include <cstddef>
#include <vector>

#include "entity/EntBase.h"

// The frame's walks (the update, draw and input passes) end once the
// program is closing, which they ask after each ENTWALK_QUIT_WORK_US of the
// game thread's own CPU time, read every ENTWALK_CLOCK_EVERY entities: a
// frame made long by a crowded tree, or by entities that take milliseconds
// each, still takes a quit up in order. Once the check says so, they end at
// once from then on. Null: never.
enum { ENTWALK_CLOCK_EVERY = 8, ENTWALK_QUIT_WORK_US = 1000 };
typedef bool (*ENTWALKQUITFN)();
void EntWalkSetQuitCheck(ENTWALKQUITFN check);
// Whether a frame's walk is to end now (counts a visit).
bool EntWalkQuitting();

// The plain walk, for visits that take nothing out of the tree (draws,
// searches, collectors):
//   ENTWALK walk;
//   for (ENTBASE *e = EntWalkBegin(&walk, top); e; e = EntWalkNext(&walk, true)) ...
struct ENTWALK {
  const EntNode *top;
  EntNode *node;  // the entity visited last; null once the walk is over
  int depth;      // of that entity, the top's being 0
};
ENTBASE *EntWalkBegin(ENTWALK *walk, ENTBASE *top);  // top itself (null: nothing)
// The next entity of the walk, below the last one when intoChildren; null at the end.
ENTBASE *EntWalkNext(ENTWALK *walk, bool intoChildren);
// The plain walk of top's subtree: visit(entity) says whether to go into its children.
template <class Visit>
void EntWalkPlain(ENTBASE *top, Visit visit) {
  ENTWALK walk;
  for (ENTBASE *e = EntWalkBegin(&walk, top); e;)
    e = EntWalkNext(&walk, visit(e));
}
// The same for a frame's pass, which ends once the program is closing.
template <class Visit>
void EntWalkFrame(ENTBASE *top, Visit visit) {
  ENTWALK walk;
  for (ENTBASE *e = EntWalkBegin(&walk, top); e && !EntWalkQuitting();)
    e = EntWalkNext(&walk, visit(e));
}

// What a visit of the holding walk asks for.
enum ENTWALKSTEP {
  ENTWALK_SKIP,      // not into its children
  ENTWALK_CHILDREN,  // into its children
  ENTWALK_STOP,      // the walk ends here
};

// The open levels of the holding walks under way, innermost last.
struct ENTWALKLEVEL {
  EntNode *node;  // whose children are walked, held
  EntNode *next;  // its next sibling, held; null when none
};
std::vector<ENTWALKLEVEL> &EntWalkLevels();
// Opens a level: the stack is the walks', charged to nobody.
void EntWalkPushLevel(const ENTWALKLEVEL &level);

// A visited node still there with its entity (its memory is held).
inline bool EntWalkLives(const EntNode *node) { return !node->freed && EntNodeEntity(node); }

// Ends the visit of a held node (post on its entity when it still lives and
// runPost); the next sibling to go on with when it is still there, else null.
template <class Post>
EntNode *EntWalkLeave(EntNode *node, EntNode *next, Post &post, bool runPost) {
  if (runPost && EntWalkLives(node))
    post(node->entity);
  EntNodeRelease(node);
  return next && !EntNodeRelease(next) ? next : nullptr;
}

// The walk for visits that may run scripts, which may take any entity
// away: pre(entity) runs before the children, post(entity) after them. The
// visited node and its next sibling are held through the visit and the
// children's walk: a visited entity that is gone is not walked into (nor
// given its post), and a level whose next sibling went ends there, the
// levels above going on. False when a visit stopped the walk.
template <class Pre, class Post>
bool EntWalkHolding(ENTBASE *top, Pre pre, Post post) {
  EntNode *const topNode = top->node;
  if (!topNode) {
    const ENTWALKSTEP step = pre(top);
    if (step != ENTWALK_STOP)
      post(top);
    return step != ENTWALK_STOP;
  }
  std::vector<ENTWALKLEVEL> &levels = EntWalkLevels();
  const size_t base = levels.size();
  EntNode *node = topNode;
  bool stopped = false;
  for (;;) {
    while (node) {
      gEntTreeSteps++;
      EntNode *next = node == topNode ? nullptr : node->nextSibling;
      ENTBASE *entity = EntNodeEntity(node);
      if (!entity) {
        node = next;
        continue;
      }
      EntNodeHold(node);
      if (next)
        EntNodeHold(next);
      const ENTWALKSTEP step = pre(entity);
      if (step == ENTWALK_CHILDREN && EntWalkLives(node) && node->firstChild) {
        EntWalkPushLevel({node, next});
        node = node->firstChild;
        continue;
      }
      stopped = step == ENTWALK_STOP;
      node = EntWalkLeave(node, next, post, !stopped);
      if (stopped)
        node = nullptr;
    }
    if (levels.size() == base)
      return !stopped;
    const ENTWALKLEVEL level = levels.back();
    levels.pop_back();
    node = EntWalkLeave(level.node, level.next, post, !stopped);
    if (stopped)
      node = nullptr;
  }
}

template <class Pre>
bool EntWalkHolding(ENTBASE *top, Pre pre) {
  return EntWalkHolding(top, pre, [](ENTBASE *) {});
}
