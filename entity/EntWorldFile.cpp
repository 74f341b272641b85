#include "entity/EntWorldFile.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <vector>

#include "Src/SlCfg.h"
#include "Src/SlLog.h"
#include "entity/EntBase.h"
#include "entity/EntClass.h"
#include "entity/EntTree.h"

// Every path ever kept stays in the store for the run: entities point at
// their copy, and a reset only forgets which paths are kept now (a path
// kept again takes its old copy, so the store holds each path once).
static std::vector<std::unique_ptr<char[]>> gPathStore;
static const char *gSourcePaths[ENT_SOURCE_PATHS];
static int gSourcePathCount = 0;

EntLoader::EntLoader(int capacity)
    : capacity(capacity > 0 ? capacity : 0), exceptionsBefore(std::uncaught_exceptions()) {
  list = new (std::nothrow) Listed[this->capacity > 0 ? this->capacity : 1];
  if (!list)
    this->capacity = 0;
}

// An exception unwinding through the load is the one way out that passes
// no check: the destructor is the place no early end can miss.
EntLoader::~EntLoader() {
  SlCfgClose();
  if (stopped || std::uncaught_exceptions() > exceptionsBefore)
    TakeBack();
  delete[] list;
}

void EntLoader::TakeBack() {
  for (int i = count - 1; i >= 0; i--) {
    ENTBASE *entity = list[i].made ? EntLiveWatched(list[i].watch) : nullptr;
    if (entity) {
      SlLog(SLLOG_INFO, "World file %s stopped: %s taken back\n", file, entity->GetName());
      entity->DestroyTree();
    }
  }
  count = 0;
}

int EntLoader::SetFile(const char *path) {
  snprintf(file, sizeof file, "%s", path ? path : "");
  return SlCfgOpen(file) < 0 ? -1 : 0;
}

static bool EntIsCommentToken(const char *token) { return token[0] == '/' || (token[0] && token[1] == '/'); }

// The list's section is closed however the load ends, an exception out of
// an entity's making included.
using EntSectionHold = std::unique_ptr<SLCFGSECTION, void (*)(SLCFGSECTION *)>;

int EntLoader::Load(const char *sourcePath) {
  if (SlCfgOpen(file) < 0)
    return 0;
  const EntSectionHold held(SlCfgOpenSection("Entities"), SlCfgCloseSection);
  SLCFGSECTION *section = held.get();
  if (!section)
    return 0;
  int handled = 0;
  char line[ENT_LINE_MAX + 1];
  for (SlCfgNextLine(section, line, sizeof line); line[0]; SlCfgNextLine(section, line, sizeof line)) {
    char name[ENT_TOKEN_MAX + 1], className[ENT_TOKEN_MAX + 1], parentName[ENT_TOKEN_MAX + 1];
    char *cursor = line;
    EntNextToken(name, &cursor);
    if (!name[0] || EntIsCommentToken(name))
      continue;
    EntNextToken(className, &cursor);
    EntNextToken(parentName, &cursor);
    handled++;
    Add(name, className, parentName, sourcePath);
  }
  return handled;
}

bool EntLoader::Stopped() {
  stopped = stopped || SlProgress(0, "Loading entities...") == SL_PROGRESS_STOP;
  return stopped;
}

void EntLoader::Add(const char *name, const char *className, const char *parentName, const char *sourcePath) {
  if (Stopped())
    return;
  SlLog(SLLOG_INFO, "Creating entity %s of class %s\n", name, className);
  if (count >= capacity) {
    SlLog(SLLOG_ERROR, "World file %s: more than %i entities, %s left out\n", file, capacity, name);
    return;
  }
  ENTBASE *parent = parentName[0] ? FindStored(parentName) : nullptr;
  CreateOrReuse(name, className, parent, sourcePath);
}

// The sections are listed first: creating an entity selects sections and
// may read other files, which would lose the place in the enumeration.
int EntLoader::LoadSections(const char *sourcePath) {
  struct Section {
    char name[SL_CFG_NAME_MAX], className[ENT_TOKEN_MAX + 1], parentName[ENT_TOKEN_MAX + 1];
  };
  if (SlCfgOpen(file) < 0)
    return 0;
  std::vector<Section> sections;
  Section s;
  SlCfgFirstSection();
  while (SlCfgNextSection(s.name, sizeof s.name)) {
    SlCfgGetString(s.className, "class", "", sizeof s.className);
    SlCfgGetString(s.parentName, "parent", "", sizeof s.parentName);
    if (s.className[0])
      sections.push_back(s);
  }
  for (const Section &section : sections)
    Add(section.name, section.className, section.parentName, sourcePath);
  return (int)sections.size();
}

