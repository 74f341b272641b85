// Creation of entities by class name. The new node is linked as the last
// child of its parent before the class constructs the entity, so Init finds
// its parent. A class that refuses ECM_CREATE leaves nothing behind.
#pragma once

#include "entity/EntNode.h"

class ENTBASE;

// Null for an unknown class, no memory, a refused ECM_CREATE or an entity
// its own Init destroyed again (through a script it ran); nothing is left
// behind then.
EntNode *EntNodeNew(const char *className, EntNode *parent, int a, void *p, int b);
ENTBASE *EntCreate(const char *className, ENTBASE *parent);  // parent may be null
ENTBASE *EntCreateAtNode(const char *className, EntNode *parentNode);
