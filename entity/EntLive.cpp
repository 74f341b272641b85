#include "entity/EntLive.h"

#include <unordered_map>

#include "entity/EntBase.h"

namespace {
struct ENTLIVEREC {
  uint64_t serial;
  size_t charged;  // for the object, to the payer
  size_t held;     // what it holds, charged to the payer
};
}  // namespace

// Every live entity with the serial it was made with (serials are never
// given twice). Made on first use and never freed: entities of static
// storage may be constructed before, and destroyed after, any other static
// of this file.
static std::unordered_map<const void *, ENTLIVEREC> &EntLiveSet() {
  static auto *set = new std::unordered_map<const void *, ENTLIVEREC>;
  return *set;
}

static uint64_t gLastSerial = 0;
static ENTREMOVEDFN gRemovedFn = nullptr;
static const ENTPAYER *gPayer = nullptr;
static size_t gMakingBytes = 0;  // the object whose base is being constructed

void EntLiveMaking(size_t objectBytes) { gMakingBytes = objectBytes; }

// The first base constructed is the object's own: an entity among its
// members is told with no size.
void EntLiveAdd(ENTBASE *entity) {
  const size_t objectBytes = gMakingBytes;
  gMakingBytes = 0;
  EntLiveSet()[entity] = ENTLIVEREC{++gLastSerial, gPayer ? gPayer->made(objectBytes) : 0, 0};
}

void EntLiveSetRemovedFn(ENTREMOVEDFN fn) { gRemovedFn = fn; }

void EntLiveSetPayer(const ENTPAYER *payer) {
  gPayer = payer;
  for (auto &live : EntLiveSet())
    live.second.charged = live.second.held = 0;
}

bool EntLiveHold(const ENTBASE *entity, size_t bytes) {
  const auto found = EntLiveSet().find(entity);
  if (found == EntLiveSet().end() || !gPayer)
    return true;
  ENTLIVEREC &live = found->second;
  if (live.held)
    gPayer->gone(live.held);
  live.held = 0;
  const ENTPAY pay = bytes ? gPayer->hold(bytes, live.charged > 0) : ENTPAY_NOBODY;
  if (pay == ENTPAY_CHARGED)
    live.held = bytes;
  return pay != ENTPAY_REFUSED;
}

void EntLiveRemove(ENTBASE *entity) {
  const auto found = EntLiveSet().find(entity);
  if (found != EntLiveSet().end()) {
    if (found->second.charged + found->second.held && gPayer)
      gPayer->gone(found->second.charged + found->second.held);
    EntLiveSet().erase(found);
  }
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
  return found == EntLiveSet().end() ? ENTWATCH{nullptr, 0} : ENTWATCH{entity, found->second.serial};
}

ENTBASE *EntLiveWatched(const ENTWATCH &watch) {
  const auto found = watch.address ? EntLiveSet().find(watch.address) : EntLiveSet().end();
  if (found == EntLiveSet().end() || found->second.serial != watch.serial)
    return nullptr;
  return EntLiveFind(watch.address);
}
