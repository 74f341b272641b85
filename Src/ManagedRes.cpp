/*
 * Keeps shared resources in singly linked lists and ends their life by reference count. An entry
 * starts with one reference, owned by its creator, and can be found once it has a name and has
 * been linked. Release takes it out of its list when the last reference goes.
 */
#include "Src/ManagedRes.h"

#include <cstring>
#include <mutex>

MANAGEDRES *g_shaderList;
MANAGEDRES *g_textureList;
MANAGEDRES *g_particleGroupList;
MANAGEDRES *g_modelList;
MANAGEDRES *g_fontList;
MANAGEDRES *g_skinModelList;
MANAGEDRES *g_sampleList;

namespace {

// Not recursive: the functions ending in Locked expect the caller to hold it and must not take it
// again.
std::mutex &ManagedResLock() {
  static std::mutex lock;
  return lock;
}

// Locale-independent: names are file names, compared as bytes.
void ManagedResUpperCopy(char *dst, const char *src) {
  size_t i = 0;
  for (; src && src[i] && i < 31; i++) {
    char c = src[i];
    dst[i] = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
  }
  dst[i] = 0;
}

void ManagedResUnlinkLocked(MANAGEDRES *res) {
  if (!res->listHead)
    return;
  MANAGEDRES **link = res->listHead;
  while (*link && *link != res)
    link = &(*link)->next;
  if (*link)
    *link = res->next;
}

// The key is cut and upper-cased as SetName does, so a key longer than 31 characters still finds
// its resource.
MANAGEDRES *ManagedResFindLocked(const char *key, MANAGEDRES *const *head) {
  char upper[32];
  ManagedResUpperCopy(upper, key);
  for (MANAGEDRES *res = head ? *head : nullptr; res; res = res->next)
    if (res->active && strcmp(res->name, upper) == 0)
      return res;
  return nullptr;
}

}  // namespace

MANAGEDRES::MANAGEDRES() : refCount(1), spare(0), active(1), listHead(nullptr), next(nullptr) { name[0] = 0; }

MANAGEDRES::~MANAGEDRES() = default;

void MANAGEDRES::SetName(const char *text) { ManagedResUpperCopy(name, text); }

void MANAGEDRES::AddRef() {
  std::lock_guard<std::mutex> hold(ManagedResLock());
  refCount++;
}

int MANAGEDRES::Release() {
  int count;
  {
    std::lock_guard<std::mutex> hold(ManagedResLock());
    // Counting down and unlinking share one lock, so FindAddRef cannot pick up an entry that has
    // reached 0.
    count = --refCount;
    if (count == 0)
      ManagedResUnlinkLocked(this);
  }
  // Done after the lock is dropped, since a derived destructor that releases another resource
  // would take the mutex again.
  if (count == 0)
    delete this;
  return count;
}

int MANAGEDRES::GetRefCount() const {
  std::lock_guard<std::mutex> hold(ManagedResLock());
  return refCount;
}

void MANAGEDRES::Link(MANAGEDRES **head) {
  std::lock_guard<std::mutex> hold(ManagedResLock());
  listHead = head;
  next = *head;
  *head = this;
}

void MANAGEDRES::Unlink() {
  std::lock_guard<std::mutex> hold(ManagedResLock());
  ManagedResUnlinkLocked(this);
}

MANAGEDRES *MANAGEDRES::Find(const char *key, MANAGEDRES *const *head) {
  std::lock_guard<std::mutex> hold(ManagedResLock());
  return ManagedResFindLocked(key, head);
}

MANAGEDRES *MANAGEDRES::FindAddRef(const char *key, MANAGEDRES *const *head) {
  std::lock_guard<std::mutex> hold(ManagedResLock());
  MANAGEDRES *res = ManagedResFindLocked(key, head);
  if (res)
    res->refCount++;
  return res;
}
