// Walks over bare nodes (nothing in the game calls them): each visits a
// subtree depth first, parent before children, siblings in list order. A
// dead node is not passed on, but its children are.
#pragma once

#include "entity/EntNode.h"

typedef int (*EntNodeWalkFn)(EntNode *node);

// fn -1 aborts the whole walk (-1 returned), 0 skips the node's children;
// otherwise the walk goes on and returns 1.
int EntNodeWalk(EntNode *node, EntNodeWalkFn fn);
// fn 0 goes on into the children; any other result ends the walk of that
// subtree with that result. Only -1 travels up, aborting the whole walk.
// Returns the node's result, -1 after an abort below, else 0.
int EntNodeWalk2(EntNode *node, EntNodeWalkFn fn);
// The class message through each live node's proc, parent first.
void EntNodeWalkMessage(EntNode *node, int kind, int a, void *p, int b);
