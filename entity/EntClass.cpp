/*
 * Keeps a linked list of entity classes, each represented by a procedure that answers messages.
 * EntClassRegistryStart must run before anything can be registered. EntCreateClass then asks a
 * procedure for its name and links a record, and unregistering unlinks the record, sends
 * ECM_RELEASE and frees it.
 */
#include "entity/EntClass.h"

#include <cstring>

#include "Src/SlLog.h"
#include "Src/SlSys.h"

namespace {
struct EntClassRegistry {
  EntClassRec *first;
};
EntClassRegistry *gRegistry;
}  // namespace

int EntClassRegistryStart() {
  // A second start succeeds and keeps the classes already registered.
  if (gRegistry)
    return 0;
  gRegistry = static_cast<EntClassRegistry *>(SlMalloc(sizeof(EntClassRegistry)));
  if (!gRegistry)
    return -1;
  gRegistry->first = nullptr;
  return 0;
}

void EntClassRegistryStop() {
  if (!gRegistry)
    return;
  EntUnregisterAll();
  SlFree(gRegistry);
  gRegistry = nullptr;
}

bool EntClassNameEqual(const char *a, const char *b) {
  for (;; ++a, ++b) {
    unsigned char ca = static_cast<unsigned char>(*a), cb = static_cast<unsigned char>(*b);
    if (ca >= 'A' && ca <= 'Z')
      ca += 'a' - 'A';
    if (cb >= 'A' && cb <= 'Z')
      cb += 'a' - 'A';
    if (ca != cb)
      return false;
    if (!ca)
      return true;
  }
}

EntClassRec *EntFirstClass() { return gRegistry ? gRegistry->first : nullptr; }

EntClassRec *EntFindClass(const char *name) {
  if (!name)
    return nullptr;
  for (EntClassRec *rec = EntFirstClass(); rec; rec = rec->next)
    if (EntClassNameEqual(rec->name, name))
      return rec;
  return nullptr;
}

int EntCreateClass(EntClassProc proc, const char *dataPath, int b) {
  if (!gRegistry || !proc)
    return -1;
  // Zero-filled, so a procedure that writes nothing yields an empty name, which is refused below.
  char name[ENT_CLASS_NAME_BUFFER] = {};
  proc(nullptr, ECM_GETNAME, 0, name, 0);
  // Cutting at index 63 ensures the 64 bytes copied into the record contain a terminator.
  name[ENT_CLASS_NAME_MAX - 1] = 0;  // a class name holds at most 63 characters
  if (!name[0] || EntFindClass(name))
    return -1;
  EntClassRec *rec = static_cast<EntClassRec *>(SlMalloc(sizeof(EntClassRec)));
  if (!rec)
    return -1;
  memcpy(rec->name, name, sizeof(rec->name));
  rec->proc = proc;
  rec->next = gRegistry->first;
  gRegistry->first = rec;
  // Sent once the record is linked, so the procedure can already find its own class.
  proc(nullptr, ECM_DECLARE, 0, const_cast<char *>(dataPath), b);
  SlLog(SLLOG_LOAD, "EntCreateClass(%s)... ok.\n", rec->name);
  return 0;
}

void EntResetClasses() {
  for (EntClassRec *rec = EntFirstClass(); rec; rec = rec->next)
    rec->proc(nullptr, ECM_RESET, 0, nullptr, 0);
}

void EntUnregisterAll() {
  if (!gRegistry)
    return;
  // Rereads the head each time and unlinks before the release message, so no pointer into the list
  // is held across the call.
  while (EntClassRec *rec = gRegistry->first) {
    gRegistry->first = rec->next;
    rec->proc(nullptr, ECM_RELEASE, 0, nullptr, 0);
    SlFree(rec);
  }
}

int EntUnregisterClass(const char *name) {
  if (!gRegistry || !name)
    return -1;
  // Walks the links themselves, so removing the first record needs no special case.
  for (EntClassRec **link = &gRegistry->first; *link; link = &(*link)->next) {
    EntClassRec *rec = *link;
    if (strcmp(rec->name, name) == 0) {
      *link = rec->next;
      rec->proc(nullptr, ECM_RELEASE, 0, nullptr, 0);
      SlFree(rec);
      return 0;
    }
  }
  return -1;
}

VARDB2 *EntGetClassDb(const char *className) {
  EntClassRec *rec = EntFindClass(className);
  if (!rec)
    return nullptr;
  // The procedure's integer result carries the table's pointer.
  return reinterpret_cast<VARDB2 *>(rec->proc(nullptr, ECM_GETCLASSDB, 0, nullptr, 0));
}
