#include "entity/EntLive.h"

#include <unordered_map>

#include "entity/EntBase.h"
#include "platform/sys/PlatHeap.h"

// Every live entity with the serial it was made with (serials are never
// given twice). Made on first use and never freed: entities of static
// storage may be constructed before, and destroyed after, any other static
// of this file.
static std::unordered_map<const void *, uint64_t> &EntLiveSet() {
  static auto *set = new std::unordered_map<const void *, uint64_t>;
  return *set;
}

static uint64_t gLastSerial = 0;
static ENTREMOVEDFN gRemovedFn = nullptr;

// The table's buckets, sized by the most entities there ever were, are
// never given back: they are the registry's, charged to nobody, so no
// script's account keeps them once its entities are gone.
void EntLiveAdd(ENTBASE *entity) {
  const PLATHEAPNOBODY nobody;
  EntLiveSet()[entity] = ++gLastSerial;
}

void EntLiveSetRemovedFn(ENTREMOVEDFN fn) { gRemovedFn = fn; }

void EntLiveRemove(ENTBASE *entity) {
  EntLiveSet().erase(entity);
  if (gRemovedFn)
    gRemovedFn(entity);
}

ENTBASE *EntLiveFind(const void *address) {
  if (!address || EntLiveSet().count(address) == 0)
    return nullptr;
  ENTBASE *entity = static_cast<ENTBASE *>(const_cast<void *>(address));
  if (entity->node && entity->node->deadMark)
    return nullptr;
  return entity;
}

ENTWATCH EntLiveWatch(const ENTBASE *entity) {
  const auto found = entity ? EntLiveSet().find(entity) : EntLiveSet().end();
  return found == EntLiveSet().end() ? ENTWATCH{nullptr, 0} : ENTWATCH{entity, found->second};
}

ENTBASE *EntLiveWatched(const ENTWATCH &watch) {
  const auto found = watch.address ? EntLiveSet().find(watch.address) : EntLiveSet().end();
  if (found == EntLiveSet().end() || found->second != watch.serial)
    return nullptr;
  return EntLiveFind(watch.address);
}
