#include "entity/EntLive.h"

#include <unordered_set>

#include "entity/EntBase.h"

// Made on first use and never freed: entities of static storage may be
// constructed before, and destroyed after, any other static of this file.
static std::unordered_set<const void *> &EntLiveSet() {
  static auto *set = new std::unordered_set<const void *>;
  return *set;
}

void EntLiveAdd(ENTBASE *entity) { EntLiveSet().insert(entity); }

static ENTREMOVEDFN gRemovedFn = nullptr;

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