// Listed as soon as it exists: whatever fails after, the take-back finds it.
void EntLoader::CreateOrReuse(const char *name, const char *className, ENTBASE *parent, const char *sourcePath) {
  ENTBASE *entity = FindStored(name);
  const bool made = !entity;
  if (made && !(entity = EntCreate(className, nullptr))) {
    // A class that exists but could not make one (no memory, a bound
    // refused): the load is cut there, as by a stop.
    if (EntFindClass(className)) {
      SlLog(SLLOG_LOAD, "World file %s: %s of class %s could not be made\n", file, name, className);
      stopped = true;
    }
    return;
  }
  list[count++] = {EntLiveWatch(entity), made};
  entity->SetName(name);
  SelectSection(name);
  entity->LoadProperties(nullptr, 0);
  entity->SetName(name);  // a "name" key of the section does not rename it
  EntSetSourceFile(entity, sourcePath ? sourcePath : file);
  if (made && (parent || defaultParent))
    entity->AppendTo(parent ? parent : defaultParent);
}

// Entities keep at most ENT_NAME_MAX characters of a name: a longer one in
// the file is looked for as it was stored.
ENTBASE *EntLoader::FindStored(const char *name) const {
  if (!searchRoot)
    return nullptr;
  char stored[ENT_NAME_MAX + 1];
  size_t length = strnlen(name, ENT_NAME_MAX);
  memcpy(stored, name, length);
  stored[length] = 0;
  return searchRoot->FindName(stored);
}

// Opened again each time: creating an entity may have read another file.
void EntLoader::SelectSection(const char *name) {
  SlCfgOpen(file);
  SlCfgFindSection(name);
}

// A Start may run a script that destroys a later entity of the list; and
// an entity made but not started is the half-made world a stop takes back,
// so the list is kept until the load is done.
int EntLoader::StartAll() {
  int started = 0;
  for (int i = 0; i < count && !Stopped(); i++) {
    if (ENTBASE *entity = EntLiveWatched(list[i].watch)) {
      entity->Start();
      started++;
    }
  }
  if (!Stopped())
    count = 0;  // done: what it made stays
  return started;
}

char *EntNextToken(char *out, char **cursor) {
  char *p = *cursor;
  while (*p && isspace((unsigned char)*p))
    p++;
  int n = 0;
  for (; *p && !isspace((unsigned char)*p); p++) {
    if (n < ENT_TOKEN_MAX)
      out[n++] = *p;
  }
  out[n] = 0;
  *cursor = p;
  return out;
}

static bool EntPathEqual(const char *a, const char *b) {
  for (; *a && *b; a++, b++) {
    if (tolower((unsigned char)*a) != tolower((unsigned char)*b))
      return false;
  }
  return *a == *b;
}

const char *EntPathFind(const char *path) {
  for (int i = 0; i < gSourcePathCount; i++) {
    if (EntPathEqual(gSourcePaths[i], path))
      return gSourcePaths[i];
  }
  return nullptr;
}

// The stored copy of path (at most SL_MAX_PATH - 1 characters), made when
// there is none; null without memory.
static const char *EntPathStored(const char *path) {
  char cut[SL_MAX_PATH];
  snprintf(cut, sizeof cut, "%s", path);
  for (const auto &stored : gPathStore)
    if (strcmp(stored.get(), cut) == 0)
      return stored.get();
  const size_t size = strlen(cut) + 1;
  std::unique_ptr<char[]> copy(new (std::nothrow) char[size]);
  if (!copy)
    return nullptr;
  memcpy(copy.get(), cut, size);
  gPathStore.push_back(std::move(copy));
  return gPathStore.back().get();
}

const char *EntPathIntern(const char *path) {
  if (const char *kept = EntPathFind(path))
    return kept;
  if (gSourcePathCount >= ENT_SOURCE_PATHS)
    return nullptr;
  const char *stored = EntPathStored(path);
  if (stored)
    gSourcePaths[gSourcePathCount++] = stored;
  return stored;
}

int EntPathReset() {
  gSourcePathCount = 0;
  return 1;
}

bool EntSetSourceFile(ENTBASE *entity, const char *path) {
  entity->sourceFile = EntPathIntern(path);
  return entity->sourceFile != nullptr;
}
