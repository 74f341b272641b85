// Searches over a subtree: this entity first, then its children in sibling
// order, depth first; dead nodes and what hangs below them are not searched.
#include <cstdio>
#include <cstring>

#include "Src/SlLog.h"
#include "entity/EntBase.h"
#include "entity/EntClass.h"
#include "entity/EntTreeWalk.h"

namespace {

// Stops at the first match in walk order; top is tested too, so a search can return the entity it
// was called on.
template <class Match>
ENTBASE *EntFindFirst(ENTBASE *top, const Match &match) {
  ENTWALK walk;
  for (ENTBASE *e = EntWalkBegin(&walk, top); e; e = EntWalkNext(&walk, true))
    if (match(e))
      return e;
  return nullptr;
}

// Collects matches into out (null: only counts) until the count reaches max.
template <class Match>
int EntCollect(ENTBASE *top, ENTBASE **out, int max, const Match &match) {
  int count = 0;
  ENTWALK walk;
  // The limit is tested before each visit, so out needs room for max entries, and a max of 0 or
  // less returns 0 without testing an entity.
  for (ENTBASE *e = EntWalkBegin(&walk, top); e && count < max; e = EntWalkNext(&walk, true)) {
    if (!match(e))
      continue;
    if (out)
      out[count] = e;
    count++;
  }
  return count;
}

// Compares squared lengths, so no root is taken; a point exactly at radius counts as inside, and
// an entity without a position never matches.
bool EntWithin(const ENTBASE *entity, float radius, const VECTOR3 *point) {
  const VECTOR3 *pos = entity->GetPos();
  if (!pos)
    return false;
  VECTOR3 d;
  pos->Sub(&d, point);
  return d.LengthSq() <= radius * radius;
}

}  // namespace

ENTBASE *ENTBASE::FindName(const char *text) {
  // Without this test an empty text would match the first entity whose name is empty.
  if (!text || !text[0])
    return nullptr;
  return EntFindFirst(this, [text](ENTBASE *e) { return strcmp(e->GetName(), text) == 0; });
}

// Compares the GetClassName text exactly, while CollectClass asks IsClassName.
ENTBASE *ENTBASE::FindClass(const char *className) {
  if (!className)
    return nullptr;
  return EntFindFirst(this,
                      [className](ENTBASE *e) { return strcmp(e->GetClassName(), className) == 0; });
}

int ENTBASE::CollectClass(const char *className, ENTBASE **out, int max) {
  if (!className)
    return 0;
  return EntCollect(this, out, max, [className](ENTBASE *e) { return e->IsClassName(className); });
}

int ENTBASE::FindNumClass(const char *className, int limit) {
  return CollectClass(className, nullptr, limit);
}

int ENTBASE::CollectNamePrefix(const char *prefix, ENTBASE **out, int max) {
  if (!prefix)
    return 0;
  // An empty prefix has length 0, and strncmp over 0 characters reports equal, so it matches every
  // entity searched.
  size_t length = strlen(prefix);
  return EntCollect(this, out, max,
                    [prefix, length](ENTBASE *e) { return strncmp(e->GetName(), prefix, length) == 0; });
}

int ENTBASE::CollectInRadius(ENTBASE **out, int max, float radius, const VECTOR3 *point) {
  return EntCollect(this, out, max,
                    [radius, point](ENTBASE *e) { return EntWithin(e, radius, point); });
}

int ENTBASE::CollectClassInRadius(const char *className, ENTBASE **out, int max, float radius,
                                  const VECTOR3 *point) {
  if (!className)
    return 0;
  return EntCollect(this, out, max, [className, radius, point](ENTBASE *e) {
    return e->IsClassName(className) && EntWithin(e, radius, point);
  });
}

void ENTBASE::PrintTree(int depth) {
  ENTWALK walk;
  for (ENTBASE *e = EntWalkBegin(&walk, this); e; e = EntWalkNext(&walk, true)) {
    char line[3 * 64 + ENT_NAME_MAX + 8];
    size_t used = 0;
    // Each level takes three bytes and the test ends the loop at used = 189, so at most 63 levels
    // are drawn and deeper entities share that indent; the rest of the buffer is left for the
    // name.
    for (int i = 0; i < depth + walk.depth && used + 3 < 3 * 64; ++i, used += 3)
      memcpy(line + used, "|  ", 3);
    snprintf(line + used, sizeof(line) - used, "+--%s\n", e->name);
    SlLog(SLLOG_INFO, "%s", line);
  }
}
