// The set of entity objects that exist right now, so that pointers arriving
// from outside the engine (scripts hold entities as bare addresses) can be
// checked before use. ENTBASE joins at construction and leaves at
// destruction; window thread only, like the tree.
#pragma once

#include <cstddef>
#include <cstdint>

class ENTBASE;

void EntLiveAdd(ENTBASE *entity);
void EntLiveRemove(ENTBASE *entity);
// The entity at that address when one exists and its node is not dead; else null.
ENTBASE *EntLiveFind(const void *address);
// Called for every entity object as it is destroyed, whatever the path
// (Destroy, a tree walk, a script), so that holders outside the tree can
// drop their pointers. The object is half gone: compare its address only.
typedef void (*ENTREMOVEDFN)(ENTBASE *gone);
void EntLiveSetRemovedFn(ENTREMOVEDFN fn);  // null: none

// A hold on one entity across a call that may destroy it (a script, a menu
// whose start runs one): EntLiveWatched gives that very entity while it
// lives and null once it is gone, also when another entity has since been
// made at the same address.
struct ENTWATCH {
  const void *address;
  uint64_t serial;
};
ENTWATCH EntLiveWatch(const ENTBASE *entity);  // of null or a gone entity: a watch that finds nothing
ENTBASE *EntLiveWatched(const ENTWATCH &watch);
