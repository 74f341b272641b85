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

// Who pays for entities and for what they hold beyond their objects.
enum ENTPAY { ENTPAY_NOBODY, ENTPAY_CHARGED, ENTPAY_REFUSED };
struct ENTPAYER {
  size_t (*made)(size_t objectBytes);        // as an entity is made: the bytes charged for it (0: none)
  ENTPAY (*hold)(size_t bytes, bool owned);  // before an entity holds bytes (owned: its making was charged)
  void (*gone)(size_t bytes);                // as bytes charged go
};
// From now on (null: nobody); the live entities are charged to nobody.
void EntLiveSetPayer(const ENTPAYER *payer);
// The size of the entity object about to be constructed (EntMake), told
// to the payer as it joins; 0 once it is made.
void EntLiveMaking(size_t objectBytes);
// What entity holds beyond its object that its properties or files size (a
// particle pool, a mesh of so many vertices), told before it is allocated
// (or once it is built, where only building tells its size): it replaces
// what the entity held, and goes with the entity at the latest. False when
// the payer refused it: the entity does without.
bool EntLiveHold(const ENTBASE *entity, size_t bytes);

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
